#include "battle/scene/OpeningView.h"

#include <gtest/gtest.h>

#include "battle/board/LevelFile.h"
#include "engine/base/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

constexpr Size kMap{1366, 768};
// Places from x 120 to 1100 and a gate at the right end, as the campaign's maps have them.
const Rect kNeeded{120, 170, 1200, 480};

// The scale at which the map covers a screen of that shape.
float getCovering(Size screen) {
    return std::max(screen.width / kMap.width, screen.height / kMap.height);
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
        const OpeningView view = frameOpeningView(kNeeded, {.screen = screen,
                                                            .map = kMap,
                                                            .coveringScale = covering,
                                                            .lowestScale = covering / 1.5f,
                                                            .topStrip = 56,
                                                            .bottomStrip = 140});
        EXPECT_FLOAT_EQ(view.scale, scale > 0 ? scale : covering) << shape;

        const Rect shown(view.position + kNeeded.origin * view.scale,
                         Size(kNeeded.size.width * view.scale, kNeeded.size.height * view.scale));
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
    const OpeningView view = frameOpeningView(Rect(0, 0, 1366, 768), {.screen = {1024, 768},
                                                                      .map = kMap,
                                                                      .coveringScale = 1,
                                                                      .lowestScale = 0.8f,
                                                                      .topStrip = 56,
                                                                      .bottomStrip = 140});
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
        const float covering = getCovering(screen);
        const OpeningView view = frameOpeningView(needed, {.screen = screen,
                                                           .map = kMap,
                                                           .coveringScale = covering,
                                                           .lowestScale = covering / 1.5f,
                                                           .topStrip = 56,
                                                           .bottomStrip = 140});
        EXPECT_FLOAT_EQ(view.scale, scale) << screen.width;
        EXPECT_LE(view.position.x, 0.01f) << screen.width << ": the map's left edge on the screen";
    }
}

// Every field that a player can fight on, at each shape of screen that the game is laid out for: every place and the
// gate show, the map itself covers the screen wherever it is as large as that, and the ground that runs on past its
// edges fills no more than a strip along them.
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
                const OpeningView view = frameOpeningView(needed, getOpeningViewFrame(screen, kMap, covering));
                const std::string what = fmt::format("{} at {}x{}: scale {:.3f} of {:.3f}", name, screen.width,
                                                     screen.height, view.scale, covering);
                const Rect shown(view.position + needed.origin * view.scale,
                                 Size(needed.size.width * view.scale, needed.size.height * view.scale));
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
        }
    }
    EXPECT_GE(fields, 25);
}
