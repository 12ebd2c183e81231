#include "battle/scene/OpeningView.h"

#include <gtest/gtest.h>

#include "battle/board/LevelFile.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/PortraitColumn.h"
#include "battle/hud/WaveIcon.h"
#include "engine/base/Files.h"
#include "engine/render/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

constexpr Size kMap{1366, 768};
// Places from x 120 to 1100 and a gate at the right end, as the campaign's maps have them.
const Rect kNeeded{120, 170, 1200, 480};

constexpr float kScoreBar = 56;
// From a wave icon's middle to a little past its ring.
constexpr float kRingReach = 44;

std::optional<engine::Image> readPicture(const std::string& path) {
    std::ifstream file(TINWALL_SOURCE_DIR "/data/" + path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return engine::Image::decode(std::string(std::istreambuf_iterator<char>(file), {}));
}

// The scale at which the map covers a screen of that shape.
float getCovering(Size screen) {
    return std::max(screen.width / kMap.width, screen.height / kMap.height);
}

// The map on a screen of that shape, as a battle frames it: covering it, the player free to zoom out to two thirds of
// that, under the score bar and over the hand.
OpeningViewFrame getFrame(Size screen) {
    const float covering = getCovering(screen);
    return {.screen = screen,
            .map = kMap,
            .coveringScale = covering,
            .lowestScale = covering / 1.5f,
            .topStrip = kScoreBar,
            .bottomStrip = 140};
}

// Where a box on the map shows on the screen.
Rect getShown(const OpeningView& view, const Rect& box) {
    return {view.position + box.origin * view.scale, Size(box.size.width * view.scale, box.size.height * view.scale)};
}

} // namespace

// However wide or narrow the screen, every place and the gate show, the map as large as that allows and the screen
// covered wherever the map is larger than it.
TEST(OpeningView, ShowsThePlacesAndTheGateOnEveryScreen) {
    const struct {
        const char* shape;
        Size screen;
        float scale; // 0: the covering one
    } cases[] = {
        {"4:3", {1024, 768}, 1024.f / 1200},
        {"16:9", {1366, 768}, 0},
        {"21:9", {1792, 768}, 0},
    };
    for (const auto& [shape, screen, scale] : cases) {
        const float covering = getCovering(screen);
        const OpeningView view = frameOpeningView(kNeeded, getFrame(screen));
        EXPECT_FLOAT_EQ(view.scale, scale > 0 ? scale : covering) << shape;

        const Rect shown = getShown(view, kNeeded);
        EXPECT_GE(shown.minX(), -0.01f) << shape;
        EXPECT_LE(shown.maxX(), screen.width + 0.01f) << shape;
        EXPECT_GE(shown.minY(), -0.01f) << shape;
        EXPECT_LE(shown.maxY(), screen.height + 0.01f) << shape;

        const Size map(kMap.width * view.scale, kMap.height * view.scale);
        if (map.width >= screen.width) {
            EXPECT_LE(view.position.x, 0) << shape;
            EXPECT_GE(view.position.x + map.width, screen.width) << shape;
        }
        if (map.height < screen.height) {
            EXPECT_FLOAT_EQ(view.position.y, (screen.height - map.height) / 2) << shape << ": centred";
        }
    }
}

// The farthest zoom-out is a floor, and a map smaller than what it must show is centred whole.
TEST(OpeningView, ZoomsOutNoFurtherThanThePlayerMay) {
    OpeningViewFrame frame = getFrame({1024, 768});
    frame.coveringScale = 1;
    frame.lowestScale = 0.8f;
    const OpeningView view = frameOpeningView(Rect(0, 0, 1366, 768), frame);
    EXPECT_FLOAT_EQ(view.scale, 0.8f);
    EXPECT_FLOAT_EQ(view.position.x, (1024 - 1366 * 0.8f) / 2);
}

// A road that leaves the map ends, for the view, at the map's edge: what lies past it cannot be shown, and the screen
// stays covered for it on a wide screen and is bared no more than the edge itself asks on a narrow one.
TEST(OpeningView, ShowsNothingPastTheMapsEdge) {
    // Places from x 345 to 1270, and a road that ends 80 points past the left edge, as on the river maps.
    const Rect places(345, 180, 925, 440);
    const Rect pastTheEdge(-160, 182, 160, 160);
    const Rect needed(pastTheEdge.minX(), places.minY(), places.maxX() - pastTheEdge.minX(), places.size.height);
    const struct {
        Size screen;
        float scale;
    } cases[] = {{{1365, 768}, 1}, {{1792, 768}, 1792.f / 1366}, {{1024, 768}, 1024.f / 1270}};
    for (const auto& [screen, scale] : cases) {
        const OpeningView view = frameOpeningView(needed, getFrame(screen));
        EXPECT_FLOAT_EQ(view.scale, scale) << screen.width;
        EXPECT_LE(view.position.x, 0.01f) << screen.width << ": the map's left edge on the screen";
    }
}

// On a wide screen, where the map reaches past the screen's top and bottom, a road near the top is brought down until
// the raiders on it walk clear of the score bar, if the places then still show above the hand. A road already clear
// of it, or one that could be cleared only by crowding the hand, leaves the view centred.
TEST(OpeningView, KeepsTheRoadsRaidersClearOfTheScoreBar) {
    constexpr float kRaiderHeight = 64; // over the road's line, health bar included
    const Size screen{1792, 768};
    const Rect places(120, 250, 1200, 300);
    const OpeningView centred = frameOpeningView(places, getFrame(screen));
    const struct {
        float roadTop;
        bool lowered;
    } cases[] = {{300, false}, {560, true}, {600, true}, {700, false}};
    for (const auto& [roadTop, lowered] : cases) {
        const OpeningView view = frameOpeningView(places, getFrame(screen), roadTop);
        EXPECT_FLOAT_EQ(view.scale, centred.scale) << roadTop;
        EXPECT_FLOAT_EQ(view.position.x, centred.position.x) << roadTop;
        if (!lowered) {
            EXPECT_FLOAT_EQ(view.position.y, centred.position.y) << roadTop;
            continue;
        }
        const float raiderTop = view.position.y + (roadTop + kRaiderHeight) * view.scale;
        EXPECT_NEAR(raiderTop, screen.height - kScoreBar, 0.01f) << roadTop << ": lowered as little as clears it";
        EXPECT_GE(getShown(view, places).minY(), 140) << roadTop << ": the places above the hand";
        EXPECT_LE(view.position.y, 0) << roadTop << ": the screen covered";
        EXPECT_GE(view.position.y, screen.height - kMap.height * view.scale) << roadTop << ": the screen covered";
    }
}

// A gate's building at the end of what must show keeps some way off the screen's side where that fits, at the same
// scale, or a little farther out where the room would otherwise push a road's entry off the screen: framed to its box
// alone, it would stand against the edge, its walls running on out of sight.
TEST(OpeningView, KeepsRoomBesideTheGatesBuilding) {
    // Places from x 300 and the gate at the right end, and where the road comes in at the left: more than the screen
    // shows.
    const Rect needed{300, 170, 1000, 480};
    const Rect building{1190, 330, 110, 170};
    const Rect wanted{0, 170, 1300, 480};
    const OpeningViewFrame frame = getFrame({1024, 768});
    const OpeningView tight = frameOpeningView(needed, frame, std::nullopt, wanted);
    const OpeningView roomy = frameOpeningView(needed, frame, std::nullopt, wanted, std::span(&building, 1));
    EXPECT_NEAR(getShown(tight, building).maxX(), 1024, 0.5f);
    EXPECT_LT(getShown(roomy, building).maxX(), 1024 - 30);
    // The room would push the road's entry off the screen: the view zooms out that little more for it.
    EXPECT_LT(roomy.scale, tight.scale);
    EXPECT_GE(getShown(roomy, wanted).minX(), -0.01f);
    // Without an entry to show, the room does not zoom out: it takes what the screen has.
    const Rect wide{300, 170, 1010, 480};
    const OpeningView near = frameOpeningView(wide, frame, std::nullopt, wide, std::span(&building, 1));
    EXPECT_FLOAT_EQ(near.scale, frameOpeningView(wide, frame, std::nullopt, wide).scale);
    EXPECT_LE(getShown(near, building).maxX(), 1024.01f);
}

// The top of the roads is where they reach highest on the map, a lane that comes in from past its edge counted from
// where it crosses the edge.
TEST(OpeningView, FindsTheRoadsTopOnTheMap) {
    using Lane = std::vector<Vec2>;
    const struct {
        const char* what;
        std::vector<Lane> lanes;
        std::optional<float> top;
    } cases[] = {
        {"one lane", {{{100, 200}, {600, 450}, {1100, 300}}}, 450},
        {"the highest of three", {{{0, 200}, {900, 200}}, {{0, 230}, {900, 520}}, {{0, 170}, {900, 170}}}, 520},
        {"in from past the left edge", {{{-200, 900}, {200, 500}, {800, 400}}}, 700},
        {"wholly past the edge", {{{-300, 100}, {-100, 700}}}, std::nullopt},
        {"none", {}, std::nullopt},
    };
    for (const auto& [what, lanes, top] : cases) {
        const std::optional<float> found = getRoadTop(lanes, kMap);
        ASSERT_EQ(found.has_value(), top.has_value()) << what;
        if (top) {
            EXPECT_NEAR(*found, *top, 8) << what;
        }
    }
}

namespace {

// What a battle's opening view must show of a field, and what it would show besides.
struct Field final {
    std::string name;
    std::string picture; // empty for a map built from a node of the level file
    std::vector<Vec2> places;
    std::vector<Vec2> gates;
    std::vector<Vec2> entries;
    std::vector<std::vector<Vec2>> roads; // the middle lane of each, which its wave icon calls
    std::vector<Rect> buildings;          // the gates
    std::vector<std::vector<Vec2>> lanes; // all three of each road
};

// Every field that a player can fight on.
std::vector<Field> readShippedFields() {
    engine::files().addSearchPath(TINWALL_SOURCE_DIR "/data", true);
    const struct {
        std::string_view prefix;
        GameMode mode;
    } kinds[] = {{"map", GameMode::Normal},
                 {"survival_", GameMode::Survival},
                 {"tournament_", GameMode::Tournament},
                 {"online_", GameMode::Multiplayer}};
    std::vector<Field> fields;
    for (const auto& entry : std::filesystem::directory_iterator(TINWALL_SOURCE_DIR "/data/ini/maps")) {
        const std::string name = entry.path().stem().string();
        for (const auto& [prefix, mode] : kinds) {
            const std::string_view rest = std::string_view(name).substr(std::min(name.size(), prefix.size()));
            if (!name.starts_with(prefix) || rest.empty() || !std::isdigit(static_cast<unsigned char>(rest[0]))) {
                continue;
            }
            const LevelFile file(LevelDescriptor(LevelDescriptor(rest, LevelDescriptor::ZeroBased, '_'), mode));
            Field field;
            field.name = name;
            if (!file.getRoot().child("background")) {
                field.picture = file.getRoot().attribute("bg").as_string();
            }
            for (const TowerPlaseDef& place : file.readTowerPlaces()) {
                field.places.push_back(place.position);
            }
            std::vector<std::vector<Vec2>> mains;
            for (const auto& [index, route] : file.readRoutes()) {
                field.lanes.insert(field.lanes.end(), {route.main, route.left, route.right});
                if (!route.main.empty()) {
                    field.gates.push_back(route.main.back());
                    mains.push_back(route.main);
                    field.roads.push_back(route.main);
                }
                if (const std::optional<Rect> gate = getGateBox(route.main)) {
                    field.buildings.push_back(*gate);
                }
            }
            field.entries = getRoadEntries(mains, kMap);
            fields.push_back(std::move(field));
        }
    }
    return fields;
}

// As a battle frames it: with the gates' buildings and the room kept round them, which can move the view, and the
// road's top kept under the score bar.
OpeningView frameFieldWithGates(const Field& field, Size screen) {
    return frameOpeningView(
        getOpeningNeeds(field.places, field.gates, field.buildings),
        getOpeningViewFrame(screen, kMap, getCovering(screen), kScoreBar), getRoadTop(field.lanes, kMap),
        getOpeningWants(field.places, field.gates, field.entries, field.buildings), field.buildings);
}

const Size kScreens[] = {{1024, 768}, {1366, 768}, {1792, 768}};

} // namespace

// Where each road first lies on the map: a road that starts on it, one that comes in from past an edge, and one that
// never reaches it.
TEST(OpeningView, FindsWhereTheRoadsComeOntoTheMap) {
    const std::vector<std::vector<Vec2>> lanes = {
        {{200, 300}, {600, 300}}, {{-200, 400}, {200, 400}}, {{1500, 100}, {1500, 600}}};
    const std::vector<Vec2> entries = getRoadEntries(lanes, kMap);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NEAR(entries[0].distance({200, 300}), 0, 0.01f);
    EXPECT_NEAR(entries[1].x, 0, 8);
    EXPECT_FLOAT_EQ(entries[1].y, 400);
}

// Where the roads come in is shown, at 4:3 too; where it does not fit, the places and the gate keep the screen and the
// view zooms out no further than leaves a strip of the screen bare.
TEST(OpeningView, ShowsWhereTheRoadsComeInWhereThatFits) {
    // The first level's: places from x 175 to 1050, the gate at 1208, and a road that comes in at the left edge.
    const std::vector<Vec2> places = {{175, 425}, {1050, 385}};
    const std::vector<Vec2> gates = {{1208, 374}};
    const struct {
        Vec2 entry;
        bool fits;
    } cases[] = {{{0, 500}, true}, {{0, 700}, true}, {{1366, 100}, true}};
    for (const auto& [entry, fits] : cases) {
        const Size screen{1024, 768};
        const std::vector<Vec2> entries = {entry};
        const OpeningView view = frameOpeningView(getOpeningNeeds(places, gates), getFrame(screen), std::nullopt,
                                                  getOpeningWants(places, gates, entries));
        const Vec2 shown = view.position + entry * view.scale;
        EXPECT_GE(view.scale, 0.75f) << entry.x << "," << entry.y;
        EXPECT_TRUE(Rect(-8, -8, screen.width + 16, screen.height + 16).contains(shown))
            << entry.x << "," << entry.y << " shows at " << shown.x << "," << shown.y;
        const Rect must = getShown(view, getOpeningNeeds(places, gates));
        EXPECT_GE(must.minX(), -0.01f);
        EXPECT_LE(must.maxX(), screen.width + 0.01f);
    }
}

// Every field that a player can fight on, at each shape of screen that the game is laid out for: every place and the
// gate show, the map itself covers the screen wherever it is as large as that, and the ground that runs on past its
// edges fills no more than a strip along them. Its picture has an apron that paints the land past those edges as far
// as the player can zoom out.
TEST(OpeningView, EveryShippedFieldFillsEveryScreen) {
    const std::vector<Field> fields = readShippedFields();
    for (const Field& field : fields) {
        ASSERT_FALSE(field.places.empty() || field.gates.empty()) << field.name;
        const Rect needed = getOpeningNeeds(field.places, field.gates).intersection(Rect({}, kMap));
        for (const Size screen : kScreens) {
            const float covering = getCovering(screen);
            const OpeningView view = frameFieldWithGates(field, screen);
            const std::string what = fmt::format("{} at {}x{}: scale {:.3f} of {:.3f}", field.name, screen.width,
                                                 screen.height, view.scale, covering);
            const Rect shown = getShown(view, needed);
            EXPECT_GE(shown.minX(), -0.01f) << what;
            EXPECT_LE(shown.maxX(), screen.width + 0.01f) << what;
            EXPECT_GE(shown.minY(), -0.01f) << what;
            EXPECT_LE(shown.maxY(), screen.height + 0.01f) << what;
            for (const Vec2 entry : field.entries) {
                const Vec2 at = view.position + entry * view.scale;
                EXPECT_TRUE(Rect(-8, -8, screen.width + 16, screen.height + 16).contains(at))
                    << what << ": the road that comes in at " << entry.x << "," << entry.y << " shows at " << at.x
                    << "," << at.y;
            }

            // How far the map falls short of each edge of the screen.
            const Rect map(view.position, Size(kMap.width * view.scale, kMap.height * view.scale));
            const struct {
                float strip;
                float across;
            } bare[] = {{map.minX(), screen.width},
                        {screen.width - map.maxX(), screen.width},
                        {map.minY(), screen.height},
                        {screen.height - map.maxY(), screen.height}};
            for (const auto& [strip, across] : bare) {
                EXPECT_LE(strip, view.scale < covering ? across / 8 + 0.01f : 0.01f) << what;
            }
        }
        if (!field.picture.empty()) {
            const std::optional<engine::Image> apron = readPicture(getApronPicture(field.picture));
            ASSERT_TRUE(apron) << field.name << ": its picture " << field.picture << " has no apron";
            EXPECT_GE(apron->getWidth() * kApronScale, kMap.width * kZoomOutLimit) << field.name;
            EXPECT_GE(apron->getHeight() * kApronScale, kMap.height * kZoomOutLimit) << field.name;
            // Drawn in the map's own grain, or a road that runs on past the edge turns soft and pale there.
            const std::optional<engine::Image> map = readPicture(field.picture);
            ASSERT_TRUE(map) << field.name;
            EXPECT_FLOAT_EQ(static_cast<float>(map->getWidth()) / kMap.width, 1 / kApronScale) << field.name;
        }
    }
    EXPECT_GE(fields.size(), 25u);
}

// On every field and screen, the robot's portrait and two heroes' find places by the right edge at which no place,
// gate or road's entry of the opening view lies under them, nor a card of the hand, and where they leave the wave
// icons their room.
TEST(OpeningView, NothingOfAnyShippedFieldLiesUnderThePortraits) {
    for (const Field& field : readShippedFields()) {
        for (const Size screen : kScreens) {
            const OpeningView view = frameFieldWithGates(field, screen);
            const std::vector<Rect> needs =
                getShownNeeds(view, field.places, field.gates, field.entries, field.buildings);
            std::vector<Rect> iconRooms;
            for (const std::vector<Vec2>& road : field.roads) {
                std::vector<Vec2> shown;
                for (const Vec2 point : road) {
                    shown.push_back(view.position + point * view.scale);
                }
                iconRooms.push_back(WaveIcon::getRoomFor(shown, screen));
            }
            // The most that the hand holds: towers, a hero and abilities from the left, the robot's skills at the
            // right.
            const std::vector<Rect> hand = {{16, 14, 628, 120}, {screen.width - 464, 14, 288, 120}};
            std::vector<Rect> clear = needs;
            clear.insert(clear.end(), hand.begin(), hand.end());
            // About where the battle's layout first stands them, each with its health bar under it.
            const std::vector<Rect> portraits = {
                {screen.width - 95, 303, 90, 102}, {screen.width - 95, 178, 90, 102}, {screen.width - 95, 68, 90, 102}};
            const PortraitRoom room{.lowest = GameInterface::kPortraitsLowest,
                                    .highest = screen.height - GameInterface::kPortraitsBelowTop};
            const std::vector<Vec2> shifts = placePortraits(portraits, clear, room, iconRooms);
            ASSERT_EQ(shifts.size(), portraits.size());
            for (std::size_t index = 0; index < portraits.size(); ++index) {
                const Rect placed(portraits[index].origin + shifts[index], portraits[index].size);
                EXPECT_GE(placed.minY(), room.lowest);
                EXPECT_LE(placed.maxY(), room.highest);
                for (const Rect& need : clear) {
                    const Rect covered = placed.intersection(need);
                    EXPECT_TRUE(covered.size.isEmpty())
                        << field.name << " at " << screen.width << "x" << screen.height << ": portrait " << index
                        << " at " << placed.minY() << ".." << placed.maxY() << " covers " << need.minX() << ","
                        << need.minY() << " " << need.size.width << "x" << need.size.height;
                }
                for (std::size_t other = 0; other < index; ++other) {
                    const Rect before(portraits[other].origin + shifts[other], portraits[other].size);
                    EXPECT_TRUE(placed.intersection(before).size.isEmpty()) << field.name << ": two portraits meet";
                }
            }
            // With the robot and one hero, as most battles have them, no wave icon's ring touches a portrait either.
            const std::span<const Rect> two = std::span(portraits).first(2);
            const std::vector<Vec2> twoShifts = placePortraits(two, clear, room, iconRooms);
            for (std::size_t index = 0; index < two.size(); ++index) {
                const Rect placed(two[index].origin + twoShifts[index], two[index].size);
                for (const Rect& iconRoom : iconRooms) {
                    const Rect ring(iconRoom.center() - Vec2(kRingReach, kRingReach),
                                    Size(kRingReach * 2, kRingReach * 2));
                    EXPECT_TRUE(placed.intersection(ring).size.isEmpty())
                        << field.name << " at " << screen.width << "x" << screen.height << ": portrait " << index
                        << " at " << placed.minY() << ".." << placed.maxY() << " meets a wave icon at "
                        << ring.center().x << "," << ring.center().y;
                }
            }
        }
    }
}
