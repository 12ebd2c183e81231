#pragma once

#include <string>
#include <vector>

class Card;

// Some copies of one card at one level: an entry of a pack.
struct SameCards {
    static SameCards of(const Card& card, int count, int level = 1);

    std::string name;
    std::string type; // the card's type name
    int count = 1;
    int level = 1;
    int rarity = 0;
};

// Gives the player every copy, in one save. Fake cards are passed over.
void grantCards(const std::vector<SameCards>& cards);

// Orders cards for an opening, which shows them from the last to the first, so that the rarest are shown last; cards of
// one rarity keep their order.
void orderRarestLast(std::vector<SameCards>& cards);
