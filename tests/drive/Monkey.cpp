/*
 * Plays the game with random input and reports when it breaks or leaves the player no way on. play
 * repeats playOne, which notes the pressable targets and a fingerprint of the screen, rolls one
 * kind of input, sends it through run as driver commands and then checks the result. The check
 * looks for negative balances and card copies, and for a screen that has stayed shut and unchanged
 * for too long. The choices come from one random generator, so a replay needs the same seed, the
 * same first input and a game that answers alike.
 */
#include "drive/Monkey.h"

#include "app/TitleLayer.h"
#include "cards/CardsController.h"
#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "engine/app/Application.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/Widget.h"
#include "playerdata/ScoreCounter.h"
#include "zb/ui/SmartScene.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>

namespace drive {
namespace {

using engine::Node;
using engine::Vec2;

// A screen offers no way on when this many inputs, over at least this much game time, found nothing to press and
// changed nothing that is shown. Loading and the fades between screens take far less.
constexpr long kStuckInputs = 300;
constexpr double kStuckSeconds = 120;
// Counted in commands rather than inputs: one trip to the background alone fills three or four of
// these places.
constexpr std::size_t kInputsRemembered = 12;
constexpr long kInputsPerProgressLine = 10'000;
constexpr int kFramesPerSecond = 60;

// Out of kRolls inputs, how many of each kind there are.
constexpr int kRolls = 1000;
// The eight shares add up to 990, which leaves 10 rolls in 1000 for typing. Raising one share
// takes from typing first, and a sum of 1000 or more would end typing altogether.
constexpr int kTapTargetShare = 450;
constexpr int kTapAnywhereShare = 120;
constexpr int kDragShare = 80;
constexpr int kKeyShare = 110;
constexpr int kWheelShare = 30;
constexpr int kWaitShare = 165;
constexpr int kBackgroundShare = 20;
constexpr int kClockShare = 15;
constexpr int kWheelSteps = 5;
// One wait in ten is long enough for a wave or a timer to run out.
constexpr int kLongWaitOdds = 10;
constexpr int kShortWaitFrames = 30;
// The least and the most frames of a long wait, both included: 1 to 10 seconds at 60 frames a
// second.
constexpr int kLongWaitFrames[] = {60, 600};
constexpr int kBackgroundFrames = 600;
// One clock jump in ten goes back, by up to a day; the others go forward by up to two days. One trip to the
// background in four comes back to a moved clock.
constexpr int kBackwardJumpOdds = 10;
constexpr int kBackgroundJumpOdds = 4;
constexpr int kSecondsPerDay = 86'400;

// Only the kinds listed here are checked for a negative balance, so a new currency has to be added
// by hand.
constexpr std::array kBalances{kScore::Gear, kScore::Gold,   kScore::Star, kScore::Ticket,
                               kScore::Key,  kScore::Points, kScore::Fuel};

// Back is what a player presses most; the rest are the game's hotkeys and keys that it should shrug off.
constexpr std::array kKeys{"ESCAPE",     "ESCAPE", "ESCAPE", "RETURN", "SPACE",      "TAB",         "BACKSPACE",
                           "1",          "2",      "3",      "4",      "5",          "Q",           "W",
                           "E",          "R",      "P",      "F",      "LEFT_ARROW", "RIGHT_ARROW", "UP_ARROW",
                           "DOWN_ARROW", "F1",     "F5",     "F11",    "GRAVE",      "=",           "-"};

// Texts that tend to upset input fields: a number too large for 32 bits, quotes, markup, letters
// outside ASCII, printf conversions and a long run of blanks.
constexpr std::array kTexts{
    "a",           "Tinwall",
    "0",           "-1",
    "99999999999", "\"quoted\"",
    "<x/>",        "Zoë ĳ 漢字",
    "%s%n",        "                                                                                "};

void visit(Node& node, const std::function<void(Node&)>& visitor) {
    visitor(node);
    for (const auto& child : node.getOwnChildren()) {
        visit(*child, visitor);
    }
}

// The overlay is visited after the scene, and also when no scene is running.
void visitScreen(const std::function<void(Node&)>& visitor) {
    if (Node* scene = engine::director().getRunningScene()) {
        visit(*scene, visitor);
    }
    visit(engine::director().getOverlay(), visitor);
}

bool hears(const Node& node) {
    return node.isRunning() && !node.isPaused();
}

template <class T>
T* findAncestor(const Node& node) {
    // The search starts at the parent, so a node is never found as its own ancestor, and the
    // nearest match wins.
    for (Node* parent = node.getParent(); parent; parent = parent->getParent()) {
        if (auto* found = dynamic_cast<T*>(parent)) {
            return found;
        }
    }
    return nullptr;
}

// Whether the item can be pressed depends on its nearest menu too: an item outside a menu, or in
// one that is disabled, paused or not running, is no target.
bool isPressable(const engine::MenuItem& item, Vec2 centre) {
    const engine::Menu* menu = findAncestor<engine::Menu>(item);
    return item.isEnabled() && item.isVisibleInTree() && menu && menu->isEnabled() && hears(*menu) &&
           item.hitTest(centre);
}

bool isPressable(const engine::ui::Widget& widget, Vec2 centre) {
    if (!widget.isEnabled() || !widget.isTouchEnabled() || !hears(widget) || !widget.isVisibleInTree() ||
        !widget.hitTest(centre)) {
        return false;
    }
    // One disabled widget anywhere above rules this one out, however many plain nodes lie between
    // them. Touch and pause are asked of the widget itself only.
    for (auto* outer = findAncestor<engine::ui::Widget>(widget); outer;
         outer = findAncestor<engine::ui::Widget>(*outer)) {
        if (!outer->isEnabled()) {
            return false;
        }
    }
    return true;
}

// A fingerprint of what is shown: the scene and the names of the named nodes on it. Moving sprites and particles,
// which have no names, leave it as it is.
std::size_t fingerprintScreen() {
    std::size_t print = std::hash<const void*>()(engine::director().getRunningScene());
    visitScreen([&](Node& node) {
        if (!node.getName().empty() && node.isRunning() && node.isVisible()) {
            // Multiplying before adding makes the order of the names count, so the same names in
            // another order give another print. The unsigned arithmetic may wrap around without
            // harm.
            print = print * 31 + std::hash<std::string>()(node.getName());
        }
    });
    return print;
}

bool isPastTitle() {
    const SmartScene* scene = SmartScene::getRunning();
    return scene && scene->getMainLayer() && !dynamic_cast<const TitleLayer*>(scene->getMainLayer());
}

std::string formatPlace(Vec2 place) {
    return fmt::format("{:.0f},{:.0f}", place.x, place.y);
}

} // namespace

// The seed is multiplied before the first input is added, so that neighbouring runs differ: with a
// plain sum, seed 1 from input 5 and seed 2 from input 4 would both start from 6. A run begun at a
// later input draws a fresh sequence rather than continuing the one of a run from 0.
Monkey::Monkey(Driver& driver, std::uint64_t seed, long firstInput)
    : _driver(driver),
      _random(seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(firstInput)),
      _inputsDone(firstInput) {}

std::vector<Monkey::Target> Monkey::findTargets() {
    std::vector<Target> targets;
    // While input is switched off nothing counts as pressable, so a long spell of it counts
    // towards being stuck.
    if (!engine::events().isInputEnabled()) {
        return targets;
    }
    const engine::Rect screen({}, engine::director().getDesignSize());
    visitScreen([&](Node& node) {
        const Vec2 centre = node.convertToWorldSpace(node.getContentSize().center());
        if (!screen.contains(centre)) {
            return;
        }
        const auto* item = dynamic_cast<const engine::MenuItem*>(&node);
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node);
        if ((item && isPressable(*item, centre)) || (widget && isPressable(*widget, centre))) {
            targets.push_back({centre, node.getName()});
        }
    });
    return targets;
}

// Plays the inputs from _inputsDone up to, but not including, lastInput. Returns true when it gets
// there and false when the application closed on the way.
bool Monkey::play(long lastInput) {
    const bool traces = std::getenv("TINWALL_MONKEY_TRACE") != nullptr;
    for (; _inputsDone < lastInput; ++_inputsDone) {
        try {
            playOne();
        } catch (const std::runtime_error& failure) {
            std::string inputs;
            for (const std::string& input : _lastInputs) {
                inputs += "\n  " + input;
            }
            // run remembers a command before carrying it out, so a command that fails is the last
            // one in this list.
            fail("at input {}: {}\nthe inputs up to it:{}", _inputsDone, failure.what(), inputs);
        }
        if (traces) {
            // Only the last command of an input is traced: a trip to the background shows as its
            // return to the foreground.
            fmt::print("monkey {}: {}\n", _inputsDone, _lastInputs.back());
        } else if ((_inputsDone + 1) % kInputsPerProgressLine == 0) {
            fmt::print("monkey: {} inputs\n", _inputsDone + 1);
        }
        if (!_driver.getApplication().isLaunched()) {
            // Returning skips the loop's own increment, so the input that closed the application
            // is counted here.
            ++_inputsDone;
            return false;
        }
    }
    return true;
}

void Monkey::playOne() {
    // Targets, fingerprint and frame count must be taken before the input, as check compares them
    // with what follows it.
    const std::vector<Target> targets = findTargets();
    const std::size_t screenBefore = fingerprintScreen();
    const std::uint64_t frameBefore = engine::director().getFrameCount();

    // Each kind of input in turn takes its share of the thousand rolls; the rest is typing.
    int roll = pick(0, kRolls - 1);
    // Each call takes its share off the same roll, so each kind may be asked only once. A roll of
    // 500 becomes 50 after the 450 for targets, then -70 after the 120 for taps anywhere, which
    // picks that tap. A roll of 990 ends at 0, not below it, and falls through to typing.
    const auto comes = [&roll](int share) { return (roll -= share) < 0; };
    if (comes(kTapTargetShare)) {
        tapSomething(targets);
    } else if (comes(kTapAnywhereShare)) {
        run({"tap", formatPlace(pickPoint())});
    } else if (comes(kDragShare)) {
        drag(targets);
    } else if (comes(kKeyShare)) {
        pressKey();
    } else if (comes(kWheelShare)) {
        run({"wheel", fmt::format("{}", pick(-kWheelSteps, kWheelSteps))});
    } else if (comes(kWaitShare)) {
        letTimePass();
    } else if (comes(kBackgroundShare)) {
        visitBackground();
    } else if (comes(kClockShare)) {
        jumpClock();
    } else {
        typeText();
    }

    if (_driver.getApplication().isLaunched()) {
        // Time is counted in frames of the game, not by the wall clock, so a fast run reaches the
        // limit after as much play as a slow one. It has to be added before check, which sets it
        // back to zero when the screen offers something.
        _stuckSeconds += static_cast<double>(engine::director().getFrameCount() - frameBefore) / kFramesPerSecond;
        check(!targets.empty(), screenBefore);
    }
}

void Monkey::tapSomething(const std::vector<Target>& targets) {
    if (targets.empty()) {
        run({"tap", formatPlace(pickPoint())});
        return;
    }
    const Target& target = targets[pickIndex(targets.size())];
    run({"tap", formatPlace(target.place)}, target.name);
}

void Monkey::drag(const std::vector<Target>& targets) {
    // The test for an empty list comes first because pickIndex needs at least one target.
    // Otherwise half of the drags start on a target and half anywhere.
    const Vec2 from = targets.empty() || pick(0, 1) == 0 ? pickPoint() : targets[pickIndex(targets.size())].place;
    run({"drag", formatPlace(from), formatPlace(pickPoint())});
}

void Monkey::pressKey() {
    // Every entry is equally likely, so repeating a key is what gives it weight: ESCAPE holds 3 of
    // the 28 places.
    run({"key", kKeys[pickIndex(kKeys.size())]});
}

void Monkey::letTimePass() {
    const int frames =
        pick(1, kLongWaitOdds) > 1 ? pick(1, kShortWaitFrames) : pick(kLongWaitFrames[0], kLongWaitFrames[1]);
    run({"frames", fmt::format("{}", frames)});
}

void Monkey::visitBackground() {
    run({"background"});
    run({"frames", fmt::format("{}", pick(1, kBackgroundFrames))});
    if (pick(1, kBackgroundJumpOdds) == 1) {
        // The clock moves while the game is still in the background, so that it meets the change
        // on its return.
        jumpClock();
    }
    run({"foreground"});
}

// As a player who sets the device's clock does.
void Monkey::jumpClock() {
    const int seconds = pick(1, kBackwardJumpOdds) == 1 ? -pick(60, kSecondsPerDay) : pick(1, 2 * kSecondsPerDay);
    run({"clock", fmt::format("{}", seconds)});
}

void Monkey::typeText() {
    run({"type", kTexts[pickIndex(kTexts.size())]});
}

void Monkey::check(bool hadTargets, std::size_t screenBefore) {
    checkBalances();

    if (hadTargets || !findTargets().empty() || fingerprintScreen() != screenBefore) {
        _stuckInputs = 0;
        // A target before or after the input, or a changed fingerprint, starts both counts afresh.
        _stuckSeconds = 0;
    } else if (++_stuckInputs >= kStuckInputs && _stuckSeconds >= kStuckSeconds) {
        fail("for {} inputs and {:.0f} s nothing could be pressed and nothing changed: the screen has no way out",
             _stuckInputs, _stuckSeconds);
    }
}

void Monkey::checkBalances() {
    // The services wake during the title's jobs, and must not be woken earlier.
    if (!isPastTitle()) {
        return;
    }
    for (const kScore kind : kBalances) {
        if (const int value = ScoreCounter::shared().getMoney(kind); value < 0) {
            fail("the balance of {} is {}", toStr(kind), value);
        }
    }
    for (const auto& [name, card] : CardsController::shared().getAllCards()) {
        for (const auto& [level, copies] : card.getCollected()) {
            if (copies < 0) {
                fail("there are {} copies of {} at level {}", copies, name, level);
            }
        }
    }
}

Vec2 Monkey::pickPoint() {
    const engine::Size size = engine::director().getDesignSize();
    // Whole points from 0 to one less than the size, so the point lies within the design size,
    // which must be at least 1 each way.
    return Vec2(static_cast<float>(pick(0, static_cast<int>(size.width) - 1)),
                static_cast<float>(pick(0, static_cast<int>(size.height) - 1)));
}

// Both ends are included, and least must not exceed most. The standard leaves the distribution's
// method to the library, so one seed may play differently on another platform.
int Monkey::pick(int least, int most) {
    return std::uniform_int_distribution<int>(least, most)(_random);
}

std::size_t Monkey::pickIndex(std::size_t count) {
    // A count of zero would wrap around to the largest index, so callers must rule out an empty
    // list first.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random);
}

// The target's name goes only into the remembered text, to make a failure readable; the command
// itself gets the words alone.
void Monkey::run(const Words& words, const std::string& target) {
    if (_lastInputs.size() == kInputsRemembered) {
        _lastInputs.pop_front();
    }
    _lastInputs.push_back(joinWords(words) + (target.empty() ? "" : " (" + target + ")"));
    runCommand(_driver, words);
}

} // namespace drive
