#pragma once

#include "battle/units/Unit.h"

// Flies a curve to a point of the map. The flight is the state "cocking", which ends with the event "ready": set the
// three points before that state begins. A rocket that a card puts straight on its target has the parameter
// "launch_offset" instead, and flies in from that far away.
class UnitRocket final : public Unit {
public:
    ENGINE_CREATE(UnitRocket)

    void setStartPoint(engine::Vec2 point);
    void setTargetPoint(engine::Vec2 point) { _targetPoint = point; }
    // The way that it leaves its launcher.
    void setStartVector(engine::Vec2 vector);

    void update(float dt) override;

private:
    void on_cocking(float duration) override;

    engine::Vec2 _startVector;
    engine::Vec2 _lastPosition;
    engine::Vec2 _targetPoint;
};
