#include "battle/scene/Highlighter.h"

#include "engine/base/Files.h"
#include "support/PixelTest.h"
#include "zb/Config.h"

struct HighlighterTest : PixelTest {
    static constexpr engine::Color4F kPaint{0, 1, 0, 1};
    static constexpr engine::Color4B kGlow{0, 128, 0, 255};

    HighlighterTest() : PixelTest({400, 200}) {
        engine::files().addSearchPath(TINWALL_SOURCE_DIR "/data");
        Config::shared().set("isometricValue", "2");
    }
};

TEST_F(HighlighterTest, PaintsShapesOnTheGroundUntilItIsCleared) {
    Highlighter* highlighter = show(Highlighter::create());
    highlighter->setScaleFactor(2);
    highlighter->highPoints({{60, 140}}, 50, kPaint);
    highlighter->highRoute({{20, 40}, {120, 40}}, 15, kPaint);
    highlighter->highSector({250, 150}, 140, 45, 80, kPaint);
    drawFrame();

    for (const engine::Vec2 inside : {engine::Vec2{95, 140}, {70, 40}, {310, 120}}) {
        EXPECT_THAT(colorAt(inside), IsColor(kGlow)) << inside.x;
    }
    // A circle is half as deep as it is wide, and a sector's angle runs clockwise.
    for (const engine::Vec2 outside : {engine::Vec2{60, 175}, {70, 70}, {310, 180}}) {
        EXPECT_THAT(colorAt(outside), IsColor(kNothing)) << outside.x;
    }

    highlighter->clear(Highlighter::kNothing);
    drawFrame();
    EXPECT_THAT(colorAt({70, 40}), IsColor(kNothing));
}
