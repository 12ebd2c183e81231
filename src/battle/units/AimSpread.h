#pragma once

#include "battle/units/Chance.h"
#include "zb/ParamCollection.h"
#include "zb/text/Conversions.h"

// A random offset within the box that a target's parameter "random_bullet" gives, so that shots land all over its body.
inline engine::Vec2 drawAimSpread(const ParamCollection& target) {
    const std::string box = target.get("random_bullet");
    if (box.empty()) {
        return {};
    }
    const engine::Vec2 half = strToPoint(box) / 2;
    const float x = chance::signedRoll() * half.x;
    return {x, chance::signedRoll() * half.y};
}
