/*
 * Checks that scissors, stencils and render textures limit drawing to the right pixels, alone and
 * inside one another. Each test puts nodes in the scene, or paints on a canvas between begin() and
 * end(), then draws a frame and compares colours at chosen points. Points are given in the scene's
 * units with y up, while images read back are indexed in pixels from the top left. Most checks sit
 * right on either side of an edge, so that a shift of one pixel shows.
 */
#include "engine/render/BuiltInShaders.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "support/PixelTest.h"

using namespace engine;

namespace {

// Draws whatever it is told to.
class Sketch final : public Node {
public:
    explicit Sketch(std::function<void(Renderer&)> sketch) : _sketch(std::move(sketch)) {}
    // The node's transform is ignored, so a sketch gives its boxes in the scene's own points.
    void draw(Renderer& renderer, const Affine&) override { _sketch(renderer); }

private:
    std::function<void(Renderer&)> _sketch;
};

void fill(Renderer& renderer, Color4B color, const Rect& box = {0, 0, 200, 100}) {
    renderer.drawRect({}, Affine(), box, {}, color);
}

IntrusivePtr<Node> box(const Rect& rect, Color4B color = {}) {
    const auto layer = LayerColor::create(color, rect.size);
    layer->setPosition(rect.origin);
    return layer;
}

// In an enlarged window with bars above and below, where points and pixels differ.
class ClippingTest : public PixelTest {
protected:
    // 200 x 100 points in 400 x 300 pixels: each point is 2 pixels wide, the picture is 200 pixels
    // high, and a bar of 50 pixels is left above and below. Steps of half a point in these tests
    // are therefore single pixels.
    ClippingTest() : PixelTest({200, 100}, {400, 300}) {}

    void expectColors(std::initializer_list<std::pair<Vec2, Color4B>> expected) {
        drawFrame();
        for (const auto& [point, color] : expected) {
            EXPECT_THAT(colorAt(point), IsColor(color)) << "at " << point.x << ", " << point.y;
        }
    }
};

TEST_F(ClippingTest, NothingIsDrawnOnTheBars) {
    show(box({-100, -100, 400, 300}, kRed));
    expectColors({{{100, 0}, kRed}, {{100, -0.5f}, kNothing}, {{100, 99.5f}, kRed}, {{100, 100}, kNothing}});
}

TEST_F(ClippingTest, ScissorsNest) {
    show(make<Sketch>([](Renderer& renderer) {
        renderer.pushScissor({20, 10, 60, 40});
        fill(renderer, kRed);
        // Cut to the scissor outside it, this leaves x 60 to 80 and y 30 to 50. The third one
        // shares nothing with that, so white must appear nowhere.
        renderer.pushScissor({60, 30, 100, 60});
        fill(renderer, kGreen);
        renderer.pushScissor({0, 0, 10, 10});
        fill(renderer, kWhite);
        renderer.popScissor();
        renderer.popScissor();
        // Two pops bring back the first scissor, so blue shows only in x 20 to 30 and y 10 to 50.
        fill(renderer, kBlue, {0, 0, 30, 100});
        renderer.popScissor();
    }));
    expectColors({{{19.5f, 20}, kNothing},
                  {{20, 10}, kBlue},
                  {{20, 9.5f}, kNothing},
                  {{40, 40}, kRed},
                  {{70, 20}, kRed},
                  {{79.5f, 49.5f}, kGreen},
                  {{80, 40}, kNothing},
                  {{70, 50}, kNothing},
                  {{5, 5}, kNothing}});
}

TEST_F(ClippingTest, StencilsNestAndLeaveNoTrace) {
    ClippingNode* outer = show(ClippingNode::create(box({20, 20, 60, 60})));
    outer->addChild(LayerColor::create(kRed));
    const auto inner = ClippingNode::create(box({60, 0, 60, 50}));
    const auto lifted = LayerColor::create(kGreen);
    // A global order doesn't lift the layer out of its clipping nodes: it stays cut to x 60 to 80
    // and y 20 to 50, and the white strip added to outer later still covers it at (70, 22).
    lifted->setGlobalZOrder(5);
    inner->addChild(lifted);
    outer->addChild(inner);
    outer->addChild(box({0, 20, 200, 5}, kWhite));
    // A second clipping node beside the first shows blue only if the earlier stencils no longer
    // count.
    show(ClippingNode::create(box({150, 0, 20, 100})))->addChild(LayerColor::create(kBlue));

    expectColors({{{10, 50}, kNothing},
                  {{30, 50}, kRed},
                  {{70, 40}, kGreen},
                  {{70, 60}, kRed},
                  {{100, 40}, kNothing},
                  {{70, 22}, kWhite},
                  {{100, 22}, kNothing},
                  {{160, 50}, kBlue}});
}

TEST_F(ClippingTest, TheThresholdPicksTheStencilsPixels) {
    Image mask(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The left half has an alpha of 50 / 255, about 0.2, and the right half 200 / 255,
            // about 0.78. The default threshold lets both through; 0.5 keeps only the right half.
            mask.at(x, y) = premultiplied({kWhite, static_cast<std::uint8_t>(x < 50 ? 50 : 200)});
        }
    }
    ClippingNode* clip = show(ClippingNode::create(Sprite::create(make<Texture>(mask))), {50, 50});
    clip->addChild(box({-50, -50, 200, 100}, kRed));
    expectColors({{{25, 50}, kRed}, {{75, 50}, kRed}, {{125, 50}, kNothing}});
    clip->setAlphaThreshold(0.5f);
    expectColors({{{25, 50}, kNothing}, {{75, 50}, kRed}});
}

TEST_F(ClippingTest, ARenderTextureKeepsItsPaintUprightAndCrisp) {
    RenderTexture* canvas = show(RenderTexture::create(200, 100), {100, 50});
    // Half a point wide, so exactly one column of pixels. Drawn upside down, the strip at y 60 to
    // 90 would turn up at 10 to 40, which the check at (10, 30) rules out.
    fill(canvas->begin(), kRed, {10, 60, 0.5f, 30});
    canvas->end();
    // Beginning again without a clear keeps what was painted before, so both shapes show
    // afterwards.
    fill(canvas->begin(), {0, 255, 0, 128}, {100, 0, 50, 50});
    canvas->end();
    expectColors({{{9.5f, 70}, kNothing},
                  {{10, 70}, kRed},
                  {{10.5f, 70}, kNothing},
                  {{10, 30}, kNothing},
                  {{120, 20}, {0, 128, 0, 255}}});

    canvas->clear({0, 0, 1, 0.5f});
    expectColors({{{10, 70}, {0, 0, 128, 255}}});
    canvas->clear({1, 1, 1, 0});
    expectColors({{{10, 70}, kNothing}});
    // A canvas cleared to full transparency costs no draw call.
    EXPECT_EQ(renderer().getStats().drawCalls, 0);
}

TEST_F(ClippingTest, ARenderTextureHasClippingOfItsOwnInsideScissorsAndStencils) {
    const auto canvas = RenderTexture::create(200, 100);
    canvas->setPosition(100, 50);
    const auto paintAndShow = [&](Renderer& renderer) {
        renderer.pushScissor({0, 0, 200, 80});
        canvas->beginWithClear(Color4F::fromBytes(kBlue));
        // On the canvas, red ends up where this scissor and the mask meet, x 50 to 200 and y 50 to
        // 100, and the rest stays blue. On screen the outer scissor then cuts that at y = 80 and
        // the stencil at x = 100.
        renderer.pushScissor({0, 50, 200, 50});
        renderer.drawMasked([&] { fill(renderer, kWhite, {50, 0, 150, 100}); }, 1, [&] { fill(renderer, kRed); });
        renderer.popScissor();
        canvas->end();
        canvas->visit(renderer, Affine());
        renderer.popScissor();
    };
    show(ClippingNode::create(box({0, 0, 100, 100})))->addChild(make<Sketch>(paintAndShow));

    expectColors({{{70, 70}, kRed}, {{70, 30}, kBlue}, {{30, 70}, kBlue}, {{70, 90}, kNothing}, {{130, 70}, kNothing}});
    // The top right pixel of the 400 x 200 picture, which lies outside both outer clips but inside
    // the canvas's own.
    EXPECT_THAT(canvas->readImage().at(399, 0), IsColor(kRed)) << "the clipping outside must not reach the picture";
}

TEST_F(ClippingTest, ARenderTextureCanBePaintedIntoItself) {
    RenderTexture* canvas = show(RenderTexture::create(200, 100), {100, 50});
    fill(canvas->begin(), kRed, {0, 0, 10, 10});
    canvas->end();
    // A texture can't be reliably read while it is being drawn to, so the copy has to come from
    // the picture as it was before this begin(). One copy moved by 10 is expected, hence nothing
    // at (25, 25).
    canvas->visit(canvas->begin(), Affine::translation({10, 10}));
    canvas->end();
    expectColors({{{5, 5}, kRed}, {{15, 15}, kRed}, {{25, 25}, kNothing}});
}

TEST_F(ClippingTest, AShaderMeasuresARenderTextureInPoints) {
    RenderTexture* canvas = show(RenderTexture::create(200, 100), {100, 50});
    fill(canvas->begin(), kRed, {0, 0, 10, 10});
    canvas->end();
    // Moves the picture right by 20 texels. If u_texelSize measured pixels, of which there are two
    // to a point, the square would land at x 10 to 20 instead of 20 to 30.
    const auto shiftRight = ShaderProgram::fromSources(builtInShaders::vertex(), R"(
        precision mediump float;
        varying vec2 v_texCoord;
        uniform sampler2D u_texture;
        uniform vec2 u_texelSize;
        void main() { gl_FragColor = texture2D(u_texture, v_texCoord - vec2(20.0, 0.0) * u_texelSize); })");
    canvas->getSprite()->setShaderProgram(shiftRight);
    expectColors({{{29, 5}, kRed}, {{31, 5}, kNothing}});
}

TEST_F(ClippingTest, ARenderTextureFollowsTheWindowsSizeAndKeepsItsPicture) {
    const auto canvas = RenderTexture::create(200, 100);
    fill(canvas->begin(), kRed, {0, 50, 100, 50});
    canvas->end();
    // The scale goes from 2 to 3 pixels for a point. After the empty begin() and end() the picture
    // is 600 pixels wide, and the red quarter covers columns 0 to 299 and rows 0 to 149.
    renderer().setViewport(Viewport::letterboxed({200, 100}, 600, 300));
    canvas->begin();
    canvas->end();

    const Image picture = canvas->readImage();
    ASSERT_EQ(picture.getWidth(), 600);
    EXPECT_THAT(picture.at(290, 140), IsColor(kRed));
    EXPECT_THAT(picture.at(290, 160), IsColor({0, 0, 0, 0}));
    EXPECT_EQ(canvas->getSprite()->getContentSize(), Size(200, 100));
}

} // namespace
