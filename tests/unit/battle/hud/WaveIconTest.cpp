#include "battle/hud/WaveIcon.h"

#include "support/GameTest.h"

#include <cmath>

using namespace engine;

namespace {

class WaveIconTest : public GameTest {
protected:
    struct Call {
        float elapsed;
        float duration;
    };

    WaveIconTest() {
        loadSheets();
        _map->onEnter();
    }
    ~WaveIconTest() override { _map->onExit(); }

    IntrusivePtr<WaveIcon> announce(float delay, float cooldown, Vec2 routeStart = {600, 400}) {
        const auto record = [this](WaveIcon*, float elapsed, float duration) { _calls.push_back({elapsed, duration}); };
        const auto icon = WaveIcon::create(_map.get(), routeStart, delay, cooldown, record, UnitLayer::Earth);
        _map->addChild(icon);
        return icon;
    }

    IntrusivePtr<Node> _map = Node::create();
    std::vector<Call> _calls;
};

TEST_F(WaveIconTest, StaysOnTheScreenAndPointsAtTheRoute) {
    const struct {
        Vec2 routeStart, position;
        float rotation;
    } cases[] = {
        {{600, 400}, {600, 400}, 0},
        {{40, 400}, {150, 400}, 180},
        {{600, 900}, {600, 648}, -90},
        {{1316, 20}, {1216, 120}, 45},
    };
    for (const auto& [routeStart, position, rotation] : cases) {
        const auto icon = announce(0, 0, routeStart);
        EXPECT_EQ(icon->getPosition(), position);
        EXPECT_NEAR(std::remainder(icon->getChildByPath("icon/arrow")->getRotation() - rotation, 360), 0, 0.1);
    }
}

TEST_F(WaveIconTest, HidesThenCountsDownAndCallsTheWave) {
    const auto icon = announce(5, 2);
    pass(1.9f);
    EXPECT_FALSE(icon->isVisible());
    pass(0.2f);
    EXPECT_TRUE(icon->isVisible());
    pass(4.8f);
    EXPECT_TRUE(_calls.empty());
    pass(0.3f);
    ASSERT_EQ(_calls.size(), 1u);
    EXPECT_NEAR(_calls[0].elapsed, 5, 0.1);
    EXPECT_EQ(_calls[0].duration, 5);
}

TEST_F(WaveIconTest, ComesOutEarlyWithItsWholeCountdownAhead) {
    const auto icon = announce(10, 20);
    icon->setActive(true);
    pass(1);
    EXPECT_TRUE(icon->isVisible());
    icon->on_click(nullptr);
    ASSERT_EQ(_calls.size(), 1u);
    EXPECT_NEAR(_calls[0].elapsed, 1, 0.1);
}

TEST_F(WaveIconTest, WaitsWithoutADelayWhileForcedToHideAndOnceDisarmed) {
    announce(0, 20);
    const auto hidden = announce(1, 0);
    hidden->setProperty("forcehide", "yes");
    announce(1, 0)->disarm();
    pass(30);
    EXPECT_TRUE(_calls.empty());
    EXPECT_FALSE(hidden->isVisible());

    hidden->setProperty("start", "");
    EXPECT_EQ(_calls.size(), 1u);
}

} // namespace
