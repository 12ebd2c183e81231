/*
 * Keeps a stack of scenes and shows its top one. Pushing, popping and replacing only change the
 * stack and may start a fade; step() later has switchScene() leave the old scene, clean up the
 * dropped ones and enter the new top. Several changes before a switch thus end in a single one.
 */
#include "engine/scene/Director.h"

#include "engine/base/Autorelease.h"
#include "engine/base/Immortal.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <limits>

namespace engine {

Director& director() {
    return immortal<Director>();
}

Director::Director() : _overlay(make<Node>()) {
    _overlay->setName("overlay");
    _overlay->setLocalZOrder(std::numeric_limits<int>::max());
    _overlay->onEnter();
}

void Director::replaceScene(IntrusivePtr<Scene> scene, float fadeSeconds) {
    if (scene) {
        dropTopScene();
        pushScene(std::move(scene), fadeSeconds);
    }
}

void Director::pushScene(IntrusivePtr<Scene> scene, float fadeSeconds) {
    if (scene) {
        _stack.push_back(std::move(scene));
        beginFade(fadeSeconds);
    }
}

void Director::popScene(float fadeSeconds) {
    dropTopScene();
    beginFade(fadeSeconds);
}

void Director::runScene(IntrusivePtr<Scene> scene) {
    // A null scene leaves the stack alone, as nothing would replace what was dropped.
    while (scene && !_stack.empty()) {
        dropTopScene();
    }
    pushScene(std::move(scene));
}

void Director::dropTopScene() {
    if (!_stack.empty()) {
        _dropped.push_back(std::move(_stack.back()));
        _stack.pop_back();
    }
}

void Director::step(float dt) {
    // Slowing the game does not slow a fade, which takes the unscaled dt.
    const float gameTime = dt * scheduler().getTimeScale();
    ActionList::stepAll(gameTime);
    scheduler().tick(gameTime);

    advanceFade(dt);
    // With no fade both sides are 0, so the switch comes at once; a fade of 1 second switches
    // after 0.5, when the screen is darkest. A step long enough to end the fade has reset both to
    // 0 and still switches.
    if (_fadeElapsed >= _fadeSeconds / 2) {
        switchScene();
    }
    Node::sortAllPending();
    drainAutoreleasePool();
    ++_frameCount;
}

void Director::beginFade(float seconds) {
    // Zero seconds leave a fade that is already running as it is.
    if (seconds > 0) {
        _fadeSeconds = seconds;
        _fadeElapsed = 0;
        events().setInputEnabled(false);
    }
}

void Director::advanceFade(float dt) {
    if (_fadeSeconds > 0 && (_fadeElapsed += dt) >= _fadeSeconds) {
        _fadeSeconds = _fadeElapsed = 0;
        events().setInputEnabled(true);
    }
}

void Director::switchScene() {
    if (_runningScene && (_stack.empty() || _stack.back() != _runningScene)) {
        events().cancelAllTouches();
        _runningScene->onExit();
        _runningScene.reset();
        _quitRequested |= _stack.empty();
    }
    // Old scenes die before the new one enters, since their destructors give back what it may want to load.
    for (const auto& scene : std::exchange(_dropped, {})) {
        // A scene may have been dropped and pushed again before the switch, or be on the stack
        // twice, and is then still needed.
        if (std::ranges::count(_stack, scene) == 0) {
            scene->cleanup();
        }
    }
    if (!_runningScene && !_stack.empty()) {
        _runningScene = _stack.back();
        _runningScene->onEnter();
    }
}

void Director::draw(Renderer& renderer) {
    if (_runningScene) {
        _runningScene->visit(renderer, Affine());
    }
    if (_fadeSeconds > 0) {
        // Rises to 1 halfway and falls again: a quarter of the way through it is 1 - |0.5 - 1| =
        // 0.5.
        const float darkness = 1 - std::abs(2 * _fadeElapsed / _fadeSeconds - 1);
        renderer.setGlobalZ(std::numeric_limits<float>::max());
        renderer.drawRect({}, Affine(), {Vec2(), _designSize}, {}, Color4F{0, 0, 0, darkness}.toBytes());
    }
    _overlay->visit(renderer, Affine());
}

void Director::shutDown() {
    while (!_stack.empty()) {
        dropTopScene();
    }
    // The stack is empty now, so this leaves the running scene and enters none.
    switchScene();
    _overlay->removeAllChildren();
    // Adding the full length ends a running fade and so turns input back on.
    advanceFade(_fadeSeconds);
    drainAutoreleasePool();
    // Cleared last, because switchScene() sets it when the last scene goes.
    _quitRequested = false;
}

} // namespace engine
