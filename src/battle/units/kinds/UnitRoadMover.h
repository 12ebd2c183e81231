#pragma once

#include "battle/units/Unit.h"

#include <set>

// An ability's unit that runs along a route which the player draws on the map.
class UnitRoadMover : public Unit {
public:
    using Unit::setProperty;
    bool setProperty(const std::string& name, const std::string& value, Modifier modifier) override;
    // Sets off from the route's first point.
    void moveByRoute(const Mover::Route& route) override;

    // How long the drawn route may be.
    float getAvailableDistance() const { return _availableDistance; }

private:
    float _availableDistance = 0;
};

// Bombs what it passes over.
class UnitBombingAirship final : public UnitRoadMover {
public:
    ENGINE_CREATE(UnitBombingAirship)

    void update(float dt) override;

private:
    float _bombTimer = 0;
};

// Rams every creep that it touches, each of them once.
class UnitCharger final : public UnitRoadMover {
public:
    ENGINE_CREATE(UnitCharger)

    void update(float dt) override;

private:
    static constexpr float kTimerEventPeriod = 0.3f;

    std::set<int> _hitUnits; // by object id
    float _timerEventClock = kTimerEventPeriod;
};
