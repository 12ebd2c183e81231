#include "battle/scene/Highlighter.h"

#include "engine/base/Files.h"
#include "engine/render/LayerColor.h"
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

// Where a card cannot go the ground is dimmed, not tinted: every channel falls by about the same share, so meadow stays
// green and a road stays sand, and a place painted for the card stands out brighter than before.
TEST_F(HighlighterTest, DimsTheForbiddenGroundWithoutTintingIt) {
    constexpr engine::Color4B kMeadow{150, 200, 120, 255};
    show(engine::LayerColor::create(kMeadow));
    const IntrusivePtr<Highlighter> made = Highlighter::create();
    made->setScaleFactor(2);
    Highlighter* highlighter = show(made);
    highlighter->clear(Highlighter::kForbidden);
    highlighter->highPoints({{300, 100}}, 60, Highlighter::kCardGreen);
    drawFrame();

    const engine::Color4B dimmed = colorAt({60, 100});
    const std::uint8_t before[] = {kMeadow.r, kMeadow.g, kMeadow.b};
    const std::uint8_t after[] = {dimmed.r, dimmed.g, dimmed.b};
    for (int channel = 0; channel < 3; ++channel) {
        const float share = static_cast<float>(after[channel]) / before[channel];
        EXPECT_GT(share, 0.55f) << "channel " << channel;
        EXPECT_LT(share, 0.8f) << "channel " << channel;
    }
    const engine::Color4B place = colorAt({300, 100});
    EXPECT_GT(place.g, dimmed.g + 20);
    EXPECT_LT(place.r, dimmed.r);
}
