/*
 * Keeps a cached set of the elements on show and works from the difference between it and the
 * elements at work now. bind() must run first, since it finds the nodes and reads which are
 * visible as loaded. Both public show methods then go through showWorking(), which flips only the
 * nodes that changed. A change also clears _isPlaced, so the icon layout is worked out again.
 */
#include "battle/units/effects/ElementBadges.h"

#include "battle/units/Unit.h"

#include <algorithm>

void ElementBadges::bind(engine::Node* container) {
    std::size_t bound = 0;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        _nodes[i] = container ? container->getChildByName(getElementName(kElements[i])) : nullptr;
        _shown[i] = _nodes[i] && _nodes[i]->isVisible();
        bound += _nodes[i] != nullptr;
    }
    _isPlaced = false;
    // With any other child inside, or when it starts hidden, the container is not kept, and its
    // visibility is then left alone.
    const bool holdsOnlyBadges = container && container->isVisible() && container->getChildren().size() == bound;
    _container = holdsOnlyBadges ? container : nullptr;
    _isContainerShown = holdsOnlyBadges;
}

int ElementBadges::showWorking(const Unit& unit, bool mayShow) {
    Set working;
    int count = 0;
    if (mayShow) {
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            if (_nodes[i] && unit.getEffect().getActive(kElements[i]).isWorking()) {
                working.set(i);
                ++count;
            }
        }
    }
    if (working != _shown) {
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            if (working[i] != _shown[i]) {
                // Not null: a bit is set in either set only for a bound node.
                _nodes[i]->setVisible(working[i]);
            }
        }
        _shown = working;
        _isPlaced = false;
    }
    if (_container && _isContainerShown != (count > 0)) {
        _isContainerShown = count > 0;
        _container->setVisible(_isContainerShown);
    }
    return count;
}

void ElementBadges::showAsIcons(const Unit& unit, int perRow, engine::Vec2 grid) {
    const int count = showWorking(unit, unit.isAlive());
    // Leaving at a count of 0 also keeps rowLength from being 0 in the divisions below.
    if (count == 0 || perRow < 0 || (_isPlaced && perRow == _placedPerRow && grid == _placedGrid)) {
        return;
    }
    _isPlaced = true;
    _placedPerRow = perRow;
    _placedGrid = grid;
    const int rowLength = perRow == 0 ? count : perRow;
    int placed = 0;
    for (const auto& icon : _nodes) {
        if (!icon || !icon->isVisible()) {
            continue;
        }
        const int row = placed / rowLength;
        const int inThisRow = std::min(rowLength, count - row * rowLength);
        // Three icons at two to a row get columns -0.5 and 0.5 in row 0, then 0 in row 1.
        const float column = static_cast<float>(placed % rowLength) - static_cast<float>(inThisRow - 1) / 2;
        icon->setPosition(grid.x * column, grid.y * static_cast<float>(row));
        ++placed;
    }
}

void ElementBadges::showAsAnimations(const Unit& unit) {
    showWorking(unit, unit.isAlive() && !unit.isInState(UnitState::Death));
}
