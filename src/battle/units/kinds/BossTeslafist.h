#pragma once

#include "battle/units/kinds/UnitJumper.h"

#include <span>

// A jumping boss that lands only on fixed spots, which its maps are drawn to fit.
class BossTeslafist final : public UnitJumper {
public:
    ENGINE_CREATE(BossTeslafist)

    static std::span<const engine::Vec2> getLandingSpots(unsigned long levelIndex);

private:
    TargetInfo findNextJumpTarget() override;
};
