/*
 * A window that offers currencies for watching a video. Loading its layout fills the rewards and
 * the points they fly from, and publishes the amounts as macros. The layout's buttons call "show",
 * which plays the video and reports its start and end as layout events, and "claim", which pays
 * out the amounts read at loading.
 */
#include "shop/AdsTheaterLayer.h"

#include "app/ABTest.h"
#include "engine/base/Files.h"
#include "map/notifications/NotifierNode.h"
#include "platform/AdsPlugin.h"
#include "playerdata/ScoreEntityNode.h"
#include "shop/RewardNames.h"
#include "shop/SpecialOfferNode.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kPositionPrefix = "pos";
// After "pos" and one separator.
constexpr std::size_t kPositionKindStart = 4;
const std::string kBannerFile = "ini/map/special_offer_banner.xml";

// A number by which the A/B test may multiply every reward; empty leaves them as written.
std::string getRewardFactor() {
    return ABTest::shared().getStringValue().getValue("AdsTheaterGemsReward");
}

} // namespace

void AdsTheaterLayer::show(const std::string& type) {
    SmartScene* scene = SmartScene::getRunning();
    const auto theater = create(type);
    if (scene && theater) {
        scene->pushLayer(theater, true);
    }
}

bool AdsTheaterLayer::init(const std::string& type) {
    if (!BlurredLayer::init()) {
        return false;
    }
    initBlockLayer("other::loading.png");
    setDisapparanceOnBackButton(true);
    {
        // The macro has to be set before load(), so that the layout can refer to its own type.
        const xmlLoader::macros::Temporal macros{{"theater_type", type}};
        load(fmt::format("ini/ads_theater/{}.xml", type));
    }
    setName("AdsTheater_" + type);
    return true;
}

bool AdsTheaterLayer::setProperty(const std::string& name, const std::string& value) {
    if (name == "notification") {
        _notification = xmlLoader::macros::parse(value);
        return true;
    }
    return BlurredLayer::setProperty(name, value);
}

bool AdsTheaterLayer::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    // The base class takes the element first, since readRewards() goes through the collection.
    // Reading the rewards here, and not after load(), sets their count macros while the layout is
    // still being read.
    const bool taken = BlurredLayer::loadXmlEntity(tag, element);
    if (tag == "paramcollection") {
        readRewards();
    }
    return taken;
}

// A currency given twice keeps its first amount, and its first position.
void AdsTheaterLayer::readRewards() {
    const std::string factor = getRewardFactor();
    for (const auto& [key, value] : getParamCollection()) {
        if (key.starts_with(kPositionPrefix)) {
            // The currency's name follows the prefix and one separator, as in "pos_ticket". The
            // length check keeps substr() from throwing on a bare "pos".
            const kScore kind = strTo<kScore>(key.size() > kPositionKindStart ? key.substr(kPositionKindStart) : "");
            _rewardPositions.try_emplace(kind, strToPoint(value));
            continue;
        }
        // The factor is read as a whole number, the amount as a fraction, and the product is cut
        // towards zero: a factor of 3 on "2.5" gives 7.
        const int amount = factor.empty()
                               ? strTo<int>(value)
                               : static_cast<int>(static_cast<float>(strTo<int>(factor)) * strTo<float>(value));
        _rewards.try_emplace(strTo<kScore>(key), amount);
        xmlLoader::macros::set("theater_" + key + "_count", toStr(amount));
    }
}

MenuCallback AdsTheaterLayer::get_callback_by_description(const std::string& description) {
    if (description == "show") {
        return [this](engine::Ref*) { showAd(); };
    }
    if (description == "claim") {
        return [this](engine::Ref*) { claimReawrd(); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

void AdsTheaterLayer::showAd() {
    if (!AdsPlugin::shared().isVideoAvailabled()) {
        // The banner's content hides while no offer runs, which would leave an empty window.
        const bool hasOffer = SpecialOfferNode::instance()->getSpecialOffer(SpecialOfferContainer::defaultOfferType);
        if (SmartScene* scene = getSmartScene(); scene && hasOffer && engine::files().exists(kBannerFile)) {
            if (const auto banner = xmlLoader::load_node<engine::Layer>(kBannerFile)) {
                scene->pushLayer(banner, true);
            }
        }
        // Without a video to play, the window goes on as if one had been watched, whether or not
        // the banner was shown.
        onAdFinish(true);
        return;
    }
    std::string rewards;
    for (const auto& [kind, amount] : _rewards) {
        // A currency without a name is left out of the offered text, but claiming still pays it.
        if (const std::string reward = nameCurrencyReward(kind, amount); !reward.empty()) {
            rewards += (rewards.empty() ? "" : ", ") + reward;
        }
    }
    _video.offer(rewards);
    _video.show(
        this, getName(), [this](bool watched) { onAdFinish(watched); }, [this] { onAdStarted(); });
}

void AdsTheaterLayer::onAdStarted() {
    runEvent("advertisement_start");
}

void AdsTheaterLayer::onAdFinish(bool watched) {
    // The result is part of the event's name, so a layout can react to a watched video and to a
    // broken-off one separately.
    runEvent("advertisement_finish_" + toStr(watched));
}

void AdsTheaterLayer::claimReawrd() {
    for (const auto& [kind, amount] : _rewards) {
        // A currency for which the layout gave no position starts from a default-constructed
        // point, which the lookup adds to the map.
        ScoreEntityNode::createBurst(kind, amount, _rewardPositions[kind], ScoreEntityNode::kCountByAmount, true);
    }
    if (!_notification.empty()) {
        NotifierNode::notice(_notification);
    }
    // A layout with a "claim" event plays that and is left to close the window itself; without
    // one, the window goes away at once.
    if (!runEvent("claim")) {
        disappearance();
    }
}
