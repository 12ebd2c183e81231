// The ways into the shop that other screens use without holding one.

#include "engine/base/Immortal.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "shop/ShopLayer2.h"
#include "zb/ParamCollection.h"
#include "zb/text/Conversions.h"
#include "zb/ui/SmartScene.h"

#include <array>

namespace {

constexpr int kOpenQuery = 2;
constexpr int kCardPacksLayout = 1;
constexpr int kCardPacksTab = 1;
const std::string kCardPacksItem = "cardpack2";
// What a video pays when the catalogue gives nothing.
constexpr int kDefaultVideoValue = 10;

struct FreeCurrency {
    std::string_view kind;
    kScore score;
    std::string_view product;
};
constexpr std::array kFreeCurrencies{FreeCurrency{"ticket", kScore::Ticket, "free_ticket"},
                                     FreeCurrency{"gear", kScore::Gear, "free_gear"},
                                     FreeCurrency{"gold", kScore::Gold, "free_gold"}};

IntrusivePtr<ShopLayer2> openShop(SmartScene& scene, int layoutIndex, int tab) {
    const auto shop = ShopLayer2::create(layoutIndex, tab);
    if (shop) {
        scene.pushLayer(shop, true, false, false);
    }
    return shop;
}

// Its result pays the currency and touches no screen, so the screen that asked may close while it waits.
RewardedVideo& freeCurrencyVideo() {
    return engine::immortal<RewardedVideo>();
}

} // namespace

MenuCallback ShopLayer2::dispatch_query(const std::string& description) {
    if (!description.starts_with("shop:")) {
        return nullptr;
    }
    const ParamCollection query(description);
    if (strTo<int>(query.get("shop")) != kOpenQuery) {
        return nullptr;
    }
    return [index = strTo<int>(query.get("index")), tab = strTo<int>(query.get("tab"))](engine::Ref*) {
        SmartScene* scene = SmartScene::getRunning();
        if (!scene) {
            return;
        }
        if (auto* open = dynamic_cast<ShopLayer2*>(scene->getChildByName("shop"))) {
            open->openTab(tab);
            return;
        }
        openShop(*scene, index, tab);
    };
}

void ShopLayer2::onOpenShop(bool scrollToCardPacks) {
    SmartScene* scene = SmartScene::getRunning();
    const auto shop = scene ? openShop(*scene, kCardPacksLayout, kCardPacksTab) : nullptr;
    if (shop && scrollToCardPacks) {
        shop->scrollToItem(kCardPacksItem);
    }
}

void ShopLayer2::video(const std::string& kind, LayerExt* caller) {
    const auto found = std::ranges::find(kFreeCurrencies, kind, &FreeCurrency::kind);
    const int score = found == kFreeCurrencies.end() ? -1 : static_cast<int>(found->score);
    freeCurrencyVideo().show(caller, "shop", [score](bool watched) { videoResult(watched, score); });
}

void ShopLayer2::videoResult(bool watched, int kind) {
    const auto found = std::ranges::find(kFreeCurrencies, static_cast<kScore>(kind), &FreeCurrency::score);
    if (!watched || found == kFreeCurrencies.end()) {
        return;
    }
    const int value = Dispatcher::shared().getValue(std::string(found->product));
    const UserData::Transaction transaction;
    ScoreCounter::shared().addMoney(found->score, value != 0 ? value : kDefaultVideoValue, true, "shop");
    UserData::shared().save();
}
