#pragma once

#include "engine/base/Vec2.h"
#include "platform/RewardedVideo.h"
#include "playerdata/ScoreCounter.h"
#include "zb/ui/BlurredLayer.h"

#include <map>
#include <string>

// The theatre: one rewarded video pays a fixed set of currencies. Its type names the layout
// "ini/ads_theater/TYPE.xml", whose parameters give each currency's amount ("gold:5") and where its icons start
// ("pos_gold:100x200"); any other key pays gold, so a layout holds nothing else there. The layout's buttons call "show"
// and "claim", and it hears "advertisement_start", "advertisement_finish_yes" or "advertisement_finish_no", and
// "claim" (without one, a claim closes the theatre).
//
// With no video to show, the special offer's banner stands in for it and the reward is free.
class AdsTheaterLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(AdsTheaterLayer)

    // Opens a theatre over the running scene.
    static void show(const std::string& type);
    // The theatre of fuel, for a player who has too little to start a level.
    static void showFuel() { show("fuel"); }

    using BlurredLayer::init;
    bool init(const std::string& type);

    // Adds "notification": the notifier's rule that each claim notices.
    bool setProperty(const std::string& name, const std::string& value) override;
    using BlurredLayer::setProperty;
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;
    // Adds "show" and "claim".
    MenuCallback get_callback_by_description(const std::string& description) override;

    void showAd();
    // Sends the icons of every reward flying to the currency bar; they pay as they arrive.
    void claimReawrd();

    const std::map<kScore, int>& getRewards() const { return _rewards; }
    const std::string& getNotification() const { return _notification; }

private:
    void readRewards();
    void onAdStarted();
    void onAdFinish(bool watched);

    std::string _notification;
    std::map<kScore, engine::Vec2> _rewardPositions;
    std::map<kScore, int> _rewards;
    RewardedVideo _video;
};
