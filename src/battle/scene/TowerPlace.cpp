/*
 * Keeps a building spot's state and works out its hit area and its boxes on screen and map. The
 * layout is loaded only once the place is active, and the pad's size is noted right then; both box
 * methods depend on that size, and each has its own answer while it is empty.
 */
#include "battle/scene/TowerPlace.h"

#include "battle/board/LevelFile.h"
#include "zb/NodeUtils.h"

namespace {

constexpr float kReach = 70;
// A tower rises over its pad by about this many of the pad's heights.
constexpr float kTowerRise = 1;

} // namespace

bool TowerPlace::init(const TowerPlaseDef& definition) {
    if (!NodeExt_::init()) {
        return false;
    }
    _isActive = definition.isActive;
    _isOpponentSide = definition.isOpponentSide;
    _towerAngles = definition.towerAngles;
    // Needs both flags set above, as they decide whether a layout loads and which one.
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
        if (const engine::Node* pad = getChildByName("pad")) {
            _restingPadSize = pad->getContentSize();
        }
    }
}

engine::Rect TowerPlace::getRestingBox() const {
    const engine::Node* pad = getChildByName("pad");
    // Besides a missing pad, this keeps the divisions below from a zero width or height.
    if (!pad || _restingPadSize.isEmpty() || pad->getContentSize().width <= 0 || pad->getContentSize().height <= 0) {
        return getShownBox(*this);
    }
    const engine::Rect shown = getShownBox(*pad);
    // Scales the resting size as the pad is scaled now: resting width 80, current width 120 shown
    // as 60, gives 80 * 60 / 120 = 40.
    const engine::Size size(_restingPadSize.width * shown.size.width / pad->getContentSize().width,
                            _restingPadSize.height * shown.size.height / pad->getContentSize().height);
    return {shown.center() - engine::Vec2(size.width / 2, size.height / 2), size};
}

engine::Rect TowerPlace::getRoomOnMap() const {
    if (_restingPadSize.isEmpty()) {
        return {};
    }
    const engine::Size pad(_restingPadSize.width * getScaleX(), _restingPadSize.height * getScaleY());
    const engine::Vec2 low = getPosition() - engine::Vec2(pad.width / 2, pad.height / 2);
    // A pad of 80 by 40 at (100, 100) gives a box from (60, 80), 80 wide and 40 * 2 = 80 high.
    return {low, engine::Size(pad.width, pad.height * (1 + kTowerRise))};
}
