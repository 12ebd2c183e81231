#include "battle/scene/TowerPlace.h"

#include "battle/board/LevelFile.h"

namespace {

constexpr float kReach = 70;

} // namespace

bool TowerPlace::init(const TowerPlaseDef& definition) {
    if (!NodeExt_::init()) {
        return false;
    }
    _isActive = definition.isActive;
    _isOpponentSide = definition.isOpponentSide;
    _towerAngles = definition.towerAngles;
    changeView();
    setPosition(definition.position);
    return true;
}

bool TowerPlace::checkClick(engine::Vec2 point, float& distance) const {
    distance = getPosition().distance(point);
    return checkRadiusByEllipse(point, getPosition(), kReach);
}

void TowerPlace::setActive(bool) {
    _isActive = true;
    changeView();
}

void TowerPlace::changeView() {
    if (_isActive) {
        load(_isOpponentSide ? "ini/gamescene/online_tower_place_opponent.xml" : "ini/gamescene/tower_place.xml");
    }
}
