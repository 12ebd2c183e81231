/*
 * Checks that the cheat console cannot be created by default and, once a config value allows it,
 * that a drag past three corners switches it on and off. Touches and keys pass through the shared
 * event dispatcher, so the console gets them as it would in play.
 */
#include "devtools/CheatNode.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "support/GameTest.h"
#include "zb/Config.h"

using namespace engine;

namespace {

class CheatNodeTest : public GameTest {
protected:
    static void drag(const std::vector<Vec2>& way) {
        events().dispatchTouch(TouchPhase::Began, way.front());
        for (const Vec2 point : way) {
            events().dispatchTouch(TouchPhase::Moved, point);
        }
        events().dispatchTouch(TouchPhase::Ended, way.back());
    }
};

} // namespace

TEST_F(CheatNodeTest, DoesNotExistAsShipped) {
    EXPECT_FALSE(CheatNode::create());
}

TEST_F(CheatNodeTest, OnlyTheWholeGestureBringsButtonsAndKeysToLife) {
    Config::shared().set("allowAllDevicesToTest", "yes");
    const auto console = CheatNode::create();
    int uses = 0;
    console->addButton(
        "Gold", KeyCode::G, [&] { ++uses; }, true);
    console->setActivatable(true);
    console->onEnter();

    const Vec2 topRight = director().getDesignSize().toVec2() - Vec2(10, 10);
    const Vec2 topLeft(10, topRight.y), bottomLeft(10, 10), middle = topRight / 2, button(20, 170);
    // The steps run in order on one console and build on each other: the fourth shows it, the
    // fifth is no full gesture and leaves it shown, and the last hides it again.
    const struct {
        std::vector<Vec2> way;
        bool shown;
    } steps[] = {
        {{topLeft, topRight}, false},
        {{middle, bottomLeft, topRight}, false},
        {{topLeft, bottomLeft, middle}, false},
        {{topLeft, bottomLeft, bottomLeft, topRight}, true},
        {{topLeft, middle}, true},
        {{topLeft, bottomLeft}, false},
    };
    for (const auto& [way, shown] : steps) {
        drag(way);
        // Reset after the drag, so that only the key and the tap count: one use each makes 2 while
        // shown.
        uses = 0;
        events().dispatchKey(KeyCode::G, false);
        drag({button});
        EXPECT_EQ(CheatNode::isDeveloperMode(), shown);
        EXPECT_EQ(uses, shown ? 2 : 0);
    }
}
