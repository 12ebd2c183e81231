/*
 * Shows the title, works through the start-up jobs behind it, and then replaces it with the map or
 * the first level. The layout is loaded first, because its "resources" element fills the list of
 * atlases from which createJobs() makes a job. From then on each frame's update() drives the
 * sequence and refreshes the progress label, until the last job, runGame(), leaves the screen.
 * Clicks take a path of their own, from a name in the layout to a callback.
 */
#include "app/TitleLayer.h"

#include "app/ABTest.h"
#include "app/JobInitializeFirebase.h"
#include "battle/board/LevelParams.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/units/UnitUpgrader.h"
#include "cards/CardPortraits.h"
#include "engine/app/Device.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/editor/EditorScenes.h"
#include "engine/scene/Director.h"
#include "engine/text/TextInterface.h"
#include "map/MapLayer.h"
#include "platform/Amplitude.h"
#include "playerdata/Achievements.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Language.h"
#include "zb/xml/Elements.h"

#include <algorithm>

namespace {

constexpr const char* kEditorScene = "titlelayer/TitleLayer.csb";
constexpr float kRemoteConfigPatienceSeconds = 10;
// Short, since the map takes no taps until it is over.
constexpr float kFadeSeconds = 0.3f;
// Each is the name of a button, and with "Rate" after it the name of a setting.
constexpr std::string_view kDifficulties[] = {"easy", "normal", "hard", "chaos"};

IntrusivePtr<TitleLayer> loadFromEditorScene() {
    if (!engine::files().exists(kEditorScene)) {
        return nullptr;
    }
    // The temporary returned by loadScene() lives until the end of this statement, by which time
    // the new pointer holds its own reference. The cast gives null when the scene's root is of
    // another class.
    const IntrusivePtr<TitleLayer> layer(dynamic_cast<TitleLayer*>(NodeCsb::loadScene(kEditorScene).get()));
    if (layer) {
        layer->setContentSize(engine::director().getDesignSize());
        engine::editorScenes().layOut(*layer);
    }
    return layer;
}

void reportFirstStart() {
    // A save without the key counts as a first start.
    if (UserData::shared().get<bool>("first_launch", true)) {
        UserData::shared().write("first_launch", false);
        amplitude::logEvent({{"event", "FirstStart"}});
    }
}

} // namespace

IntrusivePtr<SmartScene> TitleLayer::scene() {
    IntrusivePtr<TitleLayer> layer = loadFromEditorScene();
    // A layer from the editor's scene has already had init() called by its reader, so only one
    // made here needs the call.
    if (!layer) {
        layer = engine::make<TitleLayer>();
        layer->init();
    }
    const auto scene = SmartScene::create(layer);
    scene->setName("TitleScene");
    return scene;
}

bool TitleLayer::init() {
    if (!LayerExt::init()) {
        return false;
    }
    ImageManager::shared().load_plist("images/other.plist", "other");
    load("ini/title/layer.xml");
    setDisapparanceOnBackButton(true);
    // Has to follow load(): the resource job gets a copy of the atlases found so far, and would
    // miss any that were added later.
    createJobs();
    scheduleUpdate();
    return true;
}

bool TitleLayer::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag != "resources") {
        return LayerExt::loadXmlEntity(tag, element);
    }
    forEachElement(element.child("atlases"), [this](pugi::xml_node atlas) {
        // An atlas without a name gets an empty one, for which JobLoadResources uses the path.
        _atlases.push_back({atlas.attribute("path").as_string(), atlas.attribute("name").as_string()});
    });
    return true;
}

void TitleLayer::onLoadedCsb(const std::string& path) {
    _timeline = engine::editorScenes().loadTimeline(path);
    if (_timeline) {
        runAction(_timeline);
        _timeline->play("loading", true);
    }
}

void TitleLayer::createJobs() {
    const auto addCall = [this](std::function<void()> function) {
        _sequence.add(engine::make<JobCallback>(std::move(function)));
    };
    addCall([] { xmlLoader::addPrepareXmlService(&ABTest::shared()); });
    _sequence.add(engine::make<JobInitializeFirebase>(kRemoteConfigPatienceSeconds));
    // The job before it holds the sequence until the remote configuration has come, has failed or
    // has used up its 10 seconds, so ABTest has by now whatever arrived in that time.
    addCall([] { ABTest::shared().sendToAmplitude(); });
    addCall(reportFirstStart);
    _sequence.add(engine::make<JobLoadResources>(_atlases));
    addCall([] {
        // They load two jobs later, and decode meanwhile.
        prefetchCardPortraits();
        LevelParams::shared();
    });
    addCall([] { Achievements::shared().load(); });
    addCall([] {
        UnitUpgrader::shared();
        loadCardPortraits();
    });
    // Must be last, since it replaces the scene to which this sequence belongs. The sequence goes
    // on updating its last job during the fade but does not execute it again, so the game starts
    // once.
    addCall(runGame);
}

void TitleLayer::onEnter() {
    LayerExt::onEnter();
    AudioEngine::shared().playMusic("##music_mainmenu##");
}

void TitleLayer::update(float dt) {
    _sequence.update(dt);
    showLoadPropgress();
}

void TitleLayer::showLoadPropgress() {
    if (auto* label = getChildByPath<engine::TextInterface>("load_progress")) {
        // Each of the nine jobs counts as one, so four finished ones give 4 * 100 / 9 = 44.
        // Multiplying first matters, since in whole numbers 4 / 9 is already 0. The total is never
        // zero here, because init() adds the jobs before it schedules updates.
        const int percent = _sequence.getCurrentProgress() * 100 / _sequence.getTotalProgress();
        label->setString(fmt::format("{} {}%", Language::shared().string("title_loading"), percent));
    }
}

void TitleLayer::runGame() {
    IntrusivePtr<engine::Scene> next;
    if (UserData::shared().level_getCountPassed() == 0 && Config::shared().get<bool>("skipMapForFirstLevel")) {
        next = LoadLevelScene::create(LevelDescriptor(0, GameMode::Normal), false);
    }
    // Also reached when the first level could not be created, so the map stands in for it.
    if (!next) {
        next = MapLayer::scene();
    }
    if (next) {
        engine::director().replaceScene(next, kFadeSeconds);
    } else {
        engine::log("The world map cannot be built: the game's data is damaged");
        engine::director().quit();
    }
}

// init() ties the back button to this, so going back from the title leaves the game.
void TitleLayer::disappearance() {
    engine::director().quit();
}

MenuCallback TitleLayer::get_callback_by_description(const std::string& description) {
    return onLocateClickCallback(description);
}

TitleLayer::ClickCallback TitleLayer::onLocateClickCallback(const std::string& name) {
    if (name == "select_difficult") {
        return [this](engine::Ref*) {
            // There is no timeline unless an editor scene supplied one, and then the click does
            // nothing.
            if (_timeline) {
                _timeline->play("select_dif_anim", false);
            }
        };
    }
    if (name == "difficultSelected") {
        return difficultSelected;
    }
    if (std::string key; startsWith(name, "openurl:", key)) {
        // What follows "openurl:" is the name of a setting. The address is read when the callback
        // is made and not at the click, so a later change of the setting does not reach an
        // existing button.
        return [url = Config::shared().get(key)](engine::Ref*) { engine::openUrl(url); };
    }
    return {};
}

void TitleLayer::difficultSelected(engine::Ref* sender) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // The button's name picks the setting: "hard" reads "hardRate", 1.5 by default. A sender that
    // is no node, or has an unlisted name, gives 1, and the check also keeps a null button from
    // being used.
    const bool isKnown = button && std::ranges::count(kDifficulties, button->getName()) > 0;
    UserData::shared().write("difficult_rate", isKnown ? Config::shared().get<float>(button->getName() + "Rate") : 1.f);
}
