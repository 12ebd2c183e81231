/*
 * Checks what the renderer puts on screen and how few draw calls it needs for it. Tests with the
 * fixture show sprites in a scene, draw a frame and read back pixels and statistics, while the
 * last two feed rectangles straight to a renderer of their own. The batching tests hold two
 * demands against each other: quads may be gathered into shared calls, but where they overlap the
 * later one must still end up on top.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Random.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "support/PixelTest.h"

using namespace engine;

namespace {

class RendererTest : public PixelTest {
protected:
    Sprite* showSquare(Color4B color, Vec2 position) {
        return show(Sprite::create(solidTexture(10, 10, color)), position);
    }
};

TEST_F(RendererTest, BlendsAsAsked) {
    // The square's red of 200 at half opacity adds 100, and the grey of 100 behind it keeps half,
    // which gives 150, 50, 50. Faded, it adds 50 and the grey keeps three quarters: 125, 75, 75.
    // Additive keeps all of the grey. Multiply gives 100 x 100 / 255 = 39 plus the half kept, 89.
    const struct {
        const char* name;
        BlendFunc blend;
        std::uint8_t opacity;
        Color4B expected;
    } cases[] = {
        {"premultiplied", BlendFunc::kAlphaPremultiplied, 255, {150, 50, 50, 255}},
        {"not premultiplied", BlendFunc::kAlphaNonPremultiplied, 255, {150, 50, 50, 255}},
        {"faded", BlendFunc::kAlphaPremultiplied, 128, {125, 75, 75, 255}},
        {"additive", BlendFunc::kAdditive, 255, {200, 100, 100, 255}},
        {"additive, faded", BlendFunc::kAdditive, 128, {150, 100, 100, 255}},
        {"multiply", BlendFunc::kMultiply, 255, {89, 50, 50, 255}},
        {"disabled", BlendFunc::kDisable, 255, {100, 0, 0, 255}},
    };
    show(LayerColor::create(Color4B(100, 100, 100, 255)));
    Sprite* sprite = showSquare({200, 0, 0, 128}, {50, 50});
    for (const auto& [name, blend, opacity, expected] : cases) {
        sprite->setBlendFunc(blend);
        sprite->setOpacity(opacity);
        drawFrame();
        EXPECT_THAT(colorAt({50, 50}), IsColor(expected)) << name;
    }
}

TEST_F(RendererTest, SpritesThatDoNotOverlapTakeOneCallForEachTexture) {
    const IntrusivePtr<Texture> sheets[] = {solidTexture(4, 4, kRed), solidTexture(4, 4, kGreen)};
    for (int i = 0; i < 16; ++i) {
        Sprite* sprite = show(Sprite::create(sheets[i % 2]), {10.f + 10 * i, 50});
        // The blend changes halfway along the row, yet two calls are expected: these two modes may
        // share a call.
        sprite->setBlendFunc(i < 8 ? BlendFunc::kAdditive : BlendFunc::kAlphaPremultiplied);
    }
    drawFrame();
    EXPECT_EQ(renderer().getStats().drawCalls, 2);

    // Lies on the green sprite at x = 20, so it can't join the red call drawn before that one and
    // takes a third.
    show(Sprite::create(sheets[0]), {20, 50});
    drawFrame();
    EXPECT_EQ(renderer().getStats().drawCalls, 3);
    EXPECT_THAT(colorAt({20, 50}), IsColor(kRed));
}

TEST_F(RendererTest, ACrowdFromManySheetsTakesFewCallsAndKeepsItsOrder) {
    constexpr int kSide = 12;
    const auto colorOf = [](int sheet) { return Color4B(20 * sheet, 255 - 20 * sheet, 0, 255); };
    std::vector<IntrusivePtr<Texture>> sheets;
    for (int sheet = 0; sheet < 12; ++sheet) {
        sheets.push_back(solidTexture(kSide, kSide, colorOf(sheet)));
    }

    // From a loose crowd to a crush, which no reordering can help.
    pinRandomSeed(1);
    for (const int room : {88, 40, 24, 4}) {
        director().getRunningScene()->removeAllChildren();
        // The expected picture is painted by hand in the order of the sprites, so an exact match
        // proves that batching left every overlap as it was.
        Image expected(200, 100);
        std::ranges::fill(expected.getPixels(), kNothing);
        for (int i = 0; i < 240; ++i) {
            // Separate declarators are evaluated from left to right, which keeps the random
            // numbers in a fixed order; arguments of one call would not be.
            const int sheet = randomInt(0, 11), left = randomInt(0, 2 * room), top = randomInt(0, room);
            // A sprite is placed by its centre with y up, while the image counts rows from the
            // top: top = 0 gives a centre at y = 94.
            show(Sprite::create(sheets[sheet]), Vec2(left + kSide / 2, 100 - top - kSide / 2));
            for (int y = top; y < top + kSide; ++y) {
                std::fill_n(&expected.at(left, y), kSide, colorOf(sheet));
            }
        }
        EXPECT_TRUE(std::ranges::equal(drawFrame().getPixels(), expected.getPixels())) << room;
        // 240 sprites in 60 calls is four to a call on average, even in the crush.
        EXPECT_LE(renderer().getStats().drawCalls, 60) << room;
    }
}

TEST_F(RendererTest, SplitsABatchThatOutgrowsItsIndices) {
    const auto red = solidTexture(1, 1, kRed);
    // Four corners each make 68,000 vertices, more than the 65,536 that a 16-bit index can tell
    // apart. At 200 to a row they fill rows 0 to 84, and the last sprite, at (199, 84), shows that
    // the second call was drawn too.
    for (int i = 0; i < 17000; ++i) {
        show(Sprite::create(red), {0.5f + i % 200, 0.5f + i / 200});
    }
    drawFrame();
    EXPECT_EQ(renderer().getStats().drawCalls, 2);
    EXPECT_THAT(colorAt({0, 0}), IsColor(kRed));
    EXPECT_THAT(colorAt({199, 84}), IsColor(kRed));
    EXPECT_THAT(colorAt({0, 85}), IsColor(kNothing));
}

TEST_F(RendererTest, GlobalZOverridesTheOrderOfTheTree) {
    // Red is added first but drawn last, and blue the other way round. The squares are 10 wide and
    // 5 apart, so x = 52 lies on red and green, 57 on green and blue, and 62 on blue alone.
    showSquare(kRed, {50, 50})->setGlobalZOrder(1);
    showSquare(kGreen, {55, 50});
    showSquare(kBlue, {60, 50})->setGlobalZOrder(-1);
    drawFrame();
    EXPECT_THAT(colorAt({52, 50}), IsColor(kRed));
    EXPECT_THAT(colorAt({57, 50}), IsColor(kGreen));
    EXPECT_THAT(colorAt({62, 50}), IsColor(kBlue));
}

TEST_F(RendererTest, AShaderAppliesToItsOwnNodeOnly) {
    showSquare(kGreen, {20, 50})->setShaderProgram(shaders().find("grayscale"));
    Sprite* plain = showSquare(kGreen, {40, 50});
    // Naming the default shader must be the same as setting none: this sprite shares a call with
    // the plain one, whose texture it uses, and the grey one takes the second call.
    show(Sprite::create(plain->getTexture()), {60, 50})->setShaderProgram(shaders().find("default"));
    drawFrame();
    EXPECT_THAT(colorAt({20, 50}), IsColor({182, 182, 182, 255}));
    EXPECT_THAT(colorAt({40, 50}), IsColor(kGreen));
    EXPECT_EQ(renderer().getStats().drawCalls, 2);

    // Sources that don't compile give a null pointer.
    EXPECT_EQ(ShaderProgram::fromSources("void main() {", "nonsense"), nullptr);
}

TEST_F(RendererTest, AFadeDarkensTheOldSceneAndBrightensTheNew) {
    // The high global order checks that the fade darkens even nodes lifted far above the rest.
    show(LayerColor::create(kRed))->setGlobalZOrder(1000);
    const auto next = Scene::create();
    next->addChild(LayerColor::create(kGreen));
    director().replaceScene(next, 1);
    // One second of fading in quarters: half dark at 0.25, black at 0.5 where the scenes change
    // over, half bright at 0.75 and done at 1.
    for (const Color4B expected : {Color4B(127, 0, 0, 255), kNothing, Color4B(0, 127, 0, 255), kGreen}) {
        director().step(0.25f);
        drawFrame();
        EXPECT_THAT(colorAt({100, 50}), IsColor(expected));
    }
}

TEST(Renderer, DropsWhatCannotBeSeen) {
    Renderer renderer;
    const auto drawSquare = [&](Vec2 corner, std::uint8_t opacity) {
        renderer.drawRect({}, Affine::translation(corner), {0, 0, 10, 10}, {}, {kWhite, opacity});
    };
    renderer.beginFrame();
    drawSquare({-5, -5}, kOpaque);
    drawSquare({-11, 0}, kOpaque);
    drawSquare({0, 769}, kOpaque);
    drawSquare({50, 50}, 0);
    renderer.pushScissor({100, 100, 50, 50});
    drawSquare({50, 50}, kOpaque);
    drawSquare({95, 95}, kOpaque);
    renderer.popScissor();
    renderer.endFrame();
    // The two that count are the first, which reaches 5 points into view, and the last, which
    // reaches 5 points into the scissor. The others lie wholly outside or have no opacity.
    EXPECT_EQ(renderer.getStats().quads, 2);
}

TEST(Renderer, LargePicturesKeepToCallsWithOneTexture) {
    const IntrusivePtr<Texture> sheets[] = {make<Texture>(Image(3, 3)), make<Texture>(Image(4, 4))};
    // All the rectangles lie on one spot and alternate between two textures, so none may change
    // places. Small ones still share a single call, while large ones take a call at each change of
    // texture, 100 in all.
    for (const auto& [side, calls] : {std::pair{64.f, 1}, {700.f, 100}}) {
        Renderer renderer;
        for (int i = 0; i < 100; ++i) {
            renderer.drawRect({sheets[i % 2]}, {}, {0, 0, side, side}, {}, {});
        }
        renderer.endFrame();
        EXPECT_EQ(renderer.getStats().drawCalls, calls);
    }
}

} // namespace
