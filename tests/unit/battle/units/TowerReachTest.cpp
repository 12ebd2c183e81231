#include "battle/units/TowerReach.h"

#include "unit/cards/CardsTest.h"

using TowerReach = CardsTest;

// A line that says the player has no tower that reaches a layer names those he can win, and only where there are
// some: with none in the game it does not offer an empty list.
TEST_F(TowerReach, TheTowersToWinAreNamedOnlyWhereThereAreSome) {
    writeCards(R"(<tower name="tower_mortar"><cardlevels><level damage="22-32"/></cardlevels></tower>)");
    const struct {
        UnitLayer layer;
        std::string phrase;
    } cases[] = {
        {UnitLayer::Sea, "none of your towers yet (you can win Mortar later)"},
        {UnitLayer::Sky, "none of your towers yet"},
    };
    for (const auto& [layer, phrase] : cases) {
        EXPECT_EQ(tower_reach::ownTowersPhrase(layer), phrase) << static_cast<int>(layer);
    }
}

// A line of the battle names the towers of its hand that reach the layer, not the others that the player owns: those
// stayed out of his deck, and he cannot build them there. With none in the hand that reach, it says so.
TEST_F(TowerReach, ABattlesLineNamesOnlyTheTowersOfItsHand) {
    writeCards(R"(<tower name="tower_mortar"><cardlevels><level damage="22-32"/></cardlevels></tower>)"
               R"(<tower name="tower_frost"><cardlevels><level damage="2-3"/></cardlevels></tower>)");
    cards().addToCollection("tower_mortar", 1);
    cards().addToCollection("tower_frost", 1);
    const struct {
        std::vector<std::string> hand;
        UnitLayer layer;
        std::string phrase;
    } cases[] = {
        {{"tower_mortar"}, UnitLayer::Sea, "Mortar"},
        {{"tower_frost"}, UnitLayer::Sea, "Icebox"},
        {{}, UnitLayer::Sea, "none of the towers you brought"},
        {{"tower_mortar"}, UnitLayer::Sky, "none of the towers you brought"},
    };
    for (const auto& [hand, layer, phrase] : cases) {
        EXPECT_EQ(tower_reach::handTowersPhrase(hand, layer), phrase) << hand.size() << " " << static_cast<int>(layer);
    }
}
