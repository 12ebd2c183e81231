#include "zb/ui/DialogLayer.h"

#include "zb/Hooks.h"
#include "zb/ui/SmartScene.h"

#include <utility>

IntrusivePtr<DialogLayer> DialogLayer::createAndRun(const std::string& path, AnswerCallback callback) {
    auto dialog = create(path, std::move(callback));
    if (SmartScene* scene = SmartScene::getRunning()) {
        scene->pushLayer(dialog);
    }
    return dialog;
}

IntrusivePtr<DialogLayer> DialogLayer::showForShop(const std::string& path, int layoutIndex, int tab) {
    return createAndRun(path, [layoutIndex, tab](bool yes) {
        if (SmartScene* scene = SmartScene::getRunning(); yes && scene) {
            scene->pushLayer(frameworkHooks().createShop(layoutIndex, tab));
        }
    });
}

bool DialogLayer::init(const std::string& path, AnswerCallback callback) {
    if (!BlurredLayer::init()) {
        return false;
    }
    _callback = std::move(callback);
    setDisapparanceOnBackButton(true);
    load(path);
    return true;
}

MenuCallback DialogLayer::get_callback_by_description(const std::string& description) {
    if (description == "yes" || description == "no") {
        return [this, yes = description == "yes"](engine::Ref*) { cb_answer(yes); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

void DialogLayer::disappearance() {
    if (!std::exchange(_closing, true)) {
        BlurredLayer::disappearance();
    }
}

void DialogLayer::cb_answer(bool yes) {
    // The buttons are still there while the dialog fades, but a question has one answer.
    if (_closing) {
        return;
    }

    const IntrusivePtr<DialogLayer> keepAlive(this);
    if (yes) {
        removeFromParent();
    } else {
        disappearance();
    }
    if (_callback) {
        _callback(yes);
    }
}
