/*
 * Describes batches of equal cards, adds them to the player's collection copy by copy, and sorts
 * them for display.
 */
#include "cards/SameCards.h"

#include "cards/CardsController.h"
#include "playerdata/UserData.h"

#include <algorithm>

SameCards SameCards::of(const Card& card, int count, int level) {
    return {card.name, card.getTypeName(), count, level, card.rarity};
}

void grantCards(const std::vector<SameCards>& cards) {
    const UserData::Transaction transaction;
    for (const SameCards& same : cards) {
        for (int copy = 0; copy < same.count; ++copy) {
            CardsController::shared().addToCollection(same.name, same.level);
        }
    }
}

// Sorts by falling rarity: 1, 3, 2 becomes 3, 2, 1, and the opening starts from the 1.
void orderRarestLast(std::vector<SameCards>& cards) {
    std::ranges::stable_sort(cards, std::ranges::greater{}, &SameCards::rarity);
}
