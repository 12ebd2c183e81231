#pragma once

#include "engine/base/Vec2.h"

#include <optional>
#include <string_view>

namespace engine {

class Node;

// A position or size in an editor scene: so many points, plus fractions of the parent's size and of the screen's.
struct Measure {
    Vec2 points;
    Vec2 ofParent;
    Vec2 ofScreen;

    // Reads "120, 40", "100% - 20, 50%" or "-50%screen + 16, 0".
    static std::optional<Measure> parse(std::string_view text);
    static Measure blend(const Measure& from, const Measure& to, float fraction);

    bool isRelative() const { return ofParent != Vec2{} || ofScreen != Vec2{}; }
    // The screen stands in for the parent of a node that has none.
    Vec2 resolveFor(const Node& node) const;
};

} // namespace engine
