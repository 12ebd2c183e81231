/*
 * Builds a ribbon from the layout of its kind and turns a long press on its button into an opened
 * description. The button's selection starts the per-frame update, which counts the time held;
 * once that passes the delay, the description opens and the button is disabled. Letting go stops
 * the count and enables the button again a little later. Stepping aside disables the same button,
 * so both paths have to respect the aside flag.
 */
#include "map/notifications/NotificationNode.h"

#include "engine/actions/Composites.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"

#include <fmt/format.h>

NotificationNode::~NotificationNode() {
    if (_item) {
        // The callbacks capture this ribbon, and the button may outlive it if something else holds
        // it.
        _item->observerSelected.remove(getId());
        _item->observerUnselected.remove(getId());
    }
}

bool NotificationNode::init(NotificationType type) {
    if (!Node::init() || !NodeExt::init()) {
        return false;
    }
    _type = type;
    setName(std::string(toName(type)));
    // Still a success: the ribbon then exists without a layout or a button, so the other methods
    // must cope with a null item.
    if (type == NotificationType::new_hangar_cards && !Config::shared().get<bool>("useHangar")) {
        return true;
    }
    load(fmt::format("ini/map/notifications/{}.xml", toName(type)));
    runEvent("appearance");

    _item = dynamic_cast<zbMenuItem*>(getNodeByPath(this, "menu/notis"));
    // A layout without the button still shows; there is just nothing to hold.
    if (_item) {
        _item->observerSelected.add(getId(), [this] { openDescription(); });
        _item->observerUnselected.add(getId(), [this] { closeDescription(); });
    }
    _descriptionDelay = strTo<float>(getParamCollection().get("description_open_delay", "0.5"));
    return true;
}

engine::Rect NotificationNode::getStandingBox() const {
    if (!_item || !_item->getParent()) {
        return {};
    }
    // The button's parent slides; where it stands, it sits at the ribbon's origin.
    const engine::Rect inMenu = _item->getBoundingBox();
    return getNodeToWorldTransform().apply(inMenu);
}

void NotificationNode::setAside(bool aside) {
    // Callers may repeat the same state freely; the slide runs only on a change.
    if (aside == _aside) {
        return;
    }
    _aside = aside;
    runEvent(aside ? "step_aside" : "step_back");
    if (_item) {
        _item->setEnabled(!aside);
    }
}

void NotificationNode::openDescription() {
    scheduleUpdate();
    _holdTime = 0;
}

void NotificationNode::closeDescription() {
    unscheduleUpdate();
    _descriptionOpen = false;
    _holdTime = 0;
    // Runs after a short tap too, when no description was opened.
    runEvent("close_description");
    // The action goes with the ribbon, so it may use it.
    runAction(engine::callAfter(kReenableDelay, [this] {
        // The flag is read when the delay ends, so a ribbon that stepped aside in the meantime
        // stays disabled.
        if (_item) {
            _item->setEnabled(!_aside);
        }
    }));
}

void NotificationNode::update(float dt) {
    if (_descriptionOpen) {
        return;
    }
    // Counts only between selection and release, since the update is scheduled just for that time.
    _holdTime += dt;
    if (_holdTime > _descriptionDelay) {
        runEvent("open_description");
        _descriptionOpen = true;
        // So that letting go is not taken for a tap.
        if (_item) {
            _item->setEnabled(false);
        }
    }
}

MenuCallback NotificationNode::get_callback_by_description(const std::string& description) {
    if (description == "open_ribbon") {
        return [this](engine::Ref*) { runEvent("open_ribbon"); };
    }
    return NodeExt::get_callback_by_description(description);
}
