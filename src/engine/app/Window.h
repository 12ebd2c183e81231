#pragma once

#include "engine/base/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title{};
    // The name of a picture file, or empty for no icon.
    std::string icon{};
    // In pixels. A window is made smaller, in the same proportions, when the desktop has no room for it.
    int width = 1366;
    int height = 768;
    bool fullScreen = false;
    bool vsync = true;
};

// There is no display, or it has no OpenGL ES 2. The text is one line, meant for the player.
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game's one window, with its graphics device. It can be resized freely: the director's design area is shown as
// large as it fits, between black bars.
class Window final {
public:
    // What the window system asks of the program as a whole.
    enum class Request { Quit, Hide, Show };

    Window();
    ~Window();

    // Makes open() use no display: frames are drawn into memory, and no input comes.
    void setOffscreen(bool offscreen) { _offscreen = offscreen; }

    // Replaces the window that is open, if any. Throws WindowError.
    void open(const WindowSettings& settings);
    void close();
    bool isOpen() const { return _native != nullptr; }

    // The size of the desktop of the first display in pixels, to choose a window's shape by; none when drawing
    // offscreen or when the display does not tell.
    std::optional<Size> findDesktopSize();

    // The size that open() was asked for, which is what a design resolution should be chosen from.
    Size getFrameSize() const { return {static_cast<float>(_settings.width), static_cast<float>(_settings.height)}; }

    // These do nothing while no window is open.
    void setTitle(const std::string& title);
    // The player can switch too, with Alt+Enter.
    void setFullScreen(bool fullScreen);
    bool isFullScreen() const;

    // Hands the input that has come since the last call to events(), and the rest to `onRequest`. When there is none,
    // waits up to `waitSeconds` for some.
    void pollEvents(const std::function<void(Request)>& onRequest, float waitSeconds = 0);

    // Draws the director's scene, which renderer().readScreen() can then read. Works with no window too.
    void drawFrame();
    // Shows what was drawn.
    void present();

private:
    struct Video;
    struct Native;

    // What findDesktopSize() started of the window system, held until open() has started its own.
    std::unique_ptr<Video> _video;
    std::unique_ptr<Native> _native;
    WindowSettings _settings;
    bool _offscreen = false;
};

Window& window();

} // namespace engine
