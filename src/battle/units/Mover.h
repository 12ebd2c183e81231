#pragma once

#include "engine/base/Vec2.h"

#include <pugixml.hpp>

#include <functional>
#include <vector>

// Walks a point along a route and keeps a facing, snapped to the few angles that its owner has pictures for. Angles
// are whole degrees from the +x axis, clockwise on screen. The ground is isometric: a step up or down the screen is
// half as long as one across it.
class Mover final {
public:
    using Route = std::vector<engine::Vec2>;
    using Angles = std::vector<unsigned>;
    using PositionCallback = std::function<void(engine::Vec2 position, engine::Vec2 direction)>;
    using FinishCallback = std::function<void()>;

    void load(pugi::xml_node element);

    // Puts the mover on the first point. An empty route is finished at once.
    void setRoute(Route route);
    const Route& getRoute() const { return _route; }
    void update(float dt);

    // Also faces the way it was moved.
    void setLocation(engine::Vec2 position, bool notify);
    engine::Vec2 getPosition() const { return _position; }
    void setDirection(engine::Vec2 direction);
    engine::Vec2 getDirection() const { return _direction; }

    // The index of the point being approached.
    std::size_t getRouteCurrentSegment() const { return _currentSegment; }
    // The square of the progress along the present segment.
    float getRouteCurrentSegmentPercent() const;
    // For the mirror of a duel: the first notes the segment that the original is on, and the second speeds up or slows
    // down to meet it there.
    void setRouteCurrentSegment(std::size_t segment) { _reportedSegment = segment; }
    void setRouteCurrentSegmentPercent(float percent);

    float getVelocity() const { return _velocity; }
    void setVelocity(float velocity) { _velocity = velocity; }
    // The speed without slow-downs, from which a unit sets its velocity every frame.
    float getDefaultVelocity() const { return _defaultVelocity; }
    void setDefaultVelocity(float velocity) { _defaultVelocity = velocity; }

    const Angles& getAllowAngles() const { return _allowAngles; }
    void setAllowAngles(Angles angles) { _allowAngles = std::move(angles); }
    // How far the direction may stray before the facing changes. At 0 it is always the nearest allowed angle.
    int getAngleThresold() const { return _angleThresold; }
    void setAngleThresold(int degrees) { _angleThresold = degrees; }
    unsigned getCurrentAngle() const { return _currentAngle; }
    void setCurrentAngle(unsigned degrees) { _currentAngle = degrees; }
    // One of the allowed angles, or 0 when there are none.
    float getRandomAngle() const;
    // Keeps only the allowed angles that lie within the threshold of one of these.
    void snapAnglesTo(const std::vector<int>& angles);

    const PositionCallback& getOnChangePosition() const { return _onChangePosition; }
    void setOnChangePosition(PositionCallback callback) { _onChangePosition = std::move(callback); }
    const FinishCallback& getOnFinish() const { return _onFinish; }
    void setOnFinish(FinishCallback callback) { _onFinish = std::move(callback); }
    void onFinish();

private:
    void faceNearest(int angle);
    void faceWithinThreshold(int angle);

    Route _route;
    std::size_t _reportedSegment = 0;
    std::size_t _currentSegment = 0;
    engine::Vec2 _position;
    engine::Vec2 _direction;
    float _velocity = 0;
    float _defaultVelocity = 0;
    Angles _allowAngles;
    int _angleThresold = 0;
    unsigned _currentAngle = 0;
    PositionCallback _onChangePosition;
    FinishCallback _onFinish;
};
