/*
 * Picks one group's current offer from the XML list and turns its child elements into items ready
 * to show. The constructor only counts the group's offers; the name, cost, limit and items stay at
 * their defaults until load() or prepareItems() has run. The position in the list, the purchase
 * counts and the drawn random cards are kept in UserData, so containers of the same group share
 * them, while the fields are a snapshot from the last prepareItems(). After the saved number
 * changes, prepareItems() has to run again for the getters to follow.
 */
#include "shop/SpecialOfferContainer.h"

#include "battle/board/LevelParams.h"
#include "cards/CardsController.h"
#include "engine/base/Random.h"
#include "playerdata/UserData.h"
#include "playerdata/rewards/RewardCard.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/xml/Documents.h"

#include <algorithm>
#include <functional>

namespace {

constexpr std::string_view kBoughtSuffix = "_BOUGHT_COUNT";
constexpr int kAnyRarity = -1;

// Collects pointers, not copies, so a result holds only as long as the elements that getCards()
// yields stay in place.
std::vector<const Card*> findCards(const std::function<bool(const Card&)>& isWanted) {
    std::vector<const Card*> found;
    for (const auto& [name, card] : CardsController::shared().getCards(Card::kCollectibleTypes)) {
        if (isWanted(card)) {
            found.push_back(&card);
        }
    }
    return found;
}

} // namespace

SpecialOfferContainer::SpecialOfferContainer(std::string group) : _group(std::move(group)) {
    const auto document = xmlLoader::loadDoc(pathSpecialOffersList);
    // Uses the field, because the parameter has already been moved from.
    for (const pugi::xml_node offer : document->document_element().children(_group.c_str())) {
        (void)offer;
        ++_count;
    }
}

void SpecialOfferContainer::load(bool next) {
    if (next) {
        // Has to come before prepareItems(), which picks the offer by the saved number.
        incCurrentNum();
    }
    prepareItems();
}

int SpecialOfferContainer::getCurrentNum() const {
    // With no offer or a single one there is nothing to choose, and leaving here also keeps the
    // modulo below from dividing by zero.
    if (_count < 2) {
        return 0;
    }
    // The saved number can equal the count, since incCurrentNum() stores it unwrapped: with 3
    // offers a saved 3 reads as 0. A negative number is raised to 0 first, as % would keep its
    // sign.
    return std::max(UserData::shared().get<int>(CURRENT_NUM + _group, 0), 0) % _count;
}

void SpecialOfferContainer::incCurrentNum() const {
    // Adds to the wrapped number, so the saved value cannot grow past the count: with 3 offers it
    // runs 1, 2, 3, and then 1 again.
    UserData::shared().write(CURRENT_NUM + _group, getCurrentNum() + 1);
    UserData::shared().save();
}

int SpecialOfferContainer::getBoughtCount() const {
    // The key is built from the sysname that prepareItems() read, so offers with the same sysname
    // share one count, and the count means nothing before the offer is loaded.
    return UserData::shared().get<int>(_sysname + std::string(kBoughtSuffix), 0);
}

void SpecialOfferContainer::incBoughtCount() const {
    UserData::shared().write(_sysname + std::string(kBoughtSuffix), getBoughtCount() + 1);
    UserData::shared().save();
}

// Sums over the prepared items, so a random card counts with the card that was drawn for it. For
// example, 300 gold and 2 cards at 150 each give 600. A single fake card, unknown card or item of
// another type voids the whole sum instead of being left out of it.
std::optional<int> SpecialOfferContainer::getWorthOneByOne() const {
    int worth = 0;
    bool anyCard = false;
    for (const SpecialOffer& item : _items) {
        if (item.type == TYPE_GOLD) {
            worth += item.count;
        } else if (const Card* card = item.type == TYPE_CARD || item.type == TYPE_RANDOM_CARD
                                          ? CardsController::shared().getCard(item.sysname)
                                          : nullptr) {
            if (card->getIsFake()) {
                return std::nullopt;
            }
            worth += item.count * card->getCost();
            anyCard = true;
        } else {
            return std::nullopt;
        }
    }
    return anyCard ? std::optional(worth) : std::nullopt;
}

void SpecialOfferContainer::prepareItems() {
    _items.clear();
    const auto document = xmlLoader::loadDoc(pathSpecialOffersList);
    pugi::xml_node offer = document->document_element().child(_group.c_str());
    // Steps only through siblings of the group's name, so offers of other groups in between do not
    // count. If the list runs out, the node becomes null; its attributes then read as empty, the
    // limit as kUnlimited, and no items follow.
    for (int index = getCurrentNum(); index > 0 && offer; --index) {
        offer = offer.next_sibling(_group.c_str());
    }
    _cost = offer.attribute("cost").value();
    _name = offer.attribute("name").value();
    _sysname = offer.attribute("sysname").value();
    _quantity = offer.attribute("quantity").as_int(kUnlimited);

    CardsController& cards = CardsController::shared();
    for (const pugi::xml_node element : offer.children()) {
        if (element.type() != pugi::node_element) {
            continue;
        }
        SpecialOffer item{element.attribute("type").value(),  {}, {},
                          element.attribute("image").value(), {}, element.attribute("count").as_int()};
        if (item.type == TYPE_CARD) {
            const Card* card = cards.getCard(element.attribute("sysname").value());
            if (!card) {
                continue;
            }
            item.sysname = card->name;
            item.text = card->name + "_name";
            item.background = element.attribute("background").value();
        } else if (item.type == TYPE_GOLD) {
            // The element's name is a key into the language strings, and the string found there is
            // the format that takes the count.
            item.text = formatText(Language::shared().string(element.attribute("name").value()), item.count);
        } else if (item.type == TYPE_RANDOM_CARD) {
            const std::string key = std::string(kRandomCardKey) + toStr(getCurrentNum());
            const Card* card = cards.getCard(UserData::shared().get_string(key));
            if (!card) {
                card =
                    generateRandomCard(element.attribute("countlevels").as_int(), element.attribute("rarity").as_int());
                if (!card) {
                    continue;
                }
                // Only a successful draw is kept, so a failed one is tried again at the next
                // prepareItems().
                UserData::shared().write(key, card->name);
                UserData::shared().save();
            }
            item.sysname = card->name;
            item.text = card->name + "_name";
            // Replaces the image given in the element, which cannot know the card that is drawn.
            item.image = "cards::" + card->getTypeName() + "/" + card->name + ".png";
        }
        // An item of a type that no branch above handles is kept too, with just its type, image
        // and count.
        _items.push_back(std::move(item));
    }
}

// Prefers a card that the last levels of the reach give and the player has not got, then any card not got, then any.
const Card* SpecialOfferContainer::generateRandomCard(int countlevels, int rarity) {
    const auto isOfRarity = [rarity](const Card& card) { return rarity == kAnyRarity || card.rarity == rarity; };
    CardsController& cards = CardsController::shared();
    LevelParams& levels = LevelParams::shared();
    const int passed = UserData::shared().level_getCountPassed();
    const int levelCount = levels.getLevelsCount(GameMode::Normal, false);
    // More levels than there are count from the first.
    const int first = std::max(std::min(passed, levelCount - countlevels), 0);
    // With 40 levels, a reach of 5 and 12 passed, the range is levels 12 to 16; with 38 passed the
    // start drops back to 35, so that it still holds 5 levels. A reach of 0 leaves it empty, and
    // the draw falls through to the wider lists.
    const int last = std::min(first + countlevels, levelCount);

    std::vector<const Card*> candidates;
    for (int index = first; index < last; ++index) {
        for (const auto& reward : levels.getLevelReward(LevelDescriptor(index, GameMode::Normal))) {
            const auto* cardReward = dynamic_cast<const RewardCard*>(reward.get());
            const Card* card = cardReward ? cards.getCard(cardReward->getCardName()) : nullptr;
            if (card && isOfRarity(*card) && !card->isCollected()) {
                // A card that several of these levels give is entered once for each, which makes
                // it likelier to be drawn.
                candidates.push_back(card);
            }
        }
    }
    if (candidates.empty()) {
        candidates = findCards([&](const Card& card) { return isOfRarity(card) && !card.isCollected(); });
    }
    if (candidates.empty()) {
        candidates = findCards(isOfRarity);
    }
    return candidates.empty() ? nullptr : candidates[engine::plainRandom() % candidates.size()];
}
