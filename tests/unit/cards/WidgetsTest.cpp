/*
 * Drives the card widgets with touches and passing time and checks what a player would then see:
 * stacks in the hand, the details panel, the opening of a pack and a line of parameters. The
 * fixture writes a small set of cards and sets the gears, and its helpers put widgets on the stage
 * and send touches through the shared event dispatcher. A touch is handled as it is sent, while
 * cooldowns, drags and returns need time, so a test passes some before it looks at them. The tests
 * change the shared cards and score directly, so their checks depend on the values the fixture
 * starts from.
 */
#include "cards/CardpackOpeningNode.h"
#include "cards/CardsStack.h"
#include "cards/NodeParameters.h"
#include "cards/UICardInfo.h"
#include "engine/base/WeakPtr.h"
#include "engine/editor/EditorScenes.h"
#include "engine/input/EventDispatcher.h"
#include "unit/cards/CardsTest.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/Text.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

using namespace engine;
using namespace testing;

namespace {

constexpr Vec2 kHand{200, 100};

class CardWidgets : public CardsTest {
protected:
    // The archer is the card with a price, a cooldown and a use count; tower_saw has none of
    // these, which makes it the plain case. One hangar part names itself as its skill and the
    // other names a skill that is no card here, for the details panel to cope with.
    CardWidgets() {
        writeCards(R"(<tower name="archer" early="yes" paramcollection="cost:100,cooldown:2.5">
                          <cardlevels><level use_count="4" damage="5"/></cardlevels></tower>
                      <tower name="tower_saw"/> <ability name="ability_bomb" early="yes"/>
                      <hangar name="hangar_gun_1" paramcollection="skill:hangar_gun_1"/>
                      <hangar name="hangar_gun_2" paramcollection="skill:abc"/>)");
        loadSheets();
        // Exactly the price of the archer: it can be played at the start, and one gear less makes
        // it too dear.
        ScoreCounter::shared().setMoney(kScore::Gear, 100, false);
    }

    // The stage keeps the stack alive after the local pointer is gone, so the returned pointer is
    // good only while the stack stays on the stage. Two stacks in one test need different places,
    // or a touch could not tell them apart.
    CardsStack* deal(const std::string& name, Vec2 place = kHand) {
        const auto stack = CardsStack::create(card(name));
        stack->setPosition(place);
        _stage->addChild(stack);
        pass(0.1f);
        return stack.get();
    }

    // Counts by type because the stack's children also include its "cost" and "count" nodes. It
    // lets time pass first, so a cooldown under way moves on by 0.1 seconds with each call.
    int countWidgets(const CardsStack* stack) {
        pass(0.1f);
        return static_cast<int>(std::ranges::count_if(
            stack->getChildren(), [](const auto& child) { return dynamic_cast<UICard*>(child.get()) != nullptr; }));
    }

    static void press(Vec2 place) { events().dispatchTouch(TouchPhase::Began, place); }
    static void move(Vec2 place) { events().dispatchTouch(TouchPhase::Moved, place); }
    static void release(Vec2 place) { events().dispatchTouch(TouchPhase::Ended, place); }
    // No time passes between the press and the release, nor after them; a test that waits for an
    // effect of later frames must call pass() itself.
    static void tap(Vec2 place) {
        press(place);
        release(place);
    }

    // A layout with a haul: a title over a row for each card.
    IntrusivePtr<CardpackOpeningNode> loadHaulPack() {
        // Each card of the haul gets a node made from this row, and its "text" label is what the
        // tests read. The pack finds the file through its haul_row parameter, so the two names
        // must agree.
        write("haul_row.xml", R"(<node type="node"><node type="label" name="text"/></node>)");
        write("pack.xml",
              R"(<node type="cardpackopening"><paramcollection><haul_row>haul_row.xml</haul_row></paramcollection>
            <node type="node" name="main"><node type="node" name="cardpack_open"><node type="label" name="count_label"/>
                </node><node type="node" name="haul"><node type="label" name="title"/><node type="node" name="rows"/>
            </node></node></node>)");
        auto pack = xmlLoader::load_node<CardpackOpeningNode>("pack.xml");
        // A failed load is returned as null for the caller to assert on, so every test checks the
        // pack before using it.
        if (pack) {
            _stage->addChild(pack);
        }
        return pack;
    }
    // The cast to a reference throws for a node that is not a Text, which fails the test at once.
    // The node itself must not be null.
    static std::string textOf(const Node* node) { return dynamic_cast<const Text&>(*node).getString(); }
};

TEST_F(CardWidgets, AStackRecyclesItsWidgetsUntilFewAreLeft) {
    CardsStack* stack = deal("archer");
    const UICard* first = stack->getCardFront();
    // The archer's use_count is 4, so three uses leave 3, 2 and then 1, with a widget for each.
    for (const int widgets : {3, 2, 1}) {
        stack->decCardsCount(false);
        EXPECT_EQ(countWidgets(stack), widgets);
    }
    // The widget that was in front at the start is in front again: used widgets go round instead
    // of being replaced by new ones.
    EXPECT_EQ(stack->getCardFront(), first);
    EXPECT_FALSE(stack->getChildByName("count")->isVisible());

    // The first call spends the last use and the second finds the stack empty: the count stops at
    // 0 rather than going below it. Though both ask for a cooldown, an empty stack has none
    // running.
    stack->decCardsCount(true);
    stack->decCardsCount(true);
    EXPECT_EQ(stack->getCardsCount(), 0);
    EXPECT_FALSE(stack->isProgress());
    EXPECT_FALSE(stack->getChildByName("cost")->isVisible());
    EXPECT_FALSE(stack->getChildByName("count")->isVisible());
    // An emptied stack can be filled again and gets a widget back for the new use.
    stack->incCardsCount();
    EXPECT_EQ(countWidgets(stack), 1);
}

// A card greyed for want of gears says so in its price; one greyed while it cools down keeps its price white. Either
// way it cannot be played, until it has cooled down with the gears at hand.
TEST_F(CardWidgets, ACardTooDearShowsItsPriceInRed) {
    CardsStack* stack = deal("archer");
    const auto* price = stack->getChildByPath<Label>("cost/text");
    ASSERT_TRUE(price);
    EXPECT_TRUE(stack->getCardFront()->isEnabled());
    EXPECT_TRUE(stack->isPlayable());
    EXPECT_EQ(price->getColor(), kWhite);

    // One gear short of the price of 100. The stack is told to look at the balance again before
    // the colour is checked.
    ScoreCounter::shared().setMoney(kScore::Gear, 99, false);
    stack->checkEnabled();
    pass(0.1f);
    EXPECT_FALSE(stack->getCardFront()->isEnabled());
    EXPECT_FALSE(stack->isPlayable());
    EXPECT_NE(price->getColor(), kWhite);

    // With 500 gears the price is no obstacle, so the cooldown alone must account for the grey
    // card.
    ScoreCounter::shared().setMoney(kScore::Gear, 500, false);
    stack->decCardsCount(true);
    pass(0.1f);
    EXPECT_TRUE(stack->isProgress());
    EXPECT_FALSE(stack->getCardFront()->isEnabled());
    EXPECT_FALSE(stack->isPlayable());
    EXPECT_EQ(price->getColor(), kWhite);
    // Together with the 0.1 seconds above this makes 2.6, just past the archer's cooldown of 2.5.
    pass(2.5f);
    EXPECT_TRUE(stack->isPlayable());
}

TEST_F(CardWidgets, AnAbilityNeverRunsOutAndACardNotOwnedHasOneUse) {
    CardsStack* bombs = deal("ability_bomb");
    // Five uses are more than the three widgets on show, so a stack that counted them down would
    // have run short.
    for (int use = 0; use < 5; ++use) {
        bombs->decCardsCount(true);
    }
    EXPECT_EQ(countWidgets(bombs), 3);
    EXPECT_TRUE(bombs->getCardFront()->isEnabled());
    // Nothing in the data of tower_saw gives a number of uses, and it still comes with one rather
    // than none.
    EXPECT_EQ(deal("tower_saw")->getCardsCount(), 1);
}

TEST_F(CardWidgets, AStackFromALayoutTakesOnlyCardWidgets) {
    // The layout offers a plain node beside the card widget; only the widget may become a child of
    // the stack, hence the count of one below.
    auto* stack = show<CardsStack>(R"(<node type="cardstack" cardcount="1" cardsshow="1" endlessstack="yes"
        dragEnabled="no" enabled="no"><cards><node type="node"/><node type="uicard" name="skill"/></cards></node>)");
    UICard* widget = stack->getCardFront();
    ASSERT_EQ(stack->getChildrenCount(), 1);
    // The stack is endless, so its single widget stays after a use, but it must not come back
    // enabled while the stack itself is disabled.
    stack->decCardsCount(true);
    EXPECT_FALSE(widget->isEnabled());
    // Enabling the stack reaches its widget, while dragging was turned off separately in the
    // layout and stays off even when it is checked again.
    stack->setEnabled(true);
    stack->checkDragEnabled();
    EXPECT_TRUE(widget->isEnabled());
    EXPECT_FALSE(widget->isDragEnabled());
}

TEST_F(CardWidgets, ACardDisabledInMidDragGoesHomeAndTheHandLivesOn) {
    CardsStack* stack = deal("archer");
    const CardsStack* other = deal("ability_bomb", {400, 100});
    int drops = 0;
    const Subscription watch = cards().cardDragEndedObserver.subscribe([&](UICard*, Vec2) { ++drops; });
    // Leaves the card held well away from its place. The caller decides how the drag ends, by a
    // release or by disabling the stack.
    const auto lift = [&] {
        press(kHand);
        move({300, 400});
        pass(0.5f);
    };

    lift();
    // While one card is held, the cards of other stacks cannot be dragged; the check after the
    // release makes sure that this lock is lifted again.
    EXPECT_FALSE(other->getCardFront()->isDragEnabled());
    // Starts to hide the card just before its stack is disabled, so the return has to restore the
    // opacity as well as the position.
    stack->getCardFront()->runVisible(false);
    stack->setEnabled(false);
    pass(0.6f);
    // The finger lifts only after the drag was cancelled, so this release must not count as a
    // drop.
    release({300, 400});
    EXPECT_EQ(drops, 0);
    EXPECT_LT(stack->getCardFront()->getPosition().length(), 0.1f);
    EXPECT_EQ(stack->getCardFront()->getOpacity(), 255);
    EXPECT_TRUE(other->getCardFront()->isDragEnabled());

    // The cancelled drag must leave nothing behind: the same card is lifted again and this time
    // its release is reported once.
    stack->setEnabled(true);
    pass(0.1f);
    lift();
    release({300, 400});
    EXPECT_EQ(drops, 1);
}

// The robot's skill cards stand in a menu drawn after the hand; a card held passes over them, and over the hand.
TEST_F(CardWidgets, ACardHeldIsDrawnOverEveryOtherCardUntilItIsHomeAgain) {
    const UICard* archer = deal("archer")->getCardFront();
    const UICard* bomb = deal("ability_bomb", {300, 100})->getCardFront();
    // Builds the layout of a skill card from the game's own templates; {0} is the name and {1} the
    // horizontal place, with the height fixed at 100 like that of the hand.
    const auto skill = [](const std::string& name, int x) {
        return fmt::format(R"(<node type="cardstack" name="{0}" template="ini/cards/cards_stack.xml" pos="{1}x100"
            endlessstack="yes" cardcount="1" cardsshow="1"><cards><node name="{0}" template="ini/cards/widget_hand.xml"
            macroses="card_type:tower,card_name:{0},card_rarity:0,card_kind:hangar"/></cards></node>)",
                           name, x);
    };
    Node* menu = show(R"(<node type="node">)" + skill("skill_repair", 400) + skill("skill_stomp", 500) + "</node>");
    // Puts the whole menu over the hand, so a held card of the hand can pass over it only if it is
    // raised above the order of its own stack.
    menu->setLocalZOrder(99);
    auto& repair = dynamic_cast<CardsStack&>(*menu->getChildByName("skill_repair"));
    repair.setEnabled(true);
    const UICard* stomp = dynamic_cast<CardsStack&>(*menu->getChildByName("skill_stomp")).getCardFront();
    pass(0.1f);
    const auto inFront = [](const UICard* held, std::initializer_list<const UICard*> others) {
        return std::ranges::all_of(others, [held](const UICard* other) { return held->isInFrontOf(*other); });
    };

    press(kHand);
    // The drag passes the bomb at 300 and ends over the repair card at 400, so the archer overlaps
    // cards of both groups.
    move({300, 110});
    move({400, 110});
    pass(0.3f);
    EXPECT_TRUE(inFront(archer, {bomb, repair.getCardFront(), stomp})) << "dragged";
    release({400, 110});
    // The card is still on its way home after a quarter of a second and must stay on top until it
    // arrives; the next half second brings it there.
    pass(0.25f);
    EXPECT_TRUE(inFront(archer, {bomb, repair.getCardFront(), stomp})) << "springing back";
    pass(0.5f);
    EXPECT_LT(archer->getPosition().length(), 0.1f);
    // The bomb was dealt after the archer and so is drawn over it once both are at rest.
    EXPECT_FALSE(archer->isInFrontOf(*bomb)) << "home, in its place in the order";

    const UICard* wrench = repair.getCardFront();
    press({400, 100});
    move({450, 110});
    move({500, 110});
    pass(0.3f);
    EXPECT_TRUE(inFront(wrench, {archer, bomb, stomp})) << "a skill card dragged";
    release({500, 110});
    // Using the card ends its time on top sooner than a plain return: 0.1 seconds after the
    // release it is already behind its neighbour, where the archer was still in front after 0.25.
    repair.decCardsCount(false);
    pass(0.1f);
    EXPECT_FALSE(wrench->isInFrontOf(*stomp)) << "a skill card given back";
}

TEST_F(CardWidgets, AnObserverMayRemoveTheWidgetThatCallsIt) {
    // A weak pointer does not keep the widget alive, so it can show at the end that the widget is
    // really gone.
    const WeakPtr<UICard> widget(deal("tower_saw")->getCardFront());
    std::string heard;
    // This observer takes the whole stack off the stage while the tap is still being reported. The
    // widget has to live until every observer has been called, since the other one reads its name.
    const Subscription first =
        cards().cardTapObserver.subscribe([](UICard* tapped) { tapped->getParent()->removeFromParent(); });
    const Subscription second = cards().cardTapObserver.subscribe([&](UICard* tapped) { heard = tapped->getName(); });
    tap(kHand);
    pass(0.1f);
    EXPECT_EQ(heard, "tower_saw");
    EXPECT_FALSE(widget.lock());
}

TEST_F(CardWidgets, TheDetailsPanelBearsMissingPartsAndOddSkills) {
    // A panel with no list, no preview and no parameters must still build and clear.
    auto* bare = show<UICardInfo>(R"(<node type="uicardinfo" card="archer"/>)");
    bare->clear();

    write("row.xml", R"(<node type="menuitem"/>)");
    // The panel puts only the card's name into the pattern, in place of %s. The %d stays in the
    // file name as it is, so the file is written with it.
    write("preview%d_archer.xml", R"(<node type="node" name="unit"/>)");
    auto* info = show<UICardInfo>(R"(<node type="uicardinfo" card="archer" columns="2">
        <paramcollection><path_effects>list</path_effects><filename_item_effects>row.xml</filename_item_effects>
            <archer_icon_parameter_damage>sting</archer_icon_parameter_damage>
            <filename_to_preview_file>preview%d_%s.xml</filename_to_preview_file></paramcollection>
        <node type="scrollmenu" name="list"/><node type="node" name="preview"/></node>)");
    const auto* list = info->getChildByPath<ScrollMenu>("list");
    EXPECT_TRUE(info->getChildByPath("preview/unit"));
    // The damage of the archer's level makes the one row, and the row takes its name from the icon
    // parameter, "sting".
    EXPECT_EQ(list->getItemsCount(), 1);
    EXPECT_TRUE(list->getItemByName("sting"));

    // An unknown card leaves one row in the list, while a part whose skill is itself or is unknown
    // ends with an empty list and no failure.
    for (const auto& [name, rows] : {std::pair{"nobody", 1}, {"hangar_gun_1", 0}, {"hangar_gun_2", 0}}) {
        info->setCardName(name);
        info->build();
        EXPECT_EQ(list->getItemsCount(), rows) << name;
    }
}

TEST_F(CardWidgets, APackPlaysAnEditorSceneThatArrivesAfterItsCardsSkipsUnknownOnesAndFinishesOnce) {
    write("pack.csb", R"(<scene class="CardpackOpeningNode"><node name="main">
            <node name="cardpack_open"><label name="count_label" font="fonts/display.ttf"/></node>
            <node name="card"><label name="count_label" font="fonts/display.ttf"/></node></node>
        <animation name="start" duration="1"/><animation name="enter_card" duration="1"/></scene>)");
    const auto scene = editorScenes().loadNode("pack.csb");
    auto& pack = dynamic_cast<CardpackOpeningNode&>(*scene);
    _stage->addChild(scene);
    const auto text = [&](const char* path) { return pack.getChildByPath<TextInterface>(path)->getString(); };
    int finishes = 0;
    card("archer").count = 7;
    // The second entry has a null card, as no card is called "nobody". It is skipped, so three
    // entries make a pack of two.
    pack.loadData("gold", {{&card("tower_saw"), 1}, {cards().getCard("nobody"), 1}, {&card("archer"), 1}},
                  [&] { ++finishes; });
    // The cards were handed over before the scene was announced, so the pack has to start from
    // what it kept.
    pack.onLoadedCsb("pack.csb");
    // The pack counts the cards left to open, however many copies each brings.
    EXPECT_EQ(text("main/cardpack_open/count_label"), "2");

    // No time passes between the taps, so the one-second animations do not hold back the labels.
    for (const auto& [copies, left] : {std::pair{"7", "1"}, std::pair{"1", "0"}}) {
        tap({});
        EXPECT_EQ(text("main/card/count_label"), copies);
        EXPECT_EQ(text("main/cardpack_open/count_label"), left);
    }
    // The last card is still on show here. The next tap finishes the pack, and the one after it
    // must not call back again.
    EXPECT_EQ(finishes, 0);
    tap({});
    tap({});
    EXPECT_EQ(finishes, 1);
}

// The badge counts the cards left to open, whatever their copies; with the last card the layout's haul shows every card
// that came, its copies together, under the count of them all.
TEST_F(CardWidgets, APacksBadgeCountsTheCardsLeftAndItsLastCardShowsTheWholeHaul) {
    const auto pack = loadHaulPack();
    ASSERT_TRUE(pack);
    // The archer comes twice, with 1 and 2 copies, and tower_saw once with 3: three cards to open,
    // six copies in all, and two rows of three in the haul.
    pack->loadData(
        "green",
        {SameCards::of(card("archer"), 1), SameCards::of(card("tower_saw"), 3), SameCards::of(card("archer"), 2, 2)},
        [] {});
    Node* rows = pack->getChildByPath("main/haul/rows");

    for (const char* left : {"2", "1"}) {
        tap({});
        EXPECT_EQ(textOf(pack->getChildByPath("main/cardpack_open/count_label")), left);
        EXPECT_TRUE(rows->getChildren().empty()) << "before the last card";
    }
    tap({});
    EXPECT_FALSE(pack->getChildByPath("main/cardpack_open/count_label")->isVisible());
    EXPECT_EQ(textOf(pack->getChildByPath("main/haul/title")), "Cards in all: 6");
    std::vector<std::string> shown;
    for (const auto& row : rows->getChildren()) {
        shown.push_back(textOf(row->getChildByName("text")));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Crossbow ×3", "Sawmill ×3"}));
}

// Two copies of one card come as two cards, each "×1": the last would read as the first again, so the haul tells both.
// A pack of one card shows all there is on it, and has no haul.
TEST_F(CardWidgets, APackOfOneCardTwiceEndsOnAHaulThatCountsBoth) {
    const auto pack = loadHaulPack();
    ASSERT_TRUE(pack);
    pack->loadData("green", {SameCards::of(card("archer"), 1), SameCards::of(card("archer"), 1)}, [] {});
    tap({});
    tap({});
    Node* rows = pack->getChildByPath("main/haul/rows");
    ASSERT_EQ(rows->getChildrenCount(), 1u);
    EXPECT_EQ(textOf(rows->getChildren().front()->getChildByName("text")), "Crossbow ×2");
    EXPECT_EQ(textOf(pack->getChildByPath("main/haul/title")), "Cards in all: 2");

    // Two copies in a single entry are one card to open, unlike the two entries above. The same
    // pack is loaded again, so the row of its earlier haul must be gone too.
    pack->loadData("green", {SameCards::of(card("archer"), 2)}, [] {});
    tap({});
    EXPECT_TRUE(rows->getChildren().empty());
}

TEST_F(CardWidgets, ParametersLineUpAndOnlyTheLastIsRecoloured) {
    auto* line = show<NodeParameters>(R"(<node type="nodeparameters" fontttf="fonts/display.ttf" scale_icons="0.5x0.5"
        pair1="125:cards::effect/damage.png" pair2="7:cards::effect/health.png" textcolor="FF0000"/>)");
    const Node::Children parts = line->getChildren();
    // Each pair adds its text first and its icon second, although the icon stands to the left:
    // parts 0 and 1 are the first pair, 2 and 3 the second.
    ASSERT_EQ(parts.size(), 4);
    const float firstWidth = parts[0]->getContentSize().width;
    // The first icon has its middle at 11 and its text starts at 22. The second pair begins 10
    // after the end of that text, with its icon's middle another 11 along.
    EXPECT_FLOAT_EQ(parts[1]->getPositionX(), 11);
    EXPECT_FLOAT_EQ(parts[0]->getBoundingBox().origin.x, 22);
    EXPECT_FLOAT_EQ(parts[3]->getPositionX(), 22 + firstWidth + 10 + 11);
    EXPECT_EQ(parts[0]->getColor(), (Color3B{255, 255, 255}));
    EXPECT_EQ(parts[2]->getColor(), (Color3B{255, 0, 0}));

    line->clear();
    // A picture that cannot be found adds nothing: the call returns false, makes one report and
    // leaves the cleared line with no width.
    EXPECT_FALSE(line->append("1", "nothing.png"));
    EXPECT_THAT(takeReports(), SizeIs(1));
    EXPECT_EQ(line->getContentSize().width, 0);
}

} // namespace
