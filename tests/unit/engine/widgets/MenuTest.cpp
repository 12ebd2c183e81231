/*
 * Drives a menu with scripted touches and checks which item is clicked and when a touch passes on
 * to what lies behind. Item callbacks and the listener behind the menu write to the same _clicks
 * log, so one ordered comparison shows who took a touch and who did not. Loops that run several
 * cases empty the log with std::exchange after each one, so a case sees only its own entries.
 */
#include "engine/widgets/Menu.h"

#include "WidgetStage.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A grey item that says why it cannot be pressed, each time a touch begins on it.
class RefusingItem final : public MenuItemImage {
public:
    ENGINE_CREATE(RefusingItem)

    bool refuseWhileDisabled() override {
        ++refusals;
        return true;
    }

    int refusals = 0;
};

} // namespace

class MenuTest : public WidgetStage {
protected:
    IntrusivePtr<MenuItemImage> addItem(const std::string& name, Vec2 position) {
        // The callback holds its own copy of the name, since it runs long after this call has
        // returned.
        const MenuCallback record = [this, name](Ref*) { _clicks.push_back(name); };
        return place(MenuItemImage::create(picture(100, 40), picture(90, 36), "", record), position, _menu);
    }

    IntrusivePtr<Menu> _menu = place(Menu::create(), {0, 0});
    std::vector<std::string> _clicks;
};

TEST_F(MenuTest, ClicksTheItemThatTheTouchEndsOn) {
    const auto first = addItem("first", {100, 100});
    const auto second = addItem("second", {300, 100});
    // Twice the size, 200x80 centred on (300, 100), the item reaches (390, 130); at its own 100x40
    // it would end at x = 350.
    second->setScale(2);

    press({100, 100});
    EXPECT_TRUE(first->getSelectedImage()->isVisible());
    EXPECT_FALSE(first->getNormalImage()->isVisible());
    moveTo({390, 130});
    EXPECT_TRUE(first->getNormalImage()->isVisible());
    release({390, 130});
    EXPECT_FALSE(second->isSelected());

    // A touch that leaves its item for empty ground clicks nothing, and neither does one that
    // begins on empty ground and ends on an item.
    drag({100, 100}, {100, 300});
    drag({100, 300}, {100, 100});
    EXPECT_THAT(_clicks, ElementsAre("second"));
}

TEST_F(MenuTest, PassesOnOnlyTheTouchesThatNoItemCanTake) {
    auto behind = make<TouchListener>();
    // emplace_back returns the new string, which is not empty, so this logs the touch and answers
    // false: the listener hears of it without claiming it.
    behind->onBegan = [&](Touch&) { return _clicks.emplace_back("behind").empty(); };
    events().add(behind, _scene);
    const auto item = addItem("item", {100, 100});

    const std::function<void(bool)> switches[] = {
        [&](bool on) { item->setEnabled(on); },
        [&](bool on) { item->setVisible(on); },
        [&](bool on) { _menu->setEnabled(on); },
        [&](bool on) { _scene->setVisible(on); },
        [&](bool on) { on ? _menu->onEnter() : _menu->onExit(); },
    };
    for (const auto& turn : switches) {
        // Off comes first, so the tap falls through to the listener; on comes second, so the item
        // takes it and the next switch starts from a working menu.
        for (const bool on : {false, true}) {
            turn(on);
            tap({100, 100});
        }
        EXPECT_THAT(std::exchange(_clicks, {}), ElementsAre("behind", "item"));
    }
}

// A disabled item that refuses a touch keeps it: nothing under it hears of it, nothing is clicked, and once enabled it
// is clicked as any item is. Hidden, it refuses nothing.
TEST_F(MenuTest, ADisabledItemThatRefusesATouchKeepsIt) {
    auto behind = make<TouchListener>();
    behind->onBegan = [&](Touch&) { return _clicks.emplace_back("behind").empty(); };
    events().add(behind, _scene);
    const MenuCallback record = [this](Ref*) { _clicks.push_back("grey"); };
    const auto item = place(RefusingItem::create(picture(100, 40), picture(90, 36), "", record), {100, 100}, _menu);

    item->setEnabled(false);
    tap({100, 100});
    // The ten moves of a drag add no refusals: the tap and this drag are two touches begun, hence
    // two.
    drag({100, 100}, {100, 110});
    EXPECT_EQ(item->refusals, 2);
    EXPECT_THAT(std::exchange(_clicks, {}), IsEmpty());

    // Still disabled but now hidden, the item lets the tap through to the listener, and the count
    // stays at two.
    item->setVisible(false);
    tap({100, 100});
    item->setVisible(true);
    item->setEnabled(true);
    tap({100, 100});
    EXPECT_EQ(item->refusals, 2);
    EXPECT_THAT(_clicks, ElementsAre("behind", "grey"));
}

TEST_F(MenuTest, LetsGoWhenItIsCoveredInMidTouch) {
    const auto item = addItem("item", {100, 100});
    press({100, 100});
    // Leaving the stage must drop the held item at once. After the menu is back, the rest of the
    // same touch belongs to no item, though (101, 100) still lies on it.
    _menu->onExit();
    EXPECT_FALSE(item->isSelected());
    _menu->onEnter();
    moveTo({101, 100});
    release({101, 100});
    EXPECT_THAT(_clicks, IsEmpty());

    tap({100, 100});
    EXPECT_THAT(_clicks, ElementsAre("item"));
}

// A tap that does not move: between its press and its release the item is hidden, or moves away and another takes its
// place under the finger, as buttons that share a column do. Neither is clicked.
TEST_F(MenuTest, ClicksNoItemThatLeftTheTouchWhileHeld) {
    const struct {
        const char* change;
        std::function<void(MenuItem& held, MenuItem& other)> apply;
    } cases[] = {
        {"hidden", [](MenuItem& held, MenuItem&) { held.setVisible(false); }},
        {"disabled", [](MenuItem& held, MenuItem&) { held.setEnabled(false); }},
        {"menu disabled", [this](MenuItem&, MenuItem&) { _menu->setEnabled(false); }},
        {"menu hidden", [this](MenuItem&, MenuItem&) { _menu->setVisible(false); }},
        {"swapped",
         [](MenuItem& held, MenuItem& other) {
             const Vec2 place = held.getPosition();
             held.setPosition(other.getPosition());
             other.setPosition(place);
         }},
    };
    for (const auto& [change, apply] : cases) {
        // The menu outlives each case, so fresh items and both switches undo what the case before
        // changed.
        _menu->removeAllChildren();
        _menu->setEnabled(true);
        _menu->setVisible(true);
        const auto held = addItem("held", {100, 100});
        const auto other = addItem("other", {100, 300});
        press({100, 100});
        // No move is sent after the change, so the menu has to look again at the release. In the
        // swapped case the other item then lies under the finger, yet the touch did not begin on
        // it.
        apply(*held, *other);
        release({100, 100});
        EXPECT_THAT(std::exchange(_clicks, {}), IsEmpty()) << change;
        EXPECT_FALSE(held->isSelected()) << change;
    }
}

// The callback replaces itself and drops its menu while it is still running. The menu therefore
// has to keep the running function and its captures alive until the call returns, whatever becomes
// of the item.
TEST_F(MenuTest, ACallbackMayDestroyItsMenu) {
    addItem("item", {100, 100})->setCallback([this, word = std::string(40, 'x')](Ref* sender) {
        static_cast<MenuItem*>(sender)->setCallback(nullptr);
        // The scene and _menu both own the menu. The exchange clears the fixture's pointer and
        // removeFromParent the scene's, so the sender must not be used after this line.
        std::exchange(_menu, nullptr)->removeFromParent();
        // The word belongs to the callback, so reading it here shows that the captures outlived
        // the menu.
        _clicks.push_back(word);
    });
    // A weak pointer does not keep the menu alive, so it can tell afterwards whether the menu was
    // really destroyed.
    const WeakPtr<Menu> menu(_menu);
    tap({100, 100});
    EXPECT_THAT(_clicks, ElementsAre(std::string(40, 'x')));
    EXPECT_FALSE(menu);
}

TEST_F(MenuTest, ALabelItemComesBackToItsOwnScaleAfterHastyTaps) {
    const auto item =
        place(MenuItemLabel::create(Label::createWithSystemFont("Go", "Arial", 30), nullptr), {100, 100}, _menu);
    item->setScale(2);
    for (int i = 0; i < 3; ++i) {
        press({100, 100});
        step(4);
        EXPECT_GT(item->getScale(), 2.1f);
        release({100, 100});
        // Two frames are too few for the item to shrink back, so the next press finds it still
        // enlarged. If a press took the current scale as the one to return to, the item would grow
        // with every tap.
        step(2);
    }
    step(20);
    EXPECT_FLOAT_EQ(item->getScale(), 2);
}
