// The player's cards: handing some out, and checking the collection and the deck.

#include "cards/CardsController.h"
#include "drive/Command.h"
#include "drive/Failure.h"

#include <fmt/ranges.h>

namespace drive {
namespace {

// Script commands that add cards to the player's collection, or compare the collection and the
// deck with what a script expects. They work on the shared CardsController and keep no state of
// their own. A name looked up here must exist: fail does not return, so the reference is never
// taken from null.
Card& getCard(const std::string& name) {
    Card* card = CardsController::shared().getCard(name);
    if (!card) {
        fail("there is no card called \"{}\"", name);
    }
    return *card;
}

// Cuts the fraction off rather than rounding: "2.9" gives 2.
int toInteger(const std::string& word) {
    return static_cast<int>(toNumber(word));
}

void giveCards(Driver&, const Words& arguments) {
    // Looked up before the loop, so an unknown name fails even where COUNT is zero and nothing is
    // added.
    const Card& card = getCard(arguments[0]);
    for (int copy = 0; copy < toInteger(arguments[2]); ++copy) {
        CardsController::shared().addToCollection(card.name, toInteger(arguments[1]));
    }
}

void expectCards(Driver&, const Words& arguments) {
    if (const int copies = getCard(arguments[0]).getCopies(toInteger(arguments[1]));
        copies != toInteger(arguments[2])) {
        fail("there are {} of them", copies);
    }
}

// Every copy of every card.
void expectCopies(Driver&, const Words& arguments) {
    int copies = 0;
    for (const auto& [name, card] : CardsController::shared().getAllCards()) {
        copies += card.getCollectedCount(true);
    }
    if (copies != toInteger(arguments[0])) {
        fail("there are {} copies", copies);
    }
}

void expectDeck(Driver&, const Words& arguments) {
    Words deck;
    for (const auto& [name, card] : CardsController::shared().getDeck(Card::kBattleTypes)) {
        deck.push_back(name);
    }
    // Order does not matter, but repeats count; with no names given, only an empty deck passes.
    if (!std::ranges::is_permutation(deck, arguments)) {
        fail("the deck is: {}", fmt::join(deck, " "));
    }
}

// Unlike expectDeck, lets the deck hold other cards too.
void expectInDeck(Driver&, const Words& arguments) {
    for (const std::string& name : arguments) {
        if (!getCard(name).isInDeck()) {
            fail("{} is not in the deck", name);
        }
    }
}

const CommandTable kCommands{
    {"give-cards NAME LEVEL COUNT", giveCards}, {"expect-cards NAME LEVEL COUNT", expectCards},
    {"expect-copies N", expectCopies},          {"expect-deck [NAME...]", expectDeck},
    {"expect-in-deck NAME...", expectInDeck},
};

} // namespace
} // namespace drive
