/*
 * The base class picks the victim, and the landing point is then swapped for the spot on the
 * level's list that lies nearest to that victim. Without a target the base class's answer passes
 * through as it is.
 */
#include "battle/units/kinds/BossTeslafist.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr unsigned long kHomeLevel = 17;
constexpr Vec2 kHomeSpots[] = {
    {814.21f, 350.96f}, {956.35f, 396.46f}, {1153.75f, 557.34f}, {900.47f, 413.29f},  {331.0f, 576.0f},
    {595.11f, 421.92f}, {372.44f, 453.62f}, {189.31f, 319.27f},  {1172.88f, 180.27f}, {1379.18f, 80.5f},
};
constexpr Vec2 kOtherSpots[] = {
    {801.85f, 427.93f}, {922.85f, 390.99f}, {1023.69f, 233.25f}, {1160.46f, 163.36f},
    {952.8f, 217.27f},  {545.48f, 214.28f}, {731.17f, 485.83f},  {548.47f, 553.72f},
    {347.8f, 456.88f},  {351.79f, 227.26f}, {14.46f, 33.58f},
};

} // namespace

std::span<const Vec2> BossTeslafist::getLandingSpots(unsigned long levelIndex) {
    using Spots = std::span<const Vec2>;
    return levelIndex == kHomeLevel ? Spots(kHomeSpots) : Spots(kOtherSpots);
}

UnitJumper::TargetInfo BossTeslafist::findNextJumpTarget() {
    TargetInfo next = UnitJumper::findNextJumpTarget();
    if (next.target) {
        const auto spots = getLandingSpots(getCurrentLevelIndex());
        const Vec2 victim = next.target->getPosition();
        // Squared distances give the same order as real ones. On a tie the spot listed first wins,
        // and the list must hold at least one.
        next.jumpPoint = std::ranges::min(spots, {}, [victim](Vec2 spot) { return victim.distanceSquared(spot); });
        // Taken from the landing spot, not from where he stands now.
        next.direction = (victim - next.jumpPoint).normalized();
    }
    return next;
}
