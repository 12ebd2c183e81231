/*
 * Draws the gallery at two window heights and checks the pixels, while a missing resource or a
 * logged line counts as a failure. One test hides the exhibits in turn and measures where the
 * picture changes; the other puts the frame statistics and a message box over the scene.
 */
#include "Gallery.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/widgets/FrameStats.h"
#include "engine/widgets/MessageBox.h"
#include "support/PixelTest.h"

#include <cstdlib>

using namespace engine;

// To look at the gallery, name a folder for its screenshots:
//     TINWALL_SHOTS=/tmp ctest --test-dir build -R Gallery
class GalleryTest : public PixelTest, public testing::WithParamInterface<int> {
protected:
    static constexpr Size kDesignSize{1366, 768};

    // The design size stays fixed while the window grows in proportion: a height of 1440 gives a
    // scale of 1.875.
    GalleryTest() : PixelTest(kDesignSize, kDesignSize * (static_cast<float>(GetParam()) / kDesignSize.height)) {
        setDiagnosticsHook([](Missing, std::string_view name) { ADD_FAILURE() << "missing: " << name; });
        setLogSink([](std::string_view line) { ADD_FAILURE() << "logged: " << line; });
    }
    // The hooks outlive the fixture unless cleared, and would fail later tests that report or log
    // something.
    ~GalleryTest() override {
        setDiagnosticsHook({});
        setLogSink({});
    }

    Image shootAfterASecond(const std::string& name) {
        for (int frame = 0; frame < 61; ++frame) {
            director().step();
        }
        const Image shot = drawFrame();
        if (const char* folder = std::getenv("TINWALL_SHOTS")) {
            EXPECT_TRUE(shot.savePng(fmt::format("{}/{}-{}.png", folder, name, GetParam())));
        }
        return shot;
    }

    // In square points, inside a box and outside it.
    static std::pair<float, float> measureChange(const Image& before, const Image& after, const Rect& box) {
        const float point = kDesignSize.height / static_cast<float>(GetParam());
        float inside = 0;
        float outside = 0;
        // Every second pixel is compared in both directions, so each one found stands for four.
        // Image rows count down from the top, so y is turned over before the box is asked.
        for (int y = 0; y < before.getHeight(); y += 2) {
            for (int x = 0; x < before.getWidth(); x += 2) {
                if (before.at(x, y) != after.at(x, y)) {
                    (box.contains(Vec2(x, GetParam() - y) * point) ? inside : outside) += 4 * point * point;
                }
            }
        }
        return {inside, outside};
    }
};

TEST_P(GalleryTest, EveryExhibitPaintsItsOwnPanelAndNoOther) {
    const Node* gallery = show(makeGallery());
    const Image whole = shootAfterASecond("gallery");
    for (const auto& panel : gallery->getChildren()) {
        Node* exhibit = panel->getChildByName("exhibit");
        exhibit->setVisible(false);
        // No step lies between the two pictures, so animations stand still and the change is the
        // hidden exhibit alone.
        const auto [inside, outside] = measureChange(whole, drawFrame(), panel->getBoundingBox());
        EXPECT_GT(inside, 3000) << panel->getName();
        EXPECT_EQ(outside, 0) << panel->getName();
        exhibit->setVisible(true);
    }
}

TEST_P(GalleryTest, TheOverlayCoversTheScene) {
    show(makeGallery());
    drawFrame();
    // Read before the overlay appears, so that the darkening can be measured at the outermost
    // point of the screen.
    const Color4B corner = colorAt({1365, 767});
    setFrameStatsVisible(true);
    showMessageBox("The connection to the server was lost. Your towers keep fighting while we try again.",
                   "No connection");
    shootAfterASecond("overlay");
    EXPECT_LT(colorAt({1365, 767}).b, corner.b - 10);
    EXPECT_GT(colorAt({400, 330}).r, 240);
}

INSTANTIATE_TEST_SUITE_P(WindowHeight, GalleryTest, testing::Values(768, 1440));
