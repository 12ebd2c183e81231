// The ways into the shop that other screens use without holding one.

#include "engine/base/Immortal.h"
#include "engine/scene/Director.h"
#include "map/MapLocations.h"
#include "playerdata/PriceButton.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/ScoreEntityNode.h"
#include "playerdata/UserData.h"
#include "shop/RewardNames.h"
#include "shop/ShopLayer2.h"
#include "zb/NodeUtils.h"
#include "zb/ParamCollection.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"

#include <array>

namespace {

constexpr int kOpenQuery = 2;
constexpr int kCardPacksLayout = 1;
constexpr int kCardPacksTab = 1;
// Gifts, and gold and tickets for a video.
constexpr int kFreeTab = 2;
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

// A shop that is open already turns to the tab, and points out what the player came for on it ("pointtab" and the
// tab's number), so that a press made while that tab already shows is not lost; else one opens on it.
void showShopTab(int layoutIndex, int tab) {
    SmartScene* scene = SmartScene::getRunning();
    if (!scene) {
        return;
    }
    if (auto* open = dynamic_cast<ShopLayer2*>(scene->getChildByName("shop"))) {
        open->openTab(tab);
        open->runEvent("pointtab" + toStr(tab));
        return;
    }
    openShop(*scene, layoutIndex, tab);
}

// Its result pays the currency and touches no screen, so the screen that asked may close while it waits.
RewardedVideo& freeCurrencyVideo() {
    return engine::immortal<RewardedVideo>();
}

// In world space: the middle of the button, or of the screen.
engine::Vec2 findFlightStart(engine::Ref* button) {
    if (const auto* node = dynamic_cast<engine::Node*>(button)) {
        return node->convertToWorldSpace(node->getContentSize().center());
    }
    return engine::director().getDesignSize().center();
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
        showShopTab(index, tab);
    };
}

void ShopLayer2::onOpenShop(bool scrollToCardPacks) {
    SmartScene* scene = SmartScene::getRunning();
    const auto shop = scene ? openShop(*scene, kCardPacksLayout, kCardPacksTab) : nullptr;
    if (shop && scrollToCardPacks) {
        shop->scrollToItem(kCardPacksItem);
    }
}

void ShopLayer2::askToShopForMore(const std::string& dialog, int price, std::string_view missingText) {
    const IntrusivePtr<DialogLayer> question = DialogLayer::create(dialog, [](bool yes) {
        if (yes) {
            openForMore();
        }
    });
    auto* message = question ? getNodeByPath<Text>(question.get(), "window/message") : nullptr;
    if (const std::string missing = describeGoldMissing(price, missingText); message && !missing.empty()) {
        message->setVerbatim(missing + " " + Language::shared().string("shop_gold_missing_question"));
    }
    // Pushed once its words are whole, so that the dialog wraps them evenly as it opens.
    if (SmartScene* scene = question ? SmartScene::getRunning() : nullptr) {
        scene->pushLayer(question);
    }
}

std::string ShopLayer2::describePadlockAfter(int kept, std::string_view text) {
    const std::optional<MapLocations::Padlock> padlock = MapLocations::nextPadlock();
    if (!padlock || kept >= padlock->gold) {
        return {};
    }
    const Language& language = Language::shared();
    // The level's padlock and its price first, then the gold kept and that it is too little: "Level 6's padlock on the
    // map costs 150 gold. After buying you keep 53: not enough to open it." The kept figure alone, put first, read as a
    // share of the price, and a player who had not yet met a padlock did not see what the figures were for.
    return formatText(language.string(text), padlock->levelNumber, language.number(padlock->gold),
                      language.number(kept));
}

void ShopLayer2::openForMore() {
    showShopTab(kCardPacksLayout, kFreeTab);
}

void ShopLayer2::video(const std::string& kind, LayerExt* caller, engine::Ref* button) {
    const auto found = std::ranges::find(kFreeCurrencies, kind, &FreeCurrency::kind);
    const int score = found == kFreeCurrencies.end() ? -1 : static_cast<int>(found->score);
    if (found != kFreeCurrencies.end()) {
        freeCurrencyVideo().offer(nameCurrencyReward(found->score, videoAmount(std::string(found->product))));
    }
    freeCurrencyVideo().show(
        caller, "shop", [score, from = findFlightStart(button)](bool watched) { videoResult(watched, score, from); });
}

int ShopLayer2::videoAmount(const std::string& product) {
    const int value = Dispatcher::shared().getValue(product);
    return value != 0 ? value : kDefaultVideoValue;
}

void ShopLayer2::videoResult(bool watched, int kind, engine::Vec2 from) {
    const auto found = std::ranges::find(kFreeCurrencies, static_cast<kScore>(kind), &FreeCurrency::score);
    if (!watched || found == kFreeCurrencies.end()) {
        return;
    }
    const int amount = videoAmount(std::string(found->product));
    {
        const UserData::Transaction transaction;
        ScoreCounter::shared().addMoney(found->score, amount, true, "shop");
        UserData::shared().save();
    }
    // Paid and saved already, so that nothing is lost should the game end meanwhile: the icons are for show, and the
    // bar counts up to the new sum as they land.
    ScoreEntityNode::createBurst(found->score, amount, from, ScoreEntityNode::kCountByAmount, false);
}
