/*
 * Drives the program from launch to shutdown. In the foreground each turn of the loop waits for
 * the frame's start, takes in window events, then steps the director and draws; in the background
 * it only waits for events. Two flags guard the changes of state, so a repeated call does nothing.
 */
#include "engine/app/Application.h"

#include "engine/app/FramePacer.h"
#include "engine/app/Window.h"
#include "engine/audio/Audio.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/Http.h"
#include "engine/scene/Director.h"

#include <thread>

namespace engine {
namespace {

// How long the background sleeps at a time; anything from the window wakes it at once.
constexpr float kBackgroundNapSeconds = 0.25f;

} // namespace

bool Application::launch() {
    _inBackground = false;
    _launched = onLaunch();
    if (_launched) {
        // A step of no length lets the director take up its first scene before launch() returns.
        director().step(0);
    }
    return _launched;
}

void Application::run() {
    const auto obey = [this](Window::Request request) {
        switch (request) {
        case Window::Request::Quit: director().quit(); break;
        case Window::Request::Hide: enterBackground(); break;
        case Window::Request::Show: enterForeground(); break;
        }
    };

    FramePacer pacer(FramePacer::Clock::now());
    while (!director().isQuitRequested()) {
        if (_inBackground) {
            window().pollEvents(obey, kBackgroundNapSeconds);
            // A fresh pacer keeps the time spent in the background out of the first frame after
            // it.
            pacer = FramePacer(FramePacer::Clock::now());
            continue;
        }
        const FramePacer::Frame frame = pacer.next(FramePacer::Clock::now());
        std::this_thread::sleep_until(frame.start);
        window().pollEvents(obey);
        // Polling may just have sent the application to the background, and then this frame is
        // dropped.
        if (!_inBackground) {
            director().step(frame.seconds);
            window().drawFrame();
            window().present();
        }
    }
}

void Application::enterBackground() {
    if (_inBackground) {
        return;
    }
    // Set before the handlers run, so a nested call returns at once.
    _inBackground = true;
    events().cancelAllTouches();
    onBackground();
}

void Application::enterForeground() {
    if (!_inBackground) {
        return;
    }
    _inBackground = false;
    onForeground();
}

void Application::shutDown() {
    if (!_launched) {
        return;
    }
    _launched = false;
    enterBackground();
    // Scenes end while the sound and the window are still open to them.
    director().shutDown();
    onShutDown();
    http().close();
    audio().close();
    window().close();
}

} // namespace engine
