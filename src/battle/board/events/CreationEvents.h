#pragma once

#include "battle/board/Routes.h"
#include "battle/board/events/UnitCommand.h"

// The commands that put new units on the board. docs/levels.md lists their parameters.

// "createunit": creeps that carry on along a route, or guards that stay for a while, in a ring round the owner.
class EventCreateUnit : public UnitCommand {
public:
    void setParam(const std::string& name, const std::string& value) override;

protected:
    void run(Unit& owner, GameBoard& board) override { createUnits(owner, board); }
    std::vector<IntrusivePtr<Unit>> createUnits(Unit& owner, GameBoard& board) const;

private:
    static constexpr int kNoRoute = -1;

    Route createNewRoute(const Unit& unit) const;
    bool setOnRoute(Unit& creep, const Unit& owner, engine::Vec2 spot, const Route& nearestRoute) const;
    Route followOwner(const Unit& creep, const Unit& owner, engine::Vec2 spot) const;

    std::vector<std::string> _units;
    UnitType _unitType = UnitType::Creep;
    float _radius = -20; // below 0, the ring lies round the start of the route instead of the owner
    float _lifetime = 30;
    int _routeIndex = kNoRoute;
    engine::Vec2 _offset;
    bool _copiesEffects = false;
    bool _usesNearestRoute = false;
};

// "createunit_reverseroute": the same, but the units walk the nearest route backwards.
class EventCreateUnitReverseRoute final : public EventCreateUnit {
public:
    void setParam(const std::string& name, const std::string& value) override;

private:
    void run(Unit& owner, GameBoard& board) override;

    bool _runsFullRoute = false;
};

// "createunit_in_position": one unit at a point of the map. A level's lists may use it too.
class EventCreateUnitInPosition final : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;

private:
    std::string _path;
    engine::Vec2 _position;
};

// "eventchangecreep": the weak creeps round the owner die, and creeps of another kind rise in their places.
class EventChangeCreep final : public UnitCommand {
public:
    void setParam(const std::string& name, const std::string& value) override;

private:
    void run(Unit& owner, GameBoard& board) override;
    static Route createNewRoute(const Unit& unit);

    std::string _toCreep;
    float _maxHealth = 100;
    float _radius = 50;
};

// "createbullet": a shot at a random unit of the other side, or at the owner itself when there is none.
class EventCreateBullet final : public UnitCommand {
public:
    void setParam(const std::string& name, const std::string& value) override;

private:
    void run(Unit& owner, GameBoard& board) override;

    std::string _path;
    float _radius = 0;
    float _damageRate = 1;
    engine::Vec2 _offset;
};
