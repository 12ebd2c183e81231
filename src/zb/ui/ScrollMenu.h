#pragma once

#include "engine/input/Listeners.h"
#include "engine/widgets/MenuItem.h"
#include "zb/ui/Scissor.h"

#include <string>
#include <vector>

class zbMenuItem;

// The game's list and grid. It lays its items out in cells, scrolls them by drag, wheel and arrow keys, settles on a
// whole cell when a drag ends, and presses and activates menu items as a menu does. A node at "scroll_indicator/bar"
// follows the vertical position. Nothing is laid out until the owner calls align().
class ScrollMenu : public Scissor {
public:
    using NodePtr = IntrusivePtr<engine::Node>;
    using Row = std::vector<NodePtr>;

    ENGINE_CREATE(ScrollMenu)

    bool init() override;
    void onExit() override;

    // Items are ordered by local z, and those of equal z as they were added. Look-ups that find nothing give null.
    void addItem(NodePtr item);
    IntrusivePtr<zbMenuItem> push(const std::string& normal, const std::string& selected, const std::string& disabled,
                                  const std::string& font, const std::string& text, engine::MenuCallback callback);
    IntrusivePtr<zbMenuItem> push(const std::string& normal, const std::string& selected, const std::string& font,
                                  const std::string& text, engine::MenuCallback callback);
    IntrusivePtr<zbMenuItem> push(const std::string& normal, const std::string& selected,
                                  engine::MenuCallback callback);
    IntrusivePtr<zbMenuItem> push(const std::string& image, engine::MenuCallback callback);
    void removeItem(NodePtr item);
    // Scrolls back to the start, and keeps the divides.
    void removeAllItems();

    const std::vector<NodePtr>& getItems() const;
    int getItemsCount() const { return static_cast<int>(_items.size()); }
    Node* getItem(int index) const;
    engine::MenuItem* getMenuItem(int index) const;
    Node* getItemByName(std::string_view name) const;
    engine::MenuItem* getMenuItemByName(std::string_view name) const;

    // Both layouts keep the scroll position, as far as the new content allows.
    void align(int columns);
    // One line of the visible children, each taking its own size. A line shorter than the scissor rectangle stands in
    // its middle.
    void align(bool horizontal, float spacing);
    // The next item to be added will start a new row.
    void divide() { _divides.push_back(_items.size()); }
    void clearDivide() { _divides.clear(); }

    // As of the last grid layout.
    const std::vector<Row>& getRows() const { return _rows; }
    // -1 for a node that is in no row.
    int getItemRowIndex(const Node* item) const;
    int getVisibleRowsCount() const;

    int getAlignedColums() const { return _columns; }
    void setAlignedColums(int columns) { _columns = columns; }
    // A negative height lays the rows out downwards.
    engine::Size getGrisSize() const { return _cell; }
    void setGrisSize(engine::Size cell) { _cell = cell; }
    // The corner of the first cell.
    engine::Vec2 getAlignedStartPosition() const { return _start; }
    void setAlignedStartPosition(engine::Vec2 corner) { _start = corner; }

    // How far the items are from their laid-out places, once any glide has ended.
    engine::Vec2 getScrollAreaPos() const { return _scrollPosition; }
    void scrollMoved(engine::Vec2 delta, bool animated = false, float seconds = kGlideSeconds);
    engine::Vec2 fitPosition(engine::Vec2 position) const;
    engine::Vec2 fitPositionByGrid(engine::Vec2 position) const;
    void refreshScrollIndicator();

    bool isTouchEnabled() const { return _touchEnabled; }
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isEnabled() const { return isTouchEnabled(); }
    void setEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool isScrollEnabled() const { return _scrollEnabled; }
    void setScrollEnabled(bool enabled) { _scrollEnabled = enabled; }
    bool getAllowScrollByX() const { return _allowX; }
    void setAllowScrollByX(bool allow) { _allowX = allow; }
    bool getAllowScrollByY() const { return _allowY; }
    void setAllowScrollByY(bool allow) { _allowY = allow; }
    // The wheel and the arrow keys.
    bool isMouseScrollEnabled() const { return _wheelListener != nullptr; }
    void setMouseScrollEnabled(bool enabled);
    // Points for each notch.
    float getMouseScrollSpeed() const { return _wheelSpeed; }
    void setMouseScrollSpeed(float speed) { _wheelSpeed = speed; }

    Node* getItemForTouch(const engine::Touch& touch) const;
    void select(NodePtr item);
    void unselect(NodePtr item);
    // Only the selected item can be activated.
    void activate(NodePtr item);

protected:
    void onScissorRectChanged() override { refreshScrollIndicator(); }

private:
    class Glide;

    static constexpr float kGlideSeconds = 0.2f;

    void layOutGrid();
    void measureLooseItems();
    engine::Vec2 rewind();
    void scrollTo(engine::Vec2 position, IntrusivePtr<engine::Action> glide);
    void showAt(engine::Vec2 position);
    void settleOnGrid();

    void listenToTouches();
    bool isInScrollArea(const engine::Touch& touch) const;
    bool isInScrollArea(engine::Vec2 location) const;
    bool isDrag(const engine::Touch& touch) const;
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void releaseTouch();
    void onMouseScroll(const engine::MouseEvent& event);
    void onArrowReleased(engine::KeyCode key);

    // Sorted when next read, which keeps filling a long list linear.
    mutable std::vector<NodePtr> _items;
    mutable bool _itemsSorted = true;
    std::vector<Row> _rows;
    std::vector<std::size_t> _divides;
    int _columns = 99999;
    engine::Size _cell;
    engine::Vec2 _start;

    engine::Vec2 _scrollPosition;
    engine::Vec2 _shownPosition; // trails the scroll position during a glide
    NodePtr _indicatorBar;

    bool _touchEnabled = false;
    bool _scrollEnabled = false;
    bool _allowX = true;
    bool _allowY = true;
    bool _dragging = false;
    float _wheelSpeed = 50;
    NodePtr _selectedItem;
    NodePtr _touchedItem;
    IntrusivePtr<engine::MouseListener> _wheelListener;
    IntrusivePtr<engine::KeyListener> _arrowListener;
};
