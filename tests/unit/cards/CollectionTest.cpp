/*
 * Checks the screen that shows the collection in two grids: one with every card once, the other
 * with each owned copy. getMenu(false) gives the first and getMenu(true) the second. A test writes
 * the card file, gives copies, opens the screen from a written layout and taps widgets by
 * activating them. A tap selects a card, which fills the info panel and sets the price on the buy
 * button, and buy() acts on that selection. The copies, gold and marks of new cards are shared
 * state that stays when a screen closes, so a test with several screens has to reset what it
 * needs.
 */
#include "cards/NewCardsCollection.h"
#include "cards/UICard.h"
#include "cards/screens/LayerAllCards.h"
#include "engine/widgets/Text.h"
#include "unit/cards/CardsTest.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/Documents.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

using namespace testing;

namespace {

// Grids of five columns and four rows of 100 points in view.
constexpr char kLayout[] = R"(<node type="layerallcards">
    <paramcollection><pathto_cardinfo>cardinfo</pathto_cardinfo><pathto_cardsmenu_all>all</pathto_cardsmenu_all>
        <pathto_cardsmenu_collected>owned</pathto_cardsmenu_collected><scroll_time_per_row>0.25</scroll_time_per_row>
        {}</paramcollection>
    <node type="uicardinfo" name="cardinfo" template="info.xml"/>
    <node type="scrollmenu" name="all" cols="5" gridsize="100x-100" scissorrect="0x-400,500x400" scissorenabled="yes"
          scrollenabled="yes" pos="0x700"/>
    <node type="scrollmenu" name="owned" cols="5" gridsize="100x-100" scissorrect="0x-400,500x400"
          scissorenabled="yes" scrollenabled="yes" pos="0x700"/>
    {}</node>)";
// Goes into the second gap of the layout, or is left out by open(false). Without it the screen
// shows no details of a card that is not owned.
constexpr char kBuyButton[] = R"(<node type="menu" name="buy_card"><node type="menuitem" name="normal">
    <node type="ui_layout" name="layout" layout="horizontal"><node type="ui_text" name="price"/></node></node></node>)";

class CollectionScreen : public CardsTest {
protected:
    CollectionScreen() {
        // The template turns grey on the "disabled" event, which is how the tests tell a card that
        // is not owned from an owned one.
        write("ini/cards/card_tower.xml", R"(<node type="uicard" size="80x80" center="0.5x0.5"><events>
            <event name="disabled"><setproperty property="color" value="808080"/></event></events></node>)");
        write("ini/cards/card_hangar.xml", R"(<node type="uicard" size="80x80" center="0.5x0.5"/>)");
        write("ini/cards/default_decks.xml", "<decks/>");
        write("ini/dialogs/cards_no_gold.xml", "<node/>");
        // A bare panel is enough for most of the tests. Those that read the shown name write a
        // panel with a label over this file before they open the screen.
        write("info.xml", R"(<node type="uicardinfo"/>)");
        store().write("CardsController_loadDefaultDecks_ignore", true);
    }

    // Fills the layout's two gaps with extra parameters and the buy button. The document cache is
    // emptied because tests write these files again with other contents. The returned pointer
    // holds for as long as the scene keeps the layer.
    LayerAllCards* open(bool withBuyButton = true, const std::string& parameters = "") {
        write("screen.xml", fmt::format(fmt::runtime(kLayout), parameters, withBuyButton ? kBuyButton : ""));
        xmlLoader::flushDocumentCache();
        const auto layer = xmlLoader::load_node<LayerAllCards>("screen.xml");
        _scene->pushLayer(layer);
        pass(0.1f);
        return layer.get();
    }

    static void give(const std::string& name, int level, int copies) {
        for (int copy = 0; copy < copies; ++copy) {
            cards().addToCollection(name, level);
        }
    }

    // Rows joined by " | ", each item as "_" for an empty cell, or the card's name and the widget's level.
    static std::string describeRows(const ScrollMenu& menu) {
        std::vector<std::string> rows;
        for (const ScrollMenu::Row& row : menu.getRows()) {
            std::vector<std::string> items;
            for (const auto& item : row) {
                // The cast gives null both for an empty cell and for a node that is no card. A
                // card not owned has level 0, so "h10" reads as "h1" at level 0.
                const auto* widget = dynamic_cast<const UICard*>(item.get());
                items.push_back(widget ? widget->getName() + std::to_string(widget->getCardLevel()) : "_");
            }
            rows.push_back(fmt::format("{}", fmt::join(items, " ")));
        }
        return fmt::format("{}", fmt::join(rows, " | "));
    }

    // Names are unique in the grid of every card, while a grid of copies can hold many widgets of
    // one name. The result is null if no widget has the name, so callers ask for cards that they
    // know are shown.
    static UICard* findWidget(ScrollMenu& menu, const std::string& name) {
        return dynamic_cast<UICard*>(menu.getItemByName(name));
    }
};

TEST_F(CollectionScreen, OwnedCopiesFillTheGridInOrderWithNoEmptyCells) {
    writeCards(R"(<tower name="a"/><tower name="b"/><tower name="c"/>)");
    const struct {
        // Each entry is a name, a level and the number of copies given.
        std::vector<std::tuple<std::string, int, int>> copies;
        std::string rows;
    } cases[] = {
        {{{"a", 1, 2}, {"a", 2, 1}}, "a1 a1 a2"},
        // Copies that do not fit in the rest of a row go on in the next one.
        {{{"a", 1, 2}, {"b", 1, 4}}, "a1 a1 b1 b1 b1 | b1"},
        {{{"a", 1, 6}}, "a1 a1 a1 a1 a1 | a1"},
        {{{"a", 1, 5}, {"b", 1, 6}}, "a1 a1 a1 a1 a1 | b1 b1 b1 b1 b1 | b1"},
        {{{"a", 1, 1}, {"b", 1, 1}, {"c", 3, 1}}, "a1 b1 c3"},
    };
    for (const auto& [copies, rows] : cases) {
        for (const char* name : {"a", "b", "c"}) {
            // The cases share one controller, so the copies of the case before must go first.
            card(name).getCollected().clear();
        }
        for (const auto& [name, level, count] : copies) {
            give(name, level, count);
        }
        LayerAllCards* layer = open();
        layer->showCards(true);
        EXPECT_EQ(describeRows(*layer->getMenu(true)), rows);
        // The old screen leaves the scene before the next case opens its own and shows its grid.
        layer->removeFromParent();
        pass(0.1f);
    }
}

TEST_F(CollectionScreen, EveryCardShowsOnceInOneUnbrokenGridAndThoseNotOwnedGrey) {
    // Seven cards of the shown kinds make one full row of five and a second of two. The card of
    // the kind "other" has no place in the grid.
    writeCards(R"(<hangar name="h1"/><hangar name="h2"/><hangar name="h3"/><hangar name="h4"/>
                  <tower name="a"/><tower name="b"/><tower name="c"/><other name="skill"/>)");
    // Three copies still make one widget in this grid, shown at their level 2.
    give("b", 2, 3);
    LayerAllCards* layer = open();
    ScrollMenu& menu = *layer->getMenu(false);
    // The towers go on in the row that the four parts left open: no empty cell between the kinds.
    EXPECT_EQ(describeRows(menu), "h10 h20 h30 h40 a0 | b2 c0");
    EXPECT_EQ(findWidget(menu, "a")->getColor(), engine::Color3B(0x80, 0x80, 0x80));
    EXPECT_EQ(findWidget(menu, "b")->getColor(), engine::Color3B(0xFF, 0xFF, 0xFF));
    EXPECT_TRUE(menu.isMouseScrollEnabled());
    EXPECT_FLOAT_EQ(menu.getMouseScrollSpeed(), 50);
}

TEST_F(CollectionScreen, ABoughtCardLooksOwnedAtItsLevelWhereItWas) {
    writeCards(R"(<tower name="a"/><tower name="c" cost="30"><cardlevels><level/><level/><level/></cardlevels></tower>
                  <tower name="d"/>)");
    ScoreCounter::shared().setMoney(kScore::Gold, 100, false);
    LayerAllCards* layer = open();
    ScrollMenu& menu = *layer->getMenu(false);
    // Selecting the middle card of three lets the test see that buying it does not move it within
    // the row.
    findWidget(menu, "c")->activate();
    pass(0.1f);
    EXPECT_TRUE(layer->getChildByName("buy_card")->isVisible());
    EXPECT_EQ(layer->getChildByPath<engine::ui::Text>("buy_card/normal/layout/price")->getString(), "30");

    // Buys the card selected above: 100 - 30 leaves 70, and the copy comes at level 1.
    layer->buy();
    pass(0.1f);
    EXPECT_EQ(gold(), 70);
    EXPECT_EQ(card("c").getCopies(1), 1);
    // The open grid is brought up to date in place: the card goes from level 0 to 1 between the
    // same neighbours and loses its grey.
    EXPECT_EQ(describeRows(menu), "a0 c1 d0");
    EXPECT_EQ(findWidget(menu, "c")->getColor(), engine::Color3B(0xFF, 0xFF, 0xFF));
}

TEST_F(CollectionScreen, ShortGoldOffersTheShopAndAPlaceholderIsNeverSold) {
    writeCards(R"(<tower name="c" cost="30"/><tower name="fake" fake="yes" cost="5"/>)");
    ScoreCounter::shared().setMoney(kScore::Gold, 20, false);
    LayerAllCards* layer = open();
    ScrollMenu& menu = *layer->getMenu(false);

    // Nothing is selected yet, so this must do nothing. The placeholder tapped next costs 5, which
    // 20 gold would cover, so it is refused for what it is and not for its price.
    layer->buy();
    findWidget(menu, "fake")->activate();
    pass(0.1f);
    EXPECT_FALSE(layer->getChildByName("buy_card")->isVisible());
    layer->buy();
    pass(0.1f);
    EXPECT_FALSE(card("fake").isCollected());
    EXPECT_EQ(gold(), 20);
    // No dialog may have appeared up to here; otherwise the check at the end would pass because of
    // an earlier one.
    EXPECT_FALSE(std::ranges::any_of(
        _scene->getChildren(), [](const auto& child) { return dynamic_cast<DialogLayer*>(child.get()) != nullptr; }));

    // This card can be sold but costs 30 against 20 gold, so buy() opens the dialog and takes
    // nothing.
    findWidget(menu, "c")->activate();
    layer->buy();
    pass(0.5f);
    EXPECT_FALSE(card("c").isCollected());
    EXPECT_TRUE(std::ranges::any_of(
        _scene->getChildren(), [](const auto& child) { return dynamic_cast<DialogLayer*>(child.get()) != nullptr; }));
}

TEST_F(CollectionScreen, ATapOnACardNotOwnedWithoutAPriceEmptiesThePanel) {
    writeCards(R"(<tower name="a"/><tower name="b"/>)");
    give("a", 1, 1);
    write("info.xml", R"(<node type="uicardinfo"><node type="label" name="name"/></node>)");
    // Opened without the buy button, so no price can be shown for "b".
    LayerAllCards* layer = open(false);
    ScrollMenu& menu = *layer->getMenu(false);
    auto* name = layer->getChildByPath<engine::Label>("cardinfo/name");
    ASSERT_NE(name, nullptr);
    findWidget(menu, "a")->activate();
    EXPECT_EQ(name->getString(), "a_name");
    // The panel must be emptied and not just left alone, or it would go on describing "a" while
    // "b" is the card tapped.
    findWidget(menu, "b")->activate();
    EXPECT_EQ(name->getString(), "");
    takeReports();
}

TEST_F(CollectionScreen, ASwitchOfGridsKeepsOnlyACardThatTheNewGridShows) {
    writeCards(R"(<tower name="a" cost="10"/><tower name="b" cost="30"/>)");
    // Owning "a" but not "b" gives one card that is in both grids and one that is missing from the
    // grid of copies.
    give("a", 1, 1);
    ScoreCounter::shared().setMoney(kScore::Gold, 100, false);
    write("info.xml", R"(<node type="uicardinfo"><node type="label" name="name"/></node>)");
    LayerAllCards* layer = open();
    auto* name = layer->getChildByPath<engine::Label>("cardinfo/name");
    ASSERT_NE(name, nullptr);
    engine::Node* buyButton = layer->getChildByName("buy_card");

    // A card not owned has no place among the copies: the panel and its price go.
    findWidget(*layer->getMenu(false), "b")->activate();
    layer->showCards(true);
    // The selection itself is dropped and not merely hidden, so the buy() below finds no card and
    // the 100 gold stay.
    EXPECT_EQ(layer->getSelectedCard(), nullptr);
    EXPECT_EQ(name->getString(), "");
    EXPECT_FALSE(buyButton->isVisible());
    layer->buy();
    EXPECT_EQ(gold(), 100);

    // An owned one stays, and is bought from either grid.
    layer->showCards(false);
    findWidget(*layer->getMenu(false), "a")->activate();
    layer->showCards(true);
    ASSERT_NE(layer->getSelectedCard(), nullptr);
    EXPECT_EQ(name->getString(), "a_name");
    EXPECT_TRUE(buyButton->isVisible());
    layer->buy();
    EXPECT_EQ(gold(), 90);
    // The second copy bought for 10 gold appears at once in the grid that is open, next to the
    // first.
    EXPECT_EQ(describeRows(*layer->getMenu(true)), "a1 a1");
    takeReports();
}

TEST_F(CollectionScreen, APanelShownOnOpeningHoldsTheNewCardOrTheFirstAndLeavesItsMark) {
    writeCards(R"(<tower name="a" cost="10"/><tower name="b" cost="20"/><tower name="c" cost="30"/>)");
    write("info.xml", R"(<node type="uicardinfo"><node type="label" name="name"/></node>)");
    // This parameter has the screen fill the panel as it opens, without waiting for a tap.
    const std::string showsDetails = "<details_on_open>yes</details_on_open>";
    const auto shownName = [](LayerAllCards& layer) {
        return layer.getChildByPath<engine::Label>("cardinfo/name")->getString();
    };

    // Nothing new: the first card of every card's grid, with its price, though not owned.
    give("c", 1, 1);
    // Giving "c" has marked it as new, and a new card would be chosen first. Clearing the marks
    // leaves the first card of the grid.
    NewCardsCollection::shared().clearNewCards();
    LayerAllCards* layer = open(true, showsDetails);
    EXPECT_EQ(shownName(*layer), "a_name");
    EXPECT_TRUE(layer->getChildByName("buy_card")->isVisible());
    EXPECT_EQ(layer->getChildByPath<engine::ui::Text>("buy_card/normal/layout/price")->getString(), "10");
    // The grid of owned copies shows its own first card, as "a" is none of them.
    layer->showCards(true);
    EXPECT_EQ(shownName(*layer), "c_name");
    layer->disappearance();
    pass(0.5f);

    // A new card comes first, and keeps its mark until it is tapped.
    give("b", 1, 1);
    // "b" is given after the first screen has closed, as closing forgets every mark. Being shown
    // on opening does not count as a tap, so the mark stays.
    layer = open(true, showsDetails);
    EXPECT_EQ(shownName(*layer), "b_name");
    EXPECT_TRUE(NewCardsCollection::shared().isCardNew("b"));

    // Without a price, a card not owned is not shown.
    layer->disappearance();
    pass(0.5f);
    // Closing the last screen removed the mark of "b", so the choice falls on the first card
    // again. "a" is not owned and has no price here, so the panel stays empty.
    layer = open(false, showsDetails);
    EXPECT_EQ(shownName(*layer), "");
    takeReports();
}

TEST_F(CollectionScreen, OpensOnTheLastNewCardAndForgetsEveryMarkWhenGone) {
    std::string towers;
    for (int index = 0; index < 40; ++index) {
        // Two digits keep the order by name the same as the order by number, so card 35 stands
        // first in row 7, counting rows from 0.
        towers += fmt::format(R"(<tower name="t{:02}"/>)", index);
    }
    writeCards(towers);
    give("t02", 1, 1);
    give("t35", 1, 1);
    LayerAllCards* layer = open();
    ScrollMenu& menu = *layer->getMenu(false);
    // Gives the height in the scene of the middle of the card's widget. It is measured anew at
    // each call, as the grid moves in between.
    const auto rowTop = [&] {
        UICard* widget = findWidget(menu, "t35");
        return widget
            ->convertToWorldSpace(engine::Vec2(widget->getContentSize().width / 2, widget->getContentSize().height / 2))
            .y;
    };

    // Row 7 comes up to be the last of the four in view, whose middle is at 350, at a quarter of a second per row.
    EXPECT_LT(rowTop(), 250);
    // The rows in view start as 0 to 3 and must become 4 to 7. Four rows at 0.25 seconds each take
    // one second, and the last row then lies between 300 and 400.
    pass(1);
    EXPECT_NEAR(rowTop(), 350, 1);

    // A tap takes away the mark of that card alone; the other new card keeps its own.
    findWidget(menu, "t02")->activate();
    EXPECT_FALSE(NewCardsCollection::shared().isCardNew("t02"));
    EXPECT_TRUE(NewCardsCollection::shared().isCardNew("t35"));
    // Closing the screen clears the remaining marks as well, both in memory and in the store, so
    // they do not come back with the next load.
    layer->disappearance();
    pass(0.5f);
    EXPECT_TRUE(NewCardsCollection::shared().isNewCardsEmpty());
    EXPECT_EQ(store().get_string("new_cards"), "");
}

} // namespace

TEST_F(CollectionScreen, ThePairOfAMergeShowsOnTheBenchAndTheTappedCopyStandsOut) {
    writeCards(R"(<tower name="a"><cardlevels><level/><level/></cardlevels></tower><tower name="b"/>)");
    // This template turns the events into values that can be read: opacity 100 for a copy on the
    // bench, rotation 5 for the one that stands out.
    write("ini/cards/card_tower.xml", R"(<node type="uicard" size="80x80" center="0.5x0.5"><events>
        <event name="on_bench"><setproperty property="opacity" value="100"/></event>
        <event name="highlight"><setproperty property="rotation" value="5"/></event>
        <event name="unhighlight"><setproperty property="rotation" value="0"/></event></events></node>)");
    give("a", 1, 3);
    give("a", 2, 1);
    give("b", 1, 2);
    cards().setCardToUpgrade("a", 1, 60);
    // Without a pending merge no copy would be on the bench and the checks below would mean
    // nothing.
    ASSERT_TRUE(cards().isCardUpgrading());
    LayerAllCards* layer = open();
    layer->showCards(true);
    ScrollMenu& menu = *layer->getMenu(true);
    std::vector<std::string> onBench;
    // The widgets are kept in grid order and belong to the menu. With these copies that is a1 a1
    // a1 a2 b1 b1.
    std::vector<UICard*> widgets;
    for (const auto& item : menu.getItems()) {
        if (auto* widget = dynamic_cast<UICard*>(item.get())) {
            widgets.push_back(widget);
            if (widget->getOpacity() == 100) {
                onBench.push_back(widget->getName() + std::to_string(widget->getCardLevel()));
            }
        }
    }
    // Only the two copies of the merging level: not its third, nor the level above, nor another card's pair.
    EXPECT_EQ(onBench, (std::vector<std::string>{"a1", "a1"}));

    ASSERT_EQ(widgets.size(), 6u);
    // Taps the third "a" and then the first "b". The second tap has to take the mark off the
    // first, so that one copy stands out at a time.
    widgets[2]->activate();
    EXPECT_EQ(widgets[2]->getRotation(), 5);
    widgets[4]->activate();
    EXPECT_EQ(widgets[2]->getRotation(), 0);
    EXPECT_EQ(widgets[4]->getRotation(), 5);
    // The grid of every card marks the same card when it shows it.
    layer->showCards(false);
    // The selection is carried over by card, so the single widget of "b" in this grid stands out
    // though it was not tapped here.
    EXPECT_EQ(findWidget(*layer->getMenu(false), "b")->getRotation(), 5);
}
