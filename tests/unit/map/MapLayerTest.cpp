/*
 * Drives a real map scene through touches, keys and direct calls, and checks what comes of it: how
 * the map scrolls, which windows open, what is saved, and what stays behind when the scene goes. A
 * test calls showMap(), which builds a new scene, makes it the running one and keeps it in
 * _mapScene. Time moves only when a test calls pass(), or update() on the map itself, so results
 * depend on the order of those calls. The checks then read the map node's position, the scene's
 * children or the saved user data.
 */
#include "map/MapLayer.h"

#include "battle/heroes/room/HeroRoomLayer.h"
#include "cards/NewCardsCollection.h"
#include "cards/UICardInfo.h"
#include "cards/screens/CardUpgrader.h"
#include "cards/screens/HangarLayer.h"
#include "devtools/CheatNode.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "map/MapLocations.h"
#include "map/notifications/NotificationsLayer.h"
#include "map/settings/SettingsLayer.h"
#include "meta/quests/QuestLayer.h"
#include "playerdata/UserData.h"
#include "shop/ShopLayer2.h"
#include "support/GameTest.h"
#include "zb/Config.h"
#include "zb/ui/MouseHoverScroll.h"
#include "zb/xml/XmlLoader.h"

namespace {

// The map reference that showMap() returns is not owned by the test: it lives as long as the scene
// in _mapScene, or the director, holds it. A second showMap() replaces the scene, so a reference
// from the first must not be used after it.
class MapLayerTest : public GameTest {
protected:
    // The sheets and the saved consent must be in place before MapLayer::scene() builds the map.
    // The cast is dereferenced at once, so the scene's main layer has to be a MapLayer.
    MapLayer& showMap() {
        loadSheets();
        UserData::shared().write("gdpr_accepted", true);
        _mapScene = MapLayer::scene();
        engine::director().runScene(_mapScene);
        pass(0.1f);
        return *dynamic_cast<MapLayer*>(_mapScene->getMainLayer());
    }

    // Whether one of the scene's layers passes the check.
    bool hasLayer(bool (*check)(engine::Node*)) const {
        // Looks at the direct children of the scene only, so a window nested inside another layer
        // is not found.
        return std::ranges::any_of(_mapScene->getChildren(), [check](const auto& child) { return check(child.get()); });
    }

    // A second reference beside the director's. It lets a test look at the map scene after another
    // one runs, and it must be reset before the scene can be freed.
    IntrusivePtr<SmartScene> _mapScene;
};

// Turns a window type into a plain function pointer, which is what hasLayer() and the table of
// buttons need. A class derived from Window passes too.
template <class Window>
bool isA(engine::Node* node) {
    return dynamic_cast<Window*>(node) != nullptr;
}

} // namespace

TEST_F(MapLayerTest, AReleasedMapGlidesOnUntilItAlmostStops) {
    MapLayer& map = showMap();
    map.getMapNode()->setPosition({-2000, 0});
    // The finger goes from x 600 to 590, so the map is let go while it moves left by ten points.
    engine::Touch touch(0, {600, 100});
    map.scrollBegan({&touch});
    touch.moveTo({590, 100});
    map.scrollMoved({&touch});
    map.scrollEnded({&touch});

    int moves = 0;
    // Each update is given no elapsed time and the map still moves, so the glide goes by calls and
    // not by seconds. The loop ends at the first call that leaves x unchanged; the limit of 200
    // turns an endless glide into a failed count instead of a hang.
    for (float x = map.getMapNode()->getPosition().x; moves < 200; ++moves) {
        map.update(0);
        if (map.getMapNode()->getPosition().x == x) {
            break;
        }
        x = map.getMapNode()->getPosition().x;
    }
    // An exact count, so a change to how fast the glide slows down, or to where it stops, shows up
    // here.
    EXPECT_EQ(moves, 112);
}

TEST_F(MapLayerTest, ACancelledTouchLetsGoOfTheMap) {
    MapLayer& map = showMap();
    map.getMapNode()->setPosition({-2000, 0});
    // These touches go through the dispatcher and not straight to the map's methods, so the test
    // also covers how the map listens for a cancelled touch.
    engine::events().dispatchTouch(engine::TouchPhase::Began, {600, 100});
    engine::events().dispatchTouch(engine::TouchPhase::Moved, {580, 100});
    engine::events().dispatchTouch(engine::TouchPhase::Cancelled, {580, 100});
    const float released = map.getMapNode()->getPosition().x;
    // The finger moved 580 - 600 = -20, so the map goes from -2000 to -2020. The cancel comes at
    // the same point and adds nothing.
    EXPECT_EQ(released, -2020);

    map.update(0);
    EXPECT_LT(map.getMapNode()->getPosition().x, released) << "a held map would not glide";
}

TEST_F(MapLayerTest, TheFirstStoryLeadsIntoTheBattleOnlyOnceItHasGone) {
    MapLayer& map = showMap();
    // A marker: starting the battle sets this value back to 0, so as long as it reads 2 the battle
    // has not begun.
    UserData::shared().write("lastgameresult", 2);
    ASSERT_TRUE(map.runLevel(LevelDescriptor(0, GameMode::Normal)));
    pass(0.5f);
    auto* story = _mapScene->getChildByName("intro");
    ASSERT_NE(story, nullptr);
    // The story is saved as seen when it opens, before it has been closed.
    EXPECT_EQ(UserData::shared().get<bool>("cutscene_level0"), true);

    // Another layer comes over the story and goes again. The story is still in the scene, so this
    // must not be taken for its end; only removing the story itself, further down, starts the
    // battle.
    const auto cover = LayerExt::create();
    _mapScene->pushLayer(cover);
    pass(0.5f);
    cover->removeFromParent();
    pass(0.5f);
    EXPECT_EQ(UserData::shared().get<int>("lastgameresult"), 2) << "covered, not gone";
    EXPECT_EQ(engine::director().getRunningScene(), _mapScene.get());

    story->removeFromParent();
    pass(0.5f);
    EXPECT_EQ(UserData::shared().get<int>("lastgameresult"), 0);
    EXPECT_NE(engine::director().getRunningScene(), _mapScene.get());
}

TEST_F(MapLayerTest, UnlockPropertiesAreSavedAndBecomeMacros) {
    MapLayer& map = showMap();
    // An unlock property goes to two places, the saved data and the XML macros, and both must hold
    // the same value. For the two properties at the end, only the fact that the map accepts them
    // is checked.
    EXPECT_TRUE(map.setProperty("unlock_shop", "no"));
    EXPECT_EQ(UserData::shared().get_string("unlock_shop"), "no");
    EXPECT_EQ(xmlLoader::macros::get("unlock_shop"), "no");
    EXPECT_TRUE(map.setProperty("usedialog", "yes"));
    EXPECT_TRUE(map.setProperty("dispatchbackbutton", "no"));
}

TEST_F(MapLayerTest, EachButtonOfTheMapOpensItsWindow) {
    const struct {
        const char* description;
        bool (*isWindow)(engine::Node*);
    } cases[] = {
        {"open_quest", isA<QuestLayer>}, {"hero_room", isA<HeroRoomLayer>},    {"shop", isA<ShopLayer2>},
        {"hangar", isA<HangarLayer>},    {"card_upgrader", isA<CardUpgrader>}, {"settings", isA<SettingsLayer>},
    };
    for (const auto& [description, isWindow] : cases) {
        // A new map for each button, so a window left open by the case before cannot satisfy the
        // check.
        MapLayer& map = showMap();
        const MenuCallback callback = map.get_callback_by_description(description);
        ASSERT_TRUE(callback) << description;
        // The callback gets no sender, so a button's action must not rely on one.
        callback(nullptr);
        pass(0.1f);
        EXPECT_TRUE(hasLayer(isWindow)) << description;
    }
}

TEST_F(MapLayerTest, OpenAllWinsTheLevelsThatTheMapHasAndCountsThemLast) {
    Config::shared().set("allowAllDevicesToTest", "yes");
    MapLayer& map = showMap();
    // Sets the cheat panel's state directly, so the key below is obeyed without the steps that
    // would bring the panel up.
    CheatNode::_activationPhase = CheatNode::kShown;
    engine::events().dispatchKey(engine::KeyCode::F1, false);

    UserData& store = UserData::shared();
    const auto storyline = static_cast<int>(map.getLocations()->getLevelsCount());
    // Sublevels are won as well, yet the count equals the length of the storyline list alone.
    EXPECT_EQ(store.level_getCountPassed(), storyline);
    EXPECT_TRUE(store.level_getComplete(LevelDescriptor(storyline - 1, GameMode::Normal)));
    // Level 2 has one sublevel on the map, number 0. The pairs (2, 1) and (0, 0) have no location,
    // so they must stay unwon.
    EXPECT_TRUE(store.level_getComplete(LevelDescriptor(2, 0, GameMode::Normal)));
    EXPECT_FALSE(store.level_getComplete(LevelDescriptor(2, 1, GameMode::Normal)));
    EXPECT_FALSE(store.level_getComplete(LevelDescriptor(0, 0, GameMode::Normal)));
    EXPECT_NE(map.getLocations()->getFlagsMenu()->getItemByName("flag2_0"), nullptr);
}

// Wherever the map is scrolled, on a narrow, a common or a wide screen, no ribbon down the right side stands over a
// flag: a tap there is meant for the flag.
TEST_F(MapLayerTest, NoRibbonStandsOverAFlagAnywhereOnTheMap) {
    UserData& store = UserData::shared();
    // Wins and the count of them are stored separately, so both are written: levels 0 to 19, four
    // sublevels, and then a count of 20.
    for (std::size_t level = 0; level < 20; ++level) {
        store.level_setComplete(LevelDescriptor(level, GameMode::Normal));
    }
    for (const std::size_t parent : {2, 7, 12, 17}) {
        store.level_setComplete(LevelDescriptor(parent, 0, GameMode::Normal));
    }
    store.level_setCountPassed(20);
    store.write("userRateUs", true);
    NewCardsCollection::shared().addNewCard("tower_gunman");
    NewCardsCollection::shared().addNewCard("hangar_gun_2");
    constexpr NotificationType kColumn[] = {NotificationType::special_offer, NotificationType::upgrade_available,
                                            NotificationType::new_cards, NotificationType::new_hangar_cards,
                                            NotificationType::card_pack_purchase_available};
    for (const float width : {1024.f, 1366.f, 1792.f}) {
        // The design size has to change before showMap(), so that the map and its ribbons are laid
        // out for this width.
        engine::director().setDesignSize({width, 768});
        MapLayer& map = showMap();
        auto* ribbons = dynamic_cast<NotificationsLayer*>(map.getChildByName("notifications"));
        ASSERT_NE(ribbons, nullptr);
        // Five types are asked for but only kMostAtOnce can stand. The loops below skip the
        // waiting ones, for which getNotification() gives null.
        for (const NotificationType type : kColumn) {
            ribbons->showNotification(type);
        }
        EXPECT_EQ(ribbons->getItemsCount(), static_cast<int>(NotificationsLayer::kMostAtOnce))
            << "the others wait behind them";
        const engine::Rect screen({}, engine::director().getDesignSize());
        // The node's box in world coordinates, cut to the screen, so parts that lie outside it
        // cannot count as an overlap.
        const auto onScreen = [&](const engine::Node& node) {
            return screen.intersection(node.getNodeToWorldTransform().apply(engine::Rect({}, node.getContentSize())));
        };
        const float mapWidth = map.getMapNode()->getContentSize().width * map.getMapNode()->getScaleX();
        // Scrolls from the map's left edge to its right one in steps of 40, and runs one step
        // further so that the far edge is tested too. With an end of -976 the steps go on to -960
        // and -1000, and the last is held at -976.
        for (float step = 0, end = width - mapWidth; step >= end - 40; step -= 40) {
            const float x = std::max(step, end);
            map.getMapNode()->setPosition({x, 0});
            pass(0.5f);
            for (const auto& flag : map.getLocations()->getFlagsMenu()->getChildren()) {
                // A flag whose middle lies past the screen's edge shows only a strip of its box: no tap is meant there.
                const engine::Rect box =
                    flag->getNodeToWorldTransform().apply(engine::Rect({}, flag->getContentSize()));
                if (!screen.contains(box.center())) {
                    continue;
                }
                for (const NotificationType type : kColumn) {
                    const NotificationNode* shown = ribbons->getNotification(type);
                    if (!shown) {
                        continue;
                    }
                    const zbMenuItem* ribbon = shown->getItem();
                    ASSERT_NE(ribbon, nullptr);
                    const engine::Rect overlap = onScreen(*flag).intersection(onScreen(*ribbon));
                    EXPECT_TRUE(overlap.size.isEmpty()) << toName(type) << " over " << flag->getName() << " on a "
                                                        << width << " wide screen, with the map at " << x;
                }
            }
        }
    }
}

// The map comes back after every battle: each one that goes must take all of its objects with it.
TEST_F(MapLayerTest, TheMapLendsItsNodeToTheEdgeDriftOnlyWhileItLives) {
    const MouseHoverScroll& hover = MouseHoverScroll::shared();
    EXPECT_EQ(hover.getNode(), showMap().getMapNode());
    // The drift keeps the map node twice, directly and in its scroller. Both have to name the same
    // node now, and both have to be empty once the map has gone.
    ASSERT_TRUE(hover.getScroller());
    EXPECT_EQ(hover.getScroller()->node, hover.getNode());

    // The map is freed only when neither the director nor the test holds its scene, so another
    // scene runs and _mapScene is reset.
    engine::director().runScene(engine::Scene::create());
    _mapScene.reset();
    pass(0.1f);
    EXPECT_FALSE(hover.getNode());
    EXPECT_FALSE(hover.getScroller());
}

TEST_F(MapLayerTest, AMapThatGoesLeavesNoObjectsBehind) {
    // Shows a map, lets go of it and returns how many objects are still alive. Two equal results
    // in a row mean that a whole visit to the map adds none.
    const auto showAndDrop = [this] {
        showMap();
        engine::director().runScene(engine::Scene::create());
        _mapScene.reset();
        pass(0.1f);
        return engine::Ref::getLiveCount();
    };
    // The first one also fills the caches.
    const std::size_t afterFirst = showAndDrop();
    EXPECT_EQ(showAndDrop(), afterFirst);
}
