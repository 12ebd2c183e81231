#include "zb/nodes/LayerExt.h"

#include "engine/actions/Actions.h"
#include "engine/base/WeakPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "zb/text/Conversions.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/XmlLoader.h"

using engine::make;

namespace {

constexpr float kSpinSeconds = 1;

// The handler says whether it has used the key up.
void listenForBackKey(LayerExt* layer, std::function<bool()> handler) {
    const auto listener = make<engine::KeyListener>();
    listener->onReleased = [handler = std::move(handler)](engine::KeyEvent& event) {
        if (event.code == engine::KeyCode::Back && handler()) {
            event.stopPropagation();
        }
    };
    engine::events().add(listener, layer);
}

} // namespace

bool LayerExt::init() {
    if (!Layer::init() || !NodeExt::init()) {
        return false;
    }
    listenForBackKey(this, [this] {
        if (!_closesOnBackKey) {
            return false;
        }
        disappearance();
        return true;
    });
    return true;
}

void LayerExt::onEnter() {
    Layer::onEnter();
    if (!std::exchange(_hasAppeared, true)) {
        appearance();
    }
}

void LayerExt::onExit() {
    runEvent("on_exit");
    Layer::onExit();
}

MenuCallback LayerExt::get_callback_by_description(const std::string& description) {
    if (description != "close" && description != "disappearance") {
        return NodeExt::get_callback_by_description(description);
    }
    return [weakSelf = engine::WeakPtr(this)](engine::Ref*) {
        if (const auto self = weakSelf.lock()) {
            self->disappearance();
        }
    };
}

bool LayerExt::setProperty(const std::string& name, const std::string& value) {
    if (name != "dispatchbackbutton") {
        return NodeExt::setProperty(name, value);
    }
    setDisapparanceOnBackButton(strToBool(xmlLoader::macros::parse(value)));
    return true;
}

void LayerExt::appearance() {
    runEvent("appearance");
}

void LayerExt::disappearance() {
    if (!runEvent("disappearance")) {
        runAction(make<engine::RemoveSelf>());
    }
}

void LayerExt::initBlockLayer(const std::string& image) {
    _blockLayer = LayerExt::create();
    _blockImage = ImageManager::sprite(image);
    if (_blockImage) {
        _blockImage->setPosition(engine::director().getDesignSize().center());
        _blockLayer->addChild(_blockImage);
    }
}

void LayerExt::pushBlockLayer(bool showsImage, float duration) {
    SmartScene* scene = getSmartScene();
    if (!scene || !_blockLayer) {
        return;
    }
    popBlockLayer();
    if (_blockImage) {
        _blockImage->setVisible(showsImage);
        if (showsImage) {
            _blockImage->runAction(make<engine::RepeatForever>(make<engine::RotateBy>(kSpinSeconds, 360.f)));
        }
    }
    scene->pushLayer(_blockLayer);
    _blockLayer->runAction(engine::sequence(make<engine::DelayTime>(duration), make<engine::RemoveSelf>()));
}

void LayerExt::popBlockLayer() {
    if (_blockLayer) {
        _blockLayer->removeFromParent();
    }
}

void setKeyDispatcherBackButton(LayerExt* layer) {
    listenForBackKey(layer, [layer] { return layer->runEvent("onexit"); });
}

void pushLayerFromFile(SmartScene* scene, const std::string& path) {
    if (!scene || path.empty()) {
        return;
    }
    if (const auto layer = xmlLoader::load_node<LayerExt>(path)) {
        scene->pushLayer(layer);
    }
}
