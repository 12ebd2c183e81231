/*
 * Keeps a scene running for a test: setup points file lookup at the test's folder and the
 * fixtures, runs the scene and steps one frame, and teardown shuts the director down. Files and
 * touches then go in through the helpers.
 */
#pragma once

#include "engine/base/Files.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "support/TemporaryFolder.h"
#include "zb/nodes/LayerExt.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/Macros.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>

// A running layered scene with no window, over the shipped data and whatever files the test writes.
class ToolkitTest : public testing::Test {
protected:
    ToolkitTest() {
        engine::files().setResourceRoot(TINWALL_SOURCE_DIR "/data");
        engine::files().setSearchPaths({_folder.getPath(), TINWALL_SOURCE_DIR "/tests/fixtures/toolkit"});
        engine::director().runScene(_scene);
        step();
    }
    ~ToolkitTest() override { engine::director().shutDown(); }

    // Lookups are forgotten after the write, so that a name searched for earlier is searched for
    // again.
    void writeFile(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = std::filesystem::path(_folder.getPath()) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << content;
        engine::files().forgetLookups();
    }

    // One frame at least.
    static void step(float seconds = 0) {
        // A time of 0 still gives one frame, and 0.5 gives 30.
        for (long frames = std::max(1L, std::lround(seconds * 60)); frames > 0; --frames) {
            engine::director().step();
        }
    }

    static void touch(engine::TouchPhase phase, engine::Vec2 place, int finger = 0) {
        engine::events().dispatchTouch(phase, place, finger);
    }

    // One finger goes down at the first place, through the others, and up.
    static void stroke(const std::vector<engine::Vec2>& places) {
        // The list must not be empty; a single place makes a tap, down and up with no move.
        touch(engine::TouchPhase::Began, places.front());
        for (const engine::Vec2 place : std::span(places).subspan(1)) {
            touch(engine::TouchPhase::Moved, place);
        }
        touch(engine::TouchPhase::Ended, places.back());
    }

    TemporaryFolder _folder;
    IntrusivePtr<LayerExt> _screen = LayerExt::create();
    // Must stay declared after the screen, which it is created from.
    IntrusivePtr<SmartScene> _scene = SmartScene::create(_screen);
};
