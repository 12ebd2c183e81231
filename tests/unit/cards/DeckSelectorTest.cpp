/*
 * Checks the screen where the player picks a deck before a battle: which slots are locked and what
 * opens them, how drops are refused, when the deck shrinks, and when a card stops being new. The
 * fixture writes the layouts, a table of slots and a save; open() then writes the selector's own
 * layout, sets the deck and pushes the selector on the scene. Tests act through named callbacks,
 * drags and simulated videos. Cards, score, new marks and settings live in shared objects that
 * outlast a selector, so what one visit leaves behind can be seen in the next.
 */
#include "cards/screens/DeckSelector.h"
#include "cards/CardsController.h"
#include "cards/NewCardsCollection.h"
#include "cards/UICardInfo.h"
#include "cards/screens/CardInfoWindow.h"
#include "platform/AdServices.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "shop/ProductDescriptionLayer.h"
#include "unit/platform/PlatformTest.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Text.h"
#include "zb/xml/Documents.h"

#include <fmt/format.h>

using namespace testing;

namespace {

// Six towers, of which the saved deck holds the first `deckSize`. No star has been won, so the stars open 4 slots.
// The deck row's slots are 100 points apart, the first at x 100.
class Selector : public PlatformTest {
protected:
    // The slot table drives the lock tests: 4 slots for 0 stars, 5 for 9, 6 for 24 but marked not
    // available, 7 for 45, and one slot for a price of 25. These numbers come back in the expected
    // lock texts and in the arithmetic on gold.
    Selector() {
        write("ini/cards/cards.xml", R"(<root><cards><tower name="t1"/><tower name="t2"/><tower name="t3"/>
            <tower name="t4"/><tower name="t5"/><tower name="t6"/></cards>
            <slots><slot slots="4" stars="0"/><slot slots="5" stars="9"/><slot slots="6" stars="24" available="no"/>
                   <slot slots="7" stars="45"/><slot_a_crystal cost="25"/></slots></root>)");
        write("ini/cards/default_decks.xml", "<decks/>");
        write("ini/cards/card_tower.xml", R"(<node type="uicard" size="180x244" center="0.5x0.5"/>)");
        // The names in the three lock layouts matter to the tests: locks() looks for the roots
        // stars, video and gold, and the padlock test follows paths such as watch/content/lock.
        write("ini/deckSelector/deck_selector_lock.xml",
              R"(<node type="nodeext" name="stars"><node type="nodeext" name="count_stars">
            <node type="label" name="label_count"/></node><node type="nodeext" name="not_available"/>
            <node type="nodeext" name="lock"/></node>)");
        write("ini/deckSelector/deck_selector_ads_lock.xml",
              R"(<node type="menu" name="video"><node type="menuitem" name="watch"><node type="nodeext" name="content">
                 <node type="nodeext" name="lock"/></node></node></node>)");
        write("ini/deckSelector/deck_selector_crystal_lock.xml",
              R"(<node type="menu" name="gold"><node type="menuitem" name="buy"><node type="nodeext" name="content">
                 <node type="nodeext" name="lock"/></node></node><node type="label" name="price"/></node>)");
        // These dialogs can be bare, since isDialogShown() asks only whether a dialog stands in
        // the scene and not what it says.
        write("ini/dialogs/emptydeck.xml", "<node/>");
        write("ini/dialogs/heroresurrect.xml", "<node/>");
        // The question before a slot is bought, whose buy button the test presses through its callback.
        write("ini/shop/descriptions/deck_slot.xml", "<node/>");
        // The sheet of the picture that covers the screen while a video is asked for.
        ImageManager::shared().load_plist("images/other.plist", "other");
        // The service chosen here has to be the one whose native calls playVideo() makes. The
        // answer below tells the game that a video is available.
        AdsPlugin::shared().use(Type::rewardedVideo, Service::appodeal);
        _answers["AdsPlugin.isVideoAvailabled"] = true;

        // The text begins t1|no|1.00x1.00,t2|no|1.00x1.00, with a comma before each entry but the
        // first. No card is in the deck yet; open() decides which are.
        std::string saved;
        for (int card = 1; card <= 6; ++card) {
            saved += fmt::format("{}t{}|no|1.00x1.00", card > 1 ? "," : "", card);
            // What the cards' counters read of their towers' upgrades, which they have none of.
            write(fmt::format("ini/units/t{}.xml", card), "<unit/>");
        }
        UserData::shared().write("cards_collection", saved);
        UserData::shared().write("default_battle_deck_setted", true);
        UserData::shared().write("CardsController_loadDefaultDecks_ignore", true);
    }

    // `rowed` gives the towers' row a spacing of 200, three cards in view, and its arrows; `noted`, the deck's note.
    DeckSelector* open(int slots = 8, int deckSize = 3, bool rowed = false, bool noted = false) {
        // The deck's rect is one slot wider than its count, so that the slots fall on 100, 200 and
        // so on: 8 slots take 900 points and end at 800, 5 take 600 and end at 500. When rowed,
        // cards 200 apart in a place 400 wide stand at 0, 200 and 400, which makes three in view.
        write("ini/deckSelector/deck_selector.xml",
              fmt::format(
                  R"(<node>
            <node type="deckcontroller" name="deckcontroller" deck_count="{}" max_deck_slots="8" {}><places>
                <place type="deck" rect="0x0,{}x200"/><place type="tower" rect="0x500,400x10"/></places></node>
            {}{}</node>)",
                  slots, rowed ? R"(card_x_dist="200" scrollable="yes")" : "", 100 * (slots + 1),
                  noted ? R"(<node type="label" name="deck_note"/>)" : "",
                  rowed ? R"(<node type="node" name="scroll_tower_left"/><node type="node" name="scroll_tower_right"/>)"
                        : ""));
        // A test may open several selectors with different layouts under the same path. Without
        // the flush a later one could be built from the parsed copy of the earlier file.
        xmlLoader::flushDocumentCache();
        // The deck is set before the selector is created, so that the selector opens on it. A
        // deckSize of 0 sets an empty deck, and one above 4 is more than the stars allow.
        std::vector<std::string> deck;
        for (int card = 1; card <= deckSize; ++card) {
            deck.push_back(fmt::format("t{}", card));
        }
        CardsController::shared().setDeck(deck, Card::kBattleTypes);

        // The caller gets a bare pointer, good for as long as the scene keeps the selector. A test
        // in which the selector leaves by itself should watch it through a weak pointer.
        const auto selector = DeckSelector::create(nullptr);
        _scene->pushLayer(selector);
        pass(0.1f);
        return selector.get();
    }

    // From the left: "gold 500", "video 600", "stars 700 9".
    static std::vector<std::string> locks(const DeckSelector& selector) {
        // Gathers the locks with their x and sorts by it, as the children need not be in order
        // from left to right. A hidden lock is listed too, since visibility is not looked at.
        std::vector<std::pair<float, std::string>> found;
        for (const auto& child : selector.getChildren()) {
            const std::string& name = child->getName();
            if (name != "stars" && name != "video" && name != "gold") {
                continue;
            }
            std::string text = fmt::format("{} {}", name, child->getPositionX());
            // The number of stars is found under a stars lock and the price under a gold one, so a
            // video lock is described by its name and x alone.
            if (const auto* label = getNodeByPath<Text>(child.get(), "count_stars/label_count")) {
                text += " " + label->getString();
            }
            if (const auto* label = dynamic_cast<Text*>(child->getChildByName("price"))) {
                text += " costs " + label->getString();
            }
            found.emplace_back(child->getPositionX(), text);
        }
        std::ranges::sort(found);
        std::vector<std::string> result;
        for (const auto& [x, text] : found) {
            result.push_back(text);
        }
        return result;
    }

    static int slotsOpen(const DeckSelector& selector) { return selector.getDeckController()->getMaxDeckSlots(); }
    // Asks the shared cards and not the selector's widgets, so it shows what the deck has become
    // beyond this screen.
    static int deckSize() { return static_cast<int>(CardsController::shared().getDeck(Card::kBattleTypes).size()); }

    void playVideo(bool watched) {
        // Plays the platform's part: the video starts and then ends, watched or broken off. A
        // little over a second passes before the test looks at the outcome.
        appodeal::nativeStartVideo();
        appodeal::nativeFinishedVideo(watched);
        pass(1.1f);
    }

    // Reads the file from disk at each call, so it shows what has been saved and not what is held
    // in memory.
    std::string readSaveFile() const {
        std::ifstream input(getSavePath());
        return {std::istreambuf_iterator<char>(input), {}};
    }

    // Looks at the scene's direct children, so a dialog nested any deeper would be missed.
    bool isDialogShown() const {
        return std::ranges::any_of(_scene->getChildren(),
                                   [](const auto& child) { return dynamic_cast<DialogLayer*>(child.get()); });
    }
};

TEST_F(Selector, LocksTheSlotsBeyondTheStarsGoldFirstThenVideoThenStars) {
    // Four slots are open, so the first lock stands at 500. Without the video's lock the stars'
    // locks move one slot forward, and the one for 45 comes into the row. A deck of 5 slots has
    // room for the gold lock alone, and a deck of 4 for none.
    const struct {
        int slots;
        bool videoLock;
        std::vector<std::string> expected;
    } cases[] = {
        {8, true, {"gold 500 costs 25", "video 600", "stars 700 9", "stars 800 24"}},
        {8, false, {"gold 500 costs 25", "stars 600 9", "stars 700 24", "stars 800 45"}},
        {5, true, {"gold 500 costs 25"}},
        {4, true, {}},
    };
    for (const auto& [slots, videoLock, expected] : cases) {
        // Set before the selector opens, because its locks are compared as soon as it has.
        Config::shared().set("useLockForAds", toStr(videoLock));
        DeckSelector* selector = open(slots);
        EXPECT_THAT(locks(*selector), ElementsAreArray(expected)) << slots << " slots, video " << videoLock;
        // The layout allows 8 slots in every case; the limit in force is still the 4 that the
        // stars give.
        EXPECT_EQ(slotsOpen(*selector), 4);
        selector->removeFromParent();
    }
}

// A card dropped on a locked slot of a full deck stays out of it: the slot's padlock shakes and comes to rest upright,
// and the deck's note says for a while what opens that slot, each kind of lock in its own words.
TEST_F(Selector, ALockedSlotRefusesACardWithAShakeOfItsPadlockAndSaysWhatOpensIt) {
    // Each row gives a lock's x, the path from the lock to its padlock and the note expected. Both
    // stars locks have the same path; the one at 800 belongs to the table's entry marked not
    // available, so it gets words of its own and no number of stars.
    const struct {
        float x;
        const char* padlock;
        const char* opens;
    } cases[] = {
        {500, "buy/content/lock", "This slot opens for 25 gold: click it to buy it for this battle"},
        {600, "watch/content/lock", "This slot opens with a tea break: click it to take one"},
        {700, "lock", "This slot opens once you have won 9 stars"},
        {800, "lock", "This slot cannot be opened yet"},
    };
    // Four cards fill the open slots, so a drop has no free slot to fall into, and the layout has
    // the note.
    DeckSelector* selector = open(8, 4, false, true);
    DeckController& deck = *selector->getDeckController();
    const IntrusivePtr<UICard> card = *deck.getCollection(Card::Type::Tower).begin();
    const auto* note = getNodeByPath<Text>(selector, "deck_note");
    ASSERT_TRUE(note);
    const std::string before = note->getString();
    for (const auto& [x, path, opens] : cases) {
        // The path alone would find the first stars lock twice, so the x has to match as well.
        const auto lock = std::ranges::find_if(selector->getChildren(), [&](const auto& child) {
            return getNodeByPath(child.get(), path) && child->getPositionX() == x;
        });
        ASSERT_NE(lock, selector->getChildren().end()) << x;
        const engine::Node* padlock = getNodeByPath(lock->get(), path);
        // The drag is ended without having been begun: the point on the lock decides what happens
        // here.
        deck.onCardDragEnded(card.get(), selector->convertToWorldSpace((*lock)->getPosition()));
        // The shake is caught early, with the padlock tilted past 10 degrees, and again half a
        // second later, when it must be back at exactly 0. The next case then follows at once, so
        // a new refusal must replace the words of the last one while they still stand.
        pass(0.05f);
        EXPECT_LT(padlock->getRotation(), -10) << opens;
        EXPECT_EQ(note->getString(), opens);
        pass(0.5f);
        EXPECT_EQ(padlock->getRotation(), 0) << opens;
        EXPECT_EQ(deckSize(), 4) << opens;
    }
    // Counted from the last refusal, time enough for its words to give way to the text saved in
    // before.
    pass(3.5f);
    EXPECT_EQ(note->getString(), before) << "then the note says again what it said";
}

TEST_F(Selector, AClosedSlotSaysSoAndASavedDeckLargerThanTheStarsAllowShrinks) {
    // With the video's and the gold's locks switched off, slots 5 to 8 all get the stars' lock,
    // which gives the four marks gathered below.
    Config::shared().set("useLockForAds", "no");
    Config::shared().set("useLockForCrystal", "no");
    DeckSelector* selector = open(8, 6);
    EXPECT_THAT(selector->getDeckController()->getDeck(), SizeIs(4));
    EXPECT_EQ(deckSize(), 4);

    // The not_available mark is part of the stars' layout, so other children are passed over. The
    // result is compared in any order, since the children's order is not what is tested.
    std::vector<bool> closed;
    for (const auto& child : selector->getChildren()) {
        if (const engine::Node* mark = child->getChildByName("not_available")) {
            closed.push_back(mark->isVisible());
        }
    }
    EXPECT_THAT(closed, UnorderedElementsAre(false, true, false, false)) << "only the slots for 6 are not to be had";

    // Of t1 to t6 two are too many for 4 slots, and t1 and t2 are the ones that go. The file is
    // read after the selector has closed.
    selector->removeFromParent();
    EXPECT_THAT(readSaveFile(), AllOf(HasSubstr("t1|no"), HasSubstr("t2|no"), HasSubstr("t3|yes"), HasSubstr("t6|yes")))
        << "the first cards of the deck go";
}

TEST_F(Selector, TheCardsPutInTheExtraSlotsLeaveTheDeckAsTheSlotsEndNotThoseBefore) {
    DeckSelector* selector = open(8, 4);
    // Opens two more slots directly, without a video or gold, since this test is about what
    // happens once they are gone.
    selector->getDeckController()->setMaxDeckSlots(6);
    // Put in the other way round from the row's order, which follows the cards' names.
    for (const char* name : {"t6", "t5"}) {
        for (const IntrusivePtr<UICard>& widget : selector->getDeckController()->getCollection(Card::Type::Tower)) {
            if (widget->getCard()->name == name) {
                // The card leaves the collection that the loop is walking, so the loop has to end
                // at once; going on could use an iterator that is no longer valid.
                selector->addCardToDeck(widget);
                break;
            }
        }
    }
    EXPECT_EQ(deckSize(), 6);
    selector->removeFromParent();

    // Created here and not with open(), which would set a deck of its own and hide what the last
    // visit left.
    const auto next = DeckSelector::create(nullptr);
    _scene->pushLayer(next);
    pass(0.1f);
    // Back to 4 slots, and t5 and t6 are the ones to leave. A plain cut from the front, as for an
    // oversized saved deck, would have taken t1 and t2.
    EXPECT_EQ(deckSize(), 4);
    next->removeFromParent();
    EXPECT_THAT(readSaveFile(), AllOf(HasSubstr("t1|yes"), HasSubstr("t2|yes"), HasSubstr("t3|yes"),
                                      HasSubstr("t4|yes"), HasSubstr("t5|no"), HasSubstr("t6|no")))
        << "the cards that were in the deck before stay in it";
}

TEST_F(Selector, AWatchedVideoOpensOneSlotAndLaterVideosOpenNothing) {
    DeckSelector* selector = open();
    // A video that ends without showAds() having been called must not open a slot.
    playVideo(true);
    EXPECT_EQ(slotsOpen(*selector), 4) << "nobody asked";

    selector->showAds();
    // A video broken off gives nothing, but the selector has to run again, or the player would be
    // stuck behind the cover.
    playVideo(false);
    EXPECT_EQ(slotsOpen(*selector), 4);
    EXPECT_TRUE(selector->isRunning()) << "the block goes with the result";

    selector->showAds();
    playVideo(true);
    EXPECT_EQ(slotsOpen(*selector), 5);
    EXPECT_FALSE(selector->getVideoLock()->isVisible());
    // The opened slot is the one at 500, where the gold lock stood, so that lock moves on to 600
    // and the video's lock is hidden.
    EXPECT_EQ(selector->getGoldLock()->getPositionX(), 600) << "into the video's place";

    // Another screen with a video of its own: its reward must go to its own callback and open
    // nothing in the selector.
    struct Screen final : LayerExt {
        RewardedVideo video;
    };
    const auto other = engine::create<Screen>();
    _stage->addChild(other);
    other->video.show(nullptr, "elsewhere", [](bool) {});
    playVideo(true);
    // Asking again and watching to the end still leaves 5 slots, as the video's slot is given
    // once.
    selector->showAds();
    playVideo(true);
    EXPECT_EQ(slotsOpen(*selector), 5);
}

TEST_F(Selector, GoldBuysOneSlotForThisBattleOnlyOnceAskedAndAShortPurseAsksFirst) {
    // Enough for one slot at 25 and not for two, so a second charge would show.
    ScoreCounter::shared().setMoney(kScore::Gold, 30, true);
    DeckSelector* selector = open();
    const auto buy = selector->get_callback_by_description("deck_slot_for_gold");
    // Pressed before the question is open, the buy button takes no gold.
    buy(nullptr);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), 30) << "not without the question";
    // Opens the question. Up to here neither the slots nor the gold have changed.
    selector->openSlotsForCrystal();
    ASSERT_TRUE(ProductDescriptionLayer::findOpen(_scene.get()));
    EXPECT_EQ(slotsOpen(*selector), 4);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), 30);
    // Pressed twice, as a quick double click would. The first press pays 30 - 25 = 5 and closes
    // the question; the second finds no question and must not charge again.
    buy(nullptr);
    buy(nullptr);
    EXPECT_FALSE(ProductDescriptionLayer::findOpen(_scene.get()));
    EXPECT_EQ(slotsOpen(*selector), 5);
    EXPECT_FALSE(selector->getGoldLock()->isVisible());
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), 5) << "one slot for one price";
    EXPECT_THAT(readSaveFile(), HasSubstr(R"(<scores_1 value="5"/>)"));
    selector->removeFromParent();

    // The bought slot does not carry over to the next selector, but the spent gold does: with 5
    // left, short of 25, the same button brings up a dialog and leaves both slots and gold as they
    // were.
    DeckSelector* next = open();
    EXPECT_EQ(slotsOpen(*next), 4);
    next->openSlotsForCrystal();
    next->get_callback_by_description("deck_slot_for_gold")(nullptr);
    EXPECT_TRUE(isDialogShown());
    EXPECT_EQ(slotsOpen(*next), 4);
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), 5);
}

TEST_F(Selector, StartsOnlyWithACardInTheDeckAndCancelsOtherwise) {
    // Starting with an empty deck shows a dialog, counts as cancelled and leaves the selector in
    // the scene.
    DeckSelector* empty = open(8, 0);
    empty->get_callback_by_description("start")(nullptr);
    pass(0.1f);
    EXPECT_TRUE(isDialogShown());
    EXPECT_TRUE(empty->isCanceled());
    EXPECT_TRUE(empty->getParent());

    // A start that succeeds takes the selector out of the scene and may free it, so it is held
    // weakly. The cancelled flag is read before any time passes, while it is still there.
    const engine::WeakPtr<DeckSelector> full(open(8, 2));
    full.lock()->get_callback_by_description("start")(nullptr);
    EXPECT_FALSE(full.lock()->isCanceled());
    pass(0.1f);
    // Either way of leaving will do: the selector has been freed, or it has lost its parent.
    EXPECT_FALSE(full.lock() && full.lock()->getParent()) << "it has left";

    DeckSelector* cancelled = open(8, 2);
    cancelled->get_callback_by_description("cancel")(nullptr);
    EXPECT_TRUE(cancelled->isCanceled());
}

// A well's arrows follow its row as cards leave it for the deck and come back, and as the arrows turn it.
TEST_F(Selector, AWellShowsAnArrowOnlyWhereItsRowGoesOn) {
    DeckSelector* selector = open(8, 2, true);
    DeckController& controller = *selector->getDeckController();
    // Gives the visibility of the left and then the right arrow as one text, so that both are
    // compared at once.
    const auto arrows = [&] {
        return fmt::format("{} {}", selector->getChildByName("scroll_tower_left")->isVisible(),
                           selector->getChildByName("scroll_tower_right")->isVisible());
    };
    // The widget itself is not moved, as the point given at the end of the drag decides where the
    // card goes.
    const auto drop = [&](const char* name, engine::Vec2 place) {
        auto* card = dynamic_cast<UICard*>(controller.getChildByName(name));
        controller.onCardDragBegan(card, {});
        controller.onCardDragEnded(card, controller.convertToWorldSpace(place));
        pass(0.1f);
    };
    // Six towers less the two in the deck leave four in the row, with three in view.
    EXPECT_EQ(arrows(), "false true") << "four towers in a well that shows three";

    drop("t3", {300, 100});
    EXPECT_EQ(arrows(), "false false") << "the three left fit";

    // A y of 500 is outside the deck's rect, so t3 goes back and the row is too long again.
    drop("t3", {200, 500});
    EXPECT_EQ(arrows(), "false true");
    // The callback's name carries the row and the share of a view to turn it by, with -1 going on
    // and 1 going back.
    selector->get_callback_by_description("scroll:tower:-1")(nullptr);
    EXPECT_EQ(arrows(), "true false") << "a whole view on, the last card shows";
    selector->get_callback_by_description("scroll:tower:1")(nullptr);
    EXPECT_EQ(arrows(), "false true");
}

// The deck takes each tower once, and in the battle a tower card builds as many towers as its best level allows: that
// is what its counter says here, where the copies owned read as one tower. Both the deck's cards and those left out of
// it say so, in the words of the player's language.
TEST_F(Selector, ATowerCardSaysHowManyTowersItBuildsInTheBattle) {
    // Replaces the fixture's cards before open() builds the selector. t3 is left without levels on
    // purpose, to check that its counter falls back to 1.
    write("ini/cards/cards.xml", R"(<root><cards>
            <tower name="t1"><cardlevels><level use_count="3"/></cardlevels></tower>
            <tower name="t2"><cardlevels><level use_count="2"/></cardlevels></tower>
            <tower name="t3"/><tower name="t4"><cardlevels><level use_count="4"/></cardlevels></tower>
            <tower name="t5"/><tower name="t6"/></cards><slots><slot slots="4" stars="0"/></slots></root>)");
    // Adds the counter to the widget, on the path that the lambda below follows. Its text is a key
    // from the language files, so the words expected come from there.
    write("ini/cards/card_tower.xml", R"(<node type="uicard" size="180x244" center="0.5x0.5">
            <node type="nodeext" name="content"><node type="nodeext" name="owned">
                <node type="label" name="copies" text="##card_copies_owned##"/></node></node></node>)");
    // The default deck size of 3 puts t1 to t3 in the deck and leaves t4 outside, which covers
    // both kinds of widget.
    const DeckController& controller = *open()->getDeckController();
    const auto counter = [&](const std::string& name) {
        const auto* label = getNodeByPath<Text>(controller.getChildByName(name), "content/owned/copies");
        // A missing label gives a text that fails the comparison and says why, where using a null
        // pointer would crash the test.
        return label ? label->getString() : "no counter";
    };
    EXPECT_EQ(counter("t1"), "Builds 3") << "in the deck";
    EXPECT_EQ(counter("t2"), "Builds 2") << "in the deck";
    EXPECT_EQ(counter("t3"), "Builds 1") << "in the deck, with no levels";
    EXPECT_EQ(counter("t4"), "Builds 4") << "left out";
}

// The details open as a window over the selector, which the scene then covers, and a close brings it back.
TEST_F(Selector, ATapShowsTheCardInAWindowOverTheSelector) {
    write(CardInfoWindow::kLayout,
          R"(<node><node type="node" name="window"><node type="uicardinfo" name="cardinfo"/></node></node>)");
    DeckSelector* selector = open();
    // Sends the tap through the shared observer that the selector listens to, so no pointer event
    // is needed.
    CardsController::shared().cardTapObserver.pushevent(
        dynamic_cast<UICard*>(selector->getDeckController()->getChildByName("t5")));
    pass(0.1f);
    // The last child is the layer on top, and the cast gives null if that is no card window. It is
    // held weakly, as closing may free it; the panel found inside it must not be used after that.
    const engine::WeakPtr<CardInfoWindow> window(dynamic_cast<CardInfoWindow*>(_scene->getChildren().back().get()));
    ASSERT_TRUE(window.lock());
    const auto* panel = window.lock()->getPart<UICardInfo>("window/cardinfo");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getCardName(), "t5");
    EXPECT_EQ(panel->getCardLevel(), 1);
    EXPECT_FALSE(selector->isRunning()) << "the selector lies beneath, blurred";

    window.lock()->get_callback_by_description("close")(nullptr);
    // Closing takes a while, so half a second passes before the window is expected gone and the
    // selector running.
    pass(0.5f);
    EXPECT_FALSE(window.lock() && window.lock()->getParent());
    EXPECT_TRUE(selector->isRunning());
}

// A card won is marked new in the collection until the player meets it: dragged into the deck, looked at here, or
// taken into battle. One left alone outside the deck keeps its mark.
TEST_F(Selector, ACardDraggedInLookedAtOrTakenIntoBattleIsNoLongerNew) {
    write(CardInfoWindow::kLayout,
          R"(<node><node type="node" name="window"><node type="uicardinfo" name="cardinfo"/></node></node>)");
    NewCardsCollection& marks = NewCardsCollection::shared();
    // One card for each fate: t1 is in the deck already, t4 will be dragged in, t5 looked at and
    // t6 left alone.
    for (const char* name : {"t1", "t4", "t5", "t6"}) {
        marks.addNewCard(name);
    }
    DeckSelector* selector = open(8, 2);
    DeckController& controller = *selector->getDeckController();
    auto* dragged = dynamic_cast<UICard*>(controller.getChildByName("t4"));
    controller.onCardDragBegan(dragged, {});
    controller.onCardDragEnded(dragged, controller.convertToWorldSpace({300, 100}));
    pass(0.1f);
    // Looking at t5 leaves its window on top of the selector.
    CardsController::shared().cardTapObserver.pushevent(dynamic_cast<UICard*>(controller.getChildByName("t5")));
    pass(0.1f);
    EXPECT_TRUE(marks.isCardNew("t1")) << "in the saved deck, not yet taken into battle";
    // Removes that window, the topmost layer, so the selector is in front again when the start is
    // pressed.
    _scene->getChildren().back()->removeFromParent();
    pass(0.1f);
    // This is the step that takes the mark off t1: the check above found it still new although it
    // was in the deck.
    selector->get_callback_by_description("start")(nullptr);
    pass(0.1f);

    const struct {
        const char* card;
        bool isNew;
    } cases[] = {
        {"t1", false},
        {"t4", false},
        {"t5", false},
        {"t6", true},
    };
    for (const auto& [card, isNew] : cases) {
        EXPECT_EQ(marks.isCardNew(card), isNew) << card;
    }
    EXPECT_EQ(marks.getNewCardsCount(), 1) << "the collection's ribbon counts what is left";
}

// The note calls a card won new once: shown it and left outside the deck, it is not new the next time, here or in the
// collection.
TEST_F(Selector, ACardTheNoteCalledNewIsNotNewTheNextTime) {
    NewCardsCollection& marks = NewCardsCollection::shared();
    // The deck opened below holds t1 to t4, so both new cards are outside it and the note has them
    // to name.
    marks.addNewCard("t5");
    marks.addNewCard("t6");
    const auto noteOf = [](DeckSelector* selector) {
        const auto* note = getNodeByPath<Text>(selector, "deck_note");
        return note ? note->getString() : std::string("no note");
    };
    DeckSelector* selector = open(8, 4, false, true);
    EXPECT_THAT(noteOf(selector), StartsWith("New: "));
    // The note must keep its words while it is being shown; the marks are checked after the player
    // has cancelled.
    pass(1);
    EXPECT_THAT(noteOf(selector), StartsWith("New: ")) << "named for as long as this visit lasts";
    selector->get_callback_by_description("cancel")(nullptr);
    pass(0.5f);
    EXPECT_FALSE(marks.isCardNew("t5"));
    EXPECT_FALSE(marks.isCardNew("t6"));
    takeReports(); // the test's cards have no names in the shipped texts

    // A second visit with the same deck: the marks are gone, so the note no longer speaks of new
    // cards.
    selector = open(8, 4, false, true);
    EXPECT_THAT(noteOf(selector), Not(HasSubstr("New")));
}

// The note's cards are told only once the player leaves the deck: a window over it, such as the hangar, hides the note
// and takes no mark off, nor does leaving while a refused drop's word stands in the note's place.
TEST_F(Selector, ACardTheNoteCalledNewStaysNewUnderAWindowOrTheRefusedDropsWord) {
    NewCardsCollection& marks = NewCardsCollection::shared();
    marks.addNewCard("t5");
    DeckSelector* selector = open(8, 4, false, true);
    ASSERT_THAT(getNodeByPath<Text>(selector, "deck_note")->getString(), StartsWith("New: "));
    // A plain layer pushed over the selector and taken away again covers and uncovers it, which
    // must not count as leaving.
    const auto over = LayerExt::create();
    _scene->pushLayer(over);
    pass(0.1f);
    over->removeFromParent();
    pass(0.1f);
    EXPECT_TRUE(marks.isCardNew("t5")) << "a window over the deck";

    DeckController& deck = *selector->getDeckController();
    // The first locked slot, right after the four full ones; dropping a card here is refused and
    // puts the refusal in the note.
    const auto lock = std::ranges::find_if(selector->getChildren(), [](const auto& child) {
        return child->getName() == "gold" && child->getPositionX() == 500;
    });
    ASSERT_NE(lock, selector->getChildren().end());
    deck.onCardDragEnded(deck.getCollection(Card::Type::Tower).begin()->get(),
                         selector->convertToWorldSpace((*lock)->getPosition()));
    pass(0.1f);
    // Cancelled a tenth of a second after the refusal, while its words still stand in the note.
    // The new card is not named at that moment, so its mark has to stay.
    selector->get_callback_by_description("cancel")(nullptr);
    pass(0.5f);
    EXPECT_TRUE(marks.isCardNew("t5")) << "left under the refused drop's word";
    takeReports(); // the test's cards have no names in the shipped texts
}

} // namespace
