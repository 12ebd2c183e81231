/*
 * Checks the collection of cards: how it is read from the data files and the saved text, traded
 * for gold, put into decks, merged to higher levels and marked as new. Saved text is put into the
 * store before a test first asks for the controller, so that loading picks it up. Results are read
 * both from the Card objects and from the text written back, as the two must agree. Most expected
 * numbers follow from the small card file that the fixture writes.
 */
#include "cards/NewCardsCollection.h"
#include "engine/base/Clock.h"
#include "playerdata/Achievements.h"
#include "unit/cards/CardsTest.h"
#include "zb/Config.h"
#include "zb/xml/Macros.h"

using namespace testing;

namespace {

class Collection : public CardsTest {
protected:
    // The data has deliberate traps: "ghost" is a placeholder, "nobody" in the default battle deck
    // is no card, and one slot in the middle of the list is closed.
    Collection() {
        writeCards(R"(<tower name="archer" early="yes" cost="30" background="sky" paramcollection="cost:70"/>
                      <tower name="bomber" rarity="2"/> <hero name="smith" rarity="1" early="yes"/>
                      <hangar name="gun"/> <tower name="ghost" fake="yes"/>)",
                   R"(<slots><s slots="3" stars="50"/><s slots="4" stars="10"/><s slots="5" stars="20" available="no"/>
                             <s slots="6" stars="25"/></slots>
                      <upgradetime><t>60</t><t>300</t></upgradetime> <default_battle_deck cards="archer,nobody"/>)");
        write("ini/cards/default_decks.xml", R"(<decks><deck types="hero,hangar" cards="smith,gun"/></decks>)");
    }

    // Puts a saved collection in place. The two marks say that the default decks were already
    // dealt, so loading does not lay them over the decks of the save.
    void givenSave(const std::string& collection) {
        store().write("cards_collection", collection);
        store().write("default_battle_deck_setted", true);
        store().write("CardsController_loadDefaultDecks_ignore", true);
    }
};

TEST_F(Collection, StartsWithEarlyCardsAndTheDefaultDecks) {
    // The list goes by rarity before name: "smith" with 1 comes ahead of "bomber" with 2. The
    // hangar card "gun" is not among the battle types.
    EXPECT_THAT(names(cards().getCards(Card::kBattleTypes)), ElementsAre("archer", "ghost", "smith", "bomber"));
    // The saved text goes by name. An early card starts with one copy of level 1, and "gun" can be
    // in the deck without any copies.
    EXPECT_EQ(store().get_string("cards_collection"),
              "archer|yes|1.00x1.00,bomber|no,ghost|no,gun|yes,smith|no|1.00x1.00");
    EXPECT_EQ(card("archer").target, Card::Target::TowerPlace);
    EXPECT_EQ(card("smith").target, Card::Target::Road);
    // "smith" names no cost, so it gets the default of 10.
    EXPECT_EQ(card("smith").getCost(), 10);
}

TEST_F(Collection, ReadsWhatItCanOfADamagedSaveAndLeavesAnEmptyDeckEmpty) {
    givenSave("archer|no|1.49x2.51|0x4|-3x1|3x0|junk,smith,,gone|yes|1x1,ghost|yes|1x5");
    // Levels and copies are rounded, so 1.49x2.51 becomes three copies of level 1. Levels below 1
    // and text that is no pair are dropped, but a level with zero copies is kept.
    EXPECT_EQ(card("archer").getCollected(), (Card::Copies{{1, 3}, {3, 0}}));
    EXPECT_EQ(xmlLoader::macros::get("archer_lvl"), "3");
    EXPECT_EQ(card("smith").getCopies(1), 1);
    // The save claims five copies, but a placeholder card cannot be owned, so they are ignored.
    EXPECT_FALSE(card("ghost").isCollected());
    EXPECT_THAT(names(cards().getDeck(Card::kCollectibleTypes)), IsEmpty());
}

TEST_F(Collection, TheOverrideFileChangesDataButNotSavedCopies) {
    givenSave("archer|yes|2x1");
    write("ini/cards/cards_override.xml", R"(<root><cards><hero name="archer" priority="4"/><tower name="new"/>
        <tower name="bomber" early="yes"/></cards><slots><slot_a_crystal cost="7"/></slots></root>)");
    // The override is matched by name, whatever its tag: "archer" stays a tower though the file
    // calls it a hero. Its priority is taken, while the cost and background that the override does
    // not name fall back from 30 and "sky" to 10 and "tower". The cost of 70 in its parameters
    // stays.
    const Card& archer = card("archer");
    EXPECT_EQ(archer.getCollected(), (Card::Copies{{2, 1}}));
    EXPECT_EQ(std::tuple(archer.type, archer.priority, archer.getCost(), archer.getBackground()),
              std::tuple(Card::Type::Tower, 4, 10, "tower"));
    EXPECT_EQ(archer.getParameter<int>("cost"), 70);
    // Becoming early through the override gives a copy even to a player with an older save, while
    // an unknown card such as "new" is not created.
    EXPECT_EQ(card("bomber").getCopies(1), 1);
    EXPECT_EQ(cards().getCard("new"), nullptr);
    EXPECT_EQ(cards().getSlotForCrystal(), 7);
}

// A card played onto raiders says so in its data, for its line in a battle to wait for some; the override file may
// say so of another card and leaves unsaid what it does not name.
TEST_F(Collection, ACardSaysWhetherItIsThrownAtRaiders) {
    writeCards(R"(<ability name="keg" thrownAtRaiders="yes"/> <ability name="militia"/>
                  <other name="rockets" thrownAtRaiders="yes"/> <other name="repair"/>)");
    write("ini/cards/cards_override.xml",
          R"(<root><cards><ability name="keg"/><other name="repair" thrownAtRaiders="yes"/></cards></root>)");
    const struct {
        const char* name;
        bool thrown;
    } cases[] = {{"keg", true}, {"militia", false}, {"rockets", true}, {"repair", true}};
    for (const auto& [name, thrown] : cases) {
        EXPECT_EQ(card(name).thrownAtRaiders, thrown) << name;
    }
}

TEST_F(Collection, AFirstCopyReachesTheDiskOnlyWithItsPayment) {
    cards();
    ScoreCounter::shared().setMoney(kScore::Gold, 100, true);
    std::string whenPaying;
    // The handler reads the save file at the moment when the gold changes, which shows what a game
    // stopped right then would find on the disk.
    const Subscription watch =
        ScoreCounter::shared().observer(kScore::Gold).subscribe([&](int) { whenPaying = readSaveFile(); });
    cards().buyCard("bomber");
    // The comma directly after "no" means that the record has no copies yet. Afterwards the file
    // holds the copy and its new mark together with the payment, so neither exists without the
    // other.
    EXPECT_THAT(whenPaying, AllOf(HasSubstr("bomber|no,"), Not(HasSubstr("new_cards"))));
    EXPECT_THAT(readSaveFile(), AllOf(HasSubstr("bomber|no|1.00x1.00"), HasSubstr("new_cards")));
    EXPECT_EQ(gold(), 90);
}

TEST_F(Collection, ATradeThatCannotBeMadeChangesNothing) {
    // One gold less than the 30 that "archer" costs, so that purchase fails by the smallest
    // amount.
    ScoreCounter::shared().setMoney(kScore::Gold, 29, true);
    cards();
    const std::string before = store().get_string("cards_collection");
    for (const char* name : {"archer", "ghost", "nobody"}) {
        cards().buyCard(name);
        // "archer" has a single copy of level 1, so selling two, a negative number or a copy of
        // level 2 must each be refused as a whole.
        cards().sellCards(name, 1, 2);
        cards().sellCards(name, 1, -1);
        cards().sellCards(name, 2, 1);
    }
    cards().addToCollection("nobody", 1);
    EXPECT_EQ(gold(), 29);
    EXPECT_EQ(store().get_string("cards_collection"), before);

    // A copy sells for its rarity plus one: "smith" with rarity 1 brings 2, so 29 becomes 31. The
    // level stays in the record with zero copies.
    cards().sellCards("smith", 1, 1);
    EXPECT_EQ(gold(), 31);
    EXPECT_EQ(card("smith").getCollected(), (Card::Copies{{1, 0}}));
}

// A card sold down to its last copy leaves the deck, so no battle deals it; one still owned at another level stays.
TEST_F(Collection, SellingTheLastCopiesTakesTheCardOutOfTheDeck) {
    // Both cards lose their level-1 copies, but "archer" still has one of level 2 and so keeps its
    // place in the deck.
    givenSave("archer|yes|1x2|2x1,bomber|yes|1x2,smith|yes|1x1");
    cards().sellCards("archer", 1, 2);
    cards().sellCards("bomber", 1, 2);
    EXPECT_THAT(names(cards().getDeck(Card::kCollectibleTypes)), ElementsAre("archer", "smith"));
    EXPECT_EQ(card("bomber").getCollected(), (Card::Copies{{1, 0}}));
    EXPECT_EQ(store().get_string("cards_collection"),
              "archer|yes|1.00x0.00|2.00x1.00,bomber|no|1.00x0.00,ghost|no,gun|no,smith|yes|1.00x1.00");
}

// An older save could keep a card sold down to nothing in its deck: loading it mends the deck, not the copies.
TEST_F(Collection, ASavedDeckLosesTheCardsWhoseCopiesWereAllSold) {
    givenSave("archer|yes|1x0|2x0,bomber|yes|1x0|2x1,gun|yes,smith|yes|1x1");
    // "gun" has no copy records at all and stays, unlike "archer", whose records are all zero.
    // "bomber" is kept by its one copy of level 2.
    EXPECT_THAT(names(cards().getDeck(Card::kCollectibleTypes)), ElementsAre("gun", "smith", "bomber"));
    EXPECT_EQ(card("archer").getCollected(), (Card::Copies{{1, 0}, {2, 0}}));
    cards().writeCards();
    EXPECT_THAT(store().get_string("cards_collection"), StartsWith("archer|no|1.00x0.00|2.00x0.00,bomber|yes|"));
}

TEST_F(Collection, StarsOpenSlotsUpToTheFirstClosedOne) {
    // The first entry holds even with no stars, though it asks for 50. Ten stars open the second.
    // With 30 stars the closed third entry ends the search, so the fourth is not reached although
    // it asks for just 25.
    for (const auto& [stars, size] : {std::pair{0, 3}, {10, 4}, {30, 4}}) {
        ScoreCounter::shared().setMoney(kScore::Star, stars, false);
        EXPECT_EQ(cards().getMaxDeckSize(), size) << stars;
    }
}

TEST_F(Collection, ReportsEachAchievementOnce) {
    write("ini/achievements.xml", R"(<achievements><achievement name="deck" event="change_deck_hangar:1" value="9"/>
        <achievement name="rare" event="collect_card_rarity:2" value="9"/><achievement name="level" event="card_upgrade_to_level:2" value="9"/></achievements>)");
    Achievements::shared().load();
    // The second round repeats every event of the first. The goals of 9 are far off, so an event
    // counted twice would show as progress 2.
    for (int round = 0; round < 2; ++round) {
        cards().setDeck(std::vector<std::string>{"gun"}, Card::Type::Hangar);
        // Two copies are added in each round because the merge below uses up a pair.
        cards().addToCollection("bomber", 1);
        cards().addToCollection("bomber", 1);
        cards().setCardToUpgrade("bomber", 1, 0);
        cards().applyCardUpgrade();
    }
    for (const char* name : {"deck", "rare", "level"}) {
        EXPECT_EQ(Achievements::shared().info(name).progress, 1) << name;
    }
}

TEST_F(Collection, UpgradesAreInstantForBeginnersAndThenFollowTheTable) {
    Config::shared().set("instantUpgradeCardsBeforeLevel", "3");
    // Two levels passed are below the limit of 3, so the merge takes no time. At exactly 3 the
    // table applies.
    store().level_setCountPassed(2);
    EXPECT_EQ(cards().getCardUpgradeTime(1), 0);
    store().level_setCountPassed(3);
    // Levels outside the table take its nearest entry: 0 gets the first time and 7 the last.
    for (const auto& [level, seconds] : {std::pair{0, 60}, {1, 60}, {2, 300}, {7, 300}}) {
        EXPECT_EQ(cards().getCardUpgradeTime(level), seconds) << level;
    }
}

TEST_F(Collection, AnUpgradeOutlivesTheYear2038AndCanBeShortened) {
    givenSave("archer|yes|2x3");
    // This time in seconds is more than twice what a signed 32-bit number can hold, so a narrower
    // type anywhere on the way would spoil the saved moment.
    engine::freezeClocks(5'000'000'000);
    cards().setCardToUpgrade("archer", 2, 420);
    // The record holds the name, the level and the moment of the end: 5000000000 + 420.
    EXPECT_EQ(store().get_string("cards_to_upgrade"), "archer,2,5000000420");
    ASSERT_TRUE(cards().isCardUpgrading());
    cards().decSecondsToCardUpgrade(300);
    EXPECT_EQ(cards().getSecondsToCardUpgrade(), 120);
    cards().decSecondsToCardUpgrade(300);
    // Only 120 seconds were left to take 300 from, so the end stops at the present and does not
    // move into the past.
    EXPECT_EQ(store().get_string("cards_to_upgrade"), "archer,2,5000000000");

    cards().applyCardUpgrade();
    // Two of the three level-2 copies went into one of level 3. The level can still be asked for
    // after the upgrade is over.
    EXPECT_EQ(card("archer").getCollected(), (Card::Copies{{2, 1}, {3, 1}}));
    EXPECT_EQ(cards().getCardToUpgrade().first, 3);
    EXPECT_FALSE(cards().isCardUpgrading());
}

TEST_F(Collection, AnUpgradeWithoutItsCardOrCopiesIsOnlyCleared) {
    // The first record names no known card. The second names one with a single copy, where a merge
    // needs two. Both ended long ago, and applying them must remove the record without touching
    // any copies.
    for (const char* record : {"gone,1,5", "archer,1,5"}) {
        store().write("cards_to_upgrade", record);
        ASSERT_TRUE(cards().isCardUpgrading());
        cards().applyCardUpgrade();
        EXPECT_FALSE(cards().isCardUpgrading());
    }
    cards().setCardToUpgrade("gone", 1, 5);
    EXPECT_FALSE(cards().isCardUpgrading());
    EXPECT_EQ(card("archer").getCollected(), (Card::Copies{{1, 1}}));
}

TEST_F(Collection, AnEmptyCardFileGivesZeros) {
    writeCards("");
    // So many levels passed rule out the beginners' instant merge, so the zero below comes from
    // the empty table.
    store().level_setCountPassed(99);
    EXPECT_EQ(cards().getMaxDeckSize(), 0);
    EXPECT_EQ(cards().getCardUpgradeTime(1), 0);
}

TEST_F(Collection, ANewMarkJoinsTheSavedOnesAndAPartHasTwo) {
    store().write("new_cards", "smith,,archer,");
    cards().addToCollection("gun", 1);
    // The marks are written back sorted and without the empty entry, each followed by a comma.
    EXPECT_EQ(store().get_string("new_cards"), "archer,gun,smith,");

    NewCardsCollection& marks = NewCardsCollection::shared();
    marks.clearNewCards();
    // Clearing removes the general marks, and loading again shows that the part's second mark was
    // saved apart from them.
    marks.load();
    EXPECT_TRUE(marks.isNewCardsEmpty());
    EXPECT_TRUE(marks.isHangarCardNew("gun"));
    marks.newHangarCardViewed("gun");
    // The part is already owned by now, so another copy does not mark it again.
    cards().addToCollection("gun", 1);
    EXPECT_EQ(marks.getNewCardsCount() + marks.getNewHangarCardsCount(), 0);
}

} // namespace
