#include "battle/hud/WaveIcon.h"
#include "battle/scene/FieldCaptions.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"

#include "support/GameTest.h"
#include "zb/NodeUtils.h"

#include <cmath>

using namespace engine;

namespace {

class WaveIconTest : public GameTest {
protected:
    struct Call {
        float elapsed;
        float duration;
        bool byClock;
    };

    WaveIconTest() {
        loadSheets();
        _map->onEnter();
    }
    ~WaveIconTest() override { _map->onExit(); }

    IntrusivePtr<WaveIcon> announce(float delay, float cooldown, Vec2 routeStart = {600, 400}) {
        const auto record = [this](WaveIcon* icon, float elapsed, float duration) {
            _calls.push_back({elapsed, duration, icon->hasRunOut()});
        };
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

// A skull rests by where its road comes into sight: where the road runs steeply once it comes in, on it within the
// screen's edges, not over the land where its start held in from them would put it; a road that comes in level, or
// starts on the screen, leaves it where it stood.
TEST_F(WaveIconTest, RestsOnItsRoadWhereItComesIntoSight) {
    const struct {
        const char* what;
        std::vector<Vec2> road;
        Vec2 rest;
    } cases[] = {
        {"steeply down from past the top right corner", {{1500, 900}, {1300, 600}, {1100, 300}}, {1216, 474}},
        {"steeply in from past the left edge", {{-200, 100}, {100, 400}, {400, 700}}, {150, 450}},
        {"level from past the right edge", {{1500, 400}, {1000, 400}}, {1216, 400}},
        {"from a spot on the screen", {{600, 400}, {300, 700}}, {600, 400}},
    };
    for (const auto& [what, road, rest] : cases) {
        const auto icon = announce(0, 0, road.front());
        icon->setRoad(road);
        pass(0.1f);
        EXPECT_LE(icon->getPosition().distance(rest), 1)
            << what << ": " << icon->getPosition().x << "," << icon->getPosition().y;
        EXPECT_LE(icon->getHeldEntry().distance(rest), 1) << what;
        icon->removeFromParent();
    }
}

// Two roads that come onto the screen near each other put their icons apart along the edge, each on its own road's
// side; roads that share their way in leave theirs on one spot, to part by stepping aside.
TEST_F(WaveIconTest, KeepsApartFromAnotherWavesIconAlongTheEdge) {
    const struct {
        float first, second;
        float apart;
    } cases[] = {{400, 450, 120}, {300, 600, 300}, {400, 400, 0}};
    for (const auto& [first, second, apart] : cases) {
        const auto one = announce(0, 0, {1500, first});
        const auto other = announce(0, 0, {1500, second});
        one->setRoad({{1500, first}, {1000, first}});
        other->setRoad({{1500, second}, {1000, second}});
        one->setOthersHeld([&] { return std::vector{other->getHeldEntry()}; });
        other->setOthersHeld([&] { return std::vector{one->getHeldEntry()}; });
        pass(0.1f);
        EXPECT_NEAR(one->getPosition().y - other->getPosition().y, -apart, 1) << first << " and " << second;
        EXPECT_EQ(one->getPosition().x, 1216);
        EXPECT_EQ(other->getPosition().x, 1216);
        one->removeFromParent();
        other->removeFromParent();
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
    EXPECT_TRUE(_calls[0].byClock) << "its ring filled";

    const auto called = announce(5, 0);
    pass(1);
    called->on_click(called.get());
    ASSERT_EQ(_calls.size(), 2u);
    EXPECT_FALSE(_calls[1].byClock) << "the player called it";
}

// A wave that a lesson is about holds its countdown while that lesson is up, and runs on once it has gone, though
// another page waits out its delay meanwhile.
TEST_F(WaveIconTest, HoldsItsCountdownForItsOwnLessonOnly) {
    _stage->setName("stage");
    write("ini/tutorial/p.xml", "<node parent='stage'/>");
    write("ini/tutorial/tutorials.xml",
          "<tutorials><list><later filename='ini/tutorial/p.xml' predelay='30'/>"
          "<road filename='ini/tutorial/p.xml'/></list>"
          "<events><run><later value='later'/><road value='road'/></run><close/></events></tutorials>");
    TutorialManager& tutorials = TutorialManager::shared();
    ASSERT_TRUE(tutorials.dispatch("later"));
    const auto icon = announce(5, 0);
    icon->setHintEvent("road");
    pass(6);
    ASSERT_NE(tutorials.getCurrent(), nullptr);
    EXPECT_EQ(tutorials.getCurrent()->getName(), "road");
    EXPECT_TRUE(_calls.empty()) << "held while its lesson is up";
    tutorials.close(tutorials.getCurrent(), false);
    pass(5.2f);
    EXPECT_EQ(_calls.size(), 1u) << "the page that waits to open later holds it no longer";
}

// A wave that comes by two roads waits by both while the lesson on it is up, though only the first icon opens it.
TEST_F(WaveIconTest, HoldsItsCountdownWithTheFirstIconOfItsWave) {
    _stage->setName("stage");
    write("ini/tutorial/p.xml", "<node parent='stage'/>");
    write("ini/tutorial/tutorials.xml", "<tutorials><list><road filename='ini/tutorial/p.xml'/></list>"
                                        "<events><run><road value='road'/></run><close/></events></tutorials>");
    TutorialManager& tutorials = TutorialManager::shared();
    const auto second = announce(5, 0, {300, 300});
    const auto first = announce(5, 0);
    first->setHintEvent("road");
    second->setHeldWith(first);
    pass(6);
    ASSERT_NE(tutorials.getCurrent(), nullptr);
    EXPECT_TRUE(_calls.empty()) << "neither ring runs while the lesson is up";
    tutorials.close(tutorials.getCurrent(), false);
    pass(5.2f);
    EXPECT_EQ(_calls.size(), 2u) << "both run on once it has gone";
}

// A lesson's page that waits for the skull it speaks of opens with it: its event comes once the skull is in sight.
TEST_F(WaveIconTest, TellsItsLessonOnceItsSkullIsInSight) {
    _stage->setName("stage");
    write("ini/tutorial/p.xml", "<node parent='stage'/>");
    write("ini/tutorial/tutorials.xml",
          "<tutorials><list><road filename='ini/tutorial/p.xml' onlywhile='stage/map/skull/icon'/></list>"
          "<events><run><road value='road'/></run><close/></events></tutorials>");
    _map->setName("map");
    _map->onExit();
    _stage->addChild(_map);
    const auto icon = announce(5, 1);
    icon->setName("skull");
    icon->setHintEvent("road");
    pass(1.5f);
    ASSERT_TRUE(icon->isVisible());
    ASSERT_NE(TutorialManager::shared().getCurrent(), nullptr);
    EXPECT_EQ(TutorialManager::shared().getCurrent()->getName(), "road");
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

// A skull whose call would find no room beside it moves to where it does, and stays put where none would.
TEST_F(WaveIconTest, StandsWhereItsCallFindsRoomBesideIt) {
    const struct {
        const char* what;
        Rect band;
        bool moves;
    } cases[] = {
        {"a wide road round the route's start", {0, 320, 1366, 160}, true},
        {"the whole screen taken", {0, 0, 1366, 768}, false},
    };
    for (const auto& [what, band, moves] : cases) {
        const auto icon = announce(0, 0);
        icon->setBoxesToClear([] { return std::vector<Rect>(); });
        icon->setCaptionBoxesToClear([band] { return std::vector{band}; });
        pass(0.5f);
        ASSERT_TRUE(icon->isVisible()) << what;
        EXPECT_EQ(icon->getPosition() != Vec2(600, 400), moves) << what;
        if (moves) {
            // The battle places the line itself; here it is enough that it has a place.
            const CaptionAsk ask{getShownBox(*icon->getChildByName("icon")), getShownBox(*icon->getCaption()).size};
            EXPECT_TRUE(placeCaptions(std::span(&ask, 1), std::vector{band}, Rect({}, {1366, 768}))[0]) << what;
        }
        icon->removeFromParent();
    }
}

// Stepping off what covers its road's start, a skull keeps on or beside its road, though only out over the land would
// its call find room: there it would read as a second way in. So does one whose road parts from another skull's past
// a shared start, which would also crowd that skull off its own road.
TEST_F(WaveIconTest, KeepsByItsRoadBeforeRoomForItsCall) {
    for (const bool shares : {false, true}) {
        const auto icon = announce(0, 0);
        icon->setRoad({{600, 400}, {200, 400}});
        icon->setSharesEntry(shares);
        icon->setBoxesToClear([] { return std::vector{Rect(560, 360, 80, 80)}; });
        icon->setCaptionBoxesToClear([] { return std::vector{Rect(0, 240, 1366, 320)}; });
        pass(0.5f);
        ASSERT_TRUE(icon->isVisible());
        const Vec2 place = icon->getPosition();
        EXPECT_NE(place, Vec2(600, 400));
        EXPECT_TRUE(std::abs(place.y - 400) <= 70 && place.x <= 600) << shares << ": " << place.x << "," << place.y;
        icon->removeFromParent();
    }
}

// A skull whose road comes in from far off the screen, and whose way in is taken, goes along that road from where it
// comes into sight, on it or beside it; only where nothing by the road is clear does it go off it, to the nearest spot
// clear. It never stays over what it must keep clear of.
TEST_F(WaveIconTest, StepsAlongItsRoadBeforeOffIt) {
    const struct {
        const char* what;
        Rect taken;
        bool byRoad;
    } cases[] = {
        {"its way in taken", {0, 300, 200, 200}, true},
        {"all the road taken", {0, 300, 1366, 200}, false},
    };
    for (const auto& [what, taken, byRoad] : cases) {
        const auto icon = announce(0, 0, {-250, 400});
        icon->setRoad({{-250, 400}, {-100, 400}, {50, 400}, {200, 400}, {350, 400}, {900, 400}});
        icon->setBoxesToClear([taken] { return std::vector{taken}; });
        pass(0.5f);
        ASSERT_TRUE(icon->isVisible()) << what;
        const Vec2 place = icon->getPosition();
        EXPECT_FALSE(icon->getButtonRoom().overlaps(taken, 0)) << what << ": " << place.x << "," << place.y;
        if (byRoad) {
            EXPECT_LE(std::abs(place.y - 400), 70) << what << ": " << place.x << "," << place.y;
        } else {
            EXPECT_LE(place.distance({150, 400}), 200) << what << ": " << place.x << "," << place.y;
        }
        icon->removeFromParent();
    }
}

// A road whose first points lie far off the screen is measured from where it comes into sight: a skull whose way in is
// taken goes along the road that the player sees, not out over the land as near the stretch that he does not.
TEST_F(WaveIconTest, KeepsByItsRoadFromWhereItComesIntoSight) {
    const auto icon = announce(0, 0, {-400, 400});
    std::vector<Vec2> road;
    for (float x = -400; x <= 900; x += 100) {
        road.emplace_back(x, 400);
    }
    icon->setRoad(road);
    icon->setBoxesToClear([] { return std::vector{Rect(0, 340, 230, 120)}; });
    pass(0.5f);
    ASSERT_TRUE(icon->isVisible());
    const Vec2 place = icon->getPosition();
    EXPECT_FALSE(icon->getButtonRoom().overlaps(Rect(0, 340, 230, 120), 0)) << place.x << "," << place.y;
    EXPECT_LE(std::abs(place.y - 400), 70) << place.x << "," << place.y;
}

// While the map rests, the skull gathers what it keeps clear of, and seeks its spot, again only once some of that has
// moved or appeared: the spot it found holds meanwhile. A tower that appears under it moves it, and while the map moves
// it seeks at every frame.
TEST_F(WaveIconTest, SeeksItsSpotAgainOnlyOnceTheFieldChanges) {
    const auto icon = announce(0, 0);
    std::size_t field = 1;
    int gathered = 0;
    std::vector<Rect> boxes;
    icon->setBoxesToClear([&] {
        ++gathered;
        return boxes;
    });
    icon->setFieldFingerprint([&] { return field; });
    pass(0.5f);
    ASSERT_TRUE(icon->isVisible());
    const int settled = gathered;
    pass(1);
    EXPECT_EQ(gathered, settled);
    EXPECT_EQ(icon->getPosition(), Vec2(600, 400));

    boxes = {Rect(560, 360, 80, 80)};
    ++field;
    pass(0.1f);
    EXPECT_EQ(gathered, settled + 1);
    EXPECT_NE(icon->getPosition(), Vec2(600, 400));

    const int resting = gathered;
    for (int frame = 1; frame <= 5; ++frame) {
        _map->setPosition(_map->getPosition() + Vec2(2, 0));
        pass(1 / 60.f);
    }
    EXPECT_GE(gathered, resting + 5);
}

} // namespace
