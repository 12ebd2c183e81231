#pragma once

#include "battle/units/kinds/UnitJumper.h"

// A jumping boss that lands only on fixed spots, which its maps are drawn to fit.
class BossTeslafist final : public UnitJumper {
public:
    ENGINE_CREATE(BossTeslafist)

private:
    TargetInfo findNextJumpTarget() override;
};
