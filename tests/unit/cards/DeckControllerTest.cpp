/*
 * Checks how the deck controller lays cards out in rows, takes drops into and out of the deck,
 * scrolls, saves its edits and runs its upgrade mode. The fixture writes small card and widget
 * layouts; a test then saves a collection with givenCollection(), builds a controller from XML
 * with build() and works it by drags, scrolls or direct calls. The collection has to be saved
 * before the build, because the rows are filled from it. Results are read from three sides: the
 * controller's widget sets and positions, the shared card state and the save file on disk.
 */
#include "cards/screens/DeckController.h"
#include "engine/input/EventDispatcher.h"
#include "unit/cards/CardsTest.h"

#include <fmt/format.h>

using namespace testing;
using engine::Vec2;

namespace {

// Five towers, two abilities and a hero; the deck is saved as the test says.
class Deck : public CardsTest {
protected:
    Deck() {
        writeCards(R"(<tower name="t1"/> <tower name="t2"/> <tower name="t3"/> <tower name="t4"/> <tower name="t5"/>
                      <ability name="a1"/> <ability name="a2"/> <hero name="h1"/>)");
        write("ini/cards/default_decks.xml", "<decks/>");
        // The widgets of all three types are alike in size and centre. The width of 180 comes back
        // in the shelf test's expected cover width, so the two must change together.
        for (const char* type : {"tower", "ability", "hero"}) {
            write(fmt::format("ini/cards/card_{}.xml", type),
                  R"(<node type="uicard" size="180x244" center="0.5x0.5"/>)");
        }
    }

    // Every card has one copy of level 1, or `copies` of the given level.
    static void givenCollection(const std::set<std::string>& inDeck, int level = 1, int copies = 1) {
        // Entries are joined by commas as name, deck flag, then level and copies. For {"t1"} with
        // the defaults the text begins a1|no|1.00x1.00,a2|no|1.00x1.00 and holds t1|yes|1.00x1.00
        // further on. A name in inDeck that the list below lacks is skipped without a word, so a
        // misspelt one gives a smaller deck.
        std::string text;
        for (const char* name : {"a1", "a2", "h1", "t1", "t2", "t3", "t4", "t5"}) {
            text += fmt::format("{}{}|{}|{}.00x{}.00", text.empty() ? "" : ",", name,
                                inDeck.contains(name) ? "yes" : "no", level, copies);
        }
        store().write("cards_collection", text);
        store().write("default_battle_deck_setted", true);
        store().write("CardsController_loadDefaultDecks_ignore", true);
    }

    // The deck rect spans x 0 to 1000 and y 0 to 300; the towers' row starts at 0x500, the abilities' at 0x800.
    DeckController* build(const std::string& attributes = R"(max_deck_slots="3" deck_count="4")",
                          const std::string& places = R"(<place type="tower" rect="0x500,400x10"/>
                                                         <place type="ability" rect="0x800,400x10"/>)") {
        // The deck's place is fixed, while the other places and the attributes come from the test.
        // With a distance of 50 the nth card of a row stands at 50 * (n - 1) as long as the row is
        // wide enough. Empty attributes leave the slots, the count and the mode to the
        // controller's own defaults.
        return show<DeckController>(fmt::format(R"(<node type="deckcontroller" card_x_dist="50" {}><places>
            <place type="deck" rect="0x0,1000x300"/>{}</places></node>)",
                                                attributes, places));
    }

    // A child that is not a card gives null, and the callers use the result unchecked, so the name
    // must belong to a card the layout shows. Where several copies share a name this cannot tell
    // them apart; the shelf test picks its copies by position instead.
    static UICard* widget(const DeckController& controller, const std::string& name) {
        return dynamic_cast<UICard*>(controller.getChildByName(name));
    }

    // The names are sorted so that an expected list does not depend on the order in which the
    // controller keeps its widgets. Copies of one card stay in the list as repeated names.
    static std::vector<std::string> names(const DeckController::Widgets& widgets) {
        std::vector<std::string> result;
        for (const auto& widget : widgets) {
            result.push_back(widget->getName());
        }
        std::ranges::sort(result);
        return result;
    }

    // Lets the card go at the place, in the controller's space.
    void drop(DeckController& controller, const std::string& name, Vec2 place) {
        // Runs a whole drag: begin, move, end. The widget is positioned in the controller's space,
        // but the end of the drag takes a world point, hence the conversion. The second that
        // passes afterwards gives the cards time to reach their places before a test reads
        // positions.
        UICard* card = widget(controller, name);
        controller.onCardDragBegan(card, {});
        card->setPosition(place);
        controller.onCardDragEnded(card, controller.convertToWorldSpace(place));
        pass(1);
    }

    // Sorted, the positions read from left to right, whatever order the set is in.
    static std::vector<float> xs(const DeckController::Widgets& widgets) {
        std::vector<float> result;
        for (const auto& widget : widgets) {
            result.push_back(widget->getPositionX());
        }
        std::ranges::sort(result);
        return result;
    }
};

TEST_F(Deck, ReadsItsPlacesAndAnAllPlaceTakesOverTheRows) {
    givenCollection({});
    // An empty saved deck leaves the cards in their rows. The first place has a type that does not
    // exist, and the mask checked below shows it taken as the towers' place.
    DeckController* perType = build("", R"(<place type="nonsense" rect="0x500,400x10"/>
                                           <place type="ability" rect="0x800,400x10"/>)");
    // The layout has three places and two are counted, as the deck's own rect is not one of the
    // collection's rows.
    EXPECT_THAT(perType->getPlaces(), SizeIs(2));
    EXPECT_EQ(perType->getDeckTypes(), Card::Type::Tower | Card::Type::Ability) << "an unknown type reads as tower";
    EXPECT_EQ(perType->getPlace(Card::Type::Ability).rect, engine::Rect(0, 800, 400, 10));

    // The place for all types comes second here and still displaces the towers' place before it.
    // Asking for any one type, such as the hero, then gives the shared rect, and the cards stand
    // at its y of 600 instead of 500.
    DeckController* shared =
        build("", R"(<place type="tower" rect="0x500,400x10"/> <place type="all" rect="0x600,700x10"/>)");
    EXPECT_THAT(shared->getPlaces(), SizeIs(1));
    EXPECT_EQ(shared->getPlace(Card::Type::Hero).rect, engine::Rect(0, 600, 700, 10));
    EXPECT_EQ(widget(*shared, "h1")->getPositionY(), 600) << "every kind shares the row";
    EXPECT_EQ(widget(*shared, "t5")->getPositionY(), 600);
}

TEST_F(Deck, TheDeckRowHoldsNoMoreThanItsSlotsAndTheRestShowInTheCollection) {
    // The saved deck has three cards. Two slots keep a1 and t1 and send t2 back, so 5 - 1 = 4
    // towers show in the collection; three slots keep them all and leave 5 - 2 = 3.
    const struct {
        int slots;
        std::vector<std::string> deck;
        std::size_t towersInCollection;
    } cases[] = {{0, {}, 5}, {2, {"a1", "t1"}, 4}, {3, {"a1", "t1", "t2"}, 3}};
    for (const auto& [slots, deck, towers] : cases) {
        // Saved anew for each case, so that a build with fewer slots cannot shorten the deck the
        // next case starts from.
        givenCollection({"t1", "t2", "a1"});
        DeckController* controller = build(fmt::format(R"(max_deck_slots="{}")", slots));
        EXPECT_THAT(names(controller->getDeck()), ElementsAreArray(deck)) << slots << " slots";
        EXPECT_EQ(controller->getCollection(Card::Type::Tower).size(), towers) << slots << " slots";
        EXPECT_TRUE(controller->getCollection(Card::Type::Hero).empty()) << "the hero has no place";
    }
}

TEST_F(Deck, ARowCrowdsIntoItsPlaceAndScrollsWithinItsEnds) {
    givenCollection({});
    DeckController* controller = build();
    // Five cards at a distance of 50 span 200, which fits the row's width of 400, so nothing is
    // crowded yet.
    EXPECT_THAT(xs(controller->getCollection(Card::Type::Tower)), ElementsAre(0, 50, 100, 150, 200));
    // Now the same span has to fit into 100, so the distance shrinks to 100 / (5 - 1) = 25. The
    // place is marked dirty because its rect was changed directly. No time passes before the
    // positions are read, so this arrangement has to put the cards in place at once.
    controller->getPlace(Card::Type::Tower).rect.size.width = 100;
    controller->getPlace(Card::Type::Tower).dirty = true;
    controller->arrangeCollection(true);
    EXPECT_THAT(xs(controller->getCollection(Card::Type::Tower)), ElementsAre(0, 25, 50, 75, 100));
}

// Two of the five towers are in view at a time. A turn of a whole view shows none of the cards before it, and the row
// ends with the view that holds its last card; the wheel's small share moves one card.
TEST_F(Deck, AScrollingRowTurnsByWholeViewsAndShowsNoCardTwice) {
    givenCollection({});
    DeckController* scrolling = build(R"(scrollable="yes")", R"(<place type="tower" rect="0x500,50x10"/>)");
    // The steps run on from one another. A view is two cards of 50, so a share of -1 moves the row
    // by 100: 0, -100, -200, and there it stops with t5 in view. A share of 0.17 would be 17
    // points but moves one whole card, from -100 to -50, and 10 is held at the row's beginning.
    const struct {
        float share;
        float start;
        bool atStart;
        bool atEnd;
    } steps[] = {{-1, -100, false, false}, {-1, -200, false, true},    {-1, -200, false, true},
                 {1, -100, false, false},  {0.17f, -50, false, false}, {10, 0, true, false}};
    for (const auto& [share, start, atStart, atEnd] : steps) {
        // Both flags start as the opposite of what is expected, so a call that leaves one of them
        // unwritten fails the test.
        bool seenAtStart = !atStart;
        bool seenAtEnd = !atEnd;
        scrolling->scrollCollection("tower", share, seenAtStart, seenAtEnd);
        EXPECT_EQ(scrolling->getPlace(Card::Type::Tower).start.x, start) << "after " << share;
        EXPECT_EQ(seenAtStart, atStart) << "after " << share;
        EXPECT_EQ(seenAtEnd, atEnd) << "after " << share;
    }
    bool atStart = true;
    bool atEnd = true;
    // The last step left the row at 0, so this turn brings it to -100: t1 stands at -100, outside
    // the place, and t3 and t4 stand at 0 and 50, inside it.
    scrolling->scrollCollection("tower", -1, atStart, atEnd);
    pass(1);
    EXPECT_FALSE(widget(*scrolling, "t1")->isVisible()) << "it has left its place";
    EXPECT_TRUE(widget(*scrolling, "t3")->isVisible());
    EXPECT_TRUE(widget(*scrolling, "t4")->isVisible());
}

// The screen says which row lies under the pointer and where its arrows are; the wheel turns that row a card a notch,
// or a part of one, the way it went, and shows the arrows where the row goes on.
TEST_F(Deck, TheWheelTurnsTheRowUnderThePointerTheWayItWent) {
    givenCollection({});
    DeckController* scrolling = build(R"(scrollable="yes")", R"(<place type="tower" rect="0x500,50x10"/>)");
    // The test holds the arrows itself and hands the controller bare pointers to them, so these
    // two handles must last as long as the wheel is turned.
    const auto left = engine::Node::create();
    const auto right = engine::Node::create();
    // The first function names the row under a point, or gives an empty name where there is none;
    // the second finds the arrows of the row so named.
    scrolling->setRowFunctions([](Vec2 point) { return point.y > 400 ? "tower" : ""; },
                               [&](const std::string& row) {
                                   EXPECT_EQ(row, "tower");
                                   return std::pair(left.get(), right.get());
                               });
    const Vec2 overRow(10, 500);
    const Vec2 elsewhere(10, 100);
    // Each turn starts where the one before ended. Half a notch moves a whole card, as from -50 to
    // -100; no notch, or a pointer off the row, moves nothing. The right arrow stays on throughout
    // because the row is at no time turned as far as its end at -200.
    const struct {
        float notches;
        Vec2 pointer;
        float start;
        bool leftShown;
    } turns[] = {{-1, overRow, -50, true},   {-0.5f, overRow, -100, true}, {0, overRow, -100, true},
                 {0.5f, overRow, -50, true}, {-1, elsewhere, -50, true},   {1, overRow, 0, false}};
    for (const auto& [notches, pointer, start, leftShown] : turns) {
        engine::events().dispatchMouseScroll({0, notches}, scrolling->convertToWorldSpace(pointer));
        EXPECT_EQ(scrolling->getPlace(Card::Type::Tower).start.x, start) << "after " << notches;
        EXPECT_EQ(left->isVisible(), leftShown) << "after " << notches;
        EXPECT_TRUE(right->isVisible()) << "after " << notches;
    }
}

// A crash with the screen still open loses no edit of the deck.
TEST_F(Deck, EveryDropIntoOrOutOfTheDeckReachesTheDiskAtOnce) {
    givenCollection({"t1"});
    DeckController* controller = build();
    // The point lies inside the deck's rect and one of the three slots is taken, so the card
    // joins. The test asks for no save and leaves the controller open, so what the file holds was
    // written by the drop itself.
    drop(*controller, "a2", {600, 150});
    EXPECT_THAT(names(controller->getDeck()), ElementsAre("a2", "t1"));
    EXPECT_TRUE(card("a2").isInDeck());
    EXPECT_THAT(readSaveFile(), AllOf(HasSubstr("a2|yes"), HasSubstr("t1|yes")));

    // A y of 500 is below the deck's rect, which ends at 300, so the card goes home. The card left
    // behind moves up to the first position.
    drop(*controller, "t1", {300, 500});
    EXPECT_THAT(names(controller->getDeck()), ElementsAre("a2"));
    EXPECT_FALSE(card("t1").isInDeck());
    EXPECT_EQ(widget(*controller, "t1")->getPositionY(), 500) << "back in its row";
    EXPECT_EQ(widget(*controller, "a2")->getPosition(), controller->getDeckFirstPos());
    EXPECT_THAT(readSaveFile(), AllOf(HasSubstr("a2|yes"), HasSubstr("t1|no")));
}

TEST_F(Deck, ACardDroppedOnAFullDeckSwapsOnlyWithTheCardUnderIt) {
    givenCollection({"t1", "t2", "t3"});
    DeckController* controller = build();
    // Taken before any drop; the refused drop below does not disturb the deck, so the point is
    // still on t2 when it is used.
    const Vec2 onT2 = widget(*controller, "t2")->getPosition();

    // Inside the deck's rect but on none of its cards: with all three slots taken there is nothing
    // to swap with, and t4 returns to its row.
    drop(*controller, "t4", {900, 150});
    EXPECT_THAT(names(controller->getDeck()), ElementsAre("t1", "t2", "t3")) << "no card there";
    EXPECT_EQ(widget(*controller, "t4")->getPositionY(), 500);

    // The offset of 10 is well within a widget of 180 by 244, so the swap is seen to need the
    // card's area and not its exact centre.
    drop(*controller, "t4", onT2 + Vec2(10, 10));
    EXPECT_THAT(names(controller->getDeck()), ElementsAre("t1", "t3", "t4"));
    EXPECT_EQ(widget(*controller, "t2")->getPositionY(), 500);
    EXPECT_FALSE(card("t2").isInDeck());
    EXPECT_TRUE(card("t4").isInDeck());

    // A deck card moved within the full deck stays.
    drop(*controller, "t1", {controller->getDeckLastPos().x + 100, 150});
    EXPECT_THAT(names(controller->getDeck()), ElementsAre("t1", "t3", "t4"));
}

// The saved deck has no order, so the row keeps the one a battle deals the hand in, on this visit and the next:
// towers, heroes, then abilities. Where a card was dropped does not move it.
TEST_F(Deck, TheDeckRowStandsAsTheBattleDealsItWhereverACardIsDropped) {
    // Sorts the deck's widgets by x and gives their names from left to right.
    const auto inRow = [](const DeckController& controller) {
        std::vector<std::pair<float, std::string>> row;
        for (const auto& widget : controller.getDeck()) {
            row.emplace_back(widget->getPositionX(), widget->getName());
        }
        std::ranges::sort(row);
        std::vector<std::string> result;
        for (const auto& [x, name] : row) {
            result.push_back(name);
        }
        return result;
    };
    // Four slots and a place for each type, the hero included, so that all three kinds can meet in
    // one deck.
    const auto open = [this] {
        return build(R"(max_deck_slots="4" deck_count="4")", R"(<place type="tower" rect="0x500,400x10"/>
                    <place type="hero" rect="0x650,400x10"/> <place type="ability" rect="0x800,400x10"/>)");
    };
    givenCollection({"t2", "a1"});
    DeckController* controller = open();
    // Both cards are dropped at the wrong end on purpose: h1 left of the first card although it
    // belongs behind the towers, and t1 right of the last although it comes first.
    drop(*controller, "h1", {controller->getDeckFirstPos().x - 50, 150});
    drop(*controller, "t1", {controller->getDeckLastPos().x + 50, 150});
    EXPECT_THAT(inRow(*controller), ElementsAre("t1", "t2", "h1", "a1"));
    EXPECT_EQ(widget(*controller, "t1")->getPosition(), controller->getDeckFirstPos());
    EXPECT_THAT(inRow(*open()), ElementsAre("t1", "t2", "h1", "a1")) << "opened again";
}

// Every controller hears every card's drags: one screen's editor stays open under another's.
TEST_F(Deck, AControllerTakesOnlyItsOwnCards) {
    givenCollection({});
    DeckController* below = build();
    DeckController* above = build();
    UICard* card = widget(*above, "t2");
    // The events go through the shared observers, so both controllers hear them. The drop point
    // lies in the deck rect of both, as they have the same layout; what keeps the lower one out is
    // that the widget is not its own. Its own t2 stays in its row.
    cards().cardDragBeganObserver.pushevent(card, Vec2());
    card->setPosition({500, 100});
    cards().cardDragEndedObserver.pushevent(card, above->convertToWorldSpace({500, 100}));
    pass(1);
    EXPECT_THAT(names(above->getDeck()), ElementsAre("t2"));
    EXPECT_THAT(below->getDeck(), IsEmpty());
    EXPECT_EQ(widget(*below, "t2")->getPositionY(), 500);
}

TEST_F(Deck, TheHooksReplaceTheDefaults) {
    givenCollection({});
    DeckController* controller = build();
    std::vector<std::string> heard;
    // The hook takes the place of the default adding altogether, so it has to call addCardToDeck()
    // itself, or the card would not enter the deck.
    controller->setAddToDeckFunction([&](const IntrusivePtr<UICard>& card) {
        heard.push_back(card->getName());
        controller->addCardToDeck(card);
    });
    controller->setFunctionGetCardPositionInDeck([](const std::string&) { return Vec2(7, 8); });
    drop(*controller, "t3", {500, 100});
    EXPECT_THAT(heard, ElementsAre("t3"));
    EXPECT_EQ(widget(*controller, "t3")->getPosition(), Vec2(7, 8));

    // Clearing the hook brings the default back: t4 enters the deck and the list of heard names
    // does not grow.
    controller->setAddToDeckFunction(nullptr);
    drop(*controller, "t4", {500, 100});
    EXPECT_THAT(heard, ElementsAre("t3"));
    EXPECT_THAT(names(controller->getDeck()), ElementsAre("t3", "t4"));
}

TEST_F(Deck, UpgradeModeShowsEveryCopyLetsOneOutOfTheRowAndKeepsTheSavedDeck) {
    // Five towers with two copies each, and two more of t2 at level 9, make the 12 widgets counted
    // below. t1 is in the saved deck and is still shown with both its copies.
    givenCollection({"t1"}, 3, 2);
    cards().addToCollection("t2", 9);
    cards().addToCollection("t2", 9);
    DeckController* controller = build(R"(mode="upgrade" upgrade_max_level="9" upgrade_except_types="hero,ability")");
    pass(0.1f);
    const DeckController::Widgets& towers = controller->getCollection(Card::Type::Tower);
    EXPECT_EQ(towers.size(), 12u);
    EXPECT_TRUE(controller->getCollection(Card::Type::Ability).empty());
    for (const auto& copy : towers) {
        // Copies at level 3 can be taken, while the two at level 9 have reached upgrade_max_level
        // and are disabled.
        EXPECT_EQ(copy->isEnabled(), copy->getCardLevel() == 3) << copy->getName() << " " << copy->getCardLevel();
    }

    // The copy is put in the row by a direct call in the middle of its drag, so the end of the
    // drag finds it there and below the deck's rect. It must leave the row, bring the shelf back
    // to 12 and not touch the saved deck, where t1 remains.
    UICard* first = towers.begin()->get();
    controller->onCardDragBegan(first, {});
    controller->addCardToDeck(IntrusivePtr<UICard>(first));
    first->setPosition({300, 500});
    controller->onCardDragEnded(first, controller->convertToWorldSpace({300, 500}));
    pass(1);
    EXPECT_THAT(controller->getDeck(), IsEmpty()) << "dragged out of the upgrade row, a copy leaves it";
    EXPECT_THAT(controller->getCollection(Card::Type::Tower), SizeIs(12));
    EXPECT_TRUE(card("t1").isInDeck()) << "the upgrade row is no deck";
}

// A copy laid on the bench leaves no gap on the shelf, wherever it was taken from: the copies left and the cards after
// them close up, and open again for a copy that comes back.
TEST_F(Deck, TheShelfClosesUpBehindACopyOnTheBenchAndOpensForOneThatComesBack) {
    // Exact comparison of floats works here because the cards rest at whole multiples of 50. The
    // cast on the last return gives both returns one type, which the lambda needs.
    const auto copyAt = [](const DeckController& controller, float x) {
        for (const auto& copy : controller.getCollection(Card::Type::Tower)) {
            if (copy->getName() == "t1" && copy->getPositionX() == x) {
                return copy.get();
            }
        }
        return static_cast<UICard*>(nullptr);
    };
    // The fixture's drop() finds a card by name and cannot choose between copies, so this one
    // takes the widget. A failed assertion here leaves only the lambda, not the test.
    const auto dropAt = [this](DeckController& controller, UICard* copy, engine::Vec2 point) {
        ASSERT_NE(copy, nullptr);
        controller.onCardDragBegan(copy, {});
        copy->setPosition(point);
        controller.onCardDragEnded(copy, controller.convertToWorldSpace(point));
        pass(1);
    };
    const auto copiesLeft = [](const DeckController& controller) {
        std::vector<float> stand;
        for (const auto& copy : controller.getCollection(Card::Type::Tower)) {
            if (copy->getName() == "t1") {
                stand.push_back(copy->getPositionX());
            }
        }
        std::ranges::sort(stand);
        return stand;
    };
    // Each x in taken is where a copy stands at that moment, after the earlier ones have left. In
    // {100, 0} the last copy goes first, then the one at 0, and the copy from 50 closes up to 0
    // with t2 behind it at 50. In {0, 0, 0} the next copy has moved to 0 each time.
    const struct {
        std::vector<float> taken;
        std::vector<float> left;
        float next;
    } cases[] = {
        {{0}, {0, 50}, 100},
        {{50}, {0, 50}, 100},
        {{100, 0}, {0}, 50},
        {{0, 0, 0}, {}, 0},
    };
    // One copy from the collection and two added make three, so the shelf holds seven cards from 0
    // to 300. That fits the width of 400, and the distance stays 50.
    givenCollection({});
    cards().addToCollection("t1", 1);
    cards().addToCollection("t1", 1);
    for (const auto& [taken, left, next] : cases) {
        DeckController* controller = build(R"(mode="upgrade" max_deck_slots="3" upgrade_except_types="hero,ability")");
        pass(0.1f);
        ASSERT_NE(copyAt(*controller, 100), nullptr) << "the three copies lead the shelf";
        ASSERT_EQ(widget(*controller, "t2")->getPositionX(), 150);

        std::string trace;
        for (const float x : taken) {
            trace += fmt::format(" {}", x);
            dropAt(*controller, copyAt(*controller, x), {500, 150});
        }
        EXPECT_EQ(copiesLeft(*controller), left) << "taken from" << trace;
        EXPECT_EQ(widget(*controller, "t2")->getPositionX(), next) << "taken from" << trace;
        // The cover spans one card's width and the distances between the rest. With one copy taken
        // six cards remain, giving 180 + 50 * 5 = 430.
        EXPECT_EQ(controller->getPlaceCover(Card::Type::Tower).size.width,
                  180 + 50 * static_cast<float>(6 - taken.size()))
            << "taken from" << trace;

        // Held by its own handle, because the drop takes it out of the set it was read from.
        const IntrusivePtr<UICard> back = *controller->getDeck().begin();
        dropAt(*controller, back.get(), {300, 500});
        EXPECT_THAT(controller->getDeck(), SizeIs(taken.size() - 1)) << "taken from" << trace;
        EXPECT_EQ(copiesLeft(*controller).size(), left.size() + 1) << "taken from" << trace;
        EXPECT_EQ(widget(*controller, "t2")->getPositionX(), next + 50) << "a copy back opens the shelf again";
        // The next case starts with a new controller over the same collection, which the bench has
        // not used up: its first assertion expects three copies again.
        controller->removeFromParent();
    }
}

} // namespace
