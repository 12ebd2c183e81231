/*
 * Tests how the director changes scenes and when it lets input through. Requests to run, push,
 * replace or pop are queued and carried out by the next step, so each test steps before it looks.
 * One test reads the order of events from a string that the scenes write to; the other counts key
 * presses during a fade. Both end by shutting the shared director down.
 */
#include "engine/scene/Director.h"

#include "engine/input/EventDispatcher.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Writes "+a" on entering, "-a" on leaving and "~a" on dying.
class TellingScene final : public Scene {
public:
    TellingScene(std::string& story, const char* name) : _story(story) { setName(name); }
    ~TellingScene() override { _story += "~" + getName(); }

    void onEnter() override {
        Scene::onEnter();
        _story += "+" + getName();
    }
    void onExit() override {
        Scene::onExit();
        _story += "-" + getName();
    }

private:
    // Scenes write here even while dying, so the string must outlive them.
    std::string& _story;
};

} // namespace

TEST(Director, SwitchesScenesBetweenFramesAndQuitsAfterTheLast) {
    std::string story;
    // Checks that nothing happened before the step, then returns what the step wrote and empties
    // the story.
    const auto afterAFrame = [&] {
        EXPECT_EQ(story, "");
        director().step();
        return std::exchange(story, {});
    };
    director().runScene(make<TellingScene>(story, "a"));
    EXPECT_EQ(afterAFrame(), "+a");
    director().pushScene(make<TellingScene>(story, "b"));
    EXPECT_EQ(afterAFrame(), "-a+b");
    // The scene c is replaced before any frame, so it dies without entering or leaving.
    director().replaceScene(make<TellingScene>(story, "c"));
    director().replaceScene(make<TellingScene>(story, "d"));
    EXPECT_EQ(afterAFrame(), "-b~b~c+d");
    director().popScene();
    EXPECT_EQ(afterAFrame(), "-d~d+a");
    EXPECT_FALSE(director().isQuitRequested());
    director().popScene();
    EXPECT_EQ(afterAFrame(), "-a~a");
    EXPECT_TRUE(director().isQuitRequested());
    director().shutDown();
}

TEST(Director, AFadeSwitchesHalfWayAndTakesNoInput) {
    int keys = 0;
    const auto listener = make<KeyListener>();
    listener->onPressed = [&](KeyEvent&) { ++keys; };
    const ScopedListener guard(listener);
    director().runScene(Scene::create());
    director().step();

    const auto next = Scene::create();
    director().pushScene(next, 1);
    // Four steps of 0.25 cover the one-second fade: the switch comes at 0.5, and keys are heard
    // from 1.
    const struct {
        bool switched;
        int keysHeard;
    } quarters[] = {{false, 0}, {true, 0}, {true, 0}, {true, 1}};
    for (const auto& [switched, keysHeard] : quarters) {
        director().step(0.25f);
        events().dispatchKey(KeyCode::A, true);
        EXPECT_EQ(next->isRunning(), switched);
        EXPECT_EQ(keys, keysHeard);
    }
    director().shutDown();
}
