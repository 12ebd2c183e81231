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
