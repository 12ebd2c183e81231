// Battles: going straight to a level, and checking what is on the board.

#include "battle/board/GameBoard.h"
#include "battle/board/Routes.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/scene/OpeningView.h"
#include "battle/scene/TowerPlace.h"
#include "battle/scene/UnitInfoIcon.h"
#include "battle/units/Unit.h"
#include "cards/CardsStack.h"
#include "cards/UICard.h"
#include "cards/screens/DeckSelector.h"
#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/Nodes.h"
#include "engine/base/Affine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "zb/Geometry.h"
#include "zb/NodeUtils.h"
#include "zb/ui/Scroller.h"
#include "zb/ui/zbMenuItem.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <string>

namespace drive {
namespace {

constexpr double kLoadingSeconds = 30;
constexpr double kBattleSeconds = 600;
constexpr double kHandSeconds = 1;

GameScene* findBattle() {
    return dynamic_cast<GameScene*>(engine::director().getRunningScene());
}

GameLayer& getLayer() {
    if (!findBattle()) {
        fail("no battle is on");
    }
    return *findBattle()->getGameLayer();
}

bool isPastTitle() {
    const engine::Scene* scene = engine::director().getRunningScene();
    return scene && scene->getName() != "TitleScene";
}

void loadLevel(Driver& driver, const Words& arguments) {
    LevelDescriptor level(arguments[0], LevelDescriptor::ZeroBased, '_');
    if (arguments.size() > 1) {
        level.setMode(strTo<GameMode>(arguments[1]));
        if (toStr(level.getMode()) != arguments[1]) {
            fail("there is no game mode called \"{}\"", arguments[1]);
        }
    }
    if (!driver.stepUntil(isPastTitle, kLoadingSeconds)) {
        fail("the title does not end");
    }
    // The title's fade must end, and an earlier level give back its sheets.
    engine::director().runScene(engine::Scene::create());
    driver.step(toFrames(0.5));
    engine::director().runScene(LoadLevelScene::create(level, false));
    driver.step();
}

DeckSelector* findDeckSelector() {
    return dynamic_cast<DeckSelector*>(findNode("deck_selector"));
}

// Past the deck selector, with the deck as it is saved; a battle that opens none is left as it is.
void startLevel(Driver& driver, const Words& arguments) {
    loadLevel(driver, arguments);
    if (!driver.stepUntil(findBattle, kLoadingSeconds)) {
        fail("the battle does not begin");
    }
    // A level's opening plays before the selector opens; a first battle may open none.
    const auto isPastOpening = [] {
        const GameInterface* interface = findBattle()->getGameLayer()->getInterface();
        return findDeckSelector() || (interface && interface->isVisible());
    };
    if (!driver.stepUntil(isPastOpening, kLoadingSeconds)) {
        fail("the level's opening does not end");
    }
    if (DeckSelector* selector = findDeckSelector()) {
        selector->get_callback_by_description("start")(nullptr);
        if (!driver.stepUntil([] { return !findDeckSelector(); }, kLoadingSeconds)) {
            fail("the deck selector does not close");
        }
        // The hand's cards glide into place and take no drag until they are there.
        driver.step(toFrames(kHandSeconds));
    }
}

void putTower(Driver& driver, const Words& arguments) {
    GameLayer& layer = getLayer();
    if (!layer.getGameBoard()->createTower(arguments[0], layer.convertToGameSpace(getPlace(arguments[1])), false)) {
        fail("{} cannot be built there", arguments[0]);
    }
    driver.step();
}

// A tower of that name on every place of the player's that is open and free, as though he had built up the field.
void putTowers(Driver& driver, const Words& arguments) {
    GameLayer& layer = getLayer();
    // Building takes the place out of the list.
    const auto places = layer.getTowerPlaces();
    for (const auto& place : places) {
        if (place->getActive() && place->isVisible() &&
            !layer.getGameBoard()->createTower(arguments[0], place->getPosition(), false)) {
            fail("{} cannot be built on {}", arguments[0], place->getName());
        }
    }
    driver.step();
}

// The player's side plays by itself from now on, as the HUD's auto button makes it: it builds and upgrades what its
// gears pay for, one purchase a second.
void playByItself(Driver&, const Words&) {
    getLayer().getGameBoard()->runAutoGameplay();
}

void expectUnits(Driver&, const Words& arguments) {
    const auto count = std::ranges::count_if(getLayer().getGameBoard()->getUnits(), [&](const auto& unit) {
        return unit->getName().starts_with(arguments[0]);
    });
    if (count != static_cast<long>(toNumber(arguments[1]))) {
        fail("the board has {} of {}", count, arguments[0]);
    }
}

// Every unit of the first name stands at least that far from every one of the second, foot to foot on the map: a hero,
// say, not inside a tower.
void expectUnitsApart(Driver&, const Words& arguments) {
    const auto& units = getLayer().getGameBoard()->getUnits();
    const auto named = [&](const std::string& name) {
        return units | std::views::filter([&](const auto& unit) { return unit->getName().starts_with(name); });
    };
    const double least = toNumber(arguments[2]);
    for (const auto& first : named(arguments[0])) {
        for (const auto& second : named(arguments[1])) {
            const engine::Vec2 one = first->getPosition();
            const engine::Vec2 other = second->getPosition();
            if (const double apart = std::hypot(one.x - other.x, one.y - other.y); apart < least) {
                fail("{} at {:.0f},{:.0f} stands {:.0f} from {} at {:.0f},{:.0f}", arguments[0], one.x, one.y, apart,
                     arguments[1], other.x, other.y);
            }
        }
    }
}

// Some living unit of the first name stands within MOST of the first unit of the second, foot to foot on the map: a
// raider, say, within the reach of a powder keg that is about to land.
void expectUnitsNear(Driver&, const Words& arguments) {
    const auto& units = getLayer().getGameBoard()->getUnits();
    const auto named = [&](const std::string& name) {
        return units | std::views::filter([&](const auto& unit) { return unit->getName().starts_with(name); });
    };
    const auto found =
        std::ranges::find_if(units, [&](const auto& unit) { return unit->getName().starts_with(arguments[1]); });
    if (found == units.end()) {
        fail("the board has no {}", arguments[1]);
    }
    const engine::Vec2 centre = (*found)->getPosition();
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& unit : named(arguments[0])) {
        if (!unit->isAlive()) {
            continue;
        }
        const engine::Vec2 at = unit->getPosition();
        nearest = std::min(nearest, static_cast<double>(std::hypot(at.x - centre.x, at.y - centre.y)));
    }
    if (nearest > toNumber(arguments[2])) {
        fail("no {} within {} of {} at {:.0f},{:.0f}; the nearest stands {:.0f} from it", arguments[0], arguments[2],
             arguments[1], centre.x, centre.y, nearest);
    }
}

// The least and the most that the first unit of that name hits for, to a tenth.
void expectDamage(Driver&, const Words& arguments) {
    const auto& units = getLayer().getGameBoard()->getUnits();
    const auto unit =
        std::ranges::find_if(units, [&](const auto& each) { return each->getName().starts_with(arguments[0]); });
    if (unit == units.end()) {
        fail("the board has no {}", arguments[0]);
    }
    const auto& effect = (*unit)->getEffect().positive;
    const auto isNear = [](float value, const std::string& word) { return std::abs(value - toNumber(word)) < 0.05; };
    if (!isNear(effect.damageMin, arguments[1]) || !isNear(effect.damageMax, arguments[2])) {
        fail("it hits for {}-{}", effect.damageMin, effect.damageMax);
    }
}

// How long a unit fights: the frames from its first wound to its fall, or to its leaving the board alive (a creep
// through the gate). One unit is watched at a time.
struct FightWatch {
    std::string name;
    long frames = 0;
    std::optional<long> firstWound;
    std::optional<long> end;

    void onFrame() {
        ++frames;
        const GameScene* battle = findBattle();
        if (name.empty() || end || !battle) {
            return;
        }
        const auto& units = battle->getGameLayer()->getGameBoard()->getUnits();
        const auto unit =
            std::ranges::find_if(units, [&](const auto& each) { return each->getName().starts_with(name); });
        const bool isOnBoard = unit != units.end() && (*unit)->isAlive();
        if (!firstWound && isOnBoard && (*unit)->getCurrentHealth() < (*unit)->getMaxHealth()) {
            firstWound = frames;
        } else if (firstWound && !isOnBoard) {
            end = frames;
        }
    }
};

FightWatch& getFightWatch() {
    static FightWatch watch;
    return watch;
}

void watchFight(Driver& driver, const Words& arguments) {
    FightWatch& watch = getFightWatch();
    const bool isFirst = watch.name.empty();
    watch = {.name = arguments[0], .frames = watch.frames, .firstWound = {}, .end = {}};
    if (isFirst) {
        driver.addFrameCheck([] { getFightWatch().onFrame(); });
    }
}

// Waits for the watched fight to end, prints its length and checks it.
void expectFight(Driver& driver, const Words& arguments) {
    const FightWatch& watch = getFightWatch();
    if (watch.name.empty()) {
        fail("no unit is watched");
    }
    if (!driver.stepUntil([&] { return watch.end.has_value(); }, kBattleSeconds)) {
        fail("{} {}", watch.name, watch.firstWound ? "is not beaten" : "is never hurt");
    }
    const double seconds = static_cast<double>(*watch.end - *watch.firstWound) * engine::Director::kFrameSeconds;
    fmt::print("fight={} seconds={:.1f}\n", watch.name, seconds);
    if (seconds < toNumber(arguments[0]) || seconds > toNumber(arguments[1])) {
        fail("{} fights for {:.1f} s", watch.name, seconds);
    }
}

// With "early", the player calls each wave by its icon as soon as it shows, raiders on the road or not, and takes the
// gears that the call pays.
void playOut(Driver& driver, const Words& arguments) {
    const IntrusivePtr<GameBoard> board = getLayer().getGameBoard();
    const bool callsEarly = arguments.size() > 1 && arguments[1] == "early";
    if (arguments.size() > 1 && !callsEarly) {
        fail("a battle is played out as it comes, or \"early\"");
    }
    const auto isOver = [&] {
        const engine::Node* icon = callsEarly ? findNode("waveicon/icon") : nullptr;
        if (icon && icon->isVisibleInTree()) {
            const engine::Vec2 place = getPlace("waveicon/icon");
            engine::events().dispatchMouseMove(place);
            engine::events().dispatchMouseButton(engine::MouseButton::Left, true, place);
            engine::events().dispatchMouseButton(engine::MouseButton::Left, false, place);
        } else if (!board->getWaveGenerator().isRunning() && !isExistCreep(board->getUnits())) {
            getLayer().startWave(nullptr, 0, 0);
        }
        return board->isGameFinished();
    };
    if (!driver.stepUntil(isOver, kBattleSeconds)) {
        fail("the battle does not end");
    }
    const std::string outcome = board->getFinishParams().livesLeft > 0 ? "victory" : "defeat";
    if (outcome != arguments[0]) {
        fail("it is a {}", outcome);
    }
}

// No point of the player's own roads, their ends at the gate included, lies under the node's box. With a gap, none
// lies within that many points of it either: a raider stands that tall over the road's line, and would walk under a
// box that only clears the line.
void expectOffRoad(Driver&, const Words& arguments) {
    const engine::Node& node = getNode(arguments[0]);
    const float gap = arguments.size() > 1 ? static_cast<float>(toNumber(arguments[1])) : 0;
    const engine::Rect shown = node.getNodeToWorldTransform().apply(engine::Rect({}, node.getContentSize()));
    // What lies past the screen's edge is covered by nothing on it.
    const engine::Rect box = engine::Rect(shown.origin - engine::Vec2(gap, gap),
                                          engine::Size(shown.size.width + 2 * gap, shown.size.height + 2 * gap))
                                 .intersection(engine::Rect({}, engine::director().getDesignSize()));
    GameLayer& layer = getLayer();
    const engine::Node* map = layer.getObjectsNode();
    for (const TripleRoute& road : layer.getGameBoard()->getCreepsRoutes()) {
        for (const Route* lane : {&road.main, &road.left, &road.right}) {
            for (std::size_t index = 0; index < lane->size(); ++index) {
                // Along the leg that ends here, a point every few map points.
                const engine::Vec2 to = (*lane)[index];
                const engine::Vec2 from = index > 0 ? (*lane)[index - 1] : to;
                const int steps = std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / 8));
                for (int step = 1; step <= steps; ++step) {
                    const float part = static_cast<float>(step) / static_cast<float>(steps);
                    const engine::Vec2 point =
                        map->convertToWorldSpace({from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part});
                    if (box.contains(point)) {
                        fail("{} covers the road at {:.0f},{:.0f}{}", arguments[0], point.x, point.y,
                             index + 1 == lane->size() && step == steps ? ", its end" : "");
                    }
                }
            }
        }
        // And the gate that stands at its end.
        if (const std::optional<engine::Rect> gate = getGateBox(road.main)) {
            const engine::Vec2 low = map->convertToWorldSpace(gate->origin);
            const engine::Vec2 high = map->convertToWorldSpace({gate->maxX(), gate->maxY()});
            const engine::Rect shownGate(low, engine::Size(high.x - low.x, high.y - low.y));
            // The gap is the road's: the gate itself must only lie clear.
            if (shown.intersection(engine::Rect({}, engine::director().getDesignSize())).intersects(shownGate)) {
                fail("{} covers the gate at {:.0f},{:.0f}", arguments[0], shownGate.minX() + shownGate.size.width / 2,
                     shownGate.minY() + shownGate.size.height / 2);
            }
        }
    }
}

// Where the raiders cost the player his lives stays in sight: what the node shows lies over no gate, nor over the
// last REACH map points of the road before it (none by default).
void expectOffGate(Driver&, const Words& arguments) {
    const engine::Rect box = getShownBox(getNode(arguments[0]));
    const float reach = arguments.size() > 1 ? static_cast<float>(toNumber(arguments[1])) : 0;
    GameLayer& layer = getLayer();
    const engine::Node* map = layer.getObjectsNode();
    for (const TripleRoute& road : layer.getGameBoard()->getCreepsRoutes()) {
        if (const std::optional<engine::Rect> gate = getGateBox(road.main)) {
            const engine::Vec2 low = map->convertToWorldSpace(gate->origin);
            const engine::Vec2 high = map->convertToWorldSpace({gate->maxX(), gate->maxY()});
            if (box.intersects(engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y)))) {
                fail("{} covers the gate at {:.0f},{:.0f}", arguments[0], (low.x + high.x) / 2, (low.y + high.y) / 2);
            }
        }
        // Back from the gate along the road, a point every few map points.
        float walked = 0;
        for (std::size_t index = road.main.size(); index > 1 && walked < reach; --index) {
            const engine::Vec2 to = road.main[index - 1];
            const engine::Vec2 from = road.main[index - 2];
            const float length = std::hypot(to.x - from.x, to.y - from.y);
            for (float along = 0; along < length && walked + along < reach; along += 8) {
                const engine::Vec2 point = map->convertToWorldSpace(to + (from - to) * (along / length));
                if (box.contains(point)) {
                    fail("{} covers the road {:.0f} points before its gate, at {:.0f},{:.0f}", arguments[0],
                         walked + along, point.x, point.y);
                }
            }
            walked += length;
        }
    }
}

// Walks each of the player's roads in steps of 8 map points from its first point that `counts` takes, to REACH points
// past it, and fails where the node's shown box covers a step: `where` names how the road first comes to be seen.
template <typename Counts>
void expectOffRoadFronts(const Words& arguments, const char* where, Counts counts) {
    const engine::Rect box = getShownBox(getNode(arguments[0]));
    const float reach = static_cast<float>(toNumber(arguments[1]));
    GameLayer& layer = getLayer();
    const engine::Node* map = layer.getObjectsNode();
    for (const TripleRoute& road : layer.getGameBoard()->getCreepsRoutes()) {
        std::optional<float> walked;
        for (std::size_t index = 1; index < road.main.size() && walked.value_or(0) < reach; ++index) {
            const engine::Vec2 from = road.main[index - 1];
            const engine::Vec2 to = road.main[index];
            const float length = std::hypot(to.x - from.x, to.y - from.y);
            for (float along = 0; along < length && walked.value_or(0) < reach; along += 8) {
                const engine::Vec2 point = from + (to - from) * (along / length);
                const engine::Vec2 shown = map->convertToWorldSpace(point);
                if (!walked && !counts(point, shown)) {
                    continue;
                }
                walked = walked ? *walked + 8 : 0;
                if (box.contains(shown)) {
                    fail("{} covers the road {:.0f} points after it comes {}, at {:.0f},{:.0f}", arguments[0], *walked,
                         where, shown.x, shown.y);
                }
            }
        }
    }
}

// Nor over the first REACH points of any of his roads from where it comes onto the field, where he sees what a wave
// brings before it reaches his towers.
void expectOffRoadStart(Driver&, const Words& arguments) {
    const engine::Rect onMap({}, getLayer().getMapSize());
    expectOffRoadFronts(arguments, "onto the field",
                        [&](const engine::Vec2& point, const engine::Vec2&) { return onMap.contains(point); });
}

// Nothing that the node shows lies over the stretch of any road, so many points long, after it comes into sight, where
// the player watches the raiders walk in.
void expectOffEntries(Driver&, const Words& arguments) {
    const engine::Rect screen({}, engine::director().getDesignSize());
    expectOffRoadFronts(arguments, "into sight",
                        [&](const engine::Vec2&, const engine::Vec2& shown) { return screen.contains(shown); });
}

// The button that tells of a kind of raider comes up as at first sight of one.
void showNewEnemy(Driver& driver, const Words& arguments) {
    GameLayer& layer = getLayer();
    GameInterface* interface = layer.getInterface();
    const auto icon = interface ? UnitInfoIcon::create(arguments[0], UnitInfoIcon::Stats{1, 1, 0}) : nullptr;
    if (!icon) {
        fail("no button for {}", arguments[0]);
    }
    icon->placeIn(*interface, layer);
    driver.step(1);
}

// Nothing that the node shows lies over any of the player's tower places.
void expectOffPlaces(Driver&, const Words& arguments) {
    const engine::Rect box = getShownBox(getNode(arguments[0]));
    for (const auto& place : getLayer().getTowerPlaces()) {
        const engine::Rect shown = getShownBox(*place);
        if (box.intersection(shown).size.width > 1 && box.intersection(shown).size.height > 1) {
            fail("{} covers {} ({:.0f},{:.0f})", arguments[0], place->getName(), shown.center().x, shown.center().y);
        }
    }
}

// What the node shows lies over no tower that stands on the field; nor, but faded, over what is drawn of a hero or the
// robot, which walk where they are sent.
void expectOffUnits(Driver&, const Words& arguments) {
    const engine::Node& node = getNode(arguments[0]);
    const engine::Rect box = getShownBox(node);
    const bool faded = node.getDisplayedOpacity() < 255;
    for (const auto& unit : getLayer().getGameBoard()->getUnits()) {
        const bool isTower = unit->getType() == UnitType::Tower;
        if (!unit->isVisible() || !(isTower || (unit->getType() == UnitType::Hero && !faded))) {
            continue;
        }
        const engine::Rect covered = box.intersection(getFigureBox(*unit));
        if (covered.size.width > 1 && covered.size.height > 1) {
            fail("{} covers {:.0f}x{:.0f} of {} at {:.0f},{:.0f}{}", arguments[0], covered.size.width,
                 covered.size.height, unit->getName(), unit->getPosition().x, unit->getPosition().y,
                 isTower ? "" : ", and does not fade");
        }
    }
}

// A near miss of the node, a tap within GAP points of what it shows, taken round its edge and at its corners, opens no
// tower's menu, but where it lands on what is drawn of the tower, which the player then means.
void expectNoTowerAround(Driver& driver, const Words& arguments) {
    const engine::Rect box = getShownBox(getNode(arguments[0]));
    const float gap = static_cast<float>(toNumber(arguments[1]));
    GameLayer& layer = getLayer();
    constexpr int kSteps = 8;
    for (int step = 0; step <= kSteps; ++step) {
        const float along = static_cast<float>(step) / kSteps;
        const float x = box.minX() - gap + (box.size.width + 2 * gap) * along;
        const float y = box.minY() - gap + (box.size.height + 2 * gap) * along;
        for (const engine::Vec2 tap : {engine::Vec2(x, box.minY() - gap), engine::Vec2(x, box.maxY() + gap),
                                       engine::Vec2(box.minX() - gap, y), engine::Vec2(box.maxX() + gap, y)}) {
            // Each tap starts with nothing selected: one on a tower's figure before it opened that tower's menu.
            layer.selectUnit(nullptr);
            driver.step();
            engine::events().dispatchMouseMove(tap);
            engine::events().dispatchMouseButton(engine::MouseButton::Left, true, tap);
            driver.step();
            engine::events().dispatchMouseButton(engine::MouseButton::Left, false, tap);
            driver.step();
            if (const Unit* selected = layer.getSelectedUnit();
                selected && selected->getType() == UnitType::Tower && !getFigureBox(*selected).contains(tap)) {
                fail("a tap at {:.0f},{:.0f}, {:.0f} points off {}, opens the menu of {} at {:.0f},{:.0f}", tap.x,
                     tap.y, gap, arguments[0], selected->getName(), selected->getPosition().x,
                     selected->getPosition().y);
            }
        }
    }
}

// What a tower's menu shows, each part where it stands, keeps off the other towers by the gap: the selected one, whose
// menu it is, aside. A word that ends at a tower's edge reads as lying on it.
void expectOffOtherTowers(Driver&, const Words& arguments) {
    const std::vector<engine::Rect> parts = getShownPartBoxes(getNode(arguments[0]));
    const float gap = arguments.size() > 1 ? static_cast<float>(toNumber(arguments[1])) : 0;
    const Unit* selected = getLayer().getSelectedUnit();
    for (const auto& unit : getLayer().getGameBoard()->getUnits()) {
        if (!unit->isVisible() || unit->getType() != UnitType::Tower || unit.get() == selected) {
            continue;
        }
        engine::Rect figure = getFigureBox(*unit);
        figure.origin -= engine::Vec2(gap, gap);
        figure.size = engine::Size(figure.size.width + 2 * gap, figure.size.height + 2 * gap);
        for (const engine::Rect& part : parts) {
            if (const engine::Rect covered = part.intersection(figure);
                covered.size.width > 1 && covered.size.height > 1) {
                fail("{} covers {:.0f}x{:.0f} of {} at {:.0f},{:.0f}", arguments[0], covered.size.width,
                     covered.size.height, unit->getName(), unit->getPosition().x, unit->getPosition().y);
            }
        }
    }
}

// Fails where the box, on the screen, lies over one of the props given (map boxes), which the kind names.
void checkOffProps(const std::string& name, const engine::Rect& box, const std::vector<engine::Rect>& props,
                   std::string_view kind) {
    const engine::Rect screen({}, engine::director().getDesignSize());
    const engine::Node& map = *getLayer().getScroller();
    for (const engine::Rect& prop : props) {
        const engine::Vec2 low = map.convertToWorldSpace(prop.origin);
        const engine::Vec2 high = map.convertToWorldSpace({prop.maxX(), prop.maxY()});
        const engine::Rect shown = engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y)).intersection(screen);
        if (shown.size.width > 1 && shown.size.height > 1 && box.intersection(shown).size.width > 1 &&
            box.intersection(shown).size.height > 1) {
            fail("{} covers the {} at {:.0f},{:.0f}", name, kind, shown.center().x, shown.minY());
        }
    }
}

// Fails where the box, on the screen, lies over a way-mark of the raiders that stands on it.
void checkOffWayMarks(const std::string& name, const engine::Rect& box) {
    checkOffProps(name, box, getLayer().getWayMarks(), "way-mark");
}

// A tower stands about this tall over its place, in the field's points: its head is the part that a player looks for.
constexpr float kTowerHeight = 90;

// No tower that the player builds would stand under what the node's children show, such as the score bar's plates or
// the buttons over the field: each place's room is its pad with a tower's height above its middle, as the field shows
// it now.
void expectPlacesClear(Driver&, const Words& arguments) {
    const engine::Node& node = getNode(arguments[0]);
    for (const auto& place : getLayer().getTowerPlaces()) {
        const engine::Rect pad = getShownBox(*place);
        const float top = place->convertToWorldSpace({0, kTowerHeight}).y;
        const engine::Rect room = pad.unite(engine::Rect(pad.minX(), pad.minY(), pad.size.width, top - pad.minY()));
        for (const auto& child : node.getOwnChildren()) {
            const engine::Rect covered = getShownBox(*child).intersection(room);
            if (covered.size.width > 1 && covered.size.height > 1) {
                fail("{}/{} covers {:.0f} points of the room of a tower on {} ({:.0f},{:.0f} to {:.0f},{:.0f})",
                     arguments[0], child->getName(), covered.size.height, place->getName(), room.minX(), room.minY(),
                     room.maxX(), room.maxY());
            }
        }
    }
}

// Nothing that the nodes of that name show lies over a tent of the raiders' camp that stands on the screen.
void expectOffCamp(Driver&, const Words& arguments) {
    getNode(arguments[0]);
    for (const engine::Node* node : findNodes(arguments[0])) {
        checkOffProps(arguments[0], getShownBox(*node), getLayer().getCampTents(), "camp's tent");
    }
}

// Nothing that the nodes of that name show lies over a way-mark of the raiders that stands on the screen, where a road
// comes in.
void expectOffWayMarks(Driver&, const Words& arguments) {
    getNode(arguments[0]);
    for (const engine::Node* node : findNodes(arguments[0])) {
        checkOffWayMarks(arguments[0], getShownBox(*node));
    }
}

// The room above a card of the hand that can be played, in points, which it rises through first as the player takes
// it out of its row.
constexpr float kCardLift = 20;

// The boxes on the screen of the battle's buttons that show: those of the score bar's row, the hand's and the rest. A
// card of the hand that can be played reaches up by `cardLift` too, the room it rises through as it is taken.
std::vector<std::pair<std::string, engine::Rect>> getShownButtons(GameLayer& layer, float cardLift = 0) {
    std::vector<std::pair<std::string, engine::Rect>> buttons;
    recursiveApply(layer.getInterface(), [&](engine::Node* node) {
        if (!dynamic_cast<zbMenuItem*>(node)) {
            return;
        }
        for (const engine::Node* up = node; up; up = up->getParent()) {
            if (!up->isVisible()) {
                return;
            }
        }
        if (engine::Rect box = getShownBox(*node); !box.size.isEmpty()) {
            if (const auto* stack =
                    dynamic_cast<const UICard*>(node) ? dynamic_cast<const CardsStack*>(node->getParent()) : nullptr;
                stack && stack->isPlayable()) {
                box.size.height += cardLift;
            }
            buttons.emplace_back(getNodeFullPath(node), box);
        }
    });
    return buttons;
}

// Every gate that the field's picture shows at a road's end lies wholly on the screen, its towers' pennants too, and
// clear of the screen's sides, and no button of the battle's screen lies over it.
void expectGatesOnScreen(Driver&, const Words&) {
    GameLayer& layer = getLayer();
    const engine::Rect onMap({}, layer.getMapSize());
    const engine::Size screen = engine::director().getDesignSize();
    const Scroller& field = *layer.getScroller();
    const auto buttons = getShownButtons(layer);
    int checked = 0;
    for (const TripleRoute& route : layer.getGameBoard()->getCreepsRoutes()) {
        // What lies past the picture's edge is not drawn, and cannot be shown.
        const std::optional<engine::Rect> box = getGateBox(route.main);
        const engine::Rect gate = box ? box->intersection(onMap) : engine::Rect();
        if (gate.size.isEmpty()) {
            continue;
        }
        ++checked;
        const engine::Vec2 low = field.convertToWorldSpace(gate.origin);
        const engine::Vec2 high = field.convertToWorldSpace({gate.maxX(), gate.maxY()});
        // Against the edge, its walls run on out of sight and it reads as cut.
        constexpr float kRoom = 20;
        if (low.x < kRoom || low.y < 0 || high.x > screen.width - kRoom || high.y > screen.height) {
            fail("the gate at {:.0f},{:.0f} shows at {:.0f},{:.0f} to {:.0f},{:.0f}, not wholly on the {:.0f}x{:.0f} "
                 "screen with room at its sides",
                 route.main.back().x, route.main.back().y, low.x, low.y, high.x, high.y, screen.width, screen.height);
        }
        const engine::Rect shown(low, engine::Size(high.x - low.x, high.y - low.y));
        for (const auto& [path, box] : buttons) {
            if (box.intersects(shown)) {
                fail("the gate at {:.0f},{:.0f} shows at {:.0f},{:.0f} to {:.0f},{:.0f}, under the button {} at "
                     "{:.0f},{:.0f} to {:.0f},{:.0f}",
                     route.main.back().x, route.main.back().y, low.x, low.y, high.x, high.y, path, box.minX(),
                     box.minY(), box.maxX(), box.maxY());
            }
        }
    }
    if (checked == 0) {
        fail("the field shows no gate");
    }
}

// Every gate takes a raider's blow at once, as though one had got through there, and shows the lives it cost: once
// for roads that end at one gate.
void showLivesLostAtGates(Driver& driver, const Words&) {
    GameLayer& layer = getLayer();
    constexpr int kLives = 2;
    constexpr int kOverObjects = 100000;
    constexpr float kOneGate = 80;
    std::vector<engine::Vec2> gates;
    for (const TripleRoute& route : layer.getGameBoard()->getCreepsRoutes()) {
        if (route.main.empty() || std::ranges::any_of(gates, [&](engine::Vec2 gate) {
                return gate.distance(route.main.back()) < kOneGate;
            })) {
            continue;
        }
        gates.push_back(route.main.back());
        layer.showLivesLost(route.main.back(), kLives, kOverObjects);
    }
    driver.step();
}

// Where each road comes onto the picture shows on the screen, so that the player sees where the raiders come from: on
// a screen of the map's shape that is its edge. A flyers' way counts too.
void expectEntriesOnScreen(Driver&, const Words&) {
    GameLayer& layer = getLayer();
    const engine::Size screen = engine::director().getDesignSize();
    const Scroller& field = *layer.getScroller();
    // Rounding, and a screen a point narrower than the map.
    constexpr float kRoom = -2;
    int checked = 0;
    for (const TripleRoute& route : layer.getGameBoard()->getCreepsRoutes()) {
        for (const engine::Vec2 entry : getRoadEntries(std::span(&route.main, 1), layer.getMapSize())) {
            ++checked;
            const engine::Vec2 shown = field.convertToWorldSpace(entry);
            if (shown.x < kRoom || shown.y < kRoom || shown.x > screen.width - kRoom ||
                shown.y > screen.height - kRoom) {
                fail("the road that comes onto the field at {:.0f},{:.0f} shows it at {:.0f},{:.0f}, not on the "
                     "{:.0f}x{:.0f} screen",
                     entry.x, entry.y, shown.x, shown.y, screen.width, screen.height);
            }
        }
    }
    if (checked == 0) {
        fail("no road comes onto the field");
    }
}

// The skull that calls a wave which a node of that name is, or belongs to; null for another node.
const WaveIcon* findSkull(const engine::Node& node) {
    if (const auto* icon = dynamic_cast<const WaveIcon*>(&node)) {
        return icon;
    }
    return dynamic_cast<const WaveIcon*>(node.getParent());
}

// Each of the nodes of that name that shows, with its centre on the screen: where several roads bring waves at once,
// each has a skull of its own, and the front-most one alone would leave the others unchecked.
template <class Check>
void forEachShown(const std::string& name, Check check) {
    getNode(name);
    for (const engine::Node* node : findNodes(name)) {
        check(*node, node->convertToWorldSpace(node->getContentSize().center()));
    }
}

// Where the skull stands, and for which road, as a failure says it: by its number in the level, as roads may share
// their start.
std::string describeSkull(const std::string& name, engine::Vec2 place, const WaveIcon* icon) {
    if (!icon) {
        return fmt::format("{} stands at {:.0f},{:.0f}", name, place.x, place.y);
    }
    const auto& routes = getLayer().getGameBoard()->getCreepsRoutes();
    const auto own =
        std::ranges::find_if(routes, [&](const TripleRoute& route) { return route.main == icon->getRoad(); });
    return fmt::format("{} of road {} from {:.0f},{:.0f} stands at {:.0f},{:.0f}", name,
                       std::distance(routes.begin(), own), icon->getRoutePoint().x, icon->getRoutePoint().y, place.x,
                       place.y);
}

// Where the road comes into sight, on the screen: onto the part of the map that the screen shows.
std::vector<engine::Vec2> getRoadEntriesShown(const std::vector<engine::Vec2>& road, GameLayer& layer,
                                              engine::Size screen) {
    const engine::Node& field = *layer.getScroller();
    const engine::Vec2 low = field.convertToWorldSpace({});
    const engine::Vec2 high = field.convertToWorldSpace({layer.getMapSize().width, layer.getMapSize().height});
    const engine::Rect sight =
        engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y)).intersection(engine::Rect({}, screen));
    std::vector<engine::Vec2> shown;
    for (const engine::Vec2 point : road) {
        shown.push_back(field.convertToWorldSpace(point) - sight.origin);
    }
    std::vector<engine::Vec2> entries = getRoadEntries(std::span(&shown, 1), sight.size);
    for (engine::Vec2& entry : entries) {
        entry = entry + sight.origin;
    }
    return entries;
}

// Each node of that name, a skull that calls a wave, stands by where a road comes onto the field, as far in from the
// screen's edges as a skull keeps: within REACH points of it (160), no farther than it may step aside for room for its
// call. Farther off, it seems to call another road, or none. A skull is measured from its own wave's road alone: by
// another road's entry, it tells the player that the wave comes that way.
void expectByEntry(Driver&, const Words& arguments) {
    constexpr engine::Vec2 kSkullMargin{150, 120};
    const double reach = arguments.size() > 1 ? toNumber(arguments[1]) : 160;
    GameLayer& layer = getLayer();
    const engine::Size screen = engine::director().getDesignSize();
    forEachShown(arguments[0], [&](const engine::Node& node, engine::Vec2 place) {
        const WaveIcon* icon = findSkull(node);
        double nearest = -1;
        engine::Vec2 nearestAt;
        for (const TripleRoute& route : layer.getGameBoard()->getCreepsRoutes()) {
            if (icon && (route.main.empty() || route.main != icon->getRoad())) {
                continue;
            }
            for (const engine::Vec2 shown : getRoadEntriesShown(route.main, layer, screen)) {
                const engine::Vec2 held(std::clamp(shown.x, kSkullMargin.x, screen.width - kSkullMargin.x),
                                        std::clamp(shown.y, kSkullMargin.y, screen.height - kSkullMargin.y));
                if (const double distance = place.distance(held); nearest < 0 || distance < nearest) {
                    nearest = distance;
                    nearestAt = held;
                }
            }
        }
        if (nearest < 0) {
            fail("no road {}comes onto the field", icon ? "of the skull's wave " : "");
        }
        if (nearest > reach) {
            fail("{}, {:.0f} points from where the nearest road brings it, {:.0f},{:.0f}",
                 describeSkull(arguments[0], place, icon), nearest, nearestAt.x, nearestAt.y);
        }
    });
}

// Each node of that name, a skull that calls a wave, stands on or beside the first stretch of its own wave's road, the
// first LENGTH points of it (300) from where it comes into sight on the screen, as the skull measures it: its centre
// lies within GAP points (90) of the road's middle. Near the entry point alone, it may stand over the land beside, and
// seem to call nothing; by a stretch that lies off the screen, it stands by no road that the player sees.
void expectByRoad(Driver&, const Words& arguments) {
    const float gap = arguments.size() > 1 ? static_cast<float>(toNumber(arguments[1])) : 90;
    const float length = arguments.size() > 2 ? static_cast<float>(toNumber(arguments[2])) : 300;
    GameLayer& layer = getLayer();
    const engine::Node& field = *layer.getScroller();
    const engine::Rect screen({}, engine::director().getDesignSize());
    forEachShown(arguments[0], [&](const engine::Node& node, engine::Vec2 place) {
        const WaveIcon* icon = findSkull(node);
        if (!icon) {
            fail("{} is not a skull that calls a wave", arguments[0]);
        }
        // Roads that start at one point part further on: the skull is measured from the one that it calls.
        for (const TripleRoute& route : layer.getGameBoard()->getCreepsRoutes()) {
            if (route.main.size() < 2 || route.main != icon->getRoad()) {
                continue;
            }
            std::vector<engine::Vec2> shown;
            for (const engine::Vec2 point : route.main) {
                shown.push_back(field.convertToWorldSpace(point));
            }
            const std::vector<engine::Vec2> inSight = WaveIcon::getRoadInSight(shown, screen, length);
            if (inSight.empty()) {
                fail("{}, but its road does not come into sight", describeSkull(arguments[0], place, icon));
            }
            if (const float nearest = WaveIcon::getDistanceToRoad(place, inSight); nearest > gap) {
                fail("{}, {:.0f} points off the first stretch of its road, which comes into sight at {:.0f},{:.0f}",
                     describeSkull(arguments[0], place, icon), nearest, inSight.front().x, inSight.front().y);
            }
            return;
        }
        fail("no road of the skull's wave comes onto the field");
    });
}

// Nothing that the node shows lies over a button of the battle's screen other than its own: it would take that
// button's taps, and hide it. A card of the hand that can be played counts with the room above it that it rises through
// as the player takes it: he would drag it up under what stands there.
// Every node of that name is held to it: one skull of a wave must not stand on another.
void expectOffButtons(Driver&, const Words& arguments) {
    getNode(arguments[0]);
    for (const engine::Node* node : findNodes(arguments[0])) {
        const engine::Rect shown = getShownBox(*node);
        const std::string own = getNodeFullPath(node);
        for (const auto& [path, box] : getShownButtons(getLayer(), kCardLift)) {
            const engine::Rect covered = shown.intersection(box);
            if (!path.starts_with(own) && covered.size.width > 1 && covered.size.height > 1) {
                fail("{} ({:.0f},{:.0f} to {:.0f},{:.0f}) covers the button {} ({:.0f},{:.0f} to {:.0f},{:.0f})",
                     arguments[0], shown.minX(), shown.minY(), shown.maxX(), shown.maxY(), path, box.minX(), box.minY(),
                     box.maxX(), box.maxY());
            }
        }
    }
}

const CommandTable kCommands{
    {"expect-gates-on-screen", expectGatesOnScreen},
    {"expect-entries-on-screen", expectEntriesOnScreen},
    {"show-lives-lost-at-gates", showLivesLostAtGates},
    {"expect-by-entry NODE [REACH]", expectByEntry},
    {"expect-by-road NODE [GAP [LENGTH]]", expectByRoad},
    {"expect-off-buttons NODE", expectOffButtons},
    {"expect-off-road NODE [GAP]", expectOffRoad},
    {"expect-off-places NODE", expectOffPlaces},
    {"expect-off-gate NODE [REACH]", expectOffGate},
    {"expect-off-road-start NODE REACH", expectOffRoadStart},
    {"expect-off-entries NODE REACH", expectOffEntries},
    {"show-new-enemy KIND", showNewEnemy},
    {"expect-off-units NODE", expectOffUnits},
    {"expect-no-tower-around NODE GAP", expectNoTowerAround},
    {"expect-off-other-towers NODE [GAP]", expectOffOtherTowers},
    {"expect-off-way-marks NODE", expectOffWayMarks},
    {"expect-off-camp NODE", expectOffCamp},
    {"expect-places-clear NODE", expectPlacesClear},
    {"load-level LEVEL [MODE]", loadLevel},
    {"start-level LEVEL [MODE]", startLevel},
    {"put-tower NAME PLACE", putTower},
    {"put-towers NAME", putTowers},
    {"play-by-itself", playByItself},
    {"expect-units NAME N", expectUnits},
    {"expect-units-apart NAME NAME LEAST", expectUnitsApart},
    {"expect-units-near NAME NAME MOST", expectUnitsNear},
    {"play-out OUTCOME [early]", playOut},
    {"expect-damage NAME LEAST MOST", expectDamage},
    {"watch-fight NAME", watchFight},
    {"expect-fight LEAST MOST", expectFight},
};

} // namespace
} // namespace drive
