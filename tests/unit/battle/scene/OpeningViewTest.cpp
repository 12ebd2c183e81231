#include "battle/scene/OpeningView.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Rect;
using engine::Size;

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
