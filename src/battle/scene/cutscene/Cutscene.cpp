/*
 * Plays a scripted scene whose timeline events drive the dialogs, and leaves it by popping the
 * director's scene. The event "startDialog" shows a line; after that, touches and "endDialog" both
 * go through nextStep, which removes the shown line and moves on to the next. Once no dialog is
 * left, playEnding starts the closing animation and the boss's own, and a "finish" event or the
 * skip button ends the scene. The scene's children have to exist before loadData, because
 * createBoss looks for "background" among them.
 */
#include "battle/scene/cutscene/Cutscene.h"

#include "engine/editor/EditorScenes.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "zb/ui/AudioEngine.h"
#include "zb/xml/Documents.h"

#include <utility>

namespace {

constexpr std::string_view kSoundEvent = "sound:";

void playSoundOfEvent(const std::string& event) {
    if (event.starts_with(kSoundEvent)) {
        AudioEngine::shared().playEffect("##sound_dir##" + event.substr(kSoundEvent.size()) + "##sound_ext##");
    }
}

} // namespace

Cutscene::~Cutscene() {
    // Its pictures are large, and no battle needs them.
    removeAllChildren();
    // This member still holds the boss after the children are gone, so it is released before the
    // unused textures are dropped.
    _boss = nullptr;
    engine::textures().removeUnused();
}

bool Cutscene::init() {
    if (!Scene::init()) {
        return false;
    }
    const auto listener = engine::make<engine::TouchListener>();
    listener->onBegan = [this](engine::Touch&) { return onTouchBegan(); };
    engine::events().add(listener, this);
    return true;
}

void Cutscene::onEnter() {
    Scene::onEnter();
    AudioEngine::shared().playMusic("##music_cutscene##");
}

void Cutscene::onLoadedCsb(const std::string& path) {
    _timeline = engine::editorScenes().loadTimeline(path);
    if (_timeline) {
        runAction(_timeline);
        _timeline->play("begin", false);
        _timeline->setEventCallback([this](const std::string& event) { onFrameEvent(event); });
    }
}

Cutscene::ClickCallback Cutscene::onLocateClickCallback(const std::string& name) {
    if (name == "onSkipPressed") {
        return [this](engine::Ref*) { finish(); };
    }
    return NodeCsb::onLocateClickCallback(name);
}

void Cutscene::loadData(const std::string& path) {
    const xmlLoader::Document document = xmlLoader::loadDoc(path);
    _dialogs.loadData(*document);
    const pugi::xml_node root = document->child("cutscene");
    _bossName = root.child_value("boss");
    _endAnimation = root.child_value("end_animation");
    createBoss();
}

engine::Node* Cutscene::getBackground() {
    return getChildByName("background");
}

// Without a name or a background there is no boss, and the scene plays on without one. A boss
// whose timeline is missing is never added to the background, and showBoss then does nothing.
void Cutscene::createBoss() {
    if (_bossName.empty() || !getBackground()) {
        return;
    }
    const std::string path = "cutscenes/boss_room/units/" + _bossName + ".csb";
    _boss = loadScene(path);
    _bossTimeline = _boss ? engine::editorScenes().loadTimeline(path) : nullptr;
    if (_bossTimeline) {
        getBackground()->addChild(_boss);
        _boss->runAction(_bossTimeline);
        // The boss's timeline can only play sounds: a "startDialog" or "finish" in it does not
        // steer the scene.
        _bossTimeline->setEventCallback(playSoundOfEvent);
    }
}

void Cutscene::showBoss() {
    if (_bossTimeline) {
        _bossTimeline->play("show", false);
    }
}

void Cutscene::onFrameEvent(const std::string& event) {
    if (event == "startDialog") {
        _dialogs.prepareDialog();
        showNextLine();
    } else if (event == "endDialog") {
        nextStep(true);
    } else if (event == "finish") {
        finish();
    } else {
        playSoundOfEvent(event);
    }
}

bool Cutscene::onTouchBegan() {
    // The timeline is tested first because nextStep uses it unchecked.
    return _timeline && _dialogs.isEnableUserSkipReplica() && nextStep(false);
}

// With two lines in a dialog, a touch during the first completes its text, a second touch replaces
// it by the second line, and "endDialog" does both at once.
bool Cutscene::nextStep(bool force) {
    if (_dialogs.isStarted()) {
        if (_dialogs.isWaiting()) {
            _dialogs.stopWaiting();
            if (!force) {
                return true;
            }
        }
        Dialogs::Dialog& dialog = _dialogs.getDialog(0);
        // The shown line stays at the front until here, so what the tests below see is the line
        // after it.
        dialog.removeReplica(0);
        // Between two lines that both pause, the timeline stays held; resuming it would let it run
        // on under the second.
        if (!dialog.haveReplica() || !dialog.getReplica().pause) {
            _timeline->resume();
        }
        if (dialog.haveReplica()) {
            showNextLine();
            return true;
        }
        _dialogs.checkHideBubble();
        // This also marks the dialog as no longer started, so touches skip the block above until
        // the next "startDialog".
        _dialogs.prepareDialog();
    }
    if (_dialogs.haveDialog()) {
        return false;
    }
    playEnding();
    return true;
}

void Cutscene::showNextLine() {
    _dialogs.showNext(*_timeline, getBackground());
}

void Cutscene::playEnding() {
    // An "endDialog" within the ending would start it over for ever.
    if (std::exchange(_isEnding, true)) {
        return;
    }
    _timeline->play(_endAnimation, false);
    engine::events().removeAll(this);
    showBoss();
}

void Cutscene::finish() {
    // The skip button and the timeline may both ask, and a second pop would take the loading scene too.
    if (!std::exchange(_isFinished, true)) {
        engine::director().popScene();
    }
}
