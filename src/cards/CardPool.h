#pragma once

#include "cards/Card.h"
#include "cards/SameCards.h"

#include <functional>
#include <vector>

// The cards that a pack or a reward may hold, and the random draws from them (on the plain stream). Drawing gives the
// player nothing: pass the result to grantCards(), and to a CardpackOpeningNode to show it.
class CardPool final {
public:
    using Filter = std::function<bool(const Card&)>;

    // The player has passed enough levels for the card.
    static bool isReached(const Card& card);
    // Reached, and "availabled".
    static bool isWinnable(const Card& card);
    // Winnable, and no fake.
    static bool isForSale(const Card& card);

    explicit CardPool(const Filter& isCandidate = isWinnable, Card::Type types = Card::kCollectibleTypes);

    // By name.
    std::vector<const Card*> getCards(int rarity) const;

    // Any card, or one of a rarity. Null when there is none.
    const Card* draw() const;
    const Card* draw(int rarity) const;

    // Shares exactly that many copies out among a few cards of the rarity: the square root of the count, at most. The
    // same card may come up twice. Each entry has a level from 1 to maxLevel. Empty when there is no such card.
    std::vector<SameCards> drawCopies(int rarity, int count, int maxLevel = 1) const;

private:
    std::vector<const Card*> _cards;
};
