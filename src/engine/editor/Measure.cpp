/*
 * Parses, blends and resolves lengths that mix points with shares of the parent and of the screen.
 * The three parts are kept apart until resolveFor() adds them up for a given node, so one measure
 * can be resolved again after a resize.
 */
#include "engine/editor/Measure.h"

#include "engine/base/Numbers.h"
#include "engine/scene/Director.h"

#include <string>

namespace engine {
namespace {

bool consume(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// A sum of signed terms, each a number with or without a unit.
bool readAxis(std::string_view& text, Measure& measure, float Vec2::*axis) {
    // A sign after a term starts the next one, and consumeFloat() reads it with the number:
    // "50%-10" gives 0.5 of the parent and -10 points.
    do {
        const std::optional<float> number = consumeFloat(text);
        if (!number)
            return false;
        // Tried before "%", which would match too and leave "screen" behind.
        if (consume(text, "%screen"))
            measure.ofScreen.*axis += *number / 100;
        else if (consume(text, "%"))
            measure.ofParent.*axis += *number / 100;
        else
            measure.points.*axis += *number;
    } while (text.starts_with('+') || text.starts_with('-'));
    return true;
}

} // namespace

std::optional<Measure> Measure::parse(std::string_view text) {
    std::string compact(text);
    std::erase(compact, ' ');
    // A view into `compact`, which has to live until the parsing is done.
    std::string_view rest = compact;
    Measure measure;
    if (readAxis(rest, measure, &Vec2::x) && consume(rest, ",") && readAxis(rest, measure, &Vec2::y) && rest.empty())
        return measure;
    return std::nullopt;
}

Measure Measure::blend(const Measure& from, const Measure& to, float fraction) {
    // Blending part by part needs no node, even between points and percentages.
    return {from.points.lerp(to.points, fraction), from.ofParent.lerp(to.ofParent, fraction),
            from.ofScreen.lerp(to.ofScreen, fraction)};
}

Vec2 Measure::resolveFor(const Node& node) const {
    const Size screen = director().getDesignSize();
    // A node without a parent measures against the screen.
    const Size parent = node.getParent() ? node.getParent()->getContentSize() : screen;
    // In a parent 200 wide, "50%-10" comes to 90.
    return points + Vec2{ofParent.x * parent.width + ofScreen.x * screen.width,
                         ofParent.y * parent.height + ofScreen.y * screen.height};
}

} // namespace engine
