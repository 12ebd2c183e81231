/*
 * Reads a card reward from its element, draws whatever is marked "random", and grants the copies.
 * The drawn values overwrite the texts they came from, so separate flags remember what to draw
 * when checkGenerate() is called again.
 */
#include "playerdata/rewards/RewardCard.h"

#include "cards/CardPool.h"
#include "cards/CardsController.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kRandom = "random";

} // namespace

void RewardCard::obtain() const {
    if (const Card* card = CardsController::shared().getCard(_cardName)) {
        grantCards({SameCards::of(*card, _count)});
    }
}

void RewardCard::load(pugi::xml_node element) {
    _cardName = element.attribute("cardname").as_string();
    _cardType = element.attribute("cardtype").as_string();
    const std::string_view count = element.attribute("count").as_string();
    _count = strToInt(count);
    _countMin = element.attribute("count_min").as_int();
    _countMax = element.attribute("count_max").as_int();
    _rarityMax = element.attribute("rarity_max").as_int(kAnyRarity);
    // Without "rarity" the limit just read is used, so "rarity_max" has to be read first.
    _rarity = element.attribute("rarity").as_int(_rarityMax);

    // These flags must be set before checkGenerate(), which replaces the word "random" with what
    // it draws.
    _drawsName = _cardName == kRandom;
    _drawsType = _cardType == kRandom;
    _drawsCount = count == kRandom;
    checkGenerate();
}

void RewardCard::checkGenerate() {
    // The type comes first, since the name is drawn among the cards of that type.
    if (_drawsType) {
        drawType();
    }
    if (_drawsName) {
        drawName();
    }
    if (_drawsCount) {
        drawCount();
    }
}

void RewardCard::drawType() {
    constexpr std::array kTypes{Card::Type::Tower, Card::Type::Ability, Card::Type::Hangar, Card::Type::Hero};
    _cardType = toStr(kTypes[engine::plainRandom() % kTypes.size()]);
}

void RewardCard::drawName() {
    const auto isCandidate = [this](const Card& card) { return card.availabled && card.rarity <= _rarityMax; };
    const Card* card = CardPool(isCandidate, strTo<Card::Type>(_cardType)).draw();
    _cardName = card ? card->name : "";
}

void RewardCard::drawCount() {
    // With a minimum of 2 and a maximum of 4 the span is 3, and the count 2, 3 or 4. A maximum
    // below the minimum gives a span of 1, so the count is the minimum.
    const std::int64_t span = std::max<std::int64_t>(std::int64_t{_countMax} - _countMin + 1, 1);
    _count = _countMin + static_cast<int>(engine::plainRandom() % span);
}
