/*
 * Checks how location lists are read from XML, priced, unlocked and drawn as flags, dotted ways
 * and arrows. Most of the tests pass a small list to showLocations(), put wins into the saved
 * data, call build(), and then look at the flags menu or count the children of _map. A later
 * change to the wins is drawn only after setDirty() and another build(). Two tests need no map and
 * check buildPoints() alone, and the last one reads the shipped map and its lists to check a rule
 * about the data itself.
 */
#include "map/MapLocations.h"

#include "engine/text/TextInterface.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/xml/XmlLoader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

// _map is a plain pointer to the node that show() put on the screen, while _locations holds its
// own reference.
class MapLocationsTest : public GameTest {
protected:
    // Wraps the lists in a map_locations node, saves them as a file and loads that file the way
    // the game would. The map node is handed over before the locations join it, and nothing is
    // drawn until a test calls build().
    MapLocations& showLocations(std::string_view lists) {
        loadSheets();
        _map = show<NodeExt_>("<node type=\"nodeext\"/>");
        _locations = xmlLoader::load_node<MapLocations>(write(
            "ini/test_locations.xml", std::string("<node type=\"map_locations\">") + std::string(lists) + "</node>"));
        _locations->setMapNode(nullptr, _map);
        _map->addChild(_locations);
        return *_locations;
    }

    // Hides the base class's write() and returns the name, so that a file can be written and
    // loaded in one expression.
    std::string write(const std::string& name, const std::string& content) {
        GameTest::write(name, content);
        return name;
    }

    int countChildrenNamed(std::string_view prefix) const {
        return static_cast<int>(std::ranges::count_if(
            _map->getChildren(), [&](const auto& child) { return child->getName().starts_with(prefix); }));
    }

    NodeExt_* _map = nullptr;
    IntrusivePtr<MapLocations> _locations;
};

// Points are computed in floats, so they are compared with a small tolerance on each axis.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

} // namespace

TEST(MapPaths, DotsFollowAStraightWayEighteenApart) {
    const struct {
        Vec2 from, to;
        std::vector<Vec2> dots;
    } cases[] = {
        {{0, 0}, {100, 0}, {{0, 0}, {18, 0}, {36, 0}, {54, 0}, {72, 0}, {90, 0}}},
        {{0, 0}, {15, 0}, {{0, 0}, {18, 0}}},
        {{5, 0}, {5, 40}, {{5, 0}, {5, 18}, {5, 36}}},
    };
    for (const auto& [from, to, dots] : cases) {
        // Control points at one third and two thirds of the way make the curve a straight line
        // travelled at an even speed, so the expected dots can be worked out by hand: 100 / 18 is
        // a little over 5, which gives five steps and six dots. A way of 15, shorter than one
        // step, still gets a second dot, at 18 and so past its end.
        const Vec2 way = to - from;
        const auto points = buildPoints(from, from + way / 3, from + way * 2 / 3, to);
        // Must stop the test when it fails, since the loop below reads points by the indexes of
        // dots.
        ASSERT_EQ(points.size(), dots.size()) << "to " << to.x << "x" << to.y;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            expectNear(points[i], dots[i], "dot " + std::to_string(i));
        }
    }
}

TEST(MapPaths, ABentWayKeepsItsDotsOnTheCurveAndEvenlySpaced) {
    const Vec2 from{0, 0}, controlA{0, 200}, controlB{200, 200}, to{200, 0};
    const auto points = buildPoints(from, controlA, controlB, to);
    ASSERT_GT(points.size(), 10u);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 step = points[i] - points[i - 1];
        // The distance is measured straight from dot to dot, not along the curve.
        EXPECT_NEAR(std::hypot(step.x, step.y), 18, 0.01f);
    }
    // The middle of the curve is at (100, 150); some dot passes close by it.
    const auto nearest = std::ranges::min(points, {}, [](Vec2 p) { return std::hypot(p.x - 100, p.y - 150); });
    // With dots 18 apart the nearest should be about 9 away at most; 12 leaves some room.
    EXPECT_LT(std::hypot(nearest.x - 100, nearest.y - 150), 12);
}

TEST_F(MapLocationsTest, ListsAreKeyedByTheirTagAndReadTheirPrices) {
    // The part of the tag after "locations" picks the list: none for the storyline, a number for
    // the sublevels of that level, a word for a mode.
    auto& locations = showLocations(R"(
        <locations><l pos="10x20" controlA="1x2" controlB="3x4"/><l pos="30x40" unlock="gold:300"/></locations>
        <locations_2><l pos="50x60" use_arrow="yes" flip_arrow="yes"/></locations_2>
        <locations_survival><l afterlevel="3"/><l/></locations_survival>
        <locations_bonus><l unlock="300"/></locations_bonus>)");

    EXPECT_EQ(locations.getLevelsCount(), 2u);
    EXPECT_EQ(locations.getSurvivalLevelsCount(), 2u);
    const auto& second = locations.getLocation(LevelDescriptor(1, GameMode::Normal));
    // "gold:300" is split at the colon into a currency and an amount.
    EXPECT_EQ(second.unlockKind, kScore::Gold);
    EXPECT_EQ(second.unlockAmount, 300);
    // A location with a price starts locked, and one without a price starts open.
    EXPECT_TRUE(locations.getLocationLocked(LevelDescriptor(1, GameMode::Normal)));
    EXPECT_FALSE(locations.getLocationLocked(LevelDescriptor(0, GameMode::Normal)));
    EXPECT_TRUE(locations.getLocation(LevelDescriptor(2, 0, GameMode::Normal)).flip_arrow);
    EXPECT_EQ(locations.getUnlockAlternativeCurrencyAmount(LevelDescriptor(1, GameMode::Normal)), 300);

    int unlockAfter = 0;
    // unlockAfter is written whatever the answer. With no wins, level 0 is shut and reports the 3
    // from its afterlevel. Level 1 names no such level, so it is open and reports -1. Level 2 is
    // past the end of the list, so it is shut and reports the largest 32-bit int.
    EXPECT_FALSE(locations.isAvailabledSurvivalLevel(0, unlockAfter));
    EXPECT_EQ(unlockAfter, 3);
    EXPECT_TRUE(locations.isAvailabledSurvivalLevel(1, unlockAfter));
    EXPECT_EQ(unlockAfter, -1);
    EXPECT_FALSE(locations.isAvailabledSurvivalLevel(2, unlockAfter));
    EXPECT_EQ(unlockAfter, 2147483647);

    using Type = MapLocations::Location::Type;
    // An empty suffix is the storyline and digits mean sublevels. A word that is not known, such
    // as "bonus", falls back to the storyline.
    EXPECT_EQ(strTo<Type>(""), Type::Storyline);
    EXPECT_EQ(strTo<Type>("12"), Type::Sublevels);
    EXPECT_EQ(strTo<Type>("survival"), Type::Survival);
    EXPECT_EQ(strTo<Type>("tournament"), Type::Tournament);
    EXPECT_EQ(strTo<Type>("bonus"), Type::Storyline);
}

TEST_F(MapLocationsTest, AnUnlockPaysOnceHoweverOftenItIsTapped) {
    auto& locations = showLocations(R"(<locations><l/><l unlock="gold:100"/></locations>)");
    ScoreCounter::shared().setMoney(kScore::Gold, 250, true);
    const LevelDescriptor level(1, GameMode::Normal);

    EXPECT_TRUE(locations.unlockLocation(level, false));
    EXPECT_FALSE(locations.unlockLocation(level, false));
    // 250 - 100 = 150: only the first call pays. A second payment would have left 50.
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), 150);
    EXPECT_FALSE(locations.getLocationLocked(level));
    // The open state is saved under the level's index and mode, so it does not depend on this
    // MapLocations object.
    EXPECT_EQ(UserData::shared().get_string("location_locked_1_normal"), "no");
}

TEST_F(MapLocationsTest, FlagsReachTheFirstLevelNotWonAndTheDotsLeadToIt) {
    // The control points belong to the location that a way starts from: 133 and 166 lie a third
    // and two thirds of the way from 100 to 200.
    auto& locations = showLocations(R"(
        <locations>
            <l pos="100x100" controlA="133x100" controlB="166x100"/><l pos="200x100" controlA="233x100" controlB="266x100"/>
            <l pos="300x100"/><l pos="400x100"/>
        </locations>
        <locations_1><l pos="200x300" use_arrow="yes"/></locations_1>
        <locations_survival><l pos="500x500"/></locations_survival>)");
    // One win on level 0 makes level 1 the newest one to play, so flags 0 and 1 stand and flag 2
    // does not.
    UserData::shared().level_setComplete(LevelDescriptor(0, GameMode::Normal));
    UserData::shared().level_setCountPassed(1);
    locations.build();

    ScrollMenu& flags = *locations.getFlagsMenu();
    EXPECT_NE(flags.getItemByName("flag0"), nullptr);
    EXPECT_NE(flags.getItemByName("flag1"), nullptr);
    EXPECT_EQ(flags.getItemByName("flag2"), nullptr);
    EXPECT_EQ(flags.getItemByName("flag1_0"), nullptr) << "level 1 is not won";
    EXPECT_NE(flags.getItemByName("survival0"), nullptr);
    // 100 points of way give six dots.
    EXPECT_EQ(_map->getChildrenCount(), 2u + 6u);
    // Building the way also saves that the one leading to level 1 has been shown.
    EXPECT_EQ(UserData::shared().get_string("map_level_1_pathshowed"), "1");

    // A build without a change does nothing; after one, the old dots go.
    locations.build();
    EXPECT_EQ(_map->getChildrenCount(), 8u);
    UserData::shared().level_setComplete(LevelDescriptor(1, GameMode::Normal));
    UserData::shared().level_setCountPassed(2);
    // Without this the next build() would change nothing, as the one before it has just proved.
    locations.setDirty();
    locations.build();
    EXPECT_NE(flags.getItemByName("flag1_0"), nullptr);
    EXPECT_NE(flags.getItemByName("flag2"), nullptr);
    // Two dotted ways and an arrow.
    EXPECT_EQ(_map->getChildrenCount(), 2u + 6u + 6u + 1u);
}

TEST_F(MapLocationsTest, AWayThatCannotBeDrawnIsLeftOut) {
    auto& locations = showLocations(R"(
        <locations><l pos="0x0" use_arrow="yes"/><l pos="0x0" use_arrow="yes"/></locations>
        <locations_7><l pos="10x10" use_arrow="yes"/></locations_7>
        <locations_bonus><l pos="10x10" use_arrow="yes"/></locations_bonus>)");
    // Enough wins for both storyline levels, so a lack of wins cannot be the reason that nothing
    // is drawn.
    UserData::shared().level_setCountPassed(5);
    const std::size_t before = _map->getChildrenCount();

    // The first location has no earlier one for an arrow to come from.
    locations.buildArrow(0, "", true);
    locations.buildArrow(1, "", true);  // no length
    locations.buildArrow(0, "7", true); // its parent is no location
    locations.buildArrow(0, "bonus", true);
    locations.buildCurve(0, "", true);
    // Index 5 is past the end of a list of two, and must be ignored rather than read.
    locations.buildLink(5, "", true);
    EXPECT_EQ(_map->getChildrenCount(), before);
}

// A survival or tournament flag that the won levels do not open yet says so on the map: a padlock and how many more
// wins it waits for, which a count of those won beside its goal did not say plainly. The tournament's flag names
// itself, shut or open, since its cloth alone reads as any trophy.
TEST_F(MapLocationsTest, AModeFlagShowsItsLockAndTheWinsItWaitsForUntilItOpens) {
    auto& locations = showLocations(R"(
        <locations><l pos="100x100"/></locations>
        <locations_survival><l pos="300x100" afterlevel="2"/></locations_survival>
        <locations_tournament><l pos="500x100" afterlevel="19"/></locations_tournament>)");
    // Gives "(none)" when the flag or the text node is absent, so that this cannot be mistaken for
    // a text that is empty.
    const auto textOf = [&](const std::string& flag, const std::string& path) {
        engine::Node* item = locations.getFlagsMenu()->getItemByName(flag);
        const auto* text = item ? getNodeByPath<engine::TextInterface>(item, path) : nullptr;
        return text ? text->getString() : std::string("(none)");
    };
    // A flag without a lock node and one whose lock is hidden both count as open.
    const auto lockShown = [&](const std::string& flag) {
        engine::Node* item = locations.getFlagsMenu()->getItemByName(flag);
        engine::Node* lock = item ? getNodeByPath(item, "lock") : nullptr;
        return lock && lock->isVisible();
    };
    const struct {
        int passed;
        bool survivalShut, tournamentShut;
        std::string survivalCount, tournamentCount;
    } cases[] = {
        {0, true, true, "2 more wins", "19 more wins"},
        {2, false, true, "", "17 more wins"},
        {19, false, false, "", ""},
    };
    for (const auto& [passed, survivalShut, tournamentShut, survivalCount, tournamentCount] : cases) {
        UserData::shared().level_setCountPassed(passed);
        locations.setDirty();
        locations.build();
        EXPECT_EQ(lockShown("survival0"), survivalShut) << passed << " won";
        EXPECT_EQ(lockShown("tournament0"), tournamentShut) << passed << " won";
        // The count is read only while the flag is shut; the empty strings in the table just fill
        // the column for open flags.
        if (survivalShut) {
            EXPECT_EQ(textOf("survival0", "lock/count/text"), survivalCount);
        }
        if (tournamentShut) {
            EXPECT_EQ(textOf("tournament0", "lock/count/text"), tournamentCount);
        }
        EXPECT_EQ(textOf("tournament0", "sign/text"), "Tournament") << passed << " won";
    }
}

// The map's gold line, after the second win or on a later visit, names the first padlock still shut on the storyline
// and says that it lies "in the next region": the one after the region of the newest level the player can play. So
// each region after the first opens with a padlock, and no other level has one; a player buys each as he reaches it.
TEST_F(MapLocationsTest, TheNextPadlockLiesInTheRegionAfterThePlayers) {
    pugi::xml_document map;
    ASSERT_TRUE(map.load_file(TINWALL_SOURCE_DIR "/data/ini/map/maplayer.xml"));
    std::vector<float> regionMiddles; // each region's picture is centred in it
    for (const pugi::xpath_node picture : map.select_nodes("//node[@name='map']/node[@type='sprite']")) {
        regionMiddles.push_back(strToPoint(picture.node().attribute("pos").value()).x);
    }
    ASSERT_GE(regionMiddles.size(), 2u);
    const auto locations = xmlLoader::load_node<MapLocations>(MapLocations::kDefaultFile);
    ASSERT_TRUE(locations);
    // A level belongs to the region whose picture has its middle nearest to the flag's x. The
    // result is the index of that picture in the file, so the check for the next region needs the
    // pictures listed in the order in which the player travels.
    const auto regionOf = [&](int level) {
        const float x =
            locations->getLocation(LevelDescriptor(static_cast<unsigned long>(level), GameMode::Normal)).pos.x;
        return std::ranges::min_element(regionMiddles, {}, [x](float middle) { return std::abs(middle - x); }) -
               regionMiddles.begin();
    };
    // Once no padlock is left there is no next region to name, and nothing is checked.
    const auto expectNextRegion = [&](int playable, const std::string& where) {
        const std::optional<MapLocations::Padlock> padlock = locations->nextPadlockOnStoryline();
        if (padlock) {
            // levelNumber counts from 1 and regionOf() takes an index from 0, hence the - 1.
            EXPECT_EQ(regionOf(padlock->levelNumber - 1), regionOf(playable) + 1)
                << "level " << padlock->levelNumber << "'s padlock, " << where;
        }
    };

    const int count = static_cast<int>(locations->getLevelsCount());
    int padlocks = 0;
    expectNextRegion(0, "with none won");
    // With won levels behind him the player reaches index won. If that one is locked, the newest
    // level he can play is still won - 1, so the rule is checked there first. Then the lock is
    // opened as a purchase would, and the rule is checked again with level won playable.
    for (int won = 1; won < count; ++won) {
        const LevelDescriptor reached(static_cast<unsigned long>(won), GameMode::Normal);
        if (locations->getLocationLocked(reached)) {
            expectNextRegion(won - 1, "at its gate with " + std::to_string(won) + " won");
            locations->setLocationLocked(reached, false);
            ++padlocks;
        }
        expectNextRegion(won, "with " + std::to_string(won) + " won");
    }
    // If the lists had no padlocks at all, the checks above would pass without testing anything.
    EXPECT_GT(padlocks, 0);
}
