// What a player does with mouse and keyboard. It all goes through the dispatcher that the window feeds.

#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/Nodes.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "zb/text/Conversions.h"

#include <algorithm>
#include <array>
#include <optional>

namespace drive {
namespace {

using engine::events;
using engine::Vec2;

// Drags and pinches are both spread over this many steps, so what they move sees a gradual motion
// and not one jump.
constexpr int kDragFrames = 12;
// The fingers of a pinch, which are not the mouse's.
constexpr int kFirstFingerId = 1;
constexpr float kPinchStartSpread = 100;

// Outlives a single command: moveMouse sets it, and a later release or wheel acts there. It is
// empty until the first move.
std::optional<Vec2> mousePlace;

// Fails for a place outside the design area, before any event is sent for it.
Vec2 getPlaceOnScreen(const std::string& name) {
    const Vec2 place = getPlace(name);
    if (!engine::Rect({}, engine::director().getDesignSize()).contains(place)) {
        fail("{} is off the screen, at {:.0f},{:.0f}", name, place.x, place.y);
    }
    return place;
}

// Sends the move without stepping, so each caller decides when the frame runs.
void moveMouse(Vec2 place) {
    mousePlace = place;
    events().dispatchMouseMove(place);
}

// Reads mousePlace unchecked, so a caller must have moved the mouse first or tested for it, as
// release does. The step puts down and up in separate frames.
void setButton(Driver& driver, bool down) {
    events().dispatchMouseButton(engine::MouseButton::Left, down, *mousePlace);
    driver.step();
}

void hover(Driver& driver, const Words& arguments) {
    moveMouse(getPlaceOnScreen(arguments[0]));
    driver.step();
}

// Leaves the button down for a later release, which lets go wherever the mouse has been moved by
// then.
void press(Driver& driver, const Words& arguments) {
    moveMouse(getPlaceOnScreen(arguments[0]));
    setButton(driver, true);
}

void release(Driver& driver, const Words&) {
    if (!mousePlace) {
        fail("nothing has been pressed");
    }
    setButton(driver, false);
}

void tap(Driver& driver, const Words& arguments) {
    press(driver, arguments);
    setButton(driver, false);
}

void drag(Driver& driver, const Words& arguments) {
    // Both ends are looked up before the button goes down: a bad target fails with nothing
    // pressed, and a target that moves during the drag is not followed.
    const Vec2 from = getPlaceOnScreen(arguments[0]);
    const Vec2 to = getPlaceOnScreen(arguments[1]);
    moveMouse(from);
    setButton(driver, true);
    // Counts from 1 because the mouse already stands at the start; frame 3 of 12 is a quarter of
    // the way, and frame 12 lands on the target.
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        moveMouse(from.lerp(to, static_cast<float>(frame) / kDragFrames));
        driver.step();
    }
    setButton(driver, false);
}

// Turns the wheel where the mouse was left, which at first is the middle of the screen.
void wheel(Driver& driver, const Words& arguments) {
    const Vec2 place = mousePlace.value_or(engine::director().getDesignSize().center());
    events().dispatchMouseScroll(Vec2(0, toNumber(arguments[0])), place);
    driver.step();
}

// Two fingers that start a little apart, side by side about the place, and spread or close by the factor.
void pinch(Driver& driver, const Words& arguments) {
    const Vec2 middle = getPlaceOnScreen(arguments[0]);
    const float factor = static_cast<float>(toNumber(arguments[1]));
    if (factor <= 0) {
        fail("a pinch spreads the fingers by a factor above 0");
    }
    // Keeps the middle fixed and the ids the same in every phase: a spread of 100 puts the fingers
    // 50 to either side.
    const auto fingersAt = [&](float spread) {
        const Vec2 half(spread / 2, 0);
        return std::array{engine::TouchPoint{kFirstFingerId, middle - half},
                          engine::TouchPoint{kFirstFingerId + 1, middle + half}};
    };
    events().dispatchTouches(engine::TouchPhase::Began, fingersAt(kPinchStartSpread));
    driver.step();
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        const float part = static_cast<float>(frame) / kDragFrames;
        // With a factor of 2, frame 6 gives a spread of 150 and frame 12 gives 200.
        events().dispatchTouches(engine::TouchPhase::Moved, fingersAt(kPinchStartSpread * (1 + (factor - 1) * part)));
        driver.step();
    }
    // The fingers lift at the spread of the last move, so the end adds no motion.
    events().dispatchTouches(engine::TouchPhase::Ended, fingersAt(kPinchStartSpread * factor));
    driver.step();
}

// Held for a frame, or for as long as asked.
void key(Driver& driver, const Words& arguments) {
    const engine::KeyCode code = strToKeyCode(arguments[0]);
    if (code == engine::KeyCode::None) {
        fail("there is no such key; names are like ESCAPE, RETURN, LEFT_ARROW, F1 and A");
    }
    // At least one frame, so that a time of 0 still holds the key for a step between down and up.
    const long heldFrames = arguments.size() > 1 ? std::max(1L, toFrames(toNumber(arguments[1]))) : 1;
    events().dispatchKey(code, true);
    driver.step(heldFrames);
    events().dispatchKey(code, false);
    driver.step();
}

void type(Driver& driver, const Words& arguments) {
    events().dispatchText(joinWords(arguments));
    driver.step();
}

const CommandTable kCommands{
    {"tap PLACE", tap},     {"drag PLACE PLACE", drag},  {"hover PLACE", hover},
    {"press PLACE", press}, {"release", release},        {"pinch PLACE FACTOR", pinch},
    {"wheel N", wheel},     {"key NAME [SECONDS]", key}, {"type TEXT...", type},
};

} // namespace
} // namespace drive
