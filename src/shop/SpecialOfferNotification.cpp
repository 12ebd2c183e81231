/*
 * Ties the offers' clock to what the player sees: one layer is a banner that only reads the clock,
 * the other drives it with its own frames and passes ticks and state changes on to a ribbon on the
 * map. The driving layer registers with the clock on entering and leaves it on exiting. It looks
 * the ribbon up afresh each time, so a map without one is simply not written to.
 */
#include "shop/SpecialOfferNotification.h"

#include "map/notifications/NotificationNode.h"
#include "map/notifications/NotificationsLayer.h"
#include "playerdata/UserData.h"
#include "shop/ShopLayer2.h"
#include "shop/SpecialOfferNode.h"
#include "zb/NodeUtils.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"

namespace {

constexpr std::string_view kBannerCountKey = "SpecialOfferNotificationBanner_index";
constexpr int kBannerEvery = 3;

} // namespace

bool SpecialOfferNotification::needShowBanner() {
    const int asked = UserData::shared().get<int>(kBannerCountKey, 0);
    UserData::shared().write(kBannerCountKey, asked + 1);
    // Tests the count from before this call, so the 4th, 7th and 10th calls qualify; the first is
    // kept out by the lower bound, as 0 is divisible too. The count is already raised, so a turn
    // without an offer is used up.
    return asked >= 1 && asked % kBannerEvery == 0 &&
           SpecialOfferNode::instance()->getSpecialOffer(SpecialOfferContainer::defaultOfferType);
}

bool SpecialOfferNotification::init() {
    if (!LayerExt::init()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

void SpecialOfferNotification::onEnter() {
    LayerExt::onEnter();
    setVisible(SpecialOfferNode::instance()->getSpecialOffer(SpecialOfferContainer::defaultOfferType) != nullptr);
}

void SpecialOfferNotification::update(float /*dt*/) {
    if (auto* timer = getChildByPath<Text>("timer")) {
        timer->setString(SpecialOfferNode::instance()->getTimeRemainT(true));
    }
}

MenuCallback SpecialOfferNotification::get_callback_by_description(const std::string& description) {
    if (description.starts_with("shop:")) {
        return ShopLayer2::dispatch_query(description);
    }
    return LayerExt::get_callback_by_description(description);
}

void SpecialOfferLayer::onEnter() {
    LayerExt::onEnter();
    _timerShown = false;
    scheduleUpdate();
    // While offers are available this calls onStateChanged() before returning, so the ribbon is
    // right from the start. The callbacks capture this layer, and onExit() takes them back.
    SpecialOfferNode::instance()->onEnter(
        this, [this] { onTimeTick(); }, [this](bool active) { onStateChanged(active); });
}

void SpecialOfferLayer::onExit() {
    SpecialOfferNode::instance()->onExit(this);
    LayerExt::onExit();
    unscheduleUpdate();
}

// The clock ticks once a second; until the ribbon has its first time, it is written every frame, so that it never
// shows an empty label.
void SpecialOfferLayer::update(float dt) {
    // Runs first, because a tick in here may already write the label, and the check below then
    // skips a second write.
    SpecialOfferNode::instance()->update(dt);
    if (!_timerShown) {
        onTimeTick();
    }
}

// Null when the scene, the map or the layer is not there, or the node is of another type; the
// callers check for it.
NotificationsLayer* SpecialOfferLayer::getNotificatioLayer() {
    SmartScene* scene = getSmartScene();
    engine::Node* map = scene ? scene->getChildByName("maplayer") : nullptr;
    return map ? dynamic_cast<NotificationsLayer*>(map->getChildByName("notifications")) : nullptr;
}

void SpecialOfferLayer::onStateChanged(bool active) {
    if (NotificationsLayer* ribbons = getNotificatioLayer()) {
        ribbons->setNotificationVisibility(active, NotificationType::special_offer);
        // Makes update() try every frame again, so the ribbon need not wait for the next tick to
        // show its time.
        _timerShown = false;
    }
}

void SpecialOfferLayer::onTimeTick() {
    NotificationsLayer* ribbons = getNotificatioLayer();
    NotificationNode* ribbon = ribbons ? ribbons->getNotification(NotificationType::special_offer) : nullptr;
    if (auto* timer = ribbon ? getNodeByPath<Text>(ribbon, "menu/timer") : nullptr) {
        // Hours, minutes and seconds, as the shop shows them: "23:31" alone would read as minutes and seconds.
        timer->setString(SpecialOfferNode::instance()->getTimeRemainT(true));
        // Set only once a label was found, so a ribbon that appears later gets its time on the
        // next frame.
        _timerShown = true;
    }
}
