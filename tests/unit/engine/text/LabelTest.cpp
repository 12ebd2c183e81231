/*
 * Tests text labels, first by measuring and then by drawing. The plain tests need no window: they
 * check widths, wrapping and that a failed font change leaves the label as it was. The pixel tests
 * show labels, draw frames and read colours or count edge pixels, covering effects, scaling, a
 * full glyph atlas, bitmap fonts and a screen with several pixels to a point.
 */
#include "engine/text/Label.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/GlyphAtlas.h"
#include "support/PixelTest.h"
#include "support/TemporaryFolder.h"

#include <algorithm>

using namespace engine;

namespace {

IntrusivePtr<Label> makeLabel(const std::string& text, float size) {
    // Fonts are named relative to the source data folder, so tests that read one by such a name
    // rely on this having run.
    files().setResourceRoot(TINWALL_SOURCE_DIR "/data");
    return Label::createWithSystemFont(text, "Any name", size);
}

long countPixels(const Image& image, Color4B color) {
    return std::ranges::count(image.getPixels(), color);
}

// Of white text on black: the pixels at its edges for each one that is fully inked.
float blurOf(const Image& image) {
    const long inked = countPixels(image, kWhite);
    // The image must hold some pure white; with none, the division gives no finite number.
    return static_cast<float>(std::ssize(image.getPixels()) - inked - countPixels(image, kBlack)) / inked;
}

} // namespace

TEST(Label, IsMeasuredAndKernedWithNoWindow) {
    for (const char* font : {"Any name", "fonts/display.ttf"}) {
        const auto widthOf = [&](const char* text) {
            const auto label = makeLabel(text, 100);
            label->setFont(font, 100);
            return label->getContentSize().width;
        };
        // Kerning must pull the pair together by more than 2 points at size 100. A pair of H has
        // none, so its width is just twice one letter.
        EXPECT_LT(widthOf("AV"), widthOf("A") + widthOf("V") - 2) << font;
        EXPECT_NEAR(widthOf("HH"), 2 * widthOf("H"), 0.01) << font;
    }

    const auto label = makeLabel("Tin wall", 20);
    const Size oneLine = label->getContentSize();
    label->setDimensions(oneLine.width, 0);
    EXPECT_EQ(label->getContentSize(), oneLine);
    // The exact width still fits on one line; one point less breaks the text at its space.
    label->setDimensions(oneLine.width - 1, 0);
    EXPECT_EQ(label->getContentSize().height, 2 * oneLine.height);
}

TEST(Label, KeepsItsFontWhenAnotherIsMissingOrMalformed) {
    const auto label = makeLabel("Tin", 20);
    const Size size = label->getContentSize();
    const TemporaryFolder folder;
    int logged = 0;
    setLogSink([&](std::string_view) { ++logged; });

    EXPECT_FALSE(label->setTTFFont("fonts/none.ttf", 40));
    // The missing file is left out of the count, which is for the four malformed fonts below.
    logged = 0;
    EXPECT_FALSE(label->setTTFFont(folder.write("empty.ttf", ""), 40));
    EXPECT_FALSE(label->setTTFFont(folder.write("cut.ttf", files().read("fonts/display.ttf")->substr(0, 200)), 40));
    EXPECT_FALSE(label->setBMFontFilePath(folder.write("junk.fnt", "info size=\"\n\nchar id=")));
    EXPECT_FALSE(label->setBMFontFilePath(folder.write("empty.fnt", "info size=0\ncommon lineHeight=9")));
    // The sink refers to a local counter, so it is removed before the test ends.
    setLogSink({});
    EXPECT_EQ(logged, 4);
    EXPECT_EQ(label->getContentSize(), size);
}

using LabelPixelTest = PixelTest;

TEST_F(LabelPixelTest, DrawsShadowOutlineAndLettersInOneCall) {
    Label* label = show(makeLabel("I", 80), {50, 50});
    label->setColor(kRed.rgb());
    label->enableOutline(kGreen, 6);
    label->enableShadow(kBlue, {40, 0});
    Label* glowing = show(Label::createWithTTF("I", "fonts/display.ttf", 60), {160, 50});
    glowing->enableGlow(kGreen);
    drawFrame();

    EXPECT_THAT(colorAt({50, 50}), IsColor(kRed));
    // The letter reaches 50 + 28.5 = 78.5 and the outline 6 more, to 84.5. So 81 is outline and 87
    // is clear, and 19 mirrors 81 below the centre.
    EXPECT_THAT(colorAt({50, 81}), IsColor(kGreen)); // capitals are 57 points tall, and centred
    EXPECT_THAT(colorAt({50, 19}), IsColor(kGreen));
    EXPECT_THAT(colorAt({50, 87}), IsColor(kNothing));
    // The shadow is cast by the outlined letter, so it covers this point 40 to the right of the
    // outline too.
    EXPECT_THAT(colorAt({90, 81}), IsColor(kBlue));
    // A glow fades outwards, so only a range can be asked for.
    EXPECT_THAT(colorAt({160, 77}).g, testing::AllOf(testing::Gt(20), testing::Lt(200)));
    // Both labels, with every layer of their effects, must share a single call.
    EXPECT_EQ(renderer().getStats().drawCalls, 1);

    label->disableOutline();
    label->disableShadow();
    label->setOpacity(128);
    drawFrame();
    EXPECT_THAT(colorAt({50, 50}), IsColor({128, 0, 0, 255}));
    EXPECT_THAT(colorAt({50, 81}), IsColor(kNothing));
    EXPECT_THAT(colorAt({90, 50}), IsColor(kNothing));
}

TEST_F(LabelPixelTest, AThickOutlineFillsTheEyeOfALetter) {
    show(makeLabel("O", 40), {100, 50})->enableOutline(kGreen, 20);
    drawFrame();
    // Runs up the middle of the letter, where an outline that only followed its edge would leave a
    // hole.
    for (float y = 42; y < 58; ++y) {
        EXPECT_THAT(colorAt({100, y}), IsColor(kGreen)) << y;
    }
}

TEST_F(LabelPixelTest, AScaledLabelComesToRestAsCrispAsOneOfThatSize) {
    Label* large = show(makeLabel("Wall", 60), {100, 50});
    const Image expected = drawFrame();
    large->removeFromParent();

    Label* small = show(makeLabel("Wall", 10), {100, 50});
    for (int frame = 10; frame <= 62; ++frame) {
        // The scale grows from 1 to 6 and then stays there for the last two frames, as a label
        // settles only once its size stops changing. Size 10 at scale 6 should then look like size
        // 60.
        small->setScale(std::min(frame, 60) / 10.f);
        director().step();
        drawFrame();
    }
    EXPECT_NEAR(blurOf(drawFrame()), blurOf(expected), 0.02);
    EXPECT_NEAR(countPixels(drawFrame(), kWhite), countPixels(expected, kWhite), 20);
}

TEST_F(LabelPixelTest, OutlivesAFullAtlas) {
    show(makeLabel("Tin", 40), {100, 50});
    const Image before = drawFrame();
    const unsigned generation = glyphAtlas().getGeneration();
    // Each new size asks for another glyph, until the generation changes and shows that the atlas
    // has been started afresh.
    for (float size = 200; glyphAtlas().getGeneration() == generation; size += 0.25f) {
        glyphAtlas().get(OutlineFont::getSystemFont(), U'W', {size});
        ASSERT_LE(glyphAtlas().getPageCount(), GlyphAtlas::kMaxPages);
    }
    // The label was laid out before that, and must draw the same pixels from the new atlas.
    EXPECT_TRUE(std::ranges::equal(drawFrame().getPixels(), before.getPixels()));
}

TEST_F(LabelPixelTest, DrawsABitmapFontFromItsPage) {
    const TemporaryFolder folder;
    Image page(20, 10);
    for (int i = 0; i < 200; ++i) {
        page.getPixels()[i] = i % 20 < 10 ? kRed : kGreen;
    }
    page.savePng(folder.getPath() + "/a page.png");
    // The first letter advances 20 and the kerning takes back 10, so the second starts at x = 10
    // and the text is 10 + 10 = 20 wide. An offset of 10 puts the second in the lower half of the
    // line. The question mark has no entry and adds no width. The page name holds a space, so its
    // quotes matter.
    const std::string font = folder.write("two.fnt", "info face=\"x\" size=-20\r\n"
                                                     "common lineHeight=20 base=20\r\n"
                                                     "page id=0 file=\"a page.png\"\r\n"
                                                     "char id=97 x=0 y=0 width=10 height=10 yoffset=0 xadvance=20\r\n"
                                                     "char id=98 x=10 y=0 width=10 height=10 yoffset=10 xadvance=10\r\n"
                                                     "kerning first=97 second=98 amount=-10\r\n");
    Label* label = show(Label::createWithBMFont("ab?", font));
    label->setAnchorPoint({0, 0});
    drawFrame();
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    EXPECT_THAT(colorAt({5, 15}), IsColor(kRed));
    EXPECT_THAT(colorAt({15, 5}), IsColor(kGreen));
    EXPECT_THAT(colorAt({5, 5}), IsColor(kNothing));
}

struct EnlargedLabelTest : PixelTest {
    // 200 by 100 points are drawn on 600 by 300 pixels, three to a point each way.
    EnlargedLabelTest() : PixelTest({200, 100}, {600, 300}) {}
};

TEST_F(EnlargedLabelTest, HasEdgesOnePixelWide) {
    // The odd position keeps the letter's edges from falling neatly between pixels. One soft pixel
    // on each side of a 14-pixel stem gives about 2 / 14 = 0.14, and three would give 0.43.
    show(makeLabel("H", 40), {100.13f, 50.4f});
    // Stems some 14 pixels wide have one soft pixel on each side. A magnified glyph would have three or more.
    EXPECT_LT(blurOf(drawFrame()), 0.25f);
}
