#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <gmock/gmock.h>

#include <iosfwd>

namespace engine {
void PrintTo(Color4B color, std::ostream* out);
}

// Matches a colour whose channels are all within the tolerance.
testing::Matcher<engine::Color4B> IsColor(engine::Color4B expected, int tolerance = 2);

// For tests that look at what is drawn: an offscreen window with a running, empty scene on black.
//
//     show(LayerColor::create(kRed));
//     drawFrame();
//     EXPECT_THAT(colorAt({10, 10}), IsColor(kRed));
//
// A test that fails leaves its last frame in the temporary folder.
class PixelTest : public testing::Test {
protected:
    static constexpr engine::Color4B kRed{255, 0, 0, 255};
    static constexpr engine::Color4B kGreen{0, 255, 0, 255};
    static constexpr engine::Color4B kBlue{0, 0, 255, 255};
    static constexpr engine::Color4B kNothing{0, 0, 0, 255};

    // The window has one pixel to the point unless it is given a size of its own.
    explicit PixelTest(engine::Size designSize = {200, 100}, engine::Size windowSize = {});
    ~PixelTest() override;

    // Adds the node to the running scene.
    template <typename T>
    T* show(engine::IntrusivePtr<T> node, engine::Vec2 position = {}) {
        node->setPosition(position);
        addToScene(node);
        return node.get();
    }

    // Draws the scene as it stands, with no time passing, and reads the window back.
    const engine::Image& drawFrame();
    // In the last frame, at a point of the design area.
    engine::Color4B colorAt(engine::Vec2 point) const;

    // `color` is straight.
    static engine::IntrusivePtr<engine::Texture> solidTexture(int width, int height, engine::Color4B color);

private:
    static void addToScene(engine::IntrusivePtr<engine::Node> node);

    engine::Image _frame;
};
