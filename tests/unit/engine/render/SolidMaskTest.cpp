#include "engine/render/SolidMask.h"

#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr Color4B kFigure{200, 120, 40, 255};
// A soft shadow on the ground, under half opaque.
constexpr Color4B kShadow{0, 0, 0, 90};

// 16 x 12 from the top left: a figure in columns 4 to 7 and rows 0 to 7, its shadow below it and off to the right.
Image shadowedFigure() {
    Image image(16, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x >= 4 && x < 8 && y < 8) {
                image.at(x, y) = kFigure;
            } else if (x >= 4 && y >= 8) {
                image.at(x, y) = kShadow;
            }
        }
    }
    return image;
}

// A frame's solid box leaves out the shadow and the clear margin round the figure, and lies in the frame's picture,
// y up, however large that is drawn and wherever the sheet's trimming put it.
TEST(SolidMask, AFrameIsMeasuredByItsFigureAlone) {
    const auto texture = make<Texture>(shadowedFigure());
    const SpriteFrame whole(texture, Rect(0, 0, 16, 12));
    EXPECT_EQ(whole.getTrimmedBox({32, 24}), Rect(0, 0, 32, 24));
    EXPECT_EQ(whole.getSolidBox({32, 24}), Rect(8, 8, 8, 16));
    // The same pixels trimmed out of a picture of 24 x 20, which keeps 4 clear points on each side.
    const SpriteFrame trimmed(texture, Rect(0, 0, 16, 12), Vec2(0, 0), Size(24, 20));
    EXPECT_EQ(trimmed.getSolidBox({24, 20}), Rect(8, 8, 4, 8));

    // Only the shadow: nothing of it is solid.
    EXPECT_FALSE(SpriteFrame(texture, Rect(8, 8, 8, 4)).getSolidBox({8, 4}));
    // An opaque picture, and one whose pixels were replaced, do not tell.
    Image opaque(8, 8);
    for (Color4B& pixel : opaque.getPixels()) {
        pixel = kFigure;
    }
    EXPECT_FALSE(SpriteFrame(make<Texture>(opaque)).getSolidBox({8, 8}));
    texture->update(0, 0, opaque);
    EXPECT_FALSE(whole.getSolidBox({32, 24}));
}

// A square counts when one pixel of it is solid, and the box is cut to the area asked about.
TEST(SolidMask, FindsTheSolidSquaresWithinAnArea) {
    Image image(12, 12);
    image.at(5, 6) = kFigure;
    const SolidMask mask(image);
    EXPECT_EQ(mask.findSolidBox(Rect(0, 0, 12, 12)), Rect(4, 4, 4, 4));
    EXPECT_EQ(mask.findSolidBox(Rect(6, 0, 6, 12)), Rect(6, 4, 2, 4));
    EXPECT_FALSE(mask.findSolidBox(Rect(8, 0, 4, 12)));
    EXPECT_FALSE(SolidMask().findSolidBox(Rect(0, 0, 12, 12)));
}

// Half opaque is solid, a shade less is not, in the squares cut short by the picture's edges as in the whole ones.
TEST(SolidMask, AnyPixelAtLeastHalfOpaqueMakesItsSquareSolid) {
    const struct {
        int x, y;
        std::uint8_t alpha;
        std::optional<Rect> expected;
    } cases[] = {
        {5, 2, 128, Rect(4, 0, 4, 4)}, {5, 2, 127, std::nullopt},     {9, 5, 128, Rect(8, 4, 2, 2)},
        {9, 5, 127, std::nullopt},     {0, 5, 255, Rect(0, 4, 4, 2)}, {7, 3, 200, Rect(4, 0, 4, 4)},
    };
    for (const auto& [x, y, alpha, expected] : cases) {
        Image image(10, 6);
        image.at(x, y) = Color4B{0, 0, 0, alpha};
        EXPECT_EQ(SolidMask(image).findSolidBox(Rect(0, 0, 10, 6)), expected) << x << "," << y << " alpha " << +alpha;
    }
}

} // namespace
