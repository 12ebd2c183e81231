/*
 * Drives the screen that merges and sells cards and checks what the player sees and keeps: labels,
 * prices, grey copies, gold and owned copies. A test gives copies, opens the screen and puts them
 * into the row by ending a drag there. Then it presses a button by calling the method behind it
 * and lets time run with pass(). The pending merge, the copies and the gold live in shared
 * controllers, so they outlast one screen and show again in the next. The screen follows the clock
 * only as frames run, so many checks need a pass() after a change.
 */
#include "cards/screens/CardUpgrader.h"
#include "cards/CardsController.h"
#include "cards/UICard.h"
#include "cards/UICardInfo.h"
#include "cards/screens/DeckController.h"
#include "engine/base/Clock.h"
#include "engine/widgets/Text.h"
#include "platform/AdServices.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "unit/platform/PlatformTest.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Text.h"
#include "zb/xml/Documents.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fstream>

using namespace testing;
using engine::Vec2;

namespace {

using State = CardUpgrader::UpgradeState;

// The upgrade row spans 0 to 300 in both directions; the copies lie along a row at y 500. The labels "merge" and
// "sale" say what the row offers.
constexpr char kLayout[] = R"(<node>
    <paramcollection><path_deckcontroller>deck</path_deckcontroller><path_cardinfo>info</path_cardinfo>
        <path_label_fast_upgrade>price</path_label_fast_upgrade><upgrade_animation_time_sec>0.2</upgrade_animation_time_sec>
        <upgrade_fast_price>{}</upgrade_fast_price><upgrade_time_for_ads>300</upgrade_time_for_ads>
        <scroll_button_left>left</scroll_button_left><scroll_button_right>right</scroll_button_right></paramcollection>
    <node type="deckcontroller" name="deck" mode="upgrade" deck_count="2" max_deck_slots="2" card_x_dist="50"><places>
        <place type="deck" rect="0x0,300x300"/><place type="all" rect="0x500,1000x10"/></places></node>
    <node type="node" name="left"/><node type="node" name="right"/>
    <node type="uicardinfo" name="info" comparenext="yes"/>
    <node type="label" name="time"/><node type="label" name="price"/>
    <node type="label" name="merge"/><node type="label" name="sale"/><node type="label" name="bench_words"/>
    <node type="node" name="upgrade_start"><node type="menu" name="sell_card"><node type="menuitem" name="normal">
        <node type="ui_layout" name="layout"><node type="ui_text" name="price"/></node></node></node></node>
    <events>
        <event name="upgrade_available"><setproperty target="merge" property="text" value="on"/></event>
        <event name="upgrade_unavailable"><setproperty target="merge" property="text" value="off"/></event>
        <event name="sell_available"><setproperty target="sale" property="text" value="on"/></event>
        <event name="sell_unavailable"><setproperty target="sale" property="text" value="off"/></event>
        <event name="shelf_copy_tapped"><setproperty target="bench_words" property="text" value="drag"/></event>
    </events></node>)";

// Cards "a" (rarity 3, so a copy sells for 4) and "b"; a merge takes 65 seconds.
class Workshop : public PlatformTest {
protected:
    // Runs before each test body, so the card data, templates and settings are in place before a
    // test gives its first copy or opens the screen.
    Workshop() {
        write("ini/cards/cards.xml", R"(<root><cards><tower name="a" rarity="3"/><tower name="b"/></cards>
            <upgradetime><t>65</t></upgradetime></root>)");
        // Each copy counts, as the game's cards do, the copies of its level that the player owns.
        write("ini/cards/card_tower.xml", R"(<node type="uicard" size="80x80" center="0.5x0.5">
            <node type="label" name="copies" text="##card_copies##"/></node>)");
        // With no default decks and the ignore mark set below, the row starts empty and a test
        // owns just the copies that it gave, which the exact counts rely on.
        write("ini/cards/default_decks.xml", "<decks/>");
        write("ini/dialogs/cards_no_gold.xml", "<node/>");
        // Merges are instant while fewer levels are passed than this number. Zero turns that off,
        // so a new player's merge takes the 65 seconds of the table.
        Config::shared().set("instantUpgradeCardsBeforeLevel", "0");
        UserData::shared().write("CardsController_loadDefaultDecks_ignore", true);
        ImageManager::shared().load_plist("images/other.plist", "other");
        // The gold bar that the workshop shows over it.
        ImageManager::shared().load_plist("images/ui/ui.plist", "ui");
        // A video service is chosen and reports a video ready, so a request that plays nothing was
        // refused by the screen and not for want of a video.
        AdsPlugin::shared().use(Type::rewardedVideo, Service::appodeal);
        _answers["AdsPlugin.isVideoAvailabled"] = true;
    }

    // Writes the layout with the given divisor for the gold price and shows the screen. The cached
    // documents are dropped first, as a second call writes other text to the same path and would
    // otherwise get the old layout.
    CardUpgrader* open(int secondsPerGold = 10) {
        write(CardUpgrader::kLayout, fmt::format(fmt::runtime(kLayout), secondsPerGold));
        xmlLoader::flushDocumentCache();
        const auto workshop = CardUpgrader::create();
        _scene->pushLayer(workshop);
        pass(0.1f);
        // The scene keeps the screen alive, so the raw pointer holds only until the screen leaves
        // it. A test that removes the screen must take the pointer of the next open().
        return workshop.get();
    }

    // Each call of addToCollection adds one copy, so the loop gives as many as asked; zero or
    // fewer gives none.
    static void give(const std::string& name, int level, int copies) {
        for (int copy = 0; copy < copies; ++copy) {
            CardsController::shared().addToCollection(name, level);
        }
    }

    // An unknown name gives a null card, which is dereferenced here, so the name must be in the
    // card file.
    static Card& card(const std::string& name) { return *CardsController::shared().getCard(name); }
    static int gold() { return ScoreCounter::shared().getMoney(kScore::Gold); }

    // The first copy of that card and level still outside the row.
    static UICard* copy(const CardUpgrader& workshop, const std::string& name, int level = 1) {
        // The deck's list of copies leaves out those lying in the row. Once the last copy of a
        // level is in the row or merging, the result is null, which the callers must allow for.
        for (const auto& widget : workshop.getDeckController()->getCollection(Card::Type::Tower)) {
            if (widget->getCard()->name == name && widget->getCardLevel() == level) {
                return widget.get();
            }
        }
        return nullptr;
    }

    // Ends a drag without the touches before it. The place is in the deck's own coordinates and is
    // turned into world ones for the handler: (150, 150) lies in the row, (150, 500) among the
    // copies. The assertion on a null widget leaves this helper alone, not the test that called
    // it.
    static void drop(CardUpgrader& workshop, UICard* widget, Vec2 place) {
        ASSERT_NE(widget, nullptr);
        DeckController& deck = *workshop.getDeckController();
        deck.onCardDragEnded(widget, deck.convertToWorldSpace(place));
    }
    static void intoRow(CardUpgrader& workshop, const std::string& name, int level = 1) {
        drop(workshop, copy(workshop, name, level), {150, 150});
    }

    // The row, what it offers, and the sale's price: "a1 b1, merge on, sale on 5".
    static std::string describe(CardUpgrader& workshop) {
        // The names are sorted, so the text does not depend on which copy was dropped first. An
        // empty row leaves nothing before the comma.
        std::vector<std::string> row;
        for (const auto& widget : workshop.getDeckController()->getDeck()) {
            row.push_back(widget->getCard()->name + std::to_string(widget->getCardLevel()));
        }
        std::ranges::sort(row);
        // These labels change only when the screen sends one of the layout's events, so they hold
        // the last offer announced. The price is a ui_text node, hence the other Text class below.
        const auto text = [&](const char* path) { return workshop.getChildByPath<Text>(path)->getString(); };
        const std::string sale = text("sale");
        const std::string price =
            workshop.getChildByPath<engine::ui::Text>("upgrade_start/sell_card/normal/layout/price")->getString();
        return fmt::format("{}, merge {}, sale {}", fmt::join(row, " "), text("merge"),
                           sale == "on" ? sale + " " + price : sale);
    }

    // Plays the ad service's callbacks and lets 1.1 seconds pass for the screen to act on the
    // result. It does not ask for a video itself, so a test can also send a result that nobody
    // requested. The time that passes comes off the merge too, so the checks after it leave a
    // margin.
    void playVideo(bool watched) {
        appodeal::nativeStartVideo();
        appodeal::nativeFinishedVideo(watched);
        pass(1.1f);
    }
};

TEST_F(Workshop, ThePairInTheRowOffersTheMergeAndAnyCopiesTheirSale) {
    give("a", 1, 3);
    give("a", 2, 2);
    give("b", 1, 2);
    CardUpgrader* workshop = open();
    // The layout's labels start without text, so "off" shows that the screen announces both offers
    // as soon as it opens.
    EXPECT_EQ(describe(*workshop), ", merge off, sale off");

    intoRow(*workshop, "a");
    EXPECT_EQ(describe(*workshop), "a1, merge off, sale on 4");
    intoRow(*workshop, "a");
    EXPECT_EQ(describe(*workshop), "a1 a1, merge on, sale on 8");
    EXPECT_EQ(workshop->getChildByPath<UICardInfo>("info")->getCardName(), "a");

    // Dragged out of the row, a copy leaves it.
    drop(*workshop, workshop->getDeckController()->getDeck().begin()->get(), {150, 500});
    EXPECT_EQ(describe(*workshop), "a1, merge off, sale on 4");

    // Another card, or another level, takes the place of a lone copy.
    intoRow(*workshop, "a", 2);
    // The level does not change the sale price: a copy of "a" sells for 4 at level 2 as at level
    // 1.
    EXPECT_EQ(describe(*workshop), "a2, merge off, sale on 4");
    intoRow(*workshop, "b");
    EXPECT_EQ(describe(*workshop), "b1, merge off, sale on 1");
}

// The price is the whole tens of seconds left plus one. At 64 seconds that is 6 + 1 = 7, and at
// exactly 10 seconds it is already 2.
TEST_F(Workshop, AMergeRunsOnTheClockAndCostsAGoldForEachStartedTenSeconds) {
    give("a", 1, 2);
    CardUpgrader* workshop = open();
    intoRow(*workshop, "a");
    intoRow(*workshop, "a");
    workshop->upgrade();
    // Half a second outlasts the 0.2 seconds of animation set in the layout, and brings the 65
    // seconds down to 64 whole ones.
    pass(0.5f);
    EXPECT_EQ(workshop->getUpgradeState(), State::InProgress);
    // Minutes and seconds are written without a leading zero: 64 seconds read "1:4".
    EXPECT_EQ(workshop->getChildByPath<Text>("time")->getString(), "1:4");
    EXPECT_EQ(workshop->getChildByPath<Text>("price")->getString(), "7");
    EXPECT_NE(workshop->getChildByName("new_card"), nullptr) << "the pair has become one card";

    const struct {
        int secondsLeft;
        int price;
    } cases[] = {{3600, 361}, {10, 2}, {9, 1}};
    for (const auto& [secondsLeft, price] : cases) {
        // Replaces the running merge's wait with one of the case's length. No time passes before
        // the price is read, so the limit between 10 and 9 seconds is met exactly.
        CardsController::shared().setCardToUpgrade("a", 1, secondsLeft);
        EXPECT_EQ(workshop->getCurrentFastUpgradePrice(), price) << secondsLeft << " s left";
    }

    // The last case left 9 seconds. Moving the wall clock by 10 ends the merge though hardly a
    // frame has run, so the wait is measured against a moment and not by adding up frames.
    engine::shiftWallClock(10);
    pass(0.1f);
    EXPECT_EQ(workshop->getUpgradeState(), State::Finished);
    // Collecting is what changes the copies: the two of level 1 go and one of level 2 comes. Until
    // then the pair still counts as owned.
    workshop->collect();
    EXPECT_EQ(card("a").getCopies(1), 0);
    EXPECT_EQ(card("a").getCopies(2), 1);
    EXPECT_EQ(workshop->getUpgradeState(), State::NotStarted);
    EXPECT_EQ(workshop->getChildByName("new_card"), nullptr);
    EXPECT_EQ(describe(*workshop), ", merge off, sale off");
}

// A counter never runs past its pair. While a pair merges it counts as the copy that it makes, so the copy left
// behind counts alone, the merged card counts itself, and the panel shows that card as it will be.
TEST_F(Workshop, CountersAndThePanelShowTheCopiesAsTheMergeLeavesThem) {
    give("a", 1, 3);
    give("a", 2, 1);
    CardUpgrader* workshop = open();
    // Reads the number on a copy's own label. "none" stands for a missing widget or label, so a
    // failed check says which without a crash.
    const auto counter = [](engine::Node* widget) {
        const Text* label = widget ? getNodeByPath<Text>(widget, "copies") : nullptr;
        return label ? label->getString() : std::string("none");
    };
    EXPECT_EQ(counter(copy(*workshop, "a")), "3") << "three copies";
    EXPECT_EQ(counter(copy(*workshop, "a", 2)), "1");

    intoRow(*workshop, "a");
    intoRow(*workshop, "a");
    // This refers to a widget of the first screen, so it must not be used once that screen is
    // removed. The check after the second open() looks the panel up again.
    const auto& panel = *workshop->getChildByPath<UICardInfo>("info");
    EXPECT_EQ(fmt::format("{} {} {}", panel.getCardName(), panel.getCardLevel(), panel.getNextLevel()), "a 1 true");
    workshop->upgrade();
    pass(0.5f);
    // Three copies less the merging pair leave 1. The owned level-2 copy and the one being made
    // give 2, and the new card shows the same 2.
    EXPECT_EQ(counter(copy(*workshop, "a")), "1") << "the copy left out of the merge";
    EXPECT_EQ(counter(copy(*workshop, "a", 2)), "2") << "the level-2 copy, with the one being made";
    EXPECT_EQ(counter(workshop->getChildByName("new_card")), "2");
    EXPECT_EQ(fmt::format("{} {} {}", panel.getCardName(), panel.getCardLevel(), panel.getNextLevel()), "a 2 false");

    // Opened again, the screen shows the same; collected, the copies are what they were counted as.
    workshop->removeFromParent();
    // The new screen knows the merge only from the controller, which must therefore be enough to
    // rebuild the counters and the panel.
    workshop = open();
    EXPECT_EQ(counter(copy(*workshop, "a")), "1");
    EXPECT_EQ(workshop->getChildByPath<UICardInfo>("info")->getCardLevel(), 2);
    // Brings the end of the merge to the present. The pass after it is needed for the screen to
    // reach its finished state, as collect() does nothing before that.
    CardsController::shared().setCardToUpgradeTimeToNow();
    pass(0.5f);
    workshop->collect();
    EXPECT_EQ(counter(copy(*workshop, "a")), "1");
    EXPECT_EQ(counter(copy(*workshop, "a", 2)), "2");
}

// A copy is grey where the shelf holds no second copy of its level, as the screen's note says: a merge under way has
// taken its pair off the shelf, and the copy that it makes is not there until it is collected.
TEST_F(Workshop, ACopyIsGreyWhereTheShelfHoldsNoSecondCopyOfItsLevel) {
    // Three, one and two copies cover a level that keeps a single copy after its pair is taken,
    // one that is alone from the start, and a pair that the merge does not touch.
    give("a", 1, 3);
    give("a", 2, 1);
    give("b", 1, 2);
    CardUpgrader* workshop = open();
    const auto bright = [&] {
        const auto shown = [&](const std::string& name, int level) {
            const UICard* widget = copy(*workshop, name, level);
            return widget ? fmt::format("{}", widget->isEnabled()) : std::string("none");
        };
        return fmt::format("a1 {}, a2 {}, b1 {}", shown("a", 1), shown("a", 2), shown("b", 1));
    };
    EXPECT_EQ(bright(), "a1 true, a2 false, b1 true");

    intoRow(*workshop, "a");
    intoRow(*workshop, "a");
    workshop->upgrade();
    pass(0.5f);
    // Level 1 has 3 - 2 = 1 copy on the shelf. Level 2 stays grey too: the counters already
    // include the copy being made, but this rule does not.
    EXPECT_EQ(bright(), "a1 false, a2 false, b1 true") << "the copy left beside the merge is alone";
    workshop->removeFromParent();
    workshop = open();
    EXPECT_EQ(bright(), "a1 false, a2 false, b1 true") << "opened again during the merge";

    CardsController::shared().setCardToUpgradeTimeToNow();
    pass(0.5f);
    workshop->collect();
    // Collecting puts the second level-2 copy on the shelf, so that level turns bright, while the
    // single copy of level 1 stays grey.
    EXPECT_EQ(bright(), "a1 false, a2 true, b1 true") << "the merged copy has joined the one of its level";
}

// A copy goes onto the bench by a drag alone: a tap on a copy of the shelf has the layout say so while the bench waits
// for a pair, and not for a copy on the bench, nor once the pair lies there, nor while it merges.
TEST_F(Workshop, ATapOnACopyOfTheShelfSaysThatCopiesAreDragged) {
    // With three copies, one is still on the shelf to be tapped when the pair lies on the bench.
    give("a", 1, 3);
    CardUpgrader* workshop = open();
    // Sends the tap straight to the observer and returns what the layout wrote in answer. The
    // label keeps its last text, so it is cleared first; otherwise an earlier "drag" would pass
    // for a new one.
    const auto tap = [&](UICard* widget) {
        auto* words = workshop->getChildByPath<Text>("bench_words");
        words->setString("");
        CardsController::shared().cardTapObserver.pushevent(widget);
        return words->getString();
    };
    EXPECT_EQ(tap(copy(*workshop, "a")), "drag");
    intoRow(*workshop, "a");
    EXPECT_EQ(tap(copy(*workshop, "a")), "drag") << "one copy on the bench";
    EXPECT_EQ(tap(workshop->getDeckController()->getDeck().begin()->get()), "") << "the copy on the bench";
    intoRow(*workshop, "a");
    EXPECT_EQ(tap(copy(*workshop, "a")), "") << "the pair on the bench";
    workshop->upgrade();
    pass(0.5f);
    EXPECT_EQ(tap(copy(*workshop, "a")), "") << "the merge under way";
}

TEST_F(Workshop, NoDivisorMakesEveryMergeCheap) {
    give("a", 1, 2);
    CardsController::shared().setCardToUpgrade("a", 1, 65);
    // A divisor of zero must not be divided by. The result equals that of the usual ten: 65 / 10 +
    // 1 = 7.
    EXPECT_EQ(open(0)->getCurrentFastUpgradePrice(), 7);
}

TEST_F(Workshop, ButtonsDoNothingOutsideTheirState) {
    give("a", 1, 3);
    // The purse could pay for any merge here, so unchanged gold shows that the state stopped the
    // button and not the price.
    ScoreCounter::shared().setMoney(kScore::Gold, 100, false);
    CardUpgrader* workshop = open();
    workshop->upgradeInstant();
    workshop->showVideo();
    workshop->collect();
    workshop->upgrade();
    EXPECT_THAT(takeCalls(), Not(Contains("AdsPlugin.playAd")));
    EXPECT_EQ(gold(), 100);
    EXPECT_FALSE(CardsController::shared().isCardUpgrading());

    // Now the other buttons are tried while the merge runs. The three copies are still owned, as
    // the pair is not taken before it is collected, and none of them is sold.
    intoRow(*workshop, "a");
    intoRow(*workshop, "a");
    workshop->upgrade();
    pass(0.1f);
    workshop->sell();
    workshop->collect();
    workshop->upgrade();
    pass(0.1f);
    EXPECT_EQ(card("a").getCopies(1), 3);
    EXPECT_EQ(gold(), 100);
    EXPECT_EQ(workshop->getUpgradeState(), State::InProgress);
}

TEST_F(Workshop, GoldEndsTheMergeAtOnceAndAShortPurseOffersTheShop) {
    give("a", 1, 2);
    CardsController::shared().setCardToUpgrade("a", 1, 65);
    // With about 65 seconds left the price is 7, so 6 gold is one short: the click must leave the
    // gold alone and open the dialog.
    ScoreCounter::shared().setMoney(kScore::Gold, 6, false);
    CardUpgrader* workshop = open();
    EXPECT_EQ(workshop->getUpgradeState(), State::InProgress) << "a pending merge shows at once";

    workshop->upgradeInstant();
    pass(0.5f);
    EXPECT_EQ(gold(), 6);
    const auto dialog = std::ranges::find_if(_scene->getChildren(),
                                             [](const auto& child) { return dynamic_cast<DialogLayer*>(child.get()); });
    // Stops the test if no dialog came, as the iterator is dereferenced next. The dialog is then
    // closed and given time to go before the second attempt.
    ASSERT_NE(dialog, _scene->getChildren().end());
    dynamic_cast<DialogLayer&>(**dialog).disappearance();
    pass(0.5f);

    // About a second has passed since the merge was set, so the price is still 7 and takes the
    // whole purse. The gold goes at the click, while the finished state shows after the next
    // frames.
    ScoreCounter::shared().setMoney(kScore::Gold, 7, false);
    workshop->upgradeInstant();
    EXPECT_EQ(gold(), 0);
    pass(0.1f);
    EXPECT_EQ(workshop->getUpgradeState(), State::Finished);
}

// The price on the button goes down with the clock, and a click pays what the button reads at that moment, also when
// the clock has passed a ten seconds' step since the button was last drawn.
TEST_F(Workshop, AClickPaysThePriceThatTheButtonShows) {
    const auto price = [](CardUpgrader& workshop) { return workshop.getChildByPath<Text>("price")->getString(); };
    give("a", 1, 2);
    // One frame after the start 20 whole seconds are left, so the button reads 20 / 10 + 1 = 3.
    // Two seconds later it has fallen below 20 and reads 2.
    CardsController::shared().setCardToUpgrade("a", 1, 21);
    ScoreCounter::shared().setMoney(kScore::Gold, 10, false);
    CardUpgrader* workshop = open();
    EXPECT_EQ(price(*workshop), "3");
    engine::shiftWallClock(2);
    pass(0.1f);
    EXPECT_EQ(price(*workshop), "2") << "19 seconds left";

    CardsController::shared().setCardToUpgrade("a", 1, 21);
    pass(0.1f);
    EXPECT_EQ(price(*workshop), "3") << "20 seconds left";
    // No pass() may stand between this shift and the click, since it would redraw the button. The
    // clock alone would now give 2, yet 10 - 3 = 7 shows that the drawn price was paid.
    engine::shiftWallClock(1);
    workshop->upgradeInstant();
    EXPECT_EQ(gold(), 7) << "the button still read 3";
}

TEST_F(Workshop, AFailedVideoLetsThePlayerAskAgain) {
    give("a", 1, 2);
    // A wait of 400 seconds is longer than the 300 that a watched video takes off, so the merge is
    // still pending after the reward and the seconds can be compared.
    CardsController::shared().setCardToUpgrade("a", 1, 400);
    CardUpgrader* workshop = open();
    const auto secondsLeft = [] { return CardsController::shared().getSecondsToCardUpgrade(); };
    workshop->showVideo();
    playVideo(false);
    // Only the time that passed is gone, a little over a second: the video broken off earned
    // nothing.
    EXPECT_GT(secondsLeft(), 395);

    workshop->showVideo();
    // The second request reached the ad service as well, so the failed video did not leave the
    // screen waiting for the first one.
    EXPECT_THAT(takeCalls(), Contains("AdsPlugin.playAd").Times(2));
    playVideo(true);
    EXPECT_LT(secondsLeft(), 100);
    const int left = secondsLeft();
    // This video ends without a showVideo() before it. The wait may shrink by the time that
    // passes, hence the margin of 3, but not by another 300 seconds.
    playVideo(true);
    EXPECT_GT(secondsLeft(), left - 3) << "nobody asked";
}

// The tea break names what the video does: five minutes off a long wait, or the end of one that is shorter.
TEST_F(Workshop, TheVideoOffersWhatItTakesOffTheWait) {
    give("a", 1, 2);
    CardsController::shared().setCardToUpgrade("a", 1, 400);
    CardUpgrader* workshop = open();
    workshop->showVideo();
    EXPECT_EQ(RewardedVideo::offeredReward(), "5 minutes off the merge's wait");
    playVideo(true);
    // The second offer depends on a merge still pending with less than 300 seconds to go; here
    // somewhat under 100 are left.
    ASSERT_GT(CardsController::shared().getSecondsToCardUpgrade(), 0);

    workshop->showVideo();
    EXPECT_EQ(RewardedVideo::offeredReward(), "the merge completed at once");
    playVideo(true);
    EXPECT_EQ(CardsController::shared().getSecondsToCardUpgrade(), 0);
}

TEST_F(Workshop, ASaleIsPaidAndKeptAtOnce) {
    give("a", 1, 3);
    // The gold at the start is not set by this test, so the sale is measured as a difference: two
    // copies at 4 each give 8.
    const int before = gold();
    CardUpgrader* workshop = open();
    intoRow(*workshop, "a");
    intoRow(*workshop, "a");
    workshop->sell();
    EXPECT_EQ(gold(), before + 8);
    EXPECT_EQ(card("a").getCopies(1), 1);
    EXPECT_EQ(describe(*workshop), ", merge off, sale off");
    // Reads the save file with no time passed since the sale, so the sale itself must have written
    // it. The record is the name, whether the card is in the deck, then level x copies: one copy
    // of level 1 is left.
    std::ifstream saved(getSavePath());
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(saved), {}), HasSubstr("a|no|1.00x1.00"));
}

TEST_F(Workshop, TheArrowsShowOnlyWhereTheRowGoesOn) {
    give("a", 1, 20);
    CardUpgrader* workshop = open();
    // Gives the visibility of the left arrow, then of the right one.
    const auto arrows = [&] {
        return fmt::format("{} {}", workshop->getChildByName("left")->isVisible(),
                           workshop->getChildByName("right")->isVisible());
    };
    // Cards lie 50 apart in a row 1000 wide, so 20 of them just fit. The five added next make 1250
    // and run over on the right.
    EXPECT_EQ(arrows(), "false false") << "twenty cards fill the row";

    give("b", 1, 5);
    workshop->removeFromParent();
    workshop = open();
    EXPECT_EQ(arrows(), "false true");
    // A small step leaves cards beyond both ends. The full step after it reaches the last card, so
    // only the way back is left.
    workshop->applyScroll("scroll:all:-0.1");
    EXPECT_EQ(arrows(), "true true");
    workshop->applyScroll("scroll:all:-1");
    EXPECT_EQ(arrows(), "true false");
}

} // namespace
