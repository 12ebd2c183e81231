/*
 * Checks what the toolkit's shared services hold on to and what they let go: sprite sheets, shader
 * programs, sounds, music and the files of a Spine figure. The first four tests drive singletons
 * reached through shared(), so the order of calls inside a test matters: the expectations depend
 * on what the lines above them loaded, reserved or started. The last test builds a figure property
 * by property and then lets time pass with step().
 */
#include "engine/render/TextureCache.h"
#include "unit/zb/ui/ToolkitTest.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/CustomShadersCache.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/SpineNode.h"

namespace {

using namespace engine;
using ResourcesTest = ToolkitTest;

TEST_F(ResourcesTest, SheetsThatShareANameUnloadTogetherAndCanComeBack) {
    ImageManager& images = ImageManager::shared();
    const auto loadAll = [&] {
        images.load_plist("images/ui/icons.plist", "level");
        images.load_plist("images/ui/map.plist", "level");
        images.load_plist("images/ui/ui.plist", "level2");
    };
    loadAll();
    // This sheet is already loaded under "level", so a second load under another name adds no
    // frames for that name.
    images.load_plist("images/ui/icons.plist", "again");
    EXPECT_FALSE(images.spriteFrame("again::gear.png"));

    // Unloading takes two calls: the first reserves the name, the second drops both sheets loaded
    // under it, while "level2" stays.
    images.addUnloadPlist("level");
    images.unloadReservedPlists();
    EXPECT_FALSE(ImageManager::sprite("level::gear.png"));
    EXPECT_FALSE(textures().find("images/ui/icons.png"));
    EXPECT_TRUE(images.spriteFrame("level2::glow.png"));

    loadAll();
    EXPECT_TRUE(ImageManager::sprite("level::gear.png"));
    EXPECT_TRUE(ImageManager::sprite("level::point.png"));
}

TEST_F(ResourcesTest, ShadersAreSharedAndReloadingSkipsThoseThatFailed) {
    CustomShadersCache& cache = CustomShadersCache::shared();
    ShaderProgram* blur = cache.program("shaders/bloor");
    ASSERT_TRUE(blur);
    EXPECT_FALSE(cache.program("shaders/none"));
    // The failed lookup above comes first on purpose: reloading has to get past it and still keep
    // the same program object, because callers hold the bare pointer.
    events().dispatchCustom("event_renderer_recreated");
    EXPECT_EQ(cache.program("shaders/bloor"), blur);
}

TEST_F(ResourcesTest, LoopsHaveNoLimitAndAStoppedSoundFreesItsPlace) {
    audio().setSilent(true);
    writeFile("ini/config.xml", "<config/>");
    AudioEngine& sound = AudioEngine::shared();
    const std::string path = "audio/sound/boss_roar.mp3";

    const AudioId first = sound.playEffect(path);
    // One plain copy already fills the limit here. The looping copy below gets in regardless, and
    // goes on playing without taking the place that stopEffect frees.
    EXPECT_EQ(sound.playEffect(path), kInvalidAudioId);
    EXPECT_NE(sound.playEffect(path, true), kInvalidAudioId);
    sound.stopEffect(first);
    EXPECT_NE(sound.playEffect(path), kInvalidAudioId);
}

TEST_F(ResourcesTest, MusicPlaysOnThroughPausedEffectsAndRequestsThatChangeNothing) {
    audio().setSilent(true);
    AudioEngine& sound = AudioEngine::shared();
    sound.playMusic("audio/music/map.mp3");
    const AudioId track = sound.getMusicId();
    const AudioId effect = sound.playEffect("audio/sound/boss_roar.mp3");

    sound.playMusic("audio/music/map.mp3");
    sound.playMusic("audio/music/none.mp3");
    sound.pauseAllEffects();
    EXPECT_EQ(audio().getState(track), Audio::State::Playing);
    EXPECT_EQ(audio().getState(effect), Audio::State::Paused);
}

TEST_F(ResourcesTest, AFigureWaitsForFilesThatLoadAndKeepsThemWhenLaterOnesDoNot) {
    writeFile("broken.json", "{");
    const auto figure = SpineNode::create();
    // The clip is asked for before there is a skeleton to play it, so the request has to be kept
    // until both files load; "raised:1" then shows up as clip "raised" on track 1.
    figure->setProperty("spinePlayOnce", "raised:1");
    figure->setProperty("spineSkeleton", "images/arm.json");
    figure->setProperty("spineAtlas", "images/none.atlas");
    EXPECT_FALSE(figure->getInitialized());

    figure->setProperty("spineAtlas", "images/arm.atlas");
    figure->setProperty("spineSkeleton", "broken.json");
    ASSERT_TRUE(figure->getCurrentClip(1));
    EXPECT_EQ(figure->getCurrentClip(1)->name, "raised");
    EXPECT_FALSE(figure->setProperty("spineAtlas", "images/arm.atlas"));

    figure->setProperty("spineForceSetup", "yes");
    _screen->addChild(figure);
    step(2.2f);
    EXPECT_FALSE(figure->getCurrentClip(1));
}

} // namespace
