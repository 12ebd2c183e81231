/*
 * Lays patches of ice on the roads within an owner's radius and renews them on later shots.
 * coverRoads() looks in a register keyed by owner id: if the owner has an entry, its patches
 * restart their time, otherwise new ones are made at the points from computePoints(). A patch
 * enters the register in init() and leaves it when its time is up or it is destroyed. The register
 * holds raw pointers, so a patch must never outlive its entry unremoved.
 */
#include "battle/units/effects/ShootsEffectsIce.h"

#include "battle/board/GameBoard.h"
#include "battle/units/Chance.h"
#include "battle/units/Unit.h"
#include "battle/units/effects/EffectLayers.h"
#include "engine/actions/Tweens.h"
#include "engine/base/Immortal.h"
#include "zb/Geometry.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr float kSpacing = 30;
constexpr float kMaxDistanceFromRoad = 20;
constexpr std::size_t kPictures = 3;
constexpr std::uint8_t kOpacity = 200;
constexpr float kFadeInSeconds = 0.2f;

// By the owner's object id.
std::map<int, std::vector<ShootsEffectsIce*>>& patchesByOwner() {
    return engine::immortal<std::map<int, std::vector<ShootsEffectsIce*>>>();
}

} // namespace

std::vector<IntrusivePtr<engine::Node>> ShootsEffectsIce::coverRoads(const Unit& owner) {
    const float duration = owner.getEffect().positive.velocity.time;
    std::vector<IntrusivePtr<Node>> created;
    // An entry always has at least one patch, because leaveRegister() erases it with the last one.
    // Finding it is therefore enough to know that there is ice to renew.
    if (const auto existing = patchesByOwner().find(owner.getId()); existing != patchesByOwner().end()) {
        for (ShootsEffectsIce* patch : existing->second) {
            patch->setDuration(duration);
        }
        return created;
    }
    for (const Vec2 point : computePoints(owner)) {
        if (auto patch = create(owner, point, duration)) {
            created.push_back(std::move(patch));
        }
    }
    return created;
}

void ShootsEffectsIce::forgetAll() {
    patchesByOwner().clear();
}

// Those points of a set of rings round the owner that fall on a road.
std::vector<Vec2> ShootsEffectsIce::computePoints(const Unit& owner) {
    std::vector<Vec2> points;
    if (!owner.getGameBoard()) {
        return points;
    }
    const std::vector<TripleRoute>& routes = owner.getGameBoard()->getCreepsRoutes();
    // The first radius is partly chance, so the rings differ from one covering to the next.
    // Starting at 12 with an owner's radius of 100, they are 12, 42 and 72.
    for (auto radius = static_cast<float>(kSpacing * chance::roll()); radius < owner.getRadius(); radius += kSpacing) {
        // As many points as fit about 30 apart on the circumference: 8 for a radius of 42. Rings
        // with a radius under about 9.5 get fewer than two and are skipped, which also keeps 360 /
        // count from dividing by zero.
        const auto count = static_cast<unsigned>(2 * engine::kPi * radius / kSpacing);
        if (count <= 1) {
            continue;
        }
        std::vector<Vec2> ring;
        // The ring is turned by a share of one step between points, which is 45 degrees for 8
        // points.
        computePointsByRadius(ring, radius, count, static_cast<float>((360 / count) * chance::roll()));
        for (const Vec2 offset : ring) {
            // Halving y flattens the ring into an ellipse.
            const Vec2 point = owner.getPosition() + Vec2(offset.x, offset.y / 2);
            if (checkPointOnRoute(routes, point, kMaxDistanceFromRoad, UnitLayer::Sea) ||
                checkPointOnRoute(routes, point, kMaxDistanceFromRoad, UnitLayer::Earth)) {
                points.push_back(point);
            }
        }
    }
    return points;
}

bool ShootsEffectsIce::init(const Unit& owner, Vec2 position, float duration) {
    if (!Sprite::init("images/effects/ice" + std::to_string(chance::index(kPictures) + 1) + ".png")) {
        return false;
    }
    _ownerId = owner.getId();
    // Done only after the picture has loaded, so a patch that fails to initialise is never
    // registered.
    patchesByOwner()[_ownerId].push_back(this);
    setDuration(duration);
    setPosition(position);
    setLocalZOrder(effectLayer::kGround);
    setOpacity(0);
    // update() leaves the opacity alone for these first 0.2 seconds, or it would fight with this
    // action.
    runAction(engine::make<engine::FadeTo>(kFadeInSeconds, kOpacity));
    scheduleUpdate();
    return true;
}

void ShootsEffectsIce::setDuration(float duration) {
    _duration = duration;
    _elapsed = 0;
}

void ShootsEffectsIce::update(float dt) {
    _elapsed += dt;
    // With a duration of 3, opacity is 200 until 2 seconds have passed, 100 at 2.5, and at more
    // than 3 the patch goes.
    if (_elapsed > _duration) {
        // Leaves first, so that the owner can lay new ice even if something still holds this node.
        // Removal comes last, as it may destroy the patch.
        leaveRegister();
        removeFromParent();
    } else if (_elapsed > kFadeInSeconds) {
        // It melts during its last second.
        setOpacity(static_cast<std::uint8_t>(std::min(_duration - _elapsed, 1.f) * kOpacity));
    }
}

void ShootsEffectsIce::leaveRegister() {
    const auto entry = patchesByOwner().find(_ownerId);
    // May be called again by the destructor, or after forgetAll(). The erase then finds nothing
    // and the register stays as it is.
    if (entry != patchesByOwner().end() && std::erase(entry->second, this) != 0 && entry->second.empty()) {
        patchesByOwner().erase(entry);
    }
}
