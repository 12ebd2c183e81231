// The ways between the flags of the world map: dotted curves and arrows.
#include "engine/actions/Composites.h"
#include "engine/actions/Eases.h"
#include "engine/actions/Instants.h"
#include "engine/actions/Tweens.h"
#include "engine/render/Sprite.h"
#include "map/MapLocations.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/Geometry.h"
#include "zb/ui/ImageManager.h"

#include <cmath>

using engine::make;
using engine::Vec2;

namespace {

// Curve parameters of the points that buildPoints starts from, with both ends included. They must
// rise, because each midpoint is inserted between two neighbours.
constexpr float kFirstSamples[] = {0, 0.25f, 0.5f, 0.75f, 1};
// The refinement stops once a new point would lie closer than this to the one before it, so a
// sharp bend cannot split without end.
constexpr float kShortestStep = 5;
constexpr float kStraightEnough = 0.2f;
constexpr float kDotSpacing = 18;

// The newest way is drawn at once on the way back from a battle, and the flag it leads to springs up as it ends.
constexpr float kDotsDelay = 0.2f;
// Shared out over all the dots of a way, so a long way takes no longer than a short one: each dot
// starts less than 0.8 seconds after the build and has its full size within 1.0.
constexpr float kDotsSpread = 0.6f;
constexpr float kDotPopSeconds = 0.2f;

// Length left free at both ends of an arrow, so that it does not run into the flags. A way of 60
// or less has no room for one.
constexpr float kArrowInset = 30;
constexpr float kArrowSideways = 15;
constexpr float kArrowGrowDelay = 0.3f;
constexpr float kArrowGrowSeconds = 0.2f;
constexpr float kArrowEaseRate = 2;
constexpr float kArrowStartScale = 0.01f;

float length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

// x over y, as the curve's refinement compares them; 0 for a level step.
float slope(Vec2 from, Vec2 to) {
    // A level step would divide by zero. A step of 10 across and 5 up gives 2.
    const float dy = to.y - from.y;
    return dy == 0 ? 0 : (to.x - from.x) / dy;
}

} // namespace

// The four weights add up to 1 for every t. At t = 0 only p0 counts and at t = 1 only p3, so the
// curve begins and ends exactly on the two locations; at t = 0.5 the weights are 1/8, 3/8, 3/8 and
// 1/8.
Vec2 compute_bezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

// Works in two passes. The first turns the curve into a line of points, denser where it bends; the
// second walks along that line and sets the dots. The start always gets a dot, but the end gets
// one only if a step happens to fall there.
std::vector<Vec2> buildPoints(Vec2 from, Vec2 controlA, Vec2 controlB, Vec2 to) {
    const auto at = [&](float t) { return compute_bezier(from, controlA, controlB, to, t); };
    std::vector<Vec2> points;
    std::vector<float> parameters;
    for (const float t : kFirstSamples) {
        points.push_back(at(t));
        parameters.push_back(t);
    }
    // Bends get more points, straight stretches keep the first samples.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Copies, not references: the inserts below may move the vector's storage.
        Vec2 end = points[i + 1];
        float endParameter = parameters[i + 1];
        for (;;) {
            const Vec2 start = points[i];
            const float middle = (parameters[i] + endParameter) / 2;
            const Vec2 point = at(middle);
            if (length(point - start) < kShortestStep ||
                std::abs(slope(start, point) - slope(point, end)) <= kStraightEnough) {
                break;
            }
            // Both vectors take the insert at the same index, so that parameters[i] stays the
            // parameter of points[i]. The half from start to the new point is then tested again,
            // and the other half gets its turn as i moves on.
            points.insert(points.begin() + static_cast<long>(i) + 1, point);
            parameters.insert(parameters.begin() + static_cast<long>(i) + 1, middle);
            end = point;
            endParameter = middle;
        }
    }

    std::vector<Vec2> dots{points.front()};
    Vec2 cursor = points.front();
    float sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 target = points[i];
        // On a straight way of 100 with points at 0, 25, 50, 75 and 100, the dots fall at 0, 18,
        // 36, 54, 72 and 90. The sum never passes 18, since what is added to it is at most 18 less
        // the sum; so a length that enters this loop is above zero and can be divided by.
        while (length(target - cursor) > kDotSpacing - sum) {
            const Vec2 way = target - cursor;
            cursor = cursor + way * (kDotSpacing / length(way));
            dots.push_back(cursor);
            sum = 0;
        }
        sum += length(target - cursor);
    }
    return dots;
}

void MapLocations::buildLink(int index, const std::string& key, bool leadsOn) {
    // An unknown key makes an empty list here, which the range check then turns away.
    const Locations& list = getList(key);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return;
    }
    // The nodes built from here on belong to this link. This relies on addBuiltNode appending; a
    // builder that returns early leaves the range empty.
    const std::size_t built = _builtNodes.size();
    if (list[index].use_arrow) {
        buildArrow(index, key, leadsOn);
    } else {
        buildCurve(index, key, leadsOn);
    }
    if (leadsOn) {
        _waysOn.insert(_waysOn.end(), _builtNodes.begin() + static_cast<std::ptrdiff_t>(built), _builtNodes.end());
    }
}

void MapLocations::buildCurve(int index, const std::string& key, bool animate) {
    const Locations& list = getList(key);
    // The first location has no previous one to start from. The way to index 3 needs at least
    // three passed levels, whatever list the key names.
    if (index <= 0 || static_cast<std::size_t>(index) >= list.size() ||
        UserData::shared().level_getCountPassed() < index) {
        return;
    }
    const Location& previous = list[index - 1];
    // A location's control points bend the way that leaves it, so the previous location supplies
    // them.
    const std::vector<Vec2> points = buildPoints(previous.pos, previous.controlA, previous.controlB, list[index].pos);
    const std::string image = Config::shared().get("resourceWorldMap") + "point.png";
    const auto count = static_cast<float>(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        const auto dot = ImageManager::sprite(image);
        if (!dot) {
            return;
        }
        dot->setName("way_dot");
        dot->setPosition(points[k]);
        addBuiltNode(dot);
        if (animate) {
            dot->setScale(0);
            // With six dots, the first waits 0.2 seconds and the last 0.2 + 0.6 * 5 / 6 = 0.7.
            // There is at least one dot, so the count is never zero.
            dot->runAction(
                engine::sequence(make<engine::DelayTime>(kDotsDelay + kDotsSpread * static_cast<float>(k) / count),
                                 make<engine::EaseBackOut>(make<engine::ScaleTo>(kDotPopSeconds, 1.f))));
        }
    }
}

void MapLocations::buildArrow(int index, const std::string& key, bool animate) {
    const Locations& list = getList(key);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return;
    }
    const bool isSublevel = strTo<Location::Type>(key) == Location::Type::Sublevels;
    Vec2 start;
    if (index > 0) {
        start = list[index - 1].pos;
    } else if (isSublevel && static_cast<std::size_t>(strTo<int>(key)) < getLocationsStoryline().size()) {
        // The key of a sub-level list is read as the index of its storyline level: the first arrow
        // of list "4" starts at storyline location 4.
        start = getLocationsStoryline()[strTo<int>(key)].pos;
    } else {
        // The first flag of a list that hangs from no parent has no way leading to it.
        return;
    }
    const Location& location = list[index];
    const Vec2 way = location.pos - start;
    const auto arrow =
        ImageManager::sprite(location.flip_arrow ? "map::locations/arrow_2.png" : "map::locations/arrow_1.png");
    // Keeps the divisions below from meeting zero and the scale from turning zero or negative.
    if (!arrow || length(way) <= 2 * kArrowInset || arrow->getContentSize().width <= 0) {
        return;
    }
    const Vec2 along = way * (1 / length(way));
    // The two vectors are the two perpendiculars of the way. For a way from (0, 0) to (100, 0) the
    // arrow's tail goes to (30, 15), or to (30, -15) when flipped.
    const Vec2 side = location.flip_arrow ? Vec2{along.y, -along.x} : Vec2{-along.y, along.x};
    arrow->setPosition(start + along * kArrowInset + side * kArrowSideways);
    // Anchored at the middle of its tail, so that a change of the horizontal scale moves only the
    // tip.
    arrow->setAnchorPoint({0, 0.5f});
    // A way of 100 and an image 80 wide give (100 - 60) / 80 = 0.5.
    const float fullScale = (length(way) - 2 * kArrowInset) / arrow->getContentSize().width;
    arrow->setScaleX(fullScale);
    arrow->setRotation(getDirectionByVector(way));
    arrow->setColor(key.empty() ? _mainArrowColor : _subArrowColor);
    addBuiltNode(arrow);

    // The event names carry the index alone, so arrows with the same index in different lists run
    // the same event. The early returns above run none.
    const std::string event = std::to_string(index);
    if (!animate) {
        runEvent("unlocked_location_" + event);
        return;
    }
    // Only the width starts small; the height keeps its scale of 1 throughout.
    arrow->setScaleX(kArrowStartScale);
    arrow->runAction(engine::sequence(
        make<engine::DelayTime>(kArrowGrowDelay),
        make<engine::EaseOut>(make<engine::ScaleTo>(kArrowGrowSeconds, fullScale, 1.f), kArrowEaseRate)));
    runEvent("unlock_location_" + event);
}
