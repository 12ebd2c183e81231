// Where a ScrollMenu's items may go, and how they get there.
#include "zb/ui/ScrollMenu.h"

#include "engine/actions/Eases.h"
#include "zb/NodeUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGlideTag = 1;

float snapToCells(float position, float cell) {
    return -cell * std::trunc(-position / cell + 0.5f);
}

} // namespace

// Carries the items from where they are shown to the scroll position. One glide moves them all, and the next one
// starts where it was cut off, so quick turns of the wheel lose nothing.
class ScrollMenu::Glide final : public engine::Cloneable<Glide, engine::IntervalAction> {
public:
    Glide(ScrollMenu& menu, float seconds) : Cloneable(seconds), _menu(menu), _from(menu._shownPosition) {}

    void update(float progress) override {
        _menu.showAt(progress == 1 ? _menu._scrollPosition : _from.lerp(_menu._scrollPosition, progress));
    }

private:
    ScrollMenu& _menu;
    engine::Vec2 _from;
};

engine::Vec2 ScrollMenu::fitPosition(engine::Vec2 position) const {
    const engine::Vec2 slack = getScissorRect().size.toVec2() - getContentSize().toVec2();
    const bool growsForward = _allowY ? _cell.height > 0 : !_allowX || _cell.width >= 0;
    if (growsForward) {
        return {std::min(std::max(position.x, slack.x), 0.f), std::min(std::max(position.y, slack.y), 0.f)};
    }
    return {std::max(std::min(position.x, slack.x), 0.f), std::max(std::min(position.y, -slack.y), 0.f)};
}

engine::Vec2 ScrollMenu::fitPositionByGrid(engine::Vec2 position) const {
    // The far end is a resting place too, whole cell or not.
    engine::Vec2 farEnd = getScissorRect().size.toVec2() - getContentSize().toVec2();
    if (_cell.height < 0) {
        farEnd.y = -farEnd.y;
    }

    if (_allowX && _cell.width != 0 && position.x != farEnd.x) {
        position.x = snapToCells(position.x, _cell.width);
    }
    if (_allowY && _cell.height != 0 && position.y != farEnd.y) {
        position.y = snapToCells(position.y, _cell.height);
    }
    return fitPosition(position);
}

void ScrollMenu::scrollMoved(engine::Vec2 delta, bool animated, float seconds) {
    const engine::Vec2 allowed(_allowX ? delta.x : 0, _allowY ? delta.y : 0);
    scrollTo(fitPosition(_scrollPosition + allowed), animated ? engine::make<Glide>(*this, seconds) : nullptr);
}

void ScrollMenu::settleOnGrid() {
    scrollTo(fitPositionByGrid(_scrollPosition),
             engine::make<engine::EaseBackOut>(engine::make<Glide>(*this, kGlideSeconds)));
}

// Puts the items back at their laid-out places and returns how far they had been scrolled.
engine::Vec2 ScrollMenu::rewind() {
    const engine::Vec2 scrolled = _scrollPosition;
    scrollTo({}, nullptr);
    return scrolled;
}

void ScrollMenu::scrollTo(engine::Vec2 position, IntrusivePtr<engine::Action> glide) {
    _scrollPosition = position;
    // On the content node, it is safe from a layout's commands to stop the menu's actions.
    getContentNode().stopActionByTag(kGlideTag);
    if (glide) {
        getContentNode().runAction(std::move(glide), kGlideTag);
    } else {
        showAt(position);
    }
    refreshScrollIndicator();
}

void ScrollMenu::showAt(engine::Vec2 position) {
    const engine::Vec2 shift = position - std::exchange(_shownPosition, position);
    if (shift == engine::Vec2()) {
        return;
    }
    for (const NodePtr& child : getChildren()) {
        child->setPosition(child->getPosition() + shift);
    }
}

void ScrollMenu::refreshScrollIndicator() {
    if (!_indicatorBar) {
        _indicatorBar = getNodeByPath(this, "scroll_indicator/bar");
    }
    if (!_indicatorBar) {
        return;
    }

    const float view = getScissorRect().size.height;
    const float range = getContentSize().height - view;
    // A list that fits its view has nothing to scroll, and shows no bar.
    if (engine::Node* indicator = _indicatorBar->getParent()) {
        indicator->setVisible(range > 0);
    }
    const float bar = _indicatorBar->getContentSize().height;
    const float travelled = range == 0 ? 0 : _scrollPosition.y / range * (view - bar);
    _indicatorBar->setPosition(0, _allowY ? _start.y - travelled - bar / 2 : 0);
}
