#pragma once

#include "zb/nodes/NodeExt_.h"

#include <string>

// The ghost of a tower and the ring of its range: both under a dragged card, the ring alone around a selected tower.
class TowerPreview final : public NodeExt_ {
public:
    // As a radius: the one that a tower built from the player's card would have.
    static constexpr float kRadiusOfCard = 0;

    ENGINE_CREATE(TowerPreview)

    bool init(const std::string& unitName, float radius);

    void showRadius() { runEvent("show_radius"); }
    void showTower() { runEvent("show_tower"); }
    void hideRadius() { runEvent("hide_radius"); }
    void hideTower() { runEvent("hide_tower"); }
    // It fades away and removes itself.
    void destroy() { runEvent("destroy"); }

private:
    using NodeExt_::init;
};
