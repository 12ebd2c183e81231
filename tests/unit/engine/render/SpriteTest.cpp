/*
 * Checks how sprites, progress timers and draw nodes place their pixels. Most tests show one
 * marked picture, whose red and blue corners tell which way round it is, and turn the colours at a
 * few points into a string of letters. Such a string is compared with the expected one, where a
 * dot stands for bare background. Reading the letters draws a new frame first, so a change made to
 * a node just before shows up in them.
 */
#include "engine/render/Sprite.h"

#include "engine/render/DrawNode.h"
#include "engine/render/ProgressTimer.h"
#include "support/PixelTest.h"

using namespace engine;

namespace {

class SpriteTest : public PixelTest {
protected:
    // 40 x 40 and green, but for a red square of 10 at the top left and a blue one at the bottom right.
    static IntrusivePtr<Texture> markedTexture() {
        Image image(40, 40);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                image.at(x, y) = x < 10 && y < 10 ? kRed : x >= 30 && y >= 30 ? kBlue : kGreen;
            }
        }
        return make<Texture>(image);
    }

    // The colours at these points, a letter for each.
    std::string look(std::initializer_list<Vec2> points) {
        drawFrame();
        std::string letters;
        for (const Vec2 point : points) {
            const Color4B color = colorAt(point);
            letters += color == kRed       ? 'r'
                       : color == kGreen   ? 'g'
                       : color == kBlue    ? 'b'
                       : color == kNothing ? '.'
                                           : '?';
        }
        return letters;
    }

    // Clockwise from the top right of a marked picture at (50, 50).
    std::string lookAtCorners() { return look({{64, 66}, {66, 36}, {36, 34}, {34, 64}}); }
};

TEST_F(SpriteTest, IsUprightUnlessFlipped) {
    Sprite* sprite = show(Sprite::create(markedTexture()), {50, 50});
    // Read as green at the top right, blue at the bottom right, green at the bottom left and red
    // at the top left. The second flip comes on top of the first, so the picture ends up turned
    // half round.
    EXPECT_EQ(lookAtCorners(), "gbgr");
    sprite->setFlippedX(true);
    EXPECT_EQ(lookAtCorners(), "rgbg");
    sprite->setFlippedY(true);
    EXPECT_EQ(lookAtCorners(), "grgb");
}

TEST_F(SpriteTest, PutsATrimmedFrameBackInItsPlace) {
    Sprite* sprite = show(
        Sprite::create(make<SpriteFrame>(markedTexture(), Rect(0, 0, 10, 10), Vec2(15, 5), Size(60, 40))), {50, 50});
    EXPECT_EQ(sprite->getContentSize(), Size(60, 40));
    EXPECT_EQ(look({{60, 50}, {69, 59}, {59, 55}, {65, 49}}), "rr..");
    sprite->setFlippedX(true);
    EXPECT_EQ(look({{65, 55}, {35, 55}}), ".r");
}

TEST_F(SpriteTest, NineSlicesKeepTheirCornersUntilThereIsNoRoom) {
    Sprite* sprite = show(Sprite::create(markedTexture()));
    sprite->setAnchorPoint({0, 0});
    // Leaves corners of 12 x 12, which hold the marks of 10 whole. However wide the sprite gets,
    // red must stay 10 points wide.
    sprite->setCenterRect({12, 12, 16, 16});
    sprite->setContentSize({200, 100});
    EXPECT_EQ(look({{9, 90}, {10, 90}, {9, 89}, {190, 9}, {189, 9}, {100, 50}}), "rggbgg");

    // Two corners of 12 don't fit into a width of 12, so each is squeezed to 6 and its mark to 5:
    // red ends at x = 5 and blue starts at 7.
    sprite->setContentSize({12, 100});
    EXPECT_EQ(look({{4, 95}, {5, 95}, {7, 5}, {12, 5}}), "rgb.");
}

TEST_F(SpriteTest, ABarUncoversItsPictureFromTheMidpoint) {
    // The rate says along which axes the bar grows, and an axis with 0 shows in full. A quarter
    // from the left uncovers x 30 to 40, which holds both left corners. With both axes at 50 from
    // the top left, only that corner shows. Above 100 the picture is whole, and NaN shows nothing.
    const struct {
        Vec2 midpoint;
        Vec2 rate;
        float percentage;
        const char* corners;
    } cases[] = {
        {{0, 0.5f}, {1, 0}, 25, "..gr"}, {{1, 0.5f}, {1, 0}, 25, "gb.."},  {{0.5f, 0}, {0, 1}, 25, ".bg."},
        {{0, 1}, {1, 1}, 50, "...r"},    {{0, 0.5f}, {1, 0}, 150, "gbgr"}, {{0, 0.5f}, {1, 0}, std::nanf(""), "...."},
    };
    ProgressTimer* bar = show(ProgressTimer::create(Sprite::create(markedTexture())), {50, 50});
    bar->setType(ProgressTimer::Type::Bar);
    for (const auto& [midpoint, rate, percentage, corners] : cases) {
        bar->setMidpoint(midpoint);
        bar->setBarChangeRate(rate);
        bar->setPercentage(percentage);
        EXPECT_EQ(lookAtCorners(), corners) << percentage << "% from " << midpoint.x << ", " << midpoint.y;
    }
}

TEST_F(SpriteTest, ASweepRunsFromTwelveOClock) {
    // Seen from the centre, the corner points lie at about 11, 36, 61 and 86 percent of a
    // clockwise turn, so 10 uncovers none and 13 the first. In reverse they come from the top left
    // on, at about 14, 39, 64 and 89 percent.
    const struct {
        float percentage;
        bool reverse;
        const char* corners;
    } cases[] = {
        {10, false, "...."}, {13, false, "g..."}, {50, false, "gb.."}, {80, false, "gbg."},
        {99, false, "gbgr"}, {20, true, "...r"},  {70, true, ".bgr"},
    };
    ProgressTimer* sweep = show(ProgressTimer::create(Sprite::create(markedTexture())), {50, 50});
    for (const auto& [percentage, reverse, corners] : cases) {
        sweep->setPercentage(percentage);
        sweep->setReverseDirection(reverse);
        EXPECT_EQ(lookAtCorners(), corners) << percentage;
    }
}

TEST_F(SpriteTest, ADrawNodeKeepsItsShapesUntilItIsCleared) {
    DrawNode* node = show(DrawNode::create());
    // The 10 is a radius and the ends are round: (11, 50) is 9 from the start and painted, while
    // (11, 58) is about 12 away and bare.
    node->drawSegment({20, 50}, {60, 50}, 10, Color4F::fromBytes(kRed));
    // The scale halves the height alone, so the circle reaches 20 to the sides but 10 up and down.
    node->drawSolidCircle({100, 50}, 20, 36, Color4F::fromBytes(kGreen), {1, 0.5f});
    // The border of 4 straddles the edge, 2 to each side. At the left edge, x = 140, it paints 138
    // to 142, and its corners are filled out to (138, 28).
    node->drawPolygon(std::array<Vec2, 4>{{{140, 30}, {180, 30}, {180, 70}, {140, 70}}}, Color4F::fromBytes(kGreen), 4,
                      Color4F::fromBytes(kBlue));
    EXPECT_EQ(look({{11, 50}, {68, 50}, {40, 58}, {11, 58}}), "rrr.");
    EXPECT_EQ(look({{118, 50}, {100, 58}, {100, 62}}), "gg.");
    EXPECT_EQ(look({{160, 50}, {138, 28}, {141, 50}, {137, 50}}), "gbb.");

    // Opacity also applies to shapes drawn before it was set.
    node->setOpacity(128);
    drawFrame();
    EXPECT_THAT(colorAt({40, 50}), IsColor({128, 0, 0, 255}));
    node->clear();
    EXPECT_EQ(look({{40, 50}}), ".");
}

} // namespace
