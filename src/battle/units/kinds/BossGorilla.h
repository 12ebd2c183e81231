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
    engine::Vec2 advanceAlongRoute();

    std::size_t _passedPoint = 0;
    std::optional<engine::Vec2> _plannedFrom;
    engine::Vec2 _plannedStep;
};
