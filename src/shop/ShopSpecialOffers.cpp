// The shop's special offers: the items that show the current offer of their group, and its purchase.

#include "cards/CardsController.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "shop/ProductDescriptionLayer.h"
#include "shop/ShopLayer2.h"
#include "shop/SpecialOfferNode.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Properties.h"

namespace {

constexpr std::string_view kOfferItemMark = "specialoffer";
const std::string kShortOfGold = "ini/dialogs/shop_gold.xml";
// Offers show on the first two tabs only.
constexpr int kOfferTabs = 2;

bool isOfferItem(const zbMenuItem& item) {
    return item.getName().find(kOfferItemMark) != std::string::npos;
}

std::string getGroup(const zbMenuItem& item) {
    return item.getParamCollection().get("special_offer_type", SpecialOfferContainer::defaultOfferType);
}

// The node at the parameter's path, its %d filled; null without the parameter or the node.
engine::Node* findAt(zbMenuItem& item, const std::string& key, int number) {
    const std::string path = item.getParamCollection().get(key);
    return path.empty() ? nullptr : getNodeByPath(&item, formatText(path, number));
}

void setAt(zbMenuItem& item, const std::string& key, int number, const std::string& property,
           const std::string& value) {
    if (engine::Node* node = findAt(item, key, number)) {
        xmlLoader::setProperty(node, property, value);
    }
}

bool isCard(const SpecialOfferContainer::SpecialOffer& offer) {
    return offer.type == SpecialOfferContainer::TYPE_CARD || offer.type == SpecialOfferContainer::TYPE_RANDOM_CARD;
}

} // namespace

void ShopLayer2::update(float dt) {
    SpecialOfferNode::instance()->update(dt);
    fetchItems();
}

void ShopLayer2::fetchItems() {
    forEachTabItem(kOfferTabs, [this](zbMenuItem& item) {
        if (isOfferItem(item)) {
            fetchSpecialOfferItem(item);
        }
    });
}

void ShopLayer2::fetchSpecialOfferItem(zbMenuItem& item) {
    const SpecialOfferContainer* offer = SpecialOfferNode::instance()->getSpecialOffer(getGroup(item));
    if (!offer) {
        return;
    }
    changeVisibleForProduct(item.getName(), offer->getBoughtCount() < offer->getQuantity());
    const std::string borderTemplate = item.getParamCollection().get("item_border_image_template");
    int number = 0;
    for (const SpecialOfferContainer::SpecialOffer& part : offer->get()) {
        ++number;
        const bool card = isCard(part);
        for (const char* key : {"pathto_item_icon", "pathto_item_desc"}) {
            setAt(item, key, number, "visible", "yes");
        }
        setAt(item, "pathto_item_icon", number, "image", part.image);
        setAt(item, "pathto_item_desc", number, "text", part.text);
        setAt(item, "pathto_item_background", number, "visible", toStr(card));
        if (card) {
            setAt(item, "pathto_item_background", number, "image", part.background);
        }
        for (const char* key : {"pathto_item_border", "pathto_item_count_border", "pathto_item_count"}) {
            setAt(item, key, number, "visible", toStr(card));
        }
        if (!card) {
            continue;
        }
        setAt(item, "pathto_item_count", number, "text", toStr(part.count));
        if (const Card* found = CardsController::shared().getCard(part.sysname); found && !borderTemplate.empty()) {
            setAt(item, "pathto_item_border", number, "image", formatText(borderTemplate, found->rarity));
        }
    }
    // The shop stays open while a purchase brings the next offer, which may hold fewer things: the rows past its last
    // would still show the last offer's.
    for (int row = number + 1; findAt(item, "pathto_item_icon", row); ++row) {
        for (const char* key : {"pathto_item_icon", "pathto_item_desc", "pathto_item_background", "pathto_item_border",
                                "pathto_item_count_border", "pathto_item_count"}) {
            setAt(item, key, row, "visible", "no");
        }
    }
    if (auto* name = item.getChildByPath<Text>(item.getParamCollection().get("pathto_specialoffername"))) {
        name->setString(offer->getName());
    }
    if (auto* cost = item.getChildByPath<Text>(item.getParamCollection().get("pathto_cost"))) {
        cost->setString(offer->getCost());
    }
    if (engine::Node* crystal = item.getChildByPath(item.getParamCollection().get("pathto_cost_crystal"))) {
        crystal->setVisible(true);
    }
}

std::string ShopLayer2::findGoldPrice(const zbMenuItem& item) {
    if (!isOfferItem(item)) {
        return Dispatcher::shared().getPrice(item.getName());
    }
    const SpecialOfferContainer* offer = SpecialOfferNode::instance()->getSpecialOffer(getGroup(item));
    return offer ? offer->getCost() : std::string();
}

void ShopLayer2::onTimeTick() {
    const std::string left = SpecialOfferNode::instance()->getTimeRemainT(true);
    forEachTabItem(kOfferTabs, [&left](zbMenuItem& item) {
        const std::string path = item.getParamCollection().get("pathto_timer");
        if (auto* timer = isOfferItem(item) && !path.empty() ? item.getChildByPath<Text>(path) : nullptr) {
            timer->setString(left);
        }
    });
}

void ShopLayer2::onStateChanged(bool active) {
    changeVisibleForProduct(std::string(kOfferItemMark), active);
}

// The gold is checked before anything counts, and the offer bought is the one of the item's own group.
bool ShopLayer2::purchaseSpecialOffer(const std::string& group) {
    const SpecialOfferContainer* offer =
        SpecialOfferNode::instance()->getSpecialOffer(group.empty() ? SpecialOfferContainer::defaultOfferType : group);
    if (!offer || offer->getBoughtCount() >= offer->getQuantity()) {
        return false;
    }
    const int cost = strTo<int>(offer->getCost());
    if (ScoreCounter::shared().getMoney(kScore::Gold) < cost) {
        // Says why the tap did nothing, and where more gold is to be had.
        askToShopForMore(kShortOfGold);
        return false;
    }
    std::vector<SameCards> cards;
    {
        const UserData::Transaction transaction;
        offer->incBoughtCount();
        ScoreCounter::shared().subMoney(kScore::Gold, cost, true, offer->getSysName());
        for (const SpecialOfferContainer::SpecialOffer& part : offer->get()) {
            const Card* card = isCard(part) ? CardsController::shared().getCard(part.sysname) : nullptr;
            if (card) {
                cards.push_back(SameCards::of(*card, part.count));
            } else if (part.type == SpecialOfferContainer::TYPE_GOLD) {
                ScoreCounter::shared().addMoney(kScore::Gold, part.count, true, "shop");
            }
        }
        grantCards(cards);
        UserData::shared().save();
    }
    const std::string sysname = offer->getSysName();
    // Ends the window, and with it the offer.
    SpecialOfferNode::instance()->reset();
    if (SmartScene* scene = getSmartScene(); scene && !cards.empty()) {
        if (const auto opening = ShowProductLayer::create(sysname, std::move(cards))) {
            scene->pushLayer(opening, true);
        }
    }
    return true;
}
