/*
 * Tests the shared texture cache and the sprite sheet reader against real files in a temporary
 * folder. The fixture makes that folder the resource root, writes one good PNG and one cut short,
 * and collects the names reported missing and the lines logged, so a test can check both the
 * result and what was reported. Background loads hand over their answers during a director step,
 * so those tests wait for the loads first and then step. The last test draws through the pixel
 * fixture and compares colours on screen.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "support/PixelTest.h"
#include "support/TemporaryFolder.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class TextureCacheTest : public testing::Test {
protected:
    TextureCacheTest() {
        // The root must be set before the pictures are written, because the cut copy below reads
        // the good one back by its relative name.
        files().setResourceRoot(folder.getPath());
        setDiagnosticsHook([this](Missing, std::string_view name) { missing.emplace_back(name); });
        setLogSink([this](std::string_view line) { logged.emplace_back(line); });
        Image(32, 16).savePng(folder.write("images/good.png", ""));
        // A PNG starts with an 8-byte signature and a 25-byte header chunk. The first 45 bytes
        // therefore keep the header whole and stop 12 bytes into the next chunk, so the file looks
        // like a picture until it is decoded.
        folder.write("images/cut.png", files().read("images/good.png")->substr(0, 45));
    }
    ~TextureCacheTest() override {
        // Both hooks capture this fixture, so they are taken out before its members die.
        setDiagnosticsHook({});
        setLogSink({});
        // The cache outlives the fixture, and tests share names such as images/good.png. A texture
        // left behind could answer for the next test's file.
        textures().removeUnused();
    }

    // Wraps the given keys as the one frame "a.png" and reads the sheet back. Each call overwrites
    // the same file. The texture name is relative to the sheet, so "good.png" means
    // images/good.png.
    SpriteSheet readSheet(const std::string& frame, const std::string& texture = "good.png") {
        folder.write("images/sheet.plist",
                     "<plist><dict><key>frames</key><dict><key>a.png</key><dict>" + frame +
                         "</dict></dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
                         "</string></dict></dict></plist>");
        return readSpriteSheet("images/sheet.plist");
    }

    TemporaryFolder folder;
    std::vector<std::string> missing;
    std::vector<std::string> logged;
};

TEST_F(TextureCacheTest, KeepsATextureUntilAPurgeFindsItUnused) {
    auto sprite = Sprite::create("images/good.png");
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    textures().removeUnused();
    // The sprite still holds the texture, so the purge must have spared it and the load must give
    // the same object, not a second copy.
    EXPECT_EQ(textures().load("images/good.png"), sprite->getTexture());

    sprite.reset();
    textures().removeUnused();
    // Looks the name up without loading; load would read the file again and hide the purge.
    EXPECT_EQ(textures().find("images/good.png"), nullptr);
}

TEST_F(TextureCacheTest, TellsOfMissingAndMalformedPictures) {
    EXPECT_EQ(Sprite::create("images/none.png"), nullptr);
    EXPECT_EQ(Sprite::create("sheet::none.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::create("images/cut.png"), nullptr);
    EXPECT_EQ(textures().loadFromMemory("avatar", "<html>"), nullptr);
    // Absent files are told to the diagnostics hook by name, while data that cannot be decoded
    // goes to the log.
    EXPECT_THAT(missing, ElementsAre("images/none.png", "sheet::none.png"));
    EXPECT_THAT(logged, ElementsAre(HasSubstr("cut.png"), HasSubstr("avatar")));
}

TEST_F(TextureCacheTest, AnswersEveryBackgroundLoadInOrder) {
    std::vector<Texture*> answers;
    // The format in force when a load is asked for is the one that counts. It is set back before
    // any answer arrives, so a load that read it late would give RGBA8888.
    textures().setDefaultPixelFormat(PixelFormat::RGBA4444);
    for (const char* path : {"images/good.png", "images/none.png", "images/cut.png", "images/good.png"}) {
        textures().loadAsync(path, [&](Texture* texture) { answers.push_back(texture); });
    }
    textures().setDefaultPixelFormat(PixelFormat::RGBA8888);
    textures().waitForLoads();
    // Waiting finishes the background work but runs no callback; the step below does that.
    EXPECT_TRUE(answers.empty());

    director().step();
    Texture* good = textures().find("images/good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->getPixelFormat(), PixelFormat::RGBA4444);
    // Failures answer null in their own place in the queue, and both requests for the good picture
    // get the same texture.
    EXPECT_THAT(answers, ElementsAre(good, nullptr, nullptr, good));
    EXPECT_THAT(missing, ElementsAre("images/none.png"));
}

// Decoding ahead changes nothing that either kind of load gives or reports; the format is the one asked for at the
// load.
TEST_F(TextureCacheTest, APrefetchedPictureLoadsAsAnyOther) {
    Image(64, 8).savePng(folder.write("images/wide.png", ""));
    textures().prefetch({"images/good.png", "images/cut.png", "images/none.png", "images/wide.png"});
    // Prefetching stays silent about the absent file. It is reported once, when a real load asks
    // for it.
    EXPECT_TRUE(missing.empty());

    std::vector<Texture*> answers;
    textures().setDefaultPixelFormat(PixelFormat::RGBA4444);
    for (const char* path : {"images/wide.png", "images/none.png"}) {
        textures().loadAsync(path, [&](Texture* texture) { answers.push_back(texture); });
    }
    textures().setDefaultPixelFormat(PixelFormat::RGBA8888);
    // This load overtakes the two queued ones and takes the format of this moment, though the
    // picture was decoded ahead.
    const IntrusivePtr<Texture> good = textures().load("images/good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->getSize(), Size(32, 16));
    EXPECT_EQ(good->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(textures().load("images/cut.png"), nullptr);

    textures().waitForLoads();
    director().step();
    const Texture* wide = textures().find("images/wide.png");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getSize(), Size(64, 8));
    EXPECT_EQ(wide->getPixelFormat(), PixelFormat::RGBA4444);
    EXPECT_THAT(answers, ElementsAre(wide, nullptr));
    EXPECT_THAT(missing, ElementsAre("images/none.png"));
    EXPECT_THAT(logged, ElementsAre(HasSubstr("cut.png")));
}

TEST_F(TextureCacheTest, ReadsASheet) {
    const SpriteSheet sheet = readSheet("<key>frame</key><string>{{2,4},{10,12}}</string>"
                                        "<key>offset</key><string>{-1.5,3}</string>"
                                        "<key>sourceSize</key><string>{20,30}</string><key>rotated</key><false/>");
    const SpriteFrame& frame = *sheet.at("a.png");
    EXPECT_EQ(frame.getTexture(), textures().find("images/good.png"));
    EXPECT_EQ(frame.getRect(), Rect(2, 4, 10, 12));
    // The trimmed box is centred in the original size and then moved by the offset: (20 - 10) / 2
    // - 1.5 = 3.5 across and (30 - 12) / 2 + 3 = 12 up.
    EXPECT_EQ(frame.getTrimmedBox(frame.getOriginalSize()), Rect(3.5f, 12, 10, 12));
}

TEST_F(TextureCacheTest, RefusesAMalformedSheet) {
    // Each case has one fault. The second lacks a height, and the third reaches x = 30 + 10 = 40
    // in a picture 32 pixels wide.
    const std::pair<const char*, const char*> cases[] = {
        {"", "good.png"},
        {"<key>frame</key><string>{{2,4},{10}}</string>", "good.png"},
        {"<key>frame</key><string>{{30,4},{10,10}}</string>", "good.png"},
        {"<key>frame</key><string>{{0,0},{1,1}}</string><key>rotated</key><true/>", "good.png"},
        {"<key>frame</key><string>{{0,0},{1,1}}</string>", "cut.png"},
        {"<key>frame</key><string>{{0,0},{1,1}}</string>", ""},
        {"<unclosed>", "good.png"},
    };
    for (const auto& [frame, texture] : cases) {
        logged.clear();
        EXPECT_TRUE(readSheet(frame, texture).empty()) << frame;
        // One line per bad sheet, even when the fault lies in its texture.
        EXPECT_EQ(logged.size(), 1u) << frame;
    }
}

using TexturePixelTest = PixelTest;

TEST_F(TexturePixelTest, APictureFileKeepsItsColoursInBothFormats) {
    const TemporaryFolder folder;
    const std::string path = folder.getPath() + "/picture.png";
    Image image(9, 9);
    std::ranges::fill(image.getPixels(), premultiplied({250, 120, 30, 128}));
    ASSERT_TRUE(image.savePng(path));

    const Image decoded = Image::decode(*files().read(path)).value();
    show(Sprite::create(make<Texture>(decoded)), {20, 50});
    show(Sprite::create(make<Texture>(decoded, PixelFormat::RGBA4444)), {40, 50});
    drawFrame();
    EXPECT_THAT(colorAt({20, 50}), IsColor({125, 60, 15, 255}));
    // Four bits a channel give steps of 17, so rounding alone can move a value by 8: 60 becomes
    // 68. The tolerance of 12 covers that.
    EXPECT_THAT(colorAt({40, 50}), IsColor({125, 60, 15, 255}, 12));
}

} // namespace
