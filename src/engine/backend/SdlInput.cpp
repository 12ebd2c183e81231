#include "engine/backend/SdlInput.h"

#include "engine/input/EventDispatcher.h"
#include "engine/render/Viewport.h"

#include <SDL.h>

namespace engine {
namespace {

// Keys from `first` to `last` have the codes from `code` on.
struct KeyRun {
    int first;
    int last;
    KeyCode code;
};

constexpr KeyRun single(int key, KeyCode code) {
    return {key, key, code};
}

constexpr KeyRun kKeysBySymbol[] = {
    {SDLK_a, SDLK_z, KeyCode::A},
    {SDLK_0, SDLK_9, KeyCode::Digit0},
    {SDLK_F1, SDLK_F12, KeyCode::F1},
    single(SDLK_ESCAPE, KeyCode::Escape),
    single(SDLK_AC_BACK, KeyCode::Back),
    single(SDLK_BACKSPACE, KeyCode::Backspace),
    single(SDLK_TAB, KeyCode::Tab),
    single(SDLK_RETURN, KeyCode::Return),
    single(SDLK_KP_ENTER, KeyCode::Enter),
    single(SDLK_LSHIFT, KeyCode::LeftShift),
    single(SDLK_RSHIFT, KeyCode::RightShift),
    single(SDLK_LCTRL, KeyCode::LeftCtrl),
    single(SDLK_RCTRL, KeyCode::RightCtrl),
    single(SDLK_LALT, KeyCode::LeftAlt),
    single(SDLK_RALT, KeyCode::RightAlt),
    single(SDLK_LEFT, KeyCode::LeftArrow),
    single(SDLK_RIGHT, KeyCode::RightArrow),
    single(SDLK_UP, KeyCode::UpArrow),
    single(SDLK_DOWN, KeyCode::DownArrow),
    single(SDLK_SPACE, KeyCode::Space),
    single(SDLK_MINUS, KeyCode::Minus),
    single(SDLK_EQUALS, KeyCode::Equal),
    single(SDLK_BACKQUOTE, KeyCode::Grave),
    single('~', KeyCode::Tilde),
};

// For layouts whose keys bear other letters: they count as the key in the same place on an English keyboard.
constexpr KeyRun kKeysByPlace[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, KeyCode::A},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, KeyCode::Digit1},
    single(SDL_SCANCODE_0, KeyCode::Digit0),
    single(SDL_SCANCODE_GRAVE, KeyCode::Grave),
};

KeyCode lookUp(std::span<const KeyRun> runs, int key) {
    for (const auto& [first, last, code] : runs) {
        if (key >= first && key <= last) {
            return static_cast<KeyCode>(static_cast<int>(code) + (key - first));
        }
    }
    return KeyCode::None;
}

void dispatchKey(const SDL_KeyboardEvent& event) {
    KeyCode code = lookUp(kKeysBySymbol, event.keysym.sym);
    if (code == KeyCode::None) {
        code = lookUp(kKeysByPlace, event.keysym.scancode);
    }
    // Holding Backspace should go on erasing; holding Escape should not close one screen after another.
    if (code != KeyCode::None && (!event.repeat || code == KeyCode::Backspace)) {
        events().dispatchKey(code, event.state == SDL_PRESSED);
    }
}

MouseButton toMouseButton(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

// The mouse is measured from the top left, in units that a dense screen makes larger than pixels.
Vec2 toDesignPoints(int x, int y, SDL_Window* window, const Viewport& viewport) {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(window, &width, &height);
    const Vec2 pixel((x + 0.5f) * viewport.windowWidth / width, (height - y - 0.5f) * viewport.windowHeight / height);
    return (pixel - Vec2(viewport.area.x, viewport.area.y)) / viewport.getPixelsPerPoint();
}

} // namespace

void dispatchInput(const SDL_Event& event, SDL_Window* window, const Viewport& viewport) {
    const auto locate = [&](int x, int y) { return toDesignPoints(x, y, window, viewport); };

    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: dispatchKey(event.key); break;
    case SDL_TEXTINPUT: events().dispatchText(event.text.text); break;
    case SDL_MOUSEMOTION: events().dispatchMouseMove(locate(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEWHEEL:
        events().dispatchMouseScroll({event.wheel.preciseX, event.wheel.preciseY},
                                     locate(event.wheel.mouseX, event.wheel.mouseY));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const MouseButton button = toMouseButton(event.button.button);
        const Vec2 location = locate(event.button.x, event.button.y);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Screens park buttons just out of sight, where a click on the black bars would reach them.
        const bool isOnBars = !Rect({}, viewport.designSize).contains(location);
        if (button != MouseButton::None && !(down && isOnBars)) {
            events().dispatchMouseButton(button, down, location);
        }
        break;
    }
    }
}

} // namespace engine
