/*
 * Draws scenes into an offscreen window and reads pixels back for comparison. The constructor
 * opens the window and runs an empty scene; drawFrame() then stores a copy of the screen in
 * _frame, which colorAt() reads, so a change to the scene shows only after another drawFrame().
 * The destructor puts the shared director, atlas, window and renderer back for the next test.
 */
#include "support/PixelTest.h"

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <iostream>

using namespace engine;

// The unary plus turns each channel into an int, as a byte would be printed as a character.
void engine::PrintTo(Color4B color, std::ostream* out) {
    *out << "rgba(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ")";
}

namespace {

MATCHER_P2(IsNear, expected, tolerance, "is about " + testing::PrintToString(expected)) {
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b),
                     std::abs(arg.a - expected.a)}) <= tolerance;
}

} // namespace

testing::Matcher<Color4B> IsColor(Color4B expected, int tolerance) {
    return IsNear(expected, tolerance);
}

PixelTest::PixelTest(Size designSize, Size windowSize) {
    const Size pixels = windowSize.isEmpty() ? designSize : windowSize;
    director().setDesignSize(designSize);
    window().setOffscreen(true);
    window().open({.width = static_cast<int>(pixels.width), .height = static_cast<int>(pixels.height)});
    director().runScene(Scene::create());
    director().step(0);
}

PixelTest::~PixelTest() {
    const std::string path =
        testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    // _frame is the test's own copy, so it can be saved whatever the window shows by now.
    if (HasFailure() && _frame.savePng(path)) {
        std::cout << "The last frame is in " << path << "\n";
    }
    director().shutDown();
    director().setDesignSize(Viewport().designSize);
    glyphAtlas().clear();
    window().close();
    renderer().setViewport({});
}

void PixelTest::addToScene(IntrusivePtr<Node> node) {
    director().getRunningScene()->addChild(std::move(node));
}

const Image& PixelTest::drawFrame() {
    window().drawFrame();
    return _frame = renderer().readScreen();
}

Color4B PixelTest::colorAt(Vec2 point) const {
    const Viewport& viewport = renderer().getViewport();
    // Floor, not a plain cast, takes -0.5 to -1 and so out of the frame, rather than to pixel 0.
    const Vec2 pixel = point * viewport.getPixelsPerPoint();
    const int x = viewport.area.x + static_cast<int>(std::floor(pixel.x));
    // Points count upwards from the bottom and image rows downwards from the top: in a frame 100
    // pixels high, with one pixel to the point and no offset, a y of 10 is row 89.
    const int y = _frame.getHeight() - 1 - viewport.area.y - static_cast<int>(std::floor(pixel.y));
    if (x < 0 || x >= _frame.getWidth() || y < 0 || y >= _frame.getHeight()) {
        ADD_FAILURE() << "(" << point.x << ", " << point.y << ") is not in the last frame that was drawn";
        return {};
    }
    return _frame.at(x, y);
}

IntrusivePtr<Texture> PixelTest::solidTexture(int width, int height, Color4B color) {
    Image image(width, height);
    // The image is filled with premultiplied pixels, so the straight colour is converted first.
    std::ranges::fill(image.getPixels(), premultiplied(color));
    return make<Texture>(image);
}
