/*
 * Commands that reach beyond a single node: opening a layer, playing a cutscene and writing user
 * data. Only the layer command uses its owner, for the scene and for the directory; the other two
 * also work in lists that belong to no node. Parameters are stored by setParam() and take effect
 * in execute().
 */
#include "zb/events/SceneEvents.h"

#include "engine/editor/EditorScenes.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "zb/Hooks.h"
#include "zb/nodes/LayerExt.h"
#include "zb/xml/XmlLoader.h"

void EventPushLayer::execute(NodeExt* owner) {
    if (!owner) {
        return;
    }
    // Needs a name, as it must last until the layer has been pushed.
    const xmlLoader::ScopedDirectory directory(owner);
    pushLayerFromFile(owner->getSmartScene(), _path);
}

void EventPushLayer::setParam(const std::string& name, const std::string& value) {
    if (name == "path") {
        _path = value;
    } else {
        EventBase::setParam(name, value);
    }
}

void EventCutscene::execute(NodeExt*) {
    if (_path.empty()) {
        return;
    }
    const auto node = engine::editorScenes().loadNode(_path);
    const auto timeline = node ? engine::editorScenes().loadTimeline(_path) : nullptr;
    // Everything is loaded before the running scene is touched, so a missing node or timeline
    // leaves that scene in place.
    if (!timeline) {
        return;
    }
    node->setPosition(engine::director().getDesignSize().center());
    node->runAction(timeline);
    timeline->setEndCallback([] { engine::director().popScene(); });
    timeline->playFromStart(false);

    const auto scene = engine::Scene::create();
    scene->addChild(node);
    engine::director().replaceScene(scene);
}

void EventCutscene::setParam(const std::string& name, const std::string& value) {
    if (name == "path") {
        _path = value;
    }
}

std::string EventCutscene::getParam(const std::string& name) const {
    return name == "path" ? _path : std::string();
}

void EventSetUserData::execute(NodeExt*) {
    if (!_key.empty()) {
        frameworkHooks().writeUserData(_key, _value);
    }
}

void EventSetUserData::setParam(const std::string& name, const std::string& value) {
    // The attribute's name itself is the key, so no name goes on to EventBase, and a second
    // attribute would replace the first.
    _key = name;
    _value = value;
}
