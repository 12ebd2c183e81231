#pragma once

#include "zb/nodes/LayerExt.h"

class NotificationsLayer;

// The banner of the running special offer, the type "special_offer_notofication": shown only while the group "offer"
// has an offer as it enters, with the time left at its label "timer". Its buttons lead to the shop by "shop:" queries.
// A battle pushes the banner's file "ini/map/special_offer_banner.xml" every third time it asks needShowBanner().
class SpecialOfferNotification final : public LayerExt {
public:
    ENGINE_CREATE(SpecialOfferNotification)

    // Counts every call, in the save's memory.
    static bool needShowBanner();

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    MenuCallback get_callback_by_description(const std::string& description) override;
};

// Keeps the offers' clock running while the map shows, and writes the hours and minutes left into the map's ribbon
// of the special offer, at "menu/timer". The ribbon is there while an offer runs: it goes when the day's window ends
// or its offer is bought, and comes back with the next window. The type "special_offer_layer".
class SpecialOfferLayer final : public LayerExt {
public:
    ENGINE_CREATE(SpecialOfferLayer)

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    NotificationsLayer* getNotificatioLayer();
    void onTimeTick();
    void onStateChanged(bool active);

    bool _timerShown = false;
};
