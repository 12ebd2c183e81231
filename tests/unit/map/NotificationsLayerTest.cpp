/*
 * Checks which ribbons stand in the map's notification column, which of them wait, where they
 * stand and how they answer a press. A test first sets up a reason for a ribbon, such as gold,
 * card copies, a new card or a running upgrade, then shows the column and asks it by type. The
 * column looks at those reasons when it enters the scene and again as time passes, while
 * showNotification() and hideNotification() add and remove a ribbon directly. Elapsed play time
 * comes from pass(), but upgrades and tournaments follow the wall clock, which has to be shifted
 * separately.
 */
#include "map/notifications/NotificationsLayer.h"

#include "battle/heroes/progression/HeroSerializer.h"
#include "cards/CardsController.h"
#include "cards/NewCardsCollection.h"
#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"
#include "zb/Config.h"

#include <fmt/format.h>

using engine::TouchPhase;
using engine::Vec2;
using Type = NotificationType;

namespace {

class NotificationsLayerTest : public GameTest {
protected:
    // The shipped ribbons lead to the map's screens, and there is no map here. No special offer runs.
    NotificationsLayerTest() {
        Config::shared().set("useSpecialOffer", "no");
        loadSheets();
        // Replaces the file of each ribbon with a bare node that has no button. A test that needs
        // a button writes its own file afterwards, before the column is shown.
        for (const std::string_view name : kNotificationNames) {
            write(fmt::format("ini/map/notifications/{}.xml", name), R"(<n type="nodeext"/>)");
        }
    }

    // One column wide, and the negative grid height puts each further row below the one before.
    NotificationsLayer* showColumn() {
        return show<NotificationsLayer>(R"(<n type="notificationslayer" cols="1" gridsize="320x-100" pos="200x600"/>)");
    }
    static Card& card() { return *CardsController::shared().getCard("tower_frost"); }
    // Adds the difference to what is there: going from 250 to 249 adds -1.
    static void setGold(int gold) {
        ScoreCounter& score = ScoreCounter::shared();
        score.addMoney(kScore::Gold, gold - score.getMoney(kScore::Gold), false, "");
    }
    // Leaves and enters again without being removed from the scene, as when the player comes back
    // to the map.
    static void reenter(engine::Node& node) {
        node.onExit();
        node.onEnter();
    }
    // The events in the test ribbons write marks into the user data. A mark that was not written
    // reads as an empty string.
    static std::string said(const std::string& key) { return UserData::shared().get_string(key); }
};

} // namespace

TEST_F(NotificationsLayerTest, AnUpgradeNeedsTwoCopiesOfALevelBelowTheTop) {
    const auto* column = showColumn();
    const struct {
        // Maps a card level to the number of copies owned at that level.
        Card::Copies copies;
        bool available;
    } cases[] = {
        {{{8, 2}}, true},
        {{{9, 2}}, false},
        {{{1, 1}, {2, 1}, {3, 1}}, false},
        {{{3, 0}, {5, 3}}, true},
    };
    for (const auto& [copies, available] : cases) {
        card().getCollected() = copies;
        // The highest level in the case, which differs from row to row and so tells which one
        // failed.
        EXPECT_EQ(column->isUpgradeAvailable(), available) << copies.rbegin()->first;
    }
}

TEST_F(NotificationsLayerTest, AFinishingUpgradeAddsOneRibbonWhileTheMapIsShown) {
    card().getCollected() = {{2, 2}};
    // The upgrade takes 60 seconds, and the pair set above would call for the upgrade_available
    // ribbon if none were running.
    CardsController::shared().setCardToUpgrade(card().name, 2, 60);
    auto* column = showColumn();
    pass(0.1f);
    EXPECT_FALSE(column->getNotification(Type::upgrade_complete));
    EXPECT_FALSE(column->getNotification(Type::upgrade_available)) << "not while an upgrade runs";

    // One second past the end of the upgrade. The pass that follows lets the column notice it
    // without being entered again.
    engine::shiftWallClock(61);
    pass(0.1f);
    EXPECT_TRUE(column->getNotification(Type::upgrade_complete));
    // The upgrade is still finished on the next pass, and that must not add a second ribbon.
    pass(0.1f);
    EXPECT_EQ(column->getItemsCount(), 1);
}

TEST_F(NotificationsLayerTest, EnteringShowsWhatIsWaitingAndHidesWhatIsGone) {
    // 250 gold is just enough for a card pack; with 249 the ribbon has to go.
    setGold(250);
    NewCardsCollection::shared().addNewCard("tower_frost");
    auto* column = showColumn();
    EXPECT_TRUE(column->getNotification(Type::card_pack_purchase_available));
    EXPECT_TRUE(column->getNotification(Type::new_cards));
    EXPECT_FALSE(column->getNotification(Type::special_offer));

    setGold(249);
    NewCardsCollection::shared().clearNewCards();
    // Both reasons are gone by now, and entering again must take the two ribbons away.
    reenter(*column);
    EXPECT_FALSE(column->getNotification(Type::card_pack_purchase_available));
    EXPECT_FALSE(column->getNotification(Type::new_cards));
    EXPECT_EQ(column->getItemsCount(), 0);

    column->showNotification(Type::tournament);
    // Asking twice for the same type leaves one ribbon.
    column->showNotification(Type::tournament);
    EXPECT_EQ(column->getItemsCount(), 1);
}

// The column stays short beside the flags: of all that waits, the two most pressing stand, and the next takes the place
// that one leaves.
TEST_F(NotificationsLayerTest, TheTwoMostPressingStandAndTheNextTakesAFreedPlace) {
    // Three reasons for two places: a card pack, a new card and a pair to merge. The card pack is
    // the least pressing, so it waits.
    setGold(250);
    NewCardsCollection::shared().addNewCard("tower_frost");
    card().getCollected() = {{1, 2}};
    auto* column = showColumn();
    EXPECT_EQ(column->getItemsCount(), 2);
    EXPECT_TRUE(column->getNotification(Type::upgrade_available));
    EXPECT_TRUE(column->getNotification(Type::new_cards));
    EXPECT_FALSE(column->getNotification(Type::card_pack_purchase_available)) << "it waits behind them";
    // A waiting type has no ribbon to get, but the column still remembers it.
    EXPECT_TRUE(column->isWaiting(Type::card_pack_purchase_available));

    NewCardsCollection::shared().clearNewCards();
    // The column is not entered again here: it drops a ribbon whose reason has gone as time
    // passes.
    pass(0.1f);
    EXPECT_FALSE(column->getNotification(Type::new_cards));
    EXPECT_TRUE(column->getNotification(Type::card_pack_purchase_available)) << "it takes the freed place";
    EXPECT_EQ(column->getItemsCount(), 2);

    // A finished merge is more pressing than either, and puts the card pack back in waiting.
    column->showNotification(Type::upgrade_complete);
    EXPECT_TRUE(column->getNotification(Type::upgrade_complete));
    EXPECT_TRUE(column->getNotification(Type::upgrade_available));
    EXPECT_FALSE(column->getNotification(Type::card_pack_purchase_available));
    EXPECT_EQ(column->getItemsCount(), 2);
    column->hideNotification(Type::upgrade_complete);
    EXPECT_TRUE(column->getNotification(Type::card_pack_purchase_available));
}

// A click aimed at a ribbon must find that ribbon: the ones that stand keep their places as others come and go, and the
// next takes the very place that one leaves, even when that one stood above them.
TEST_F(NotificationsLayerTest, RibbonsKeepTheirPlacesAsOthersComeAndGo) {
    auto* column = showColumn();
    // Valid only for a type that stands now, since a waiting one has no ribbon to ask for its
    // place.
    const auto place = [column](Type type) { return column->getNotification(type)->getPosition(); };
    column->showNotification(Type::upgrade_complete);
    column->showNotification(Type::special_offer);
    const Vec2 top = place(Type::upgrade_complete);
    const Vec2 below = place(Type::special_offer);
    ASSERT_GT(top.y, below.y) << "the finished merge is the more pressing";

    // The card is collected, and a pair is left to merge.
    column->hideNotification(Type::upgrade_complete);
    EXPECT_EQ(place(Type::special_offer), below) << "the offer stays where it was";
    column->showNotification(Type::upgrade_available);
    EXPECT_EQ(place(Type::upgrade_available), top) << "the newcomer takes the freed place";
    EXPECT_EQ(place(Type::special_offer), below);

    // A more pressing one that comes takes the place of the one that it puts back in waiting.
    column->showNotification(Type::upgrade_complete);
    // A pair to merge is less pressing than an offer, so it is the one that gives way, and its
    // place at the top goes to the finished merge.
    EXPECT_FALSE(column->getNotification(Type::upgrade_available));
    EXPECT_EQ(place(Type::upgrade_complete), top);
    EXPECT_EQ(place(Type::special_offer), below);
    column->hideNotification(Type::special_offer);
    EXPECT_EQ(place(Type::upgrade_available), below) << "back from waiting, in the place that the offer left";
    EXPECT_EQ(place(Type::upgrade_complete), top);
    EXPECT_EQ(column->getItemsCount(), 2);
}

TEST_F(NotificationsLayerTest, HoldingOpensTheDescriptionAndTheReleaseIsNoTap) {
    // A ribbon with a real button, whose events leave marks in the user data that said() reads. It
    // replaces the bare file from the fixture, so it has to be written before the column is shown.
    write("ini/map/notifications/new_cards.xml", R"(<n type="nodeext">
        <node type="menu" name="menu">
            <node type="menuitem" name="notis" imageN="images/ui/panel.png" sound="" callback="runevent:tapped"/>
        </node>
        <events>
            <e name="open_description"><setuserdata opened="yes"/></e>
            <e name="close_description"><setuserdata closed="yes"/></e>
            <e name="close_ribbon"><setuserdata left="yes"/></e>
            <e name="tapped"><setuserdata tapped="yes"/></e>
        </events></n>)");
    NewCardsCollection::shared().addNewCard("tower_frost");
    auto* column = showColumn();
    zbMenuItem* item = column->getNotification(Type::new_cards)->getItem();
    // The bounding box is in the coordinates of the item's parent, so it is the parent that
    // converts its middle to the screen.
    const Vec2 place = item->getParent()->convertToWorldSpace(item->getBoundingBox().center());

    engine::events().dispatchTouch(TouchPhase::Began, place);
    // Shorter than the time that opens the description; the 0.6 seconds further down are longer.
    pass(0.4f);
    engine::events().dispatchTouch(TouchPhase::Ended, place);
    EXPECT_EQ(said("opened"), "");
    // A release runs the closing event even when the description was not opened.
    EXPECT_EQ(said("closed"), "yes");
    EXPECT_EQ(said("tapped"), "yes") << "a short press is a tap";

    // Clears the mark of the first tap, so that the long press can be seen to leave none.
    UserData::shared().write("tapped", "");
    pass(0.2f);
    engine::events().dispatchTouch(TouchPhase::Began, place);
    pass(0.6f);
    EXPECT_EQ(said("opened"), "yes");
    // Opening the description disables the item under the finger, which is why the release is not
    // taken for a tap. It is enabled again a moment after the release.
    EXPECT_FALSE(item->isEnabled());
    engine::events().dispatchTouch(TouchPhase::Ended, place);
    EXPECT_EQ(said("tapped"), "");
    pass(0.2f);
    EXPECT_TRUE(item->isEnabled());

    // Leaving the scene runs the closing event of a ribbon that still stands.
    column->onExit();
    EXPECT_EQ(said("left"), "yes");
}

TEST_F(NotificationsLayerTest, ARibbonWithoutAButtonStillShows) {
    write("ini/map/notifications/new_cards.xml", R"(<n type="nodeext"/>)");
    NewCardsCollection::shared().addNewCard("tower_frost");
    auto* column = showColumn();
    ASSERT_TRUE(column->getNotification(Type::new_cards));
    // getItem() gives null for a ribbon without a button, so callers have to check it. Showing and
    // hiding such a ribbon must still work.
    EXPECT_FALSE(column->getNotification(Type::new_cards)->getItem());
    column->hideNotification(Type::new_cards);
    EXPECT_EQ(column->getItemsCount(), 0);
}

TEST_F(NotificationsLayerTest, ATournamentHasEndedOnceItsSavedStartHasCome) {
    const auto* column = showColumn();
    UserData& store = UserData::shared();
    // A player who has not registered has no tournament that could end.
    EXPECT_FALSE(column->isTournamentEnd());
    store.write("is_register_tournament", true);
    // A start time that was not saved counts as one that has already come.
    EXPECT_TRUE(column->isTournamentEnd()) << "with no saved start";
    store.write("START_TIME_TOURNAMENT", engine::wallClockSeconds() + 10);
    EXPECT_FALSE(column->isTournamentEnd());
    // Ten seconds bring the clock to the saved time itself: reaching it is enough.
    engine::shiftWallClock(10);
    EXPECT_TRUE(column->isTournamentEnd());
}

TEST_F(NotificationsLayerTest, TheHeroRoomWaitsWhileAHeroHasATokenToSpend) {
    const auto* column = showColumn();
    EXPECT_TRUE(column->isFreeTokensInHeroRoom()) << "a new player's heroes have tokens";
    for (heroes::IPersonalHeroData* hero : HeroSerializer::shared().getHeroes()) {
        // Each call spends one token and says whether there was one, so the empty loop runs until
        // the hero has none.
        while (hero->getTokens()->askTokenDecrease()) {
        }
    }
    // One hero with a token left would keep the ribbon waiting, so the loop above has to empty
    // them all.
    EXPECT_FALSE(column->isFreeTokensInHeroRoom());
}
