#pragma once

#include "engine/base/Vec2.h"

#include <vector>

// Angles are in degrees and, like a node's rotation, grow clockwise.

// The turn that takes the direction of a to that of b, in [-180, 180].
float getAngle(engine::Vec2 a, engine::Vec2 b);
// The rotation that points a node's x axis along the vector: straight up is -90.
float getDirectionByVector(engine::Vec2 vector);
// The smallest angle between a facing in [0, 360) and a direction in (-180, 180].
float getAngleDistance(float facing, float direction);

// To the nearest point of the segment, its ends included.
float getDistanceToLineSegment(engine::Vec2 point, engine::Vec2 a, engine::Vec2 b);
float getDistanceToLine(engine::Vec2 point, engine::Vec2 linePoint, engine::Vec2 direction);

// These two know only the foot of the perpendicular. When it falls outside the segment they give (0, 0) and
// kBeyondSegment.
inline constexpr float kBeyondSegment = 1e37f;
engine::Vec2 nearestPointOnLineSegment(engine::Vec2 a, engine::Vec2 b, engine::Vec2 point);
float distanse_pointToLineSegment(engine::Vec2 a, engine::Vec2 b, engine::Vec2 point);

// A random point on the circle, not inside it.
engine::Vec2 getRandPointInPlace(engine::Vec2 centre, float radius);
// Evenly round a circle about (0, 0). Here alone, angles run counter-clockwise.
void computePointsByRadius(std::vector<engine::Vec2>& points, float radius, unsigned count, float startAngle = 0);
