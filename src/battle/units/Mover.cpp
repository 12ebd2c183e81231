/*
 * Walks a position along a route by velocity and time, and turns each move into one of the allowed
 * angles. update() picks the point to head for, setLocation() derives the direction from the
 * change of position, and setDirection() settles the facing before the position callback runs.
 * Once the route has been walked, update() does nothing until setRoute() gives it a new one.
 */
#include "battle/units/Mover.h"

#include "battle/units/Chance.h"
#include "zb/Geometry.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr int kFullTurn = 360;
constexpr float kCatchUpFactor = 1.1f;

// Goes the short way round: 350 and 10 are 340 apart, which gives 360 - 340 = 20. The result is at
// most 180.
int angleDistance(int a, int b) {
    const int distance = std::abs((a - b) % kFullTurn);
    return std::min(distance, kFullTurn - distance);
}

} // namespace

void Mover::load(pugi::xml_node element) {
    const pugi::xml_node params = element.child("params");
    std::vector<std::string_view> angles;
    split(angles, params.child("allowangles").attribute("value").value());
    _allowAngles.clear();
    for (const std::string_view angle : angles) {
        _allowAngles.push_back(strTo<unsigned>(angle));
    }
    _angleThresold = static_cast<int>(params.child("thresold").attribute("value").as_float());
    if (!_allowAngles.empty()) {
        _currentAngle = _allowAngles.front();
    }
}

void Mover::setRoute(Route route) {
    _route = std::move(route);
    _currentSegment = 0;
    if (_route.empty()) {
        onFinish();
        return;
    }
    setDirection(_route.size() > 1 ? (_route[1] - _route[0]).normalized() : Vec2(1, 0));
    setLocation(_route[0], true);
}

void Mover::update(float dt) {
    const float step = _velocity * dt;
    if (_currentSegment >= _route.size() || step <= 0) {
        return;
    }
    Vec2 ahead;
    // Points nearer than a full step are passed over: with a step of 10 and points 4 and 30 ahead,
    // the walker heads for the second. If the last point is passed over too, the segment equals
    // the route's size, and `ahead` still leads to that point.
    do {
        ahead = _route[_currentSegment] - _position;
    } while (ahead.length() < step && ++_currentSegment < _route.size());

    const Vec2 direction = ahead.normalized();
    // 1 for a move straight across, 0.5 for one straight up or down.
    const float foreshortening = (std::abs(direction.x) + 1) * 0.5f;
    // The bound only bites at the end of the route, which a long frame must not carry the walker past.
    setLocation(_position + direction * std::min(foreshortening * step, ahead.length()), true);
    if (_currentSegment == _route.size()) {
        onFinish();
    }
}

void Mover::setLocation(Vec2 position, bool notify) {
    const Vec2 direction = (position - _position).normalized();
    _position = position;
    setDirection(direction);
    if (notify && _onChangePosition) {
        _onChangePosition(_position, _direction);
    }
}

void Mover::setDirection(Vec2 direction) {
    _direction = direction;
    if (_allowAngles.empty()) {
        return;
    }
    const int angle = static_cast<int>(getDirectionByVector(direction));
    if (_angleThresold <= 0) {
        faceNearest(angle);
    } else if (direction != Vec2()) {
        faceWithinThreshold(angle);
    }
}

void Mover::faceNearest(int angle) {
    _currentAngle = std::ranges::min(
        _allowAngles, {}, [angle](unsigned allowed) { return angleDistance(static_cast<int>(allowed), angle); });
}

void Mover::faceWithinThreshold(int angle) {
    // With a threshold of 30 and a facing of 0, a direction of 30 changes nothing. At 40 the first
    // listed angle less than 30 away is taken, even if a later one is nearer.
    if (angleDistance(angle, static_cast<int>(_currentAngle)) <= _angleThresold) {
        return;
    }
    for (const unsigned allowed : _allowAngles) {
        if (angleDistance(static_cast<int>(allowed), angle) < _angleThresold) {
            _currentAngle = allowed;
            return;
        }
    }
}

float Mover::getRouteCurrentSegmentPercent() const {
    if (_currentSegment == 0 || _currentSegment >= _route.size()) {
        return 0;
    }
    const Vec2 from = _route[_currentSegment - 1];
    const float whole = from.distanceSquared(_route[_currentSegment]);
    // Halfway along gives 0.25. A segment without length gives 0, not a division by 0.
    return whole > 0 ? from.distanceSquared(_position) / whole : 0;
}

void Mover::setRouteCurrentSegmentPercent(float) {
    if (_currentSegment == 0 || _currentSegment >= _route.size()) {
        return;
    }
    // Only the segments are compared. The factor applies again with each call, 100 to 110 to 121,
    // until the velocity is set anew.
    if (_currentSegment < _reportedSegment) {
        _velocity *= kCatchUpFactor;
    } else if (_currentSegment > _reportedSegment) {
        _velocity /= kCatchUpFactor;
    }
}

float Mover::getRandomAngle() const {
    return _allowAngles.empty() ? 0 : static_cast<float>(_allowAngles[chance::index(_allowAngles.size())]);
}

void Mover::snapAnglesTo(const std::vector<int>& angles) {
    std::erase_if(_allowAngles, [&](unsigned allowed) {
        return std::ranges::none_of(
            angles, [&](int angle) { return angleDistance(static_cast<int>(allowed), angle) < _angleThresold; });
    });
    if (_allowAngles.empty()) {
        _allowAngles = {0};
        // No two angles are further apart than 180, so under this threshold setDirection() leaves
        // the facing alone.
        _angleThresold = kFullTurn;
    }
}

void Mover::onFinish() {
    if (_onFinish) {
        _onFinish();
    }
}
