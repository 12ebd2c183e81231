#pragma once

#include "battle/units/BattleEffect.h"
#include "engine/scene/Node.h"
#include "zb/IntrusivePtr.h"

#include <bitset>

// One node for each element, shown while that element works on a living unit: a set of icons, or of animations.
// A crowd of creeps carries thousands of badges, nearly all hidden, so a badge's node is touched only when its
// element starts or stops working.
class ElementBadges final {
public:
    // Takes the container's children that are named after elements. It may be null, and may lack any of them. A
    // container that holds nothing but badges is hidden too while none is shown, so that drawing passes it by.
    void bind(engine::Node* container);

    // Shows the icons in centred rows that grow upwards. 0 to a row means one row; less leaves them where they are.
    void showAsIcons(const Unit& unit, int perRow, engine::Vec2 grid);
    void showAsAnimations(const Unit& unit);

private:
    // Gives the number of those shown.
    int showWorking(const Unit& unit, bool mayShow);

    using Set = std::bitset<kElements.size()>;

    std::array<IntrusivePtr<engine::Node>, kElements.size()> _nodes;
    Set _shown;
    // The icons shown stand where showAsIcons() last put them, in these rows: a crowd's icons move only when what
    // they show changes.
    bool _isPlaced = false;
    int _placedPerRow = 0;
    engine::Vec2 _placedGrid;
    IntrusivePtr<engine::Node> _container;
    bool _isContainerShown = false;
};
