/*
 * Gathers the cards that pass a filter once, at construction, and then draws from them at random,
 * either from the whole pool or from one rarity. Drawing changes nothing in the pool, so the same
 * card can come up again.
 */
#include "cards/CardPool.h"

#include "cards/CardsController.h"
#include "engine/base/Random.h"
#include "playerdata/UserData.h"

#include <algorithm>
#include <cmath>

namespace {

const Card* pickFrom(const std::vector<const Card*>& cards) {
    // An empty list gives null, which both draw() methods pass on to their caller.
    return cards.empty() ? nullptr : cards[engine::plainRandom() % cards.size()];
}

// -1, 0 (half of the time) or 1, but for the very ends of the generator's range.
int drawUnevenness() {
    const float unit = std::ldexp(static_cast<float>(engine::plainRandom()), -31);
    return static_cast<int>((2 * unit - 1) * 2);
}

} // namespace

bool CardPool::isReached(const Card& card) {
    return card.afterGameLevel <= UserData::shared().level_getCountPassed();
}

bool CardPool::isWinnable(const Card& card) {
    return card.availabled && isReached(card);
}

bool CardPool::isForSale(const Card& card) {
    return isWinnable(card) && !card.getIsFake();
}

CardPool::CardPool(const Filter& isCandidate, Card::Type types) {
    for (const auto& [name, card] : CardsController::shared().getCards(types)) {
        if (isCandidate(card)) {
            // The pointers stay good because CardsController owns the cards for the life of the
            // process.
            _cards.push_back(&card);
        }
    }
}

std::vector<const Card*> CardPool::getCards(int rarity) const {
    std::vector<const Card*> cards = _cards;
    std::erase_if(cards, [rarity](const Card* card) { return card->rarity != rarity; });
    return cards;
}

const Card* CardPool::draw() const {
    return pickFrom(_cards);
}

const Card* CardPool::draw(int rarity) const {
    return pickFrom(getCards(rarity));
}

std::vector<SameCards> CardPool::drawCopies(int rarity, int count, int maxLevel) const {
    const std::vector<const Card*> candidates = getCards(rarity);
    // A count below 1 must not get further: the square root and the clamp below both need a
    // positive one.
    if (candidates.empty() || count < 1) {
        return {};
    }
    // The number of picks is the root rounded down: 10 copies make 3 picks, which may repeat a
    // card.
    std::vector<const Card*> picks(static_cast<std::size_t>(std::sqrt(count)));
    std::ranges::generate(picks, [&] { return pickFrom(candidates); });

    std::vector<SameCards> drawn;
    for (; !picks.empty() && count > 0; picks.pop_back()) {
        const int picksLeft = static_cast<int>(picks.size());
        // Each share is at least 1 and the last pick takes the rest, so the shares add up to
        // count: 10 over 3 picks may go 3 + 1 = 4, then 6 / 2 - 1 = 2, then 4.
        const int share = picksLeft == 1 ? count : std::clamp(count / picksLeft + drawUnevenness(), 1, count);
        const int level = maxLevel > 1 ? engine::plainRandom() % maxLevel + 1 : 1;
        drawn.push_back(SameCards::of(*picks.back(), share, level));
        count -= share;
    }
    return drawn;
}
