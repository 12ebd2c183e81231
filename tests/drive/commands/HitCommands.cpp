// Checks on what a hit leaves on the field: the puffs and flashes that a shot shows where it lands.

#include "battle/board/GameBoard.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/units/Unit.h"
#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "engine/scene/Director.h"
#include "zb/NodeUtils.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <set>

namespace drive {
namespace {

// A unit counts as hidden in a frame where what is drawn over it covers a third of its figure: a player no longer
// makes out who stands there. A faint puff covers by its opacity.
constexpr float kHiddenShare = 1.f / 3;

GameLayer& getBattleLayer() {
    auto* battle = dynamic_cast<GameScene*>(engine::director().getRunningScene());
    if (!battle || !battle->getGameLayer()) {
        fail("no battle is on");
    }
    return *battle->getGameLayer();
}

const Unit* findUnit(const GameBoard& board, const std::string& name) {
    const auto& units = board.getUnits();
    const auto unit = std::ranges::find_if(units, [&](const auto& each) { return each->getName() == name; });
    return unit != units.end() ? unit->get() : nullptr;
}

float getArea(const engine::Rect& box) {
    return box.size.width > 0 && box.size.height > 0 ? box.size.width * box.size.height : 0;
}

// How much of the unit's figure the effects cover, each weighted by how opaque it is drawn, up to all of it.
float findCover(const Unit& unit, const std::vector<const engine::Node*>& effects) {
    const engine::Rect figure = getFigureBox(unit);
    const float area = getArea(figure);
    if (area == 0) {
        return 0;
    }
    float cover = 0;
    for (const engine::Node* effect : effects) {
        const float opacity = static_cast<float>(effect->getDisplayedOpacity()) / 255;
        cover += getArea(figure.intersection(getFigureBox(*effect))) / area * opacity;
    }
    return std::min(cover, 1.f);
}

// The effects of that name that came onto the field during the watch and are drawn in front of the unit.
std::vector<const engine::Node*> findEffectsInFront(const GameLayer& layer, const Unit& unit, const std::string& name,
                                                    const std::set<const engine::Node*>& before) {
    std::vector<const engine::Node*> effects;
    for (const auto& child : layer.getObjectsNode()->getOwnChildren()) {
        if (child->getName() == name && !before.contains(child.get()) && child->isVisible() &&
            child->getLocalZOrder() >= unit.getLocalZOrder()) {
            effects.push_back(child.get());
        }
    }
    return effects;
}

// For S seconds of play, no hit effect of that name that lands round the named unit hides it for longer than MOST
// seconds, not even one that lands on it. Some must come over it, or the watch proves nothing.
void expectSeenUnderHits(Driver& driver, const Words& arguments) {
    const GameLayer& layer = getBattleLayer();
    // Held, so that no effect of the watch takes the place in memory of one that has gone.
    std::vector<IntrusivePtr<engine::Node>> held(layer.getObjectsNode()->getOwnChildren().begin(),
                                                 layer.getObjectsNode()->getOwnChildren().end());
    std::set<const engine::Node*> before;
    for (const auto& child : held) {
        before.insert(child.get());
    }
    // The frames for which each effect that came over the unit took part in hiding it.
    std::map<const engine::Node*, long> hits;
    const long frames = toFrames(toNumber(arguments[2]));
    for (long frame = 0; frame < frames; ++frame) {
        driver.step();
        const Unit* unit = findUnit(*layer.getGameBoard(), arguments[0]);
        if (!unit) {
            fail("the board has no {} after {:.1f} s", arguments[0], static_cast<double>(frame) / 60);
        }
        const std::vector<const engine::Node*> effects = findEffectsInFront(layer, *unit, arguments[1], before);
        const bool hidden = findCover(*unit, effects) >= kHiddenShare;
        for (const engine::Node* effect : effects) {
            if (findCover(*unit, {effect}) == 0) {
                continue;
            }
            if (!hits.contains(effect)) {
                held.emplace_back(const_cast<engine::Node*>(effect));
            }
            hits[effect] += hidden ? 1 : 0;
        }
    }
    if (hits.empty()) {
        fail("no {} came over {}", arguments[1], arguments[0]);
    }
    const long longest = std::ranges::max(hits | std::views::values);
    const std::string found = fmt::format("{} {} came over {}, and one hid it for {:.2f} s", hits.size(), arguments[1],
                                          arguments[0], static_cast<double>(longest) / 60);
    if (static_cast<double>(longest) / 60 > toNumber(arguments[3])) {
        fail("{}", found);
    }
    fmt::print("{}\n", found);
}

const CommandTable kCommands{
    {"expect-seen-under-hits NAME EFFECT S MOST", expectSeenUnderHits},
};

} // namespace
} // namespace drive
