/*
 * Shows yes/no dialogs and one-button notices over the running scene, and hands the answer to a
 * callback. init() loads the layout, whose buttons reach cb_answer() through
 * get_callback_by_description(). Texts must be set between creation and the push, since onEnter()
 * measures and wraps what it finds. The _closing flag joins the two ways out: once disappearance()
 * has begun, no answer is taken.
 */
#include "zb/ui/DialogLayer.h"

#include "engine/widgets/MessageBox.h"
#include "zb/Hooks.h"
#include "zb/NodeUtils.h"
#include "zb/ui/EvenLines.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"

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
        // The running scene is looked up when the answer comes, as it may have changed since the
        // dialog was made.
        if (SmartScene* scene = SmartScene::getRunning(); yes && scene) {
            scene->pushLayer(frameworkHooks().createShop(layoutIndex, tab));
        }
    });
}

IntrusivePtr<DialogLayer> DialogLayer::showNotice(const std::string& title, const std::string& message,
                                                  const std::string& path) {
    SmartScene* scene = SmartScene::getRunning();
    if (!scene) {
        engine::showMessageBox(message, title);
        return nullptr;
    }
    auto notice = create(path, nullptr);
    for (const auto& [part, text] : {std::pair{"window/title/text", &title}, std::pair{"window/message", &message}}) {
        // A layout without one of these parts still gives a notice, only without that text.
        if (auto* label = notice->getPart<Text>(part)) {
            label->setVerbatim(*text);
        }
    }
    scene->pushLayer(notice);
    return notice;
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

void DialogLayer::onEnter() {
    BlurredLayer::onEnter();
    // The texts are whole by now: a notice's are set before it is pushed, and the layout's macros are filled in.
    wrapTextsEvenly();
}

void DialogLayer::wrapTextsEvenly() {
    recursiveApply(this, [this](engine::Node* node) {
        if (auto* text = dynamic_cast<Text*>(node); text && text->getWidth() > 0) {
            // try_emplace stores a width only the first time, so a text narrowed from 300 to 260
            // is still measured against 300 when the dialog enters again.
            wrapBalanced(*text, _wrapWidths.try_emplace(text, text->getWidth()).first->second);
        }
    });
}

MenuCallback DialogLayer::get_callback_by_description(const std::string& description) {
    if (description == "yes" || description == "no") {
        return [this, yes = description == "yes"](engine::Ref*) { cb_answer(yes); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

void DialogLayer::disappearance() {
    // A second call finds the flag already set and does not start the base class's closing again.
    if (!std::exchange(_closing, true)) {
        BlurredLayer::disappearance();
    }
}

void DialogLayer::cb_answer(bool yes) {
    // The buttons are still there while the dialog fades, but a question has one answer.
    if (_closing) {
        return;
    }

    // Leaving the parent may drop the last other reference, and _callback is still read after
    // that.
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
