#include "battle/scene/OpeningView.h"

#include <gtest/gtest.h>

#include "battle/board/LevelFile.h"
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

// Every field that a player can fight on, at each shape of screen that the game is laid out for: every place and the
// gate show, the map itself covers the screen wherever it is as large as that, and the ground that runs on past its
// edges fills no more than a strip along them. Its picture has an apron that paints the land past those edges as far
// as the player can zoom out.
TEST(OpeningView, EveryShippedFieldFillsEveryScreen) {
    engine::files().addSearchPath(TINWALL_SOURCE_DIR "/data", true);
    const struct {
        std::string_view prefix;
        GameMode mode;
    } kinds[] = {{"map", GameMode::Normal},
                 {"survival_", GameMode::Survival},
                 {"tournament_", GameMode::Tournament},
                 {"online_", GameMode::Multiplayer}};
    const Size screens[] = {{1024, 768}, {1366, 768}, {1792, 768}};
    int fields = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TINWALL_SOURCE_DIR "/data/ini/maps")) {
        const std::string name = entry.path().stem().string();
        for (const auto& [prefix, mode] : kinds) {
            const std::string_view rest = std::string_view(name).substr(std::min(name.size(), prefix.size()));
            if (!name.starts_with(prefix) || rest.empty() || !std::isdigit(static_cast<unsigned char>(rest[0]))) {
                continue;
            }
            const LevelFile file(LevelDescriptor(LevelDescriptor(rest, LevelDescriptor::ZeroBased, '_'), mode));
            std::vector<Vec2> places;
            for (const TowerPlaseDef& place : file.readTowerPlaces()) {
                places.push_back(place.position);
            }
            std::vector<Vec2> gates;
            for (const auto& [index, route] : file.readRoutes()) {
                if (!route.main.empty()) {
                    gates.push_back(route.main.back());
                }
            }
            ASSERT_FALSE(places.empty() || gates.empty()) << name;
            ++fields;
            const Rect needed = getOpeningNeeds(places, gates).intersection(Rect({}, kMap));
            for (const Size screen : screens) {
                const float covering = getCovering(screen);
                const OpeningView view =
                    frameOpeningView(needed, getOpeningViewFrame(screen, kMap, covering, kScoreBar));
                const std::string what = fmt::format("{} at {}x{}: scale {:.3f} of {:.3f}", name, screen.width,
                                                     screen.height, view.scale, covering);
                const Rect shown = getShown(view, needed);
                EXPECT_GE(shown.minX(), -0.01f) << what;
                EXPECT_LE(shown.maxX(), screen.width + 0.01f) << what;
                EXPECT_GE(shown.minY(), -0.01f) << what;
                EXPECT_LE(shown.maxY(), screen.height + 0.01f) << what;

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
                    EXPECT_LE(strip, view.scale < covering ? across / 10 : 0.01f) << what;
                }
            }
            if (!file.getRoot().child("background")) {
                const std::string picture = file.getRoot().attribute("bg").as_string();
                ASSERT_FALSE(picture.empty()) << name;
                const std::optional<engine::Image> apron = readPicture(getApronPicture(picture));
                ASSERT_TRUE(apron) << name << ": its picture " << picture << " has no apron";
                EXPECT_GE(apron->getWidth() * kApronScale, kMap.width * kZoomOutLimit) << name;
                EXPECT_GE(apron->getHeight() * kApronScale, kMap.height * kZoomOutLimit) << name;
            }
        }
    }
    EXPECT_GE(fields, 25);
}
