#pragma once

#include "engine/base/Rect.h"
#include "zb/nodes/NodeExt_.h"

#include <string>

struct TowerPlaseDef;

// A spot on the map where a tower can be built. It is taken off the map for as long as a tower stands there.
class TowerPlace final : public NodeExt_ {
public:
    ENGINE_CREATE(TowerPlace)

    bool init(const TowerPlaseDef& definition);

    // The glow while a tower card is in the player's hand.
    void showIdle() { runEvent("show_idle"); }
    void hideIdle() { runEvent("hide_idle"); }
    // Where the pad shows on the screen as it rests: its glow, while a card is held, reaches wider.
    engine::Rect getRestingBox() const;
    // In the map's space, what a pad and a tower built on it take, whether one stands there or not.
    engine::Rect getRoomOnMap() const;
    // Whether the map point is within reach. The distance is written either way.
    bool checkClick(engine::Vec2 point, float& distance) const;

    unsigned getCost() const { return _cost; }
    void setCost(unsigned cost) { _cost = cost; }
    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    // The ways that a tower here may face, joined by ",".
    const std::string& getTowerAngles() const { return _towerAngles; }
    void setTowerAngles(std::string angles) { _towerAngles = std::move(angles); }
    // A place that is not active shows nothing, but can be built on.
    bool getActive() const { return _isActive; }
    // Activates the place whatever the argument: there is no way back.
    void setActive(bool);

private:
    using NodeExt_::init;

    void changeView();

    unsigned _cost = 0;
    int _index = 0;
    std::string _towerAngles;
    engine::Size _restingPadSize;
    bool _isActive = true;
    bool _isOpponentSide = false;
};
