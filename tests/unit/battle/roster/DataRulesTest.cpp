// What the code takes for granted of every shipped unit and level. A file added later is checked without being listed.

#include "battle/board/AStarGrid.h"
#include "battle/board/GameBoard.h"
#include "battle/board/LevelFile.h"
#include "battle/board/UnitLoading.h"
#include "battle/heroes/ActiveAbilityLayer.h"
#include "battle/units/kinds/BossTeslafist.h"
#include "battle/units/kinds/BulletFirehairBumerang.h"
#include "battle/units/kinds/TowerSpawner.h"
#include "battle/units/kinds/UnitDesant.h"
#include "support/GameTest.h"
#include "unit/battle/roster/RosterStage.h"
#include "zb/text/Strings.h"
#include "zb/ui/ImageManager.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

namespace {

namespace fs = std::filesystem;

// The build gives TINWALL_SOURCE_DIR as a string literal, so the two literals join into one path
// and the scans read the source tree whatever folder the test is run from.
const fs::path kData = TINWALL_SOURCE_DIR "/data";
// Jumpers and the digger add states and events of their own.
constexpr int kLastEvent = 12;

// Walks the folder and those inside it. Paths come back relative to the data folder, as
// "ini/maps/map0.xml", the form that loadDoc is given and that the tests compare parent folders
// with. The set sorts them, so failures come in the same order on each run. A folder that does not
// exist throws.
std::set<fs::path> filesIn(const fs::path& folder, std::string_view extension) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kData / folder)) {
        if (entry.path().extension() == extension) {
            files.insert(entry.path().lexically_relative(kData));
        }
    }
    return files;
}

// Walks the unit's state machine from the state it is in, taking what process() answers as the
// next state. The result holds the start state too, and is empty if that is kNone.
std::set<int> reachableStates(Unit& unit) {
    std::set<int> states;
    // The loop has no step of its own: the body takes one state off the list and may add several.
    for (std::vector<int> open{unit.getStateId()}; !open.empty();) {
        const int state = open.back();
        open.pop_back();
        // kNone is tested before the insert, so it does not get into the result. A state already
        // in the set is passed over, which ends the walk where states lead back to each other.
        if (state == FiniteState::kNone || !states.insert(state).second) {
            continue;
        }
        for (int event = 1; event <= kLastEvent; ++event) {
            // Events up to kLastEvent are tried, and just those that the unit has are followed. A
            // state reached by a higher event alone would go unchecked, so the constant must grow
            // with the events.
            if (unit.is_exist_event(event)) {
                open.push_back(unit.state(state).process(unit.event(event)));
            }
        }
    }
    return states;
}

// One step of the machine. Unlike the walk above, it does not ask whether the unit has the event,
// and the checks below read kNone as "no way on from here".
int follow(Unit& unit, int state, int event) {
    return unit.state(state).process(unit.event(event));
}

// The creeps that commands anywhere in the data make.
std::set<std::string> findSummonedCreeps() {
    std::set<std::string> names;
    for (const char* folder : {"ini/units", "ini/maps"}) {
        for (const fs::path& file : filesIn(folder, ".xml")) {
            const auto document = xmlLoader::loadDoc(file);
            // The query picks attributes, not elements. A createunit that names no unittype counts
            // as making creeps, as does one that says "creep"; one with another unittype is left
            // out.
            for (const auto& found : document->select_nodes(
                     "//createunit[not(@unittype) or @unittype='creep']/@units | //eventchangecreep/@to |"
                     "//eventchangecreep/@to_creep | //createunit_reverseroute[not(@unittype)]/@units")) {
                std::vector<std::string> listed;
                // One attribute may list several creeps: "creep_mite,creep_mite,creep_raider" adds
                // two names, as the set folds the repeat.
                split(listed, found.attribute().value(), ',');
                names.insert(listed.begin(), listed.end());
            }
        }
    }
    return names;
}

// A file is played in one mode, or in the campaign's two; any other file in the folder in none.
std::vector<LevelDescriptor> findLevels(const std::string& stem) {
    static const std::map<std::string, std::vector<GameMode>> kModes = {
        {"map", {GameMode::Normal, GameMode::Hard}},
        {"survival_", {GameMode::Survival}},
        {"tournament_", {GameMode::Tournament}},
        {"online_", {GameMode::Multiplayer}},
    };
    std::vector<LevelDescriptor> levels;
    std::smatch parts;
    // The whole stem has to match. "map12" gives "map" and "12", "survival_1_2" gives "survival_"
    // and "1_2", and "levels" matches nothing and yields an empty list, which callers take as a
    // file to skip.
    if (std::regex_match(stem, parts, std::regex(R"((map|survival_|tournament_|online_)(\d+(_\d+)*))"))) {
        // The prefixes in the pattern and the keys of kModes are the same four. A prefix added to
        // the pattern alone would make at() throw.
        for (const GameMode mode : kModes.at(parts[1])) {
            levels.emplace_back(LevelDescriptor(parts.str(2), LevelDescriptor::ZeroBased, '_'), mode);
        }
    }
    return levels;
}

// A creep under the ground goes along the road all the same.
UnitLayer toRouteKind(UnitLayer creepLayer) {
    // Sky and Sea stay as they are and the rest becomes Earth, so a creep that starts in the
    // Immortal layer is held against a ground road.
    return creepLayer == UnitLayer::Sky || creepLayer == UnitLayer::Sea ? creepLayer : UnitLayer::Earth;
}

// Shared ground of the tests below: the sheets are loaded and the summoned creeps are known before
// a test body starts. checkUnit and checkLevel hold the rules for one unit and one level, and the
// tests find the files and feed them in. An ASSERT that fails in either leaves just that method,
// so the test goes on to the next file.
class ShippedData : public GameTest {
protected:
    ShippedData() {
        loadSheets();
        for (const char* folder : {"images/units", "images/shots", "images/effects", "images/fixtures"}) {
            for (const fs::path& sheet : filesIn(folder, ".plist")) {
                // The sheet goes in under its bare file name, "images/units/a.plist" as "a", so
                // sheets in different folders should not share a name.
                ImageManager::shared().load_plist(sheet, sheet.stem());
            }
        }
    }

    // The name is the file's path under "ini/units" without its extension, so a bullet's begins
    // with "bullets/". The tests on prefixes below thus match files that lie straight in that
    // folder.
    void checkUnit(const std::string& name, Unit& unit) {
        ASSERT_NE(unit.getStateId(), FiniteState::kNone) << "it has no start state";
        const std::set<int> states = reachableStates(unit);
        for (const int state : states) {
            // A bouncing bullet takes its arrival for a bounce, and dies from there.
            const bool bounces = state == UnitState::ReadyFire && dynamic_cast<BulletFirehairBumerang*>(&unit);
            // Death itself is left out, as a unit that is dying need not be able to die again.
            if (state != UnitState::Death && !bounces) {
                EXPECT_EQ(follow(unit, state, UnitEvent::Die), UnitState::Death) << "it cannot die in state " << state;
            }
        }
        // Stop is what leads out of Death; with no state to go to, the unit would stay in it.
        EXPECT_NE(follow(unit, UnitState::Death, UnitEvent::Stop), FiniteState::kNone) << "its death never ends";

        // Abilities are told by their name and towers by their type. A UnitDesant is let off the
        // rule even if its name begins with "ability_".
        if (unit.getType() == UnitType::Tower || (name.starts_with("ability_") && !dynamic_cast<UnitDesant*>(&unit))) {
            EXPECT_EQ(unit.getPhisicsDamping(), 1) << "it would be pushed about";
        }
        // Told by class, not by type or folder, so a bullet is held to this wherever its file
        // lies.
        if (dynamic_cast<Bullet*>(&unit)) {
            EXPECT_EQ(unit.getPhisicsBodyRadius(), 0) << "it would push others about";
        }
        if (unit.getType() == UnitType::Creep) {
            EXPECT_GT(unit.getLifeCost(), 0);
        }
        // A creep that a command makes has to begin in Enter, and the end of that has to lead to
        // Move. Creeps that no command names may start otherwise.
        if (_summoned.contains(name)) {
            EXPECT_EQ(unit.getStateId(), UnitState::Enter);
            EXPECT_EQ(follow(unit, UnitState::Enter, UnitEvent::Stop), UnitState::Move) << "it would never set out";
        }
        if (name == "creep_spider") {
            EXPECT_TRUE(dynamic_cast<UnitDesant*>(&unit));
        }
    }

    void checkLevel(const LevelDescriptor& level) {
        const LevelFile file(level);
        EXPECT_GE(file.getParams().attribute("star1").as_int(), 1) << "a loss would earn a star";
        // checkLandingSpots builds its grid from this node, so the check stops here without one.
        ASSERT_TRUE(file.getRoot().child("grid"));

        const std::map<int, TripleRoute> routes = file.readRoutes();
        for (const auto& [index, route] : routes) {
            for (const Route* lane : {&route.main, &route.left, &route.right}) {
                EXPECT_GE(lane->size(), 2u) << "route " << index << " lacks a lane";
            }
        }
        // The routes are counted round by a remainder further down, and with none that would
        // divide by zero.
        ASSERT_FALSE(routes.empty());

        EXPECT_TRUE(file.getWaves().child("wave")) << "it has no waves in this mode";
        // Each creep with the route it is sent on.
        std::set<std::pair<std::string, int>> creeps;
        for (const pugi::xml_node wave : file.getWaves().children("wave")) {
            const std::string usual = wave.attribute("defaultname").value();
            const int usualRoute = wave.attribute("defaultrouteindex").as_int();
            // Only a wave with a count sends its default creep. With none given as_int() yields 0,
            // and the default name, which may then be empty, is not looked up.
            if (wave.attribute("count").as_int() > 0) {
                creeps.emplace(usual, usualRoute);
            }
            // Each child element is a creep, whatever its tag, and takes from the wave what it
            // does not say itself. A wave with defaultname "creep_raider", defaultrouteindex 1, no
            // count and one child named "creep_mite" adds the single pair of creep_mite and 1.
            for (const auto& creep : wave.select_nodes("*")) {
                creeps.emplace(creep.node().attribute("name").as_string(usual.c_str()),
                               creep.node().attribute("routeindex").as_int(usualRoute));
            }
        }
        // The kinds in ascending order of the routes' indices. A creep's route number picks a
        // place in this list, not an index: with routes 0 and 2, number 1 means the second of
        // them.
        std::vector<UnitLayer> routeKinds;
        for (const auto& [index, route] : routes) {
            routeKinds.push_back(route.type);
        }
        for (const auto& [name, route] : creeps) {
            const IntrusivePtr<Unit> creep = loadUnit(UnitType::Creep, name);
            // A name that loads nothing is reported here and passed over below, while a unit of
            // another type is still compared with its road.
            EXPECT_TRUE(creep && creep->getType() == UnitType::Creep) << "a wave holds \"" << name << '"';
            if (creep) {
                // The board takes the index round the list, as it does.
                const UnitLayer kind = routeKinds[static_cast<unsigned>(route) % routeKinds.size()];
                // With three routes, number 5 is the third of them, as 5 % 3 is 2.
                EXPECT_EQ(toRouteKind(creep->getUnitLayer()), kind) << name << " is sent on route " << route;
            }
        }
        // The grid is built just for levels whose waves send the boss, whichever route he takes.
        if (std::ranges::any_of(creeps, [](const auto& creep) { return creep.first == "boss_teslafist"; })) {
            checkLandingSpots(level, *AStarGrid::create(file.getRoot().child("grid")));
        }
    }

    // The spots at the very edge of the map are never the nearest to anybody.
    static void checkLandingSpots(const LevelDescriptor& level, const AStarGrid& grid) {
        // The field runs from 50 to 1316 across and from 100 to 700 up, so a spot at 1330 is let
        // pass even on blocked ground.
        const engine::Rect field(50, 100, 1266, 600);
        for (const engine::Vec2 spot : BossTeslafist::getLandingSpots(level.getPrimaryIndex())) {
            int row = 0, col = 0;
            grid.getCellInLocation(spot, row, col);
            EXPECT_TRUE(!field.contains(spot) || grid.isPassed(row, col))
                << "Teslafist would land on blocked ground at " << spot.x << ", " << spot.y;
        }
    }

    const std::set<std::string> _summoned = findSummonedCreeps();
};

// Units come first, since the names gathered from them are what the summoned creeps are held
// against afterwards. SCOPED_TRACE puts the file's name on failures inside checkUnit and
// checkLevel too.
TEST_F(ShippedData, UnitsAndLevelsKeepTheRules) {
    std::set<std::string> units;
    for (const fs::path& file : filesIn("ini/units", ".xml")) {
        // The other folders hold templates and effects, and the heroes' folder also what their skills leave behind.
        const bool isHelper = file.parent_path() == "ini/units/heroes" &&
                              std::string_view(xmlLoader::loadDoc(file)->document_element().name()) == "unit";
        // What is left is the units in the folder itself, the bullets, and those files of the
        // heroes' folder whose root element is "unit".
        if (file.parent_path() != "ini/units" && file.parent_path() != "ini/units/bullets" && !isHelper) {
            continue;
        }
        SCOPED_TRACE(file.string());
        const std::string name = file.lexically_relative("ini/units").replace_extension();
        // Set before loadUnit, so that both values stand while the file is read.
        const xmlLoader::macros::Temporal macros{{"unit_position", "600x400"}, {"lifetime", "10"}};
        const IntrusivePtr<Unit> unit = loadUnit(UnitType::Undefined, name);
        // A unit that does not load ends the whole test, the levels included.
        ASSERT_TRUE(unit);
        checkUnit(name, *unit);
        units.insert(name);
    }
    // An empty set is a subset of any other, so the next line would pass if the query had stopped
    // finding anything. One creep known to be summoned guards against that.
    EXPECT_THAT(_summoned, testing::Contains("creep_mite"));
    // A name missing from the units is one that a command makes but that has no file among those
    // checked above.
    EXPECT_THAT(_summoned, testing::IsSubsetOf(units));

    int levels = 0;
    for (const fs::path& file : filesIn("ini/maps", ".xml")) {
        // A campaign map is checked twice, as Normal and as Hard, since its waves depend on the
        // mode.
        for (const LevelDescriptor& level : findLevels(file.stem())) {
            SCOPED_TRACE(file.string() + ", " + toStr(level.getMode()));
            checkLevel(level);
            ++levels;
        }
    }
    // Without this the test would pass if no file name matched.
    EXPECT_GT(levels, 0);
}

// The campaign's list and its maps go together: a map that the list lacks cannot be reached, and a listed level
// whose map is gone cannot be played.
TEST_F(ShippedData, TheCampaignListsEveryMap) {
    // Both sets hold indices counted from zero, as text. The list counts from one, so level_1
    // becomes "0" and meets map0.
    std::set<std::string> listed, maps;
    const auto list = xmlLoader::loadDoc("ini/maps/levels.xml");
    for (const pugi::xml_node level : list->document_element().children()) {
        if (std::string_view(level.name()).starts_with("level_")) {
            listed.insert(
                std::to_string(LevelDescriptor(level.name(), LevelDescriptor::OneBased, '_').getPrimaryIndex()));
        }
    }
    for (const fs::path& file : filesIn("ini/maps", ".xml")) {
        const std::string stem = file.stem().string();
        // Here the stem must be "map" and digits alone; "map0_1", which findLevels accepts, is not
        // a map of its own. The match points into the stem, so that has to be a variable that
        // outlives it.
        if (std::smatch index; std::regex_match(stem, index, std::regex(R"(map(\d+))"))) {
            maps.insert(index.str(1));
        }
    }
    EXPECT_EQ(listed, maps) << "levels.xml lists level_N for each ini/maps/mapN-1.xml";
    // Two empty sets are equal as well, so a least number is asked for.
    EXPECT_GE(maps.size(), 10u);
}

// The right strip and the top right corner of the battle's HUD, on a screen as wide as the map: at 16:9, and at 4:3
// once the map is scrolled to its right edge, the buttons lie over the same ground. From the bottom up: the hero's two
// ability buttons (96 square) and their names, over them the portraits of the hero and of a hero card and the
// robot's (90 square, "ini/gamescene/interface.xml"), and the round buttons beside the pause.
TEST_F(ShippedData, NoButtonOfTheHudCoversATowerPlace) {
    // A tower place is the middle of a pad 96 wide and 54 high. Boxes and places share the map's
    // coordinates, with y growing upwards.
    constexpr float kMapWidth = 1366;
    constexpr float kPadHalfWidth = 48;
    constexpr float kPadHalfHeight = 27;
    constexpr float kAbilityHalfSize = 48;
    struct Box {
        const char* name;
        float left, right, bottom, top;
    };
    const float halfAbility = kAbilityHalfSize * ActiveAbilityLayer::kScale;
    // An inset is measured from the right edge to the button's middle, so the larger inset lies
    // further left. The box of the names runs from the first button to the second and needs the
    // first to be the left one.
    const float first = kMapWidth - ActiveAbilityLayer::kFirstRightInset;
    const float second = kMapWidth - ActiveAbilityLayer::kSecondRightInset;
    const float abilityBottom = ActiveAbilityLayer::kHeight - halfAbility;
    const float abilityTop = ActiveAbilityLayer::kHeight + halfAbility;
    const Box boxes[] = {
        {"heroes' portraits", kMapWidth - 95, kMapWidth - 5, 124, 400},
        {"robot's portrait", kMapWidth - 95, kMapWidth - 5, 315, 405},
        {"second ability", second - halfAbility, second + halfAbility, abilityBottom, abilityTop},
        {"first ability", first - halfAbility, first + halfAbility, abilityBottom, abilityTop},
        {"abilities' names", first - 43, second + 43, abilityTop, abilityTop + 24},
        {"buttons of the top right", kMapWidth - 374, kMapWidth - 10, 678, 768},
    };
    int places = 0;
    for (const fs::path& file : filesIn("ini/maps", ".xml")) {
        const auto document = xmlLoader::loadDoc(file);
        for (const pugi::xml_node place : document->document_element().child("towerplaces").children("place")) {
            const float x = place.attribute("x").as_float();
            const float y = place.attribute("y").as_float();
            ++places;
            for (const Box& box : boxes) {
                // The pad and the box are apart if one lies wholly to a side of the other, and
                // edges that touch count as apart. The portraits begin at 1271, so a place at x
                // 1223 just clears them (1223 + 48); one at 1224 has to clear them by height, from
                // y 427 up (427 - 27 = 400).
                const bool apart = x + kPadHalfWidth <= box.left || x - kPadHalfWidth >= box.right ||
                                   y + kPadHalfHeight <= box.bottom || y - kPadHalfHeight >= box.top;
                EXPECT_TRUE(apart) << file.string() << ": the tower place at " << x << "x" << y << " lies under the "
                                   << box.name;
            }
        }
    }
    // A map without a "towerplaces" node gives no places and no error, so the total shows that the
    // places were read at all.
    EXPECT_GT(places, 100);
}

// Nor does a hero's ability button lie on a road, the gate at its end included.
TEST_F(ShippedData, NoAbilityButtonCoversARoad) {
    constexpr float kMapWidth = 1366;
    constexpr float kRoadHalfWidth = 30;
    // Half the button as drawn and half the road together: at a scale of 1 it would be 48 + 30 =
    // 78.
    const float reach = 48 * ActiveAbilityLayer::kScale + kRoadHalfWidth;
    const float buttons[] = {kMapWidth - ActiveAbilityLayer::kFirstRightInset,
                             kMapWidth - ActiveAbilityLayer::kSecondRightInset};
    int points = 0;
    for (const fs::path& file : filesIn("ini/maps", ".xml")) {
        const auto document = xmlLoader::loadDoc(file);
        for (const pugi::xml_node route : document->document_element().child("routes").children("route")) {
            // The points of the main lane are measured, and the road's half width stands for the
            // ground on either side.
            for (const pugi::xml_node point : route.child("main").children("p")) {
                const float x = point.attribute("x").as_float();
                const float y = point.attribute("y").as_float();
                ++points;
                for (const float button : buttons) {
                    // Both distances must be under the reach for the two to meet: a road point
                    // level with the button but further off to the side is fine.
                    EXPECT_FALSE(std::abs(x - button) < reach && std::abs(y - ActiveAbilityLayer::kHeight) < reach)
                        << file.string() << ": the road at " << x << "x" << y << " runs under an ability button";
                }
            }
        }
    }
    EXPECT_GT(points, 1000);
}

// A barracks sends its guards towards the nearest road that raiders walk. Wherever it stands, their places are on
// ground that they can walk: not on a pond that flyers cross, nor on a cliff.
TEST_F(ShippedData, BarracksGuardsRallyOnWalkableGround) {
    int towers = 0;
    for (const fs::path& file : filesIn("ini/maps", ".xml")) {
        const std::vector<LevelDescriptor> levels = findLevels(file.stem());
        // A file that is played in no mode cannot be loaded as a level.
        if (levels.empty()) {
            continue;
        }
        SCOPED_TRACE(file.string());
        // A new board for each file, so nothing of the last map is left on it. The stage is made
        // round the board before the level is loaded.
        const auto board = engine::make<GameBoard>();
        const auto stage = engine::make<RosterStage>(board);
        // One mode is enough, as the places are read from the file itself and are the same in
        // each.
        board->loadLevel(levels.front());
        const auto document = xmlLoader::loadDoc(file);
        for (const pugi::xml_node place : document->document_element().child("towerplaces").children("place")) {
            const engine::Vec2 at(place.attribute("x").as_float(), place.attribute("y").as_float());
            const auto tower = engine::dynamicCast<TowerSpawner>(board->createTower("tower_barracks", at, false));
            ASSERT_TRUE(tower);
            ++towers;
            engine::Vec2 road;
            // Answers the distance and writes the point it found into the second argument, which
            // is not needed here.
            const float fromTower = board->getNearestRoutePoint(at, road, UnitLayer::Earth);
            const float fromRally = board->getNearestRoutePoint(tower->getBaseCenter(), road, UnitLayer::Earth);
            // The middle of the guards' places must be strictly nearer to the road than the tower
            // is: 40 against 120 passes, an equal distance fails.
            EXPECT_LT(fromRally, fromTower)
                << "the barracks at " << at.x << "x" << at.y << " rallies away from the road";
            for (const engine::Vec2 point : tower->getBasePoints()) {
                EXPECT_TRUE(board->isWalkable(point)) << "a guard of the barracks at " << at.x << "x" << at.y
                                                      << " would stand off the ground at " << point.x << "x" << point.y;
            }
            // Taken off before the next one is built, so each barracks is tried alone.
            board->removeTower(tower, false);
        }
    }
    EXPECT_GT(towers, 100);
}

} // namespace
