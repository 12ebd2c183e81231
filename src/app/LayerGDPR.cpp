#include "app/LayerGDPR.h"

#include "engine/actions/Composites.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/TutorialManager.h"
#include "platform/AnalyticsServices.h"
#include "playerdata/UserData.h"

namespace {

constexpr std::string_view kAcceptedKey = analytics::kConsentKey;
// Told to the tutorials once consent stands, so that no hint opens beneath the window.
constexpr std::string_view kConsentGivenEvent = "consent_given";
// Told in its place as the player gives it: the screen that he has just been let into is his first, and may ask him
// whether he wants to be shown how to play. A save that had consent already never hears it.
constexpr std::string_view kConsentAcceptedEvent = "consent_accepted";

void tellTutorials(std::string_view event) {
    TutorialManager::shared().dispatch(std::string(event));
}

} // namespace

bool LayerGDPR::isChecked() {
    return UserData::shared().get<bool>(kAcceptedKey);
}

void LayerGDPR::onEnter() {
    LayerExt::onEnter();
    if (isChecked()) {
        disappearance();
        // On the next frame, once the screen that holds this window runs; the window itself is gone by then.
        if (engine::Node* screen = getParent()) {
            screen->runAction(engine::callAfter(0, [] { tellTutorials(kConsentGivenEvent); }));
        }
    }
}

void LayerGDPR::disappearance() {
    if (isChecked()) {
        LayerExt::disappearance();
    }
}

MenuCallback LayerGDPR::get_callback_by_description(const std::string& description) {
    if (description == "check") {
        return [this](engine::Ref*) { toggleCheckBox(); };
    }
    if (description == "ok") {
        return [this](engine::Ref*) { accept(); };
    }
    return LayerExt::get_callback_by_description(description);
}

void LayerGDPR::toggleCheckBox() {
    engine::Node* no = getPart("menu/check/normal/check_no");
    engine::Node* yes = getPart("menu/check/normal/check_yes");
    for (engine::Node* face : {no, yes}) {
        if (face) {
            face->setVisible(!face->isVisible());
        }
    }
    if (auto* ok = getPart<engine::MenuItem>("menu/ok")) {
        // Without a tick to show, the player must still be able to get past.
        ok->setEnabled(!yes || yes->isVisible());
        if (engine::Node* hint = getPart("window/hint")) {
            hint->setVisible(!ok->isEnabled());
        }
    }
}

void LayerGDPR::accept() {
    UserData::shared().write(kAcceptedKey, true);
    UserData::shared().save();
    disappearance();
    tellTutorials(kConsentAcceptedEvent);
}
