/*
 * Checks a scrolling menu from layout to drawing: how items are split into rows or set in a line,
 * where a scroll comes to rest, and how touches, the wheel and a scroll bar act on it. The fixture
 * puts one menu on the screen, and add() fills it with items that record their tag when activated.
 * Adding an item does not lay it out by itself, so the tests call align() before they read
 * positions or send input.
 */
#include "zb/ui/ScrollMenu.h"

#include "engine/render/Renderer.h"
#include "unit/zb/ui/ToolkitTest.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::SizeIs;

// A list that runs down from (0, 500) in rows of 100 and shows two and a half of them.
class ScrollMenuTest : public ToolkitTest {
protected:
    ScrollMenuTest() {
        _menu->setPosition(0, 500);
        // Rows run downward because the height is negative. The scissor rect is in the menu's own
        // space, so with the menu at y 500 it covers y 250 to 500 on the screen.
        _menu->setGrisSize({200, -100});
        _menu->setScissorRect({0, -250, 200, 250});
        _menu->setScrollEnabled(true);
        _menu->setAllowScrollByX(false);
        _screen->addChild(_menu);
    }

    void add(int count, int z = 0) {
        while (count-- > 0) {
            // Tags continue from the current item count, so they number items in the order they
            // were added, even over several calls and whatever their z.
            const int tag = _menu->getItemsCount();
            const auto item = MenuItem::create([this, tag](Ref*) { _activated.push_back(tag); });
            item->setContentSize({200, 100});
            item->setLocalZOrder(z);
            item->setTag(tag);
            _menu->addItem(item);
        }
    }

    IntrusivePtr<ScrollMenu> _menu = ScrollMenu::create();
    std::vector<int> _activated;
};

TEST_F(ScrollMenuTest, DividesStartNewRows) {
    add(2);
    _menu->divide();
    add(3);
    // The third item has already filled its row of three, so this divide closes a row that is
    // still empty; hence the row of size 0. Item 4 is third in row 1: x is 2 * 200 + 100 = 500 and
    // y is -100 - 50 = -150.
    _menu->divide();
    add(1);
    _menu->align(3);

    EXPECT_THAT(_menu->getRows(), ElementsAre(SizeIs(2), SizeIs(3), SizeIs(0), SizeIs(1)));
    EXPECT_EQ(_menu->getItem(4)->getPosition(), Vec2(500, -150));
    EXPECT_EQ(_menu->getItemRowIndex(_menu->getItem(5)), 3);
    EXPECT_EQ(_menu->getContentSize(), Size(600, 400));
}

TEST_F(ScrollMenuTest, OrdersItemsByZAndThenAsTheyCame) {
    // Forty items of equal z are enough for an unstable sort to show itself; a short list could
    // keep its order by luck.
    add(40);
    add(1, -1);
    EXPECT_EQ(_menu->getItem(0)->getTag(), 40);
    for (int index = 1; index <= 40; ++index) {
        EXPECT_EQ(_menu->getItem(index)->getTag(), index - 1);
    }
}

TEST_F(ScrollMenuTest, AnswersNothingForWhatIsNotThere) {
    add(1);
    _menu->setGrisSize({200, 0});
    EXPECT_EQ(_menu->getItem(1), nullptr);
    EXPECT_EQ(_menu->getMenuItem(-1), nullptr);
    EXPECT_EQ(_menu->getVisibleRowsCount(), 0);
}

TEST_F(ScrollMenuTest, RestsOnWholeRowsOrAtTheFarEnd) {
    add(5);
    _menu->align(1);
    // Five rows are 500 high and the window 250, so the offset runs from 0 to 250. Inside that
    // range it rounds to the nearest row, 249 to 200, but the far end holds although it is half a
    // row.
    const std::pair<float, float> cases[] = {{-30, 0}, {49, 0}, {50, 100}, {249, 200}, {250, 250}};
    for (const auto& [released, rest] : cases) {
        EXPECT_EQ(_menu->fitPositionByGrid({0, released}).y, rest) << released;
    }
}

TEST_F(ScrollMenuTest, ATouchActivatesUntilItHasGoneMoreThanTwentyPointsAlongTheList) {
    add(5);
    _menu->align(1);
    // Exactly 20 points still counts as a tap, on item 0. The second stroke goes 200 points
    // sideways, which is across the list and not counted. The third passes 20 along the list, and
    // coming back to its start does not make it a tap again.
    stroke({{100, 450}, {100, 470}});
    stroke({{100, 350}, {300, 350}, {100, 350}});
    stroke({{100, 450}, {100, 470.5f}, {100, 450}});
    EXPECT_THAT(_activated, ElementsAre(0, 1));
}

TEST_F(ScrollMenuTest, ANewLayoutKeepsTheScrollPositionEvenInMidGlide) {
    add(5);
    _menu->align(1);
    _menu->scrollMoved({0, 200}, true);
    // The glide is still under way when the new item is laid out. Item 2 lies at -250 in an
    // unscrolled list, so -50 shows that the full 200 was reached.
    step(0.1f);
    add(1);
    _menu->align(1);
    step(0.3f);
    EXPECT_EQ(_menu->getItem(2)->getPositionY(), -50);
    EXPECT_EQ(_menu->getItem(5)->getPositionY(), -350);
}

// The wheel moves the list under the pointer and no other: a screen with two lists side by side scrolls only one.
TEST_F(ScrollMenuTest, TheWheelScrollsTheListOnlyWhileThePointerIsOverIt) {
    add(5);
    _menu->align(1);
    _menu->setMouseScrollEnabled(true);
    _menu->setMouseScrollSpeed(100);
    const struct {
        Vec2 pointer;
        float moved;
    } cases[] = {{{100, 400}, 100}, {{300, 400}, 0}, {{100, 100}, 0}, {{100, 600}, 0}};
    for (const auto& [pointer, moved] : cases) {
        const float before = _menu->getItem(0)->getPositionY();
        events().dispatchMouseScroll({0, -1}, pointer);
        step(0.5f);
        EXPECT_EQ(_menu->getItem(0)->getPositionY() - before, moved) << pointer.x << "," << pointer.y;
    }
}

// The bar's top stays at the view's top at the start, and its bottom reaches the view's bottom at the far end; a list
// that fits its view shows no scroll bar at all.
TEST_F(ScrollMenuTest, TheScrollBarFollowsTheListAndHidesWhenNothingScrolls) {
    const auto indicator = Node::create();
    indicator->setName("scroll_indicator");
    const auto bar = Node::create();
    bar->setName("bar");
    bar->setContentSize({16, 50});
    indicator->addChild(bar);
    _menu->addChildNotScissor(indicator);

    add(2);
    _menu->align(1);
    EXPECT_FALSE(indicator->isVisible());

    add(3);
    _menu->align(1);
    EXPECT_TRUE(indicator->isVisible());
    // The bar is 50 high and placed by its middle: its top at 0 puts it at -25, its bottom at -250
    // puts it at -225. The scroll by 1000 is cut to the far end.
    EXPECT_EQ(bar->getPositionY(), -25);
    _menu->scrollMoved({0, 1000});
    EXPECT_EQ(bar->getPositionY(), -225);
}

TEST_F(ScrollMenuTest, LinesUpTheVisibleChildren) {
    add(3);
    _menu->getItem(1)->setVisible(false);
    _menu->align(true, 10);
    // Half of the gap goes on either side of an item, so one takes 210 and the second visible one
    // stands at 210 + 105 = 315. The hidden item takes no room.
    EXPECT_EQ(_menu->getItem(2)->getPosition(), Vec2(315, 0));
    EXPECT_EQ(_menu->getContentSize(), Size(420, 0));
}

TEST_F(ScrollMenuTest, StandsAShortLineInTheMiddleOfItsWindow) {
    add(2);
    _menu->setScissorRect({-10, -250, 620, 250});
    _menu->align(true, 10);
    // The window's middle is at -10 + 310 = 300 and the line is 420 wide, so it starts at 90 and
    // its first item stands at 90 + 105 = 195.
    EXPECT_EQ(_menu->getItem(0)->getPosition(), Vec2(195, 0));
    EXPECT_EQ(_menu->getItem(1)->getPosition(), Vec2(405, 0));
}

TEST_F(ScrollMenuTest, DrawsOnlyTheItemsNearItsView) {
    struct Counted final : Node {
        explicit Counted(int& drawings) : drawings(drawings) { setContentSize({200, 100}); }
        void draw(Renderer&, const Affine&) override { ++drawings; }
        int& drawings;
    };
    int drawings = 0;
    for (int count = 0; count < 500; ++count) {
        _menu->addItem(make<Counted>(drawings));
    }
    _menu->setScissorEnabled(true);
    _menu->align(1);

    renderer().beginFrame();
    director().draw(renderer());
    renderer().endFrame();
    // The window cuts through three rows of 100, so at least three must be drawn; the upper bound
    // leaves room for a margin around it, far below the 500 items.
    EXPECT_THAT(drawings, testing::AllOf(testing::Ge(3), testing::Le(8)));
}

} // namespace
