#pragma once

#include "battle/units/kinds/UnitJumper.h"

#include <optional>

// A boss that covers its route in leaps, and attacks nobody.
class BossGorilla final : public UnitJumper {
public:
    ENGINE_CREATE(BossGorilla)

private:
    TargetInfo findNextJumpTarget() override;
    BaseInfo updateBaseInfo() override;
    // Worked out once for each place that it stands on, since that moves it on along the route.
    engine::Vec2 findNextJumpStep();
    // A whole leap on along the route, or a little more or less where that would land him over a tower.
    engine::Vec2 advanceAlongRoute();
    // The point that far along the route from where he stands, `passed` being the last route point behind it.
    engine::Vec2 findPointAlongRoute(float length, std::size_t& passed) const;
    // Whether he would hide a tower, standing there.
    bool coversATower(engine::Vec2 spot) const;

    std::size_t _passedPoint = 0;
    std::optional<engine::Vec2> _plannedFrom;
    engine::Vec2 _plannedStep;
};
