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
#include "zb/ui/Language.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Macros.h"
#include "zb/xml/Properties.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace {

constexpr std::string_view kOfferItemMark = "specialoffer";
const std::string kShortOfGold = "ini/dialogs/shop_gold.xml";
// Offers show on the first two tabs only.
constexpr int kOfferTabs = 2;
// An offer of more things shows each as a row, a small picture beside its words.
constexpr int kMostCardsShownWhole = 2;
const std::string kCardFaceLayout = "ini/shop/offer_card.xml";
const std::string kCardFaceName = "face";
// The note under the first tab's things, which tells of the offer's gold too.
const std::string kOfferNote = "content/packs_note";
constexpr std::string_view kOfferLeavesShortOfPadlock = "shop_offer_short_of_padlock";
constexpr std::string_view kOfferWorth = "shop_offer_worth";
constexpr std::string_view kOfferSaving = "shop_offer_saving";
constexpr std::string_view kCopiesMerge = "shop_copies_merge";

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

// Where an offer's rows stand and how large their pictures are, by how many things it holds: three fill the panel as
// rows, with the picture beside the text; fewer stand as columns, picture over text, larger, so that they fill it too.
struct RowPlace {
    engine::Vec2 row;
    bool stacked;
    float zoom;
};

RowPlace placeRow(int count, int row) {
    constexpr float kRowYs[] = {70, 14, -42};
    switch (count) {
    case 1: return {{0, -10}, true, 2.0f};
    case 2: return {{row == 1 ? -62.0f : 62.0f, -10}, true, 1.6f};
    default: return {{0, kRowYs[std::clamp(row, 1, 3) - 1]}, false, 1.0f};
    }
}

std::string toPos(engine::Vec2 at) {
    return fmt::format("{}x{}", at.x, at.y);
}

// Lays one row out for an offer of so many things; the shop stays open while the next offer comes, so every row is
// set each time, back to its three-row place too.
void layOutRow(zbMenuItem& item, int count, int row) {
    engine::Node* icon = findAt(item, "pathto_item_icon", row);
    if (!icon || !icon->getParent()) {
        return;
    }
    const RowPlace place = placeRow(count, row);
    xmlLoader::setProperty(icon->getParent(), "pos", toPos(place.row));
    const engine::Vec2 picture = place.stacked ? engine::Vec2(0, 24 - (2.0f - place.zoom) * 10) : engine::Vec2(-90, 0);
    const engine::Vec2 badge = picture + engine::Vec2(26, -22) * place.zoom;
    setAt(item, "pathto_item_icon", row, "pos", toPos(picture + engine::Vec2(0, 2)));
    setAt(item, "pathto_item_icon", row, "scale", fmt::format("{}", 0.28f * place.zoom));
    for (const char* key : {"pathto_item_background", "pathto_item_border"}) {
        setAt(item, key, row, "pos", toPos(picture));
        setAt(item, key, row, "scale", fmt::format("{}", 0.26f * place.zoom));
    }
    setAt(item, "pathto_item_count_border", row, "pos", toPos(badge));
    setAt(item, "pathto_item_count", row, "pos", toPos(badge + engine::Vec2(0, 1)));
    const engine::Vec2 text = place.stacked ? engine::Vec2(0, picture.y - 50 * place.zoom) : engine::Vec2(30, 0);
    setAt(item, "pathto_item_desc", row, "pos", toPos(text));
    setAt(item, "pathto_item_desc", row, "strech",
          place.stacked ? (count == 1 ? "230x50:min[max:1]" : "118x50:min[max:1]") : "150x50:min[max:1]");
}

bool isCard(const SpecialOfferContainer::SpecialOffer& offer) {
    return offer.type == SpecialOfferContainer::TYPE_CARD || offer.type == SpecialOfferContainer::TYPE_RANDOM_CARD;
}

struct CardPlace {
    engine::Vec2 at;
    float scale;
};

// Where the cards of an offer of one or two stand in the item, between the time left and the note of what they cost
// one by one, and how large.
CardPlace placeCard(int count, int row) {
    return count == 1 ? CardPlace{{0, 14}, 0.68f} : CardPlace{{row == 1 ? -64.0f : 64.0f, 14}, 0.68f};
}

// The thing in `row` of an offer of `count` things, when it is a card and the offer holds at most two, stands as the
// card itself, with its name on the plate and the number of copies on the bar, in place of the row's small picture
// and words: a small picture of a card, grown, would show the plate and bar of its frame empty. The face is built
// again only when the card or its number changes, as the shop fills its items every frame.
bool showCardFace(zbMenuItem& item, int row, int count, const SpecialOfferContainer::SpecialOffer* part) {
    engine::Node* slot = findAt(item, "pathto_item_card", row);
    const Card* card = part && count <= kMostCardsShownWhole && isCard(*part)
                           ? CardsController::shared().getCard(part->sysname)
                           : nullptr;
    if (!slot) {
        return false;
    }
    slot->setVisible(card != nullptr);
    if (!card) {
        return false;
    }
    const int key =
        static_cast<int>(std::hash<std::string>{}(fmt::format("{}x{}", card->name, part->count)) & 0x7fffffff);
    engine::Node* face = slot->getChildByName(kCardFaceName);
    if (!face || face->getTag() != key) {
        slot->removeAllChildren();
        const xmlLoader::macros::Temporal macros{{"card_type", card->getTypeName()},
                                                 {"card_name", card->name},
                                                 {"card_rarity", toStr(card->rarity)},
                                                 {"card_count", toStr(part->count)}};
        const IntrusivePtr<engine::Node> built = xmlLoader::load_node(kCardFaceLayout);
        if (!built) {
            slot->setVisible(false);
            return false;
        }
        built->setName(kCardFaceName);
        built->setTag(key);
        slot->addChild(built);
    }
    const CardPlace place = placeCard(count, row);
    slot->setPosition(place.at);
    slot->setScale(place.scale);
    for (const char* small : {"pathto_item_icon", "pathto_item_desc", "pathto_item_background", "pathto_item_border",
                              "pathto_item_count_border", "pathto_item_count"}) {
        setAt(item, small, row, "visible", "no");
    }
    return true;
}

} // namespace

void ShopLayer2::update(float dt) {
    SpecialOfferNode::instance()->update(dt);
    fetchItems();
    showWhatTheOfferLeaves();
}

// The offer is bought on one tap, with no window to say what it leaves, as a card pack's does. While the gold that it
// leaves falls short of the next padlock on the map, the note under the tab's things says so in place of its word on
// the packs, and keeps its word on the workshop.
// The map's file is read again only when the offer or the gold has changed.
void ShopLayer2::showWhatTheOfferLeaves() {
    auto* note = getChildByPath<Text>(kOfferNote);
    if (!note) {
        return;
    }
    const SpecialOfferContainer* offer = nullptr;
    forEachTabItem(kOfferTabs, [&offer](zbMenuItem& item) {
        if (!offer && isOfferItem(item) && item.isVisible()) {
            offer = SpecialOfferNode::instance()->getSpecialOffer(getGroup(item));
        }
    });
    const int gold = ScoreCounter::shared().getMoney(kScore::Gold);
    const bool onSale = offer && offer->getBoughtCount() < offer->getQuantity();
    std::string seen = fmt::format("{}", gold);
    if (onSale) {
        seen += fmt::format(" {} {}", offer->getSysName(), offer->getCost());
    }
    if (seen == _offerNoteSeen) {
        return;
    }
    _offerNoteSeen = seen;
    std::string words;
    if (const int cost = onSale ? strTo<int>(offer->getCost()) : 0; onSale && gold >= cost) {
        int kept = gold - cost;
        for (const SpecialOfferContainer::SpecialOffer& part : offer->get()) {
            kept += part.type == SpecialOfferContainer::TYPE_GOLD ? part.count : 0;
        }
        words = describePadlockAfter(kept, kOfferLeavesShortOfPadlock);
    }
    // The padlock's words take the place of those that say what copies of a card are for, which the offer's copies
    // still need.
    if (!words.empty()) {
        words += " " + Language::shared().string(kCopiesMerge);
    }
    if (!_noteOwnWords) {
        _noteOwnWords = note->getString();
    }
    note->setVerbatim(words.empty() ? *_noteOwnWords : words);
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
    for (int row = 1; findAt(item, "pathto_item_icon", row); ++row) {
        layOutRow(item, number, row);
    }
    const std::vector<SpecialOfferContainer::SpecialOffer>& parts = offer->get();
    for (int row = 1; findAt(item, "pathto_item_card", row); ++row) {
        showCardFace(item, row, number, row <= std::ssize(parts) ? &parts[static_cast<std::size_t>(row - 1)] : nullptr);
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
    showOfferWorth(item, *offer);
}

// A timed offer says what makes it a deal: what its things cost one by one in the collection, and what it saves.
void ShopLayer2::showOfferWorth(zbMenuItem& item, const SpecialOfferContainer& offer) {
    const std::string path = item.getParamCollection().get("pathto_worth");
    auto* worth = path.empty() ? nullptr : item.getChildByPath<Text>(path);
    if (!worth) {
        return;
    }
    const std::string words = describeOfferWorth(strTo<int>(offer.getCost()), offer.getWorthOneByOne());
    worth->setVisible(!words.empty());
    if (worth->getString() != words) {
        worth->setVerbatim(words);
    }
}

std::string ShopLayer2::describeOfferWorth(int cost, std::optional<int> worth) {
    if (!worth || *worth <= 0) {
        return {};
    }
    const Language& language = Language::shared();
    std::string words = formatText(language.string(kOfferWorth), language.number(*worth));
    // An offer no cheaper than its things is still told at their price, so that the player may weigh it; it claims no
    // saving. The saving stands on a line of its own, where a narrow item would break it anywhere.
    if (*worth > cost) {
        words += "\n" + formatText(language.string(kOfferSaving), language.number(*worth - cost));
    }
    return words;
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
        askToShopForMore(kShortOfGold, cost, "shop_gold_missing_offer");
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
