// The shop's sale of card packs: first their description, which draws the cards, then the purchase of those cards.

#include "playerdata/ScoreCounter.h"
#include "playerdata/ScoreLayer.h"
#include "playerdata/UserData.h"
#include "shop/ProductDescriptionLayer.h"
#include "shop/ShopLayer2.h"
#include "zb/text/Conversions.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/XmlLoader.h"

namespace {

const std::string kShortOfGold = "ini/dialogs/nocrystal.xml";

} // namespace

void ShopLayer2::openProductDescription(const std::string& pack) {
    ProductDescriptionLayer::open(getSmartScene(), pack, Dispatcher::shared().getPrice(pack), this,
                                  getParamCollection().get("path_scorelayer", ScoreLayer::kDefaultLayout));
}

void ShopLayer2::disappearance() {
    ProductDescriptionLayer::closeOpen(getSmartScene());
    BlurredLayer::disappearance();
}

// Buys the cards that the open description has drawn; without one there is nothing to buy. The cards and the payment
// reach the disk in one save.
void ShopLayer2::purchaseCardpack(const std::string& pack) {
    SmartScene* scene = getSmartScene();
    std::optional<std::vector<SameCards>> cards = ProductDescriptionLayer::closeOpen(scene);
    if (!cards) {
        return;
    }

    const int cost = strTo<int>(Dispatcher::shared().getPrice(pack));
    if (ScoreCounter::shared().getMoney(kScore::Gold) < cost) {
        askToShopForMore(kShortOfGold, cost, "shop_gold_missing_pack");
        return;
    }
    {
        const UserData::Transaction transaction;
        grantCards(*cards);
        ScoreCounter::shared().subMoney(kScore::Gold, cost, true, pack);
        UserData::shared().save();
    }
    if (const auto opening = ShowProductLayer::create(pack, std::move(*cards))) {
        scene->pushLayer(opening, true);
    }
}
