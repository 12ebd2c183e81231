// The items of a ScrollMenu and their layout.
#include "zb/ui/ScrollMenu.h"

#include "engine/scene/Director.h"
#include "zb/ui/zbMenuItem.h"

#include <algorithm>
#include <cmath>

// Starts with a window as large as the design screen; clipping itself is not switched on here.
bool ScrollMenu::init() {
    const engine::Size screen = engine::director().getDesignSize();
    setContentSize(screen);
    setScissorRect({{}, screen});
    setTouchEnabled(true);
    listenToTouches();
    return true;
}

// Attaches and records the item without placing it, so an align() has to follow once the items are
// in. A null item is ignored.
void ScrollMenu::addItem(NodePtr item) {
    if (!item) {
        return;
    }
    addChild(item);
    _items.push_back(std::move(item));
    // The new item's z may belong before that of earlier ones, so the next getItems() has to check
    // the order again.
    _itemsSorted = false;
}

IntrusivePtr<zbMenuItem> ScrollMenu::push(const std::string& normal, const std::string& selected,
                                          const std::string& disabled, const std::string& font, const std::string& text,
                                          MenuCallback callback) {
    auto item = zbMenuItem::create(normal, selected, disabled, font, text, std::move(callback));
    addItem(item);
    return item;
}

IntrusivePtr<zbMenuItem> ScrollMenu::push(const std::string& normal, const std::string& selected,
                                          const std::string& font, const std::string& text, MenuCallback callback) {
    // The normal image also serves for the disabled state.
    return push(normal, selected, normal, font, text, std::move(callback));
}

IntrusivePtr<zbMenuItem> ScrollMenu::push(const std::string& normal, const std::string& selected,
                                          MenuCallback callback) {
    return push(normal, selected, normal, {}, {}, std::move(callback));
}

IntrusivePtr<zbMenuItem> ScrollMenu::push(const std::string& image, MenuCallback callback) {
    return push(image, image, image, {}, {}, std::move(callback));
}

// Taken by value so that the item outlives its erasure from the list, even if the caller passed an
// element of getItems(). An item that is not in the list, null included, is left alone; the others
// keep their positions until the next align().
void ScrollMenu::removeItem(NodePtr item) {
    if (std::erase(_items, item) > 0) {
        item->removeFromParent();
    }
}

void ScrollMenu::removeAllItems() {
    // The list is emptied before the first item is detached, so code that runs during the removal
    // finds no half-removed items.
    for (const NodePtr& item : std::exchange(_items, {})) {
        item->removeFromParent();
    }
    _rows.clear();
    setContentSize({});
    rewind();
}

// Items come in z order, and in order of adding where z is equal: A, B, C with z 0, 5, 0 give A,
// C, B. The exchange marks the list as sorted at once, so the check runs once after an addItem()
// and not on every call.
const std::vector<ScrollMenu::NodePtr>& ScrollMenu::getItems() const {
    const auto zOrder = [](const NodePtr& item) { return item->getLocalZOrder(); };
    if (!std::exchange(_itemsSorted, true) && !std::ranges::is_sorted(_items, {}, zOrder)) {
        std::ranges::stable_sort(_items, {}, zOrder);
    }
    return _items;
}

// The index counts in z order, not in order of adding; one out of range gives null, which
// getMenuItem() passes on through its cast.
engine::Node* ScrollMenu::getItem(int index) const {
    return index >= 0 && index < getItemsCount() ? getItems()[index].get() : nullptr;
}

engine::MenuItem* ScrollMenu::getMenuItem(int index) const {
    return dynamic_cast<engine::MenuItem*>(getItem(index));
}

engine::Node* ScrollMenu::getItemByName(std::string_view name) const {
    for (const NodePtr& item : getItems()) {
        if (item->getName() == name) {
            return item;
        }
    }
    return nullptr;
}

engine::MenuItem* ScrollMenu::getMenuItemByName(std::string_view name) const {
    return dynamic_cast<engine::MenuItem*>(getItemByName(name));
}

// Answers from the rows of the last grid layout, so an item added since then gives -1. Only
// addresses are compared.
int ScrollMenu::getItemRowIndex(const Node* item) const {
    for (std::size_t row = 0; row < _rows.size(); ++row) {
        if (std::ranges::count(_rows[row], item, &NodePtr::get) > 0) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

int ScrollMenu::getVisibleRowsCount() const {
    // Only whole rows count: a window 250 high with cells of -100 gives 2. The cell height may be
    // negative, for rows that run downwards.
    return _cell.height == 0 ? 0 : static_cast<int>(getScissorRect().size.height / std::abs(_cell.height));
}

// Without a cell size the columns are ignored and the items stay where they are; only the content
// size is measured. The layout must come between rewind() and scrollMoved(), which receives the
// value that rewind() returned.
void ScrollMenu::align(int columns) {
    const engine::Vec2 scrolled = rewind();
    if (_cell == engine::Size()) {
        measureLooseItems();
    } else {
        _columns = columns;
        layOutGrid();
    }
    scrollMoved(scrolled);
}

void ScrollMenu::layOutGrid() {
    // The getItems() call also puts _items in z order, which the loop below relies on when it
    // reads the list directly.
    _rows.assign(getItems().empty() ? 0 : 1, {});
    std::size_t widestRow = 1;
    // Divides are item indices that must ascend, as only the next one is compared. With 3 columns
    // and a divide at 5, items 0 to 2 and 3 to 4 fill two rows, and item 5 opens a third.
    auto nextDivide = _divides.begin();
    for (std::size_t index = 0; index < _items.size(); ++index) {
        if (static_cast<int>(_rows.back().size()) >= _columns) {
            _rows.emplace_back();
        }
        // A divide that falls where the columns wrap leaves an empty row.
        if (nextDivide != _divides.end() && *nextDivide <= index) {
            _rows.emplace_back();
            ++nextDivide;
        }

        Row& row = _rows.back();
        row.push_back(_items[index]);
        widestRow = std::max(widestRow, row.size());
        // The half steps give the middle of the cell: with cells of 100 by -80 and a start of
        // zero, the second item of the first row goes to (150, -40).
        row.back()->setPosition(_start + engine::Vec2(_cell.width * (static_cast<float>(row.size()) - 0.5f),
                                                      _cell.height * (static_cast<float>(_rows.size()) - 0.5f)));
    }
    // Sizes are taken without the cell's sign, and an empty menu still measures one cell.
    setContentSize({std::abs(_cell.width) * static_cast<float>(widestRow),
                    std::abs(_cell.height) * static_cast<float>(std::max<std::size_t>(_rows.size(), 1))});
}

// The height is never positive, so a menu without cells does not scroll vertically.
void ScrollMenu::measureLooseItems() {
    // Starting from zero keeps the width from going negative; an item at x 20 that is 50 wide
    // makes it 70.
    engine::Size size;
    for (const NodePtr& item : _items) {
        size.width = std::max(size.width, item->getPositionX() + item->getContentSize().width);
        size.height = std::min(size.height, item->getPositionY() + item->getContentSize().height);
    }
    setContentSize(size);
}

// Lines up the visible clipped children, whether or not they were added as items; hidden ones take
// no room. The dot product with the unit direction picks the width or the height, so one
// calculation serves both axes.
void ScrollMenu::align(bool horizontal, float spacing) {
    const engine::Vec2 scrolled = rewind();
    const engine::Vec2 direction = horizontal ? engine::Vec2(1, 0) : engine::Vec2(0, 1);
    float length = 0;
    for (const NodePtr& child : getChildren()) {
        if (child->isVisible()) {
            length += child->getContentSize().toVec2().dot(direction) + spacing;
        }
    }
    // A line shorter than the window stands in its middle; a longer one starts at the window's start and scrolls.
    const float window = getScissorRect().size.toVec2().dot(direction);
    float start = 0;
    if (length < window) {
        start = getScissorRect().origin.dot(direction) + (window - length) / 2;
    }
    float filled = 0;
    for (const NodePtr& child : getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        const float room = child->getContentSize().toVec2().dot(direction) + spacing;
        // Each child stands in the middle of its room, with half the spacing on either side. Three
        // children of 100 with a spacing of 20 in a window of 400 at the origin start at 20 and
        // land at 80, 200 and 320. The other coordinate becomes 0.
        child->setPosition(direction * (start + filled + room / 2));
        filled += room;
    }
    // The size across the line is 0, so the content has an extent only along it.
    setContentSize(engine::Size(direction * length));
    scrollMoved(scrolled);
}
