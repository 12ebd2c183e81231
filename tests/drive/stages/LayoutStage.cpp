// Shows one layout with the framework alone under it, and of the game only bare cards: -stage layout -set layout=FILE.

#include "cards/UICard.h"
#include "drive/Stage.h"
#include "engine/editor/EditorScenes.h"
#include "engine/editor/Timeline.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "zb/Config.h"
#include "zb/Factory.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Language.h"
#include "zb/ui/NodeCsb.h"
#include "zb/ui/Scroller.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbSlider.h"
#include "zb/xml/XmlLoader.h"

namespace drive {
namespace {

using namespace engine;

// Gives the layout's label "said" a text or key, for expect-text.
void say(const std::string& text) {
    if (auto* label = SmartScene::getRunning()->getMainLayer()->getChild<Text>("said")) {
        label->setString(text);
    }
}

// The layout type "test_screen" is a screen of this stage's own, with its callbacks. The layout type "test_map": a
// scroller over as much content as its size says, which takes its own touches.
class TestMap final : public Scroller {
public:
    bool init() override {
        const auto listener = make<MultiTouchListener>();
        listener->onBegan = [this](const Touches& touches) { touchesBegan(touches); };
        listener->onMoved = [this](const Touches& touches) { touchesMoved(touches); };
        listener->onEnded = [this](const Touches& touches) { say(touchesEnded(touches) ? "panned" : "tapped"); };
        events().add(listener, this);
        setVisibled(director().getDesignSize());
        enableScroller(true);
        return Scroller::init();
    }

    void setContentSize(Size size) override { setContent(size); }
};

// The editor class "TestFilm": it plays at once, and its buttons say their callbacks' names.
class TestFilm final : public Node, public NodeCsb {
public:
    void onLoadedCsb(const std::string& path) override {
        const auto timeline = editorScenes().loadTimeline(path);
        runAction(timeline);
        timeline->playFromStart(false);
    }

    ClickCallback onLocateClickCallback(const std::string& name) override {
        return [name](Ref*) { say(name); };
    }
};

// Offers the layout the callbacks that in the game a screen's own code would.
class TestScreen final : public BlurredLayer {
public:
    MenuCallback get_callback_by_description(const std::string& description) override {
        AudioEngine& audio = AudioEngine::shared();
        std::string rest;
        if (startsWith(description, "say:", rest)) {
            return [rest](Ref*) { say(rest); };
        }
        if (startsWith(description, "ask:", rest)) {
            return [this, rest](Ref*) { ask(rest); };
        }
        // A window in front of every scene, as the game's tea break opens.
        if (startsWith(description, "overlay:", rest)) {
            return [rest](Ref*) {
                const auto window = engine::create<TestScreen>();
                window->load(rest);
                director().getOverlay().addChild(window);
            };
        }
        if (startsWith(description, "film:", rest)) {
            return [this, rest](Ref*) { addChild(NodeCsb::loadScene(rest)); };
        }
        if (description == "next_language") {
            return [](Ref*) { Language::shared().setNext(); };
        }
        if (description == "switch_sound") {
            return [&audio](Ref*) { audio.soundEnabled(!audio.isSoundEnabled()); };
        }
        if (description == "switch_music") {
            return [&audio](Ref*) { audio.musicEnabled(!audio.isMusicEnabled()); };
        }
        if (description == "sound_volume") {
            return [&audio](Ref* slider) { audio.setSoundVolume(dynamic_cast<zbSlider&>(*slider).getProgress()); };
        }
        return BlurredLayer::get_callback_by_description(description);
    }

private:
    void ask(const std::string& path) {
        const xmlLoader::ScopedDirectory directory(this);
        DialogLayer::createAndRun(path, [path](bool yes) { say(path + (yes ? ": yes" : ": no")); });
    }
};

void setUpAudio() {
    xmlLoader::macros::set("sound_dir", "audio/sound/");
    xmlLoader::macros::set("music_dir", "audio/music/");
    xmlLoader::macros::set("sound_ext", ".mp3");
    xmlLoader::macros::set("music_ext", ".mp3");
    ParamCollection sounds;
    xmlLoader::load_paramcollection(sounds, "ini/sounds.xml");
    for (const auto& [name, path] : sounds) {
        xmlLoader::macros::set(name, path);
    }

    static bool soundOn = true;
    static bool musicOn = true;
    static float soundVolume = 1;
    AudioEngine::callback_isSoundEnabled([] { return soundOn; });
    AudioEngine::callback_setSoundEnabled([](bool on) { soundOn = on; });
    AudioEngine::callback_isMusicEnabled([] { return musicOn; });
    AudioEngine::callback_setMusicEnabled([](bool on) { musicOn = on; });
    AudioEngine::callback_getSoundVolume([] { return soundVolume; });
    AudioEngine::callback_setSoundVolume([](float volume) { soundVolume = volume; });
}

IntrusivePtr<Scene> build(const LaunchOptions& options) {
    Config& config = Config::shared();
    for (const auto& [name, value] : options.settings) {
        config.set(name, value);
    }
    for (const auto& [name, value] : config.getSettings()) {
        xmlLoader::macros::set(name, value);
    }
    SmartScene::setOpacityBackLayer(config.get<int>("SmartSceneOpacityBackLayer"));
    setUpAudio();
    for (const char* sheet : {"ui", "icons", "cards", "shop"}) {
        ImageManager::shared().load_plist(fmt::format("images/ui/{}.plist", sheet), sheet);
    }
    Factory::shared().book<TestMap>("test_map");
    Factory::shared().book<TestScreen>("test_screen");
    // Bare cards, whose badges the check tells from their faces.
    Factory::shared().book<UICard>("uicard");
    editorScenes().registerReader("TestFilmReader", [] { return create<TestFilm>(); });

    const auto screen = create<TestScreen>();
    screen->load(config.get("layout"));
    return SmartScene::create(screen);
}

const Stage kStage("layout", build);

} // namespace
} // namespace drive
