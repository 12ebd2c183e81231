#include "engine/render/Renderer.h"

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

TEST_F(RendererTest, BatchesSpritesOfManyTexturesAndBothBlendsInPaintingOrder) {
    constexpr int kTextures = 12;
    const auto colorOf = [](int i) { return Color4B(20 * i, 255 - 20 * i, 0, 255); };
    // Each square covers the right half of the one before.
    for (int i = 0; i < kTextures; ++i) {
        showSquare(colorOf(i), {10.f + 5 * i, 50});
    }
    showSquare(kBlue, {7, 50})->setBlendFunc(BlendFunc::kAdditive);

    drawFrame();
    EXPECT_EQ(renderer().getStats().drawCalls, 2);
    EXPECT_THAT(colorAt({7, 50}), IsColor({0, 255, 255, 255}));
    for (int i = 1; i < kTextures; ++i) {
        EXPECT_THAT(colorAt({8.f + 5 * i, 50}), IsColor(colorOf(i))) << i;
    }
}

TEST_F(RendererTest, SplitsABatchThatOutgrowsItsIndices) {
    const auto red = solidTexture(1, 1, kRed);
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
    showSquare(kGreen, {40, 50})->setShaderProgram(shaders().find("default"));
    showSquare(kGreen, {60, 50});
    drawFrame();
    EXPECT_THAT(colorAt({20, 50}), IsColor({182, 182, 182, 255}));
    EXPECT_THAT(colorAt({40, 50}), IsColor(kGreen));
    EXPECT_EQ(renderer().getStats().drawCalls, 2);

    EXPECT_EQ(ShaderProgram::fromSources("void main() {", "nonsense"), nullptr);
}

TEST_F(RendererTest, AFadeDarkensTheOldSceneAndBrightensTheNew) {
    show(LayerColor::create(kRed))->setGlobalZOrder(1000);
    const auto next = Scene::create();
    next->addChild(LayerColor::create(kGreen));
    director().replaceScene(next, 1);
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
    EXPECT_EQ(renderer.getStats().quads, 2);
}

TEST(Renderer, KeepsALargePictureOutOfACallWithSeveralTextures) {
    const auto map = make<Texture>(Image(1, 1));
    const auto unit = make<Texture>(Image(1, 1));
    Renderer renderer;
    renderer.beginFrame();
    renderer.drawRect({map}, {}, {0, 0, 1366, 768}, {}, {});
    renderer.drawRect({unit}, {}, {0, 0, 64, 64}, {}, {});
    renderer.drawRect({map}, {}, {0, 0, 64, 64}, {}, {});
    renderer.drawRect({map}, {}, {0, 0, 64, 64}, {}, {});
    renderer.endFrame();
    EXPECT_EQ(renderer.getStats().drawCalls, 2);
}

} // namespace
