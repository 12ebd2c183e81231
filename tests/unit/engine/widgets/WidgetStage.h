/*
 * Sets up a running scene for widget tests and offers short calls for placing nodes, passing
 * frames and sending touches and keys. Input is dispatched at once, while animations and scrolling
 * advance only through step(), so a test decides how much time lies between two events.
 */
#pragma once

#include "engine/base/Files.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"

#include <gmock/gmock.h>

// A running scene with no window, the game's fonts, and a player's hand.
class WidgetStage : public testing::Test {
protected:
    // Runs before the members of a derived fixture are initialised, so those may already call
    // place().
    WidgetStage() {
        engine::files().setResourceRoot(TINWALL_SOURCE_DIR "/data");
        engine::director().runScene(_scene);
        step();
    }
    // Derived members are gone by now, while _scene is released only after this body.
    ~WidgetStage() override { engine::director().shutDown(); }

    template <typename T>
    engine::IntrusivePtr<T> place(engine::IntrusivePtr<T> node, engine::Vec2 position, engine::Node* parent = nullptr) {
        node->setPosition(position);
        (parent ? parent : _scene.get())->addChild(node);
        return node;
    }

    // Registers a blank frame and returns its name.
    static std::string picture(int width, int height) {
        // The name comes from the size alone, "100x40" for instance, so pictures that a test must
        // tell apart need different sizes.
        const std::string name = std::to_string(width) + "x" + std::to_string(height);
        const auto texture = engine::make<engine::Texture>(width, height, engine::Size(width, height));
        engine::spriteFrames().add(name, engine::make<engine::SpriteFrame>(texture));
        return name;
    }

    static void step(int frames = 1) {
        while (frames-- > 0) {
            engine::director().step();
        }
    }
    static void press(engine::Vec2 point) { engine::events().dispatchTouch(engine::TouchPhase::Began, point); }
    static void moveTo(engine::Vec2 point) { engine::events().dispatchTouch(engine::TouchPhase::Moved, point); }
    static void release(engine::Vec2 point) { engine::events().dispatchTouch(engine::TouchPhase::Ended, point); }
    static void tap(engine::Vec2 point) {
        press(point);
        release(point);
    }
    // Takes ten frames.
    static void drag(engine::Vec2 from, engine::Vec2 to) {
        press(from);
        for (int frame = 1; frame <= 10; ++frame) {
            // Each move covers a tenth of the way, and the last lands exactly on the end point.
            // The frame after it gives code that measures speed some time to measure by.
            moveTo(from.lerp(to, frame / 10.f));
            step();
        }
        release(to);
    }
    static void hit(engine::KeyCode key) {
        engine::events().dispatchKey(key, true);
        engine::events().dispatchKey(key, false);
    }

    engine::IntrusivePtr<engine::Scene> _scene = engine::Scene::create();
};
