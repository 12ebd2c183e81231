/*
 * Opens the game's window through SDL with an OpenGL ES 2 context, turns SDL's events into
 * requests and input, and puts frames on the screen. open() builds a Native, which owns the video
 * side, the window, the context and the graphics device; close() destroys it. Without a Native,
 * title changes, polling and presenting do nothing, while drawFrame() still draws, to a viewport
 * made from the stored settings. The viewport is worked out afresh for each event and frame, so a
 * resize needs no handling of its own.
 */
#include "engine/app/Window.h"

#include "engine/backend/GlDevice.h"
#include "engine/backend/SdlInput.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Immortal.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int kLeastWidth = 320;
constexpr int kLeastHeight = 180;
// Left over for the title bar and the frame.
constexpr int kDecorationHeight = 40;

// Call it straight after the SDL call that failed, before another one can replace the error text.
// The text is copied before the throw, as unwinding runs SDL's own clean-up.
[[noreturn]] void fail(const std::string& what) {
    throw WindowError(what + " (" + SDL_GetError() + ")");
}

// A variable that is set but empty counts as not set.
bool isSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// Left to itself, SDL falls back on drawing offscreen, and the game would run on unseen.
std::string chooseVideoDrivers(bool offscreen) {
    if (offscreen) {
        return "offscreen";
    }
    // The user's own choice goes through unchanged, and wins over the guesses below but not over a
    // request for offscreen.
    if (isSet("SDL_VIDEODRIVER")) {
        return SDL_getenv("SDL_VIDEODRIVER");
    }
    if (isSet("WAYLAND_DISPLAY")) {
        // SDL tries the names from left to right, so Wayland is used only when X11 cannot be
        // reached.
        return "x11,wayland";
    }
    if (isSet("DISPLAY")) {
        return "x11";
    }
    throw WindowError("there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
}

// SDL applies these attributes to windows and contexts made later, so this must run once video is
// up and before SDL_CreateWindow().
void askForGles2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr buffer : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(buffer, 8);
    }
    // Without this line SDL would ask for a depth buffer, 16 bits deep by default.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// By how much a window must shrink to fit the desktop.
float getFittingScale(const WindowSettings& settings) {
    SDL_Rect room;
    if (SDL_GetDisplayUsableBounds(0, &room) != 0) {
        // With no bounds to go by, the window keeps the size that was asked for.
        return 1;
    }
    // One scale for both sides keeps the proportions, and the 1 stops a window from growing.
    // Settings of 1280 x 720 in a usable area of 1280 x 400 give 1, 1 and (400 - 40) / 720 = 0.5,
    // so the window opens at 640 x 360.
    return std::min({1.f, static_cast<float>(room.w) / settings.width,
                     static_cast<float>(room.h - kDecorationHeight) / settings.height});
}

void setIcon(SDL_Window* window, const std::string& file) {
    SDL_Surface* icon = IMG_Load(files().getFullPath(file).c_str());
    if (!icon) {
        // An icon that cannot be loaded is reported but does not stop the window from opening.
        return reportMissing(Missing::File, file);
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the picture, so the surface can go at once.
    SDL_FreeSurface(icon);
}

// Only the left Alt counts, and only the main Return key: the keypad's Enter has a key code of its
// own.
bool isFullScreenKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_LALT);
}

} // namespace

// Keeps SDL's video side running.
struct Window::Video {
    // The test is on the whole text, so SDL_VIDEODRIVER set to exactly "offscreen" also makes the
    // window count as offscreen.
    explicit Video(const std::string& drivers) : isOffscreen(drivers == "offscreen") {
        // The override priority makes this list win over the environment variable of the same
        // name. SDL reads the driver hint as video starts, so it is set before
        // SDL_InitSubSystem().
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
        // SDL turns Ctrl+C into a request to quit, which is lost on a test that never polls.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, isOffscreen ? "1" : "0");
        // The click that gives the window focus also reaches the game as a click.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            fail("cannot reach the display");
        }
    }
    // A copy would stop the video side twice for one start.
    Video(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    bool isOffscreen;
};

// The members are in the order in which they must be made.
struct Window::Native {
    Native(const WindowSettings& settings, bool offscreen) : video(chooseVideoDrivers(offscreen)) {
        askForGles2();
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (settings.fullScreen && !video.isOffscreen) {
            // This kind of full screen covers the desktop at its present resolution instead of
            // switching the display's mode.
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        const float scale = video.isOffscreen ? 1 : getFittingScale(settings);
        handle.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(settings.width * scale),
                                      static_cast<int>(settings.height * scale), flags));
        if (!handle) {
            fail("cannot open a window with OpenGL ES 2");
        }
        context.reset(SDL_GL_CreateContext(handle.get()));
        if (!context) {
            fail("cannot start OpenGL ES 2");
        }
        // The result is not looked at: a driver that refuses the swap interval does not keep the
        // game from starting.
        SDL_GL_SetSwapInterval(settings.vsync && !video.isOffscreen);
        // Must follow SDL_GL_CreateContext(), which also makes the new context current for the GL
        // calls to come.
        device = makeGlDevice();

        if (!video.isOffscreen) {
            SDL_SetWindowMinimumSize(handle.get(), kLeastWidth, kLeastHeight);
        }
        if (!settings.icon.empty()) {
            setIcon(handle.get(), settings.icon);
        }
    }

    // Measures in pixels, which on a high-DPI display can outnumber the window's own units. Each
    // side is raised to at least 1, so that a size of zero never reaches letterboxed().
    Viewport getViewport() const {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(handle.get(), &width, &height);
        return Viewport::letterboxed(director().getDesignSize(), std::max(width, 1), std::max(height, 1));
    }

    // Destruction runs the other way: device, context, window, video. If the constructor throws,
    // the members already made are undone in that same order.
    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> handle{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(SDL_GLContext)> context{nullptr, SDL_GL_DeleteContext};
    std::unique_ptr<GraphicsDevice> device;
    // What pollEvents() last told its caller. It starts as shown, so a window that opens minimized
    // brings a Hide on the first poll.
    bool isHidden = false;
};

// immortal() never destroys the object, so ~Window() does not run for it at exit; close() is what
// takes the native window down.
Window& window() {
    return immortal<Window>();
}

// Both are defined here because Video and Native must be complete types where their owning
// pointers are destroyed.
Window::Window() = default;
Window::~Window() = default;

// Gives the size of display 0, or nothing when offscreen, when no display can be reached or when
// SDL reports an empty size.
std::optional<Size> Window::findDesktopSize() {
    if (_offscreen) {
        return std::nullopt;
    }
    try {
        // SDL counts how often its video side is started: kept started until the window is open, it need not start
        // twice.
        if (!_video) {
            _video = std::make_unique<Video>(chooseVideoDrivers(false));
        }
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            return Size(static_cast<float>(mode.w), static_cast<float>(mode.h));
        }
    } catch (const WindowError&) {
        // open() says what is wrong with the display.
    }
    return std::nullopt;
}

void Window::open(const WindowSettings& settings) {
    close();
    _settings = settings;
    // If this throws, the old window is already gone and the object stays closed, with the new
    // settings stored.
    _native = std::make_unique<Native>(settings, _offscreen);
    // Let go only now: Native has made its own start of the video side, so SDL's count does not
    // fall to zero in between.
    _video.reset();
    renderer().setViewport(_native->getViewport());
}

void Window::close() {
    _native.reset();
}

void Window::setTitle(const std::string& title) {
    if (_native) {
        SDL_SetWindowTitle(_native->handle.get(), title.c_str());
    }
}

void Window::setFullScreen(bool fullScreen) {
    if (_native && !_native->video.isOffscreen) {
        SDL_SetWindowFullscreen(_native->handle.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

bool Window::isFullScreen() const {
    // SDL is asked each time, so a change made by the window manager is seen too. The bit tested
    // is also part of SDL_WINDOW_FULLSCREEN_DESKTOP.
    return _native && (SDL_GetWindowFlags(_native->handle.get()) & SDL_WINDOW_FULLSCREEN);
}

// The callback must not close the window, since the loop and the check after it go on using
// _native.
void Window::pollEvents(const std::function<void(Request)>& onRequest, float waitSeconds) {
    if (!_native) {
        return;
    }
    if (waitSeconds > 0) {
        // Given a null event, SDL only waits and leaves what arrived in the queue for the loop
        // below. A wait of 0.25 becomes 250 ms; anything under a millisecond becomes 0.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(waitSeconds * 1000));
    }

    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            onRequest(Request::Quit);
        } else if (!isFullScreenKey(event)) {
            dispatchInput(event, _native->handle.get(), _native->getViewport());
        } else if (!event.key.repeat) {
            // Repeats of a held key reach neither branch, so holding Alt+Return switches once and
            // the game does not see the extra presses.
            setFullScreen(!isFullScreen());
        }
    }

    // The state, not the events: some window managers hide a window for a moment while they change its frame.
    const bool isHidden = SDL_GetWindowFlags(_native->handle.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
    if (isHidden != _native->isHidden) {
        // Stored before the call, so that a poll made from inside the callback does not report the
        // same change again.
        _native->isHidden = isHidden;
        onRequest(isHidden ? Request::Hide : Request::Show);
    }
}

void Window::drawFrame() {
    renderer().setViewport(_native
                               ? _native->getViewport()
                               : Viewport::letterboxed(director().getDesignSize(), _settings.width, _settings.height));
    renderer().beginFrame();
    director().draw(renderer());
    renderer().endFrame();
}

void Window::present() {
    if (_native) {
        // With vsync on, the swap may wait for the display to refresh.
        SDL_GL_SwapWindow(_native->handle.get());
    }
}

} // namespace engine
