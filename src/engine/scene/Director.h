#pragma once

#include "engine/scene/Scene.h"

#include <cstdint>
#include <vector>

namespace engine {

// Keeps the stack of scenes and takes the game through its frames. It knows nothing of windows: the back end, a test or
// the driver calls step() and, when it wants a picture, draw().
class Director final {
public:
    static constexpr float kFrameSeconds = 1.f / 60;

    Director();

    // The size of the world in points. The window shows all of it, letterboxed.
    Size getDesignSize() const { return _designSize; }
    void setDesignSize(Size size) { _designSize = size; }

    // The stack changes at once, the running scene at the end of the frame. With a fade, the old scene darkens for half
    // the time and the new one brightens for the other half, and no input is taken meanwhile.
    void replaceScene(IntrusivePtr<Scene> scene, float fadeSeconds = 0);
    void pushScene(IntrusivePtr<Scene> scene, float fadeSeconds = 0);
    // Popping the last scene quits.
    void popScene(float fadeSeconds = 0);
    // Starts over with this scene alone.
    void runScene(IntrusivePtr<Scene> scene);

    Scene* getRunningScene() const { return _runningScene; }
    std::size_t getSceneCount() const { return _stack.size(); }

    // Always running, and in front of every scene: the place of message boxes and frame statistics.
    Node& getOverlay() const { return *_overlay; }

    // One frame of game logic: actions, updates and timers by the scaled time, then the change of scene.
    void step(float dt = kFrameSeconds);
    void draw(Renderer& renderer);
    std::uint64_t getFrameCount() const { return _frameCount; }

    // Asks whoever runs the frames to stop after this one.
    void quit() { _quitRequested = true; }
    bool isQuitRequested() const { return _quitRequested; }
    // Exits and releases every scene and the overlay's content, and forgets a request to quit.
    void shutDown();

private:
    void dropTopScene();
    void beginFade(float seconds);
    void advanceFade(float dt);
    void switchScene();

    Size _designSize{1366, 768};
    std::vector<IntrusivePtr<Scene>> _stack;
    std::vector<IntrusivePtr<Scene>> _dropped; // off the stack, to be cleaned up at the next switch
    IntrusivePtr<Scene> _runningScene;
    IntrusivePtr<Node> _overlay;
    float _fadeSeconds = 0;
    float _fadeElapsed = 0;
    std::uint64_t _frameCount = 0;
    bool _quitRequested = false;
};

Director& director();

} // namespace engine
