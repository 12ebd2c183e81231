/*
 * Drives a mover on its own, without a board: a route, a velocity and time go in, and position,
 * facing and the count of finishes come out.
 */
#include "battle/units/Mover.h"

#include <gmock/gmock.h>

using engine::Vec2;

namespace {

// The y is negated, so angles run clockwise and 90 degrees points down the screen.
Vec2 towards(float degrees) {
    return {std::cos(engine::toRadians(degrees)), -std::sin(engine::toRadians(degrees))};
}

TEST(Mover, WalksHalfAsFastUpTheScreenAndNeverPastTheEnd) {
    // Two seconds at 10 give 20 points across but 10 up, and the near corner at (2, 3) does not
    // bend the way. A short, a one-point and an empty route each finish once, not again at the
    // second update.
    const struct {
        Mover::Route route;
        Vec2 expected;
        int finishes;
    } cases[] = {
        {{{0, 0}, {100, 0}}, {20, 0}, 0},
        {{{0, 0}, {0, 100}}, {0, 10}, 0},
        {{{0, 0}, {2, 3}, {100, 0}}, {20, 0}, 0},
        {{{0, 0}, {4, 0}}, {4, 0}, 1},
        {{{7, 7}}, {7, 7}, 1},
        {{}, {0, 0}, 1},
    };
    for (const auto& [route, expected, finishes] : cases) {
        Mover mover;
        int finished = 0;
        mover.setOnFinish([&] { ++finished; });
        mover.setVelocity(10);
        mover.setRoute(route);
        mover.update(1);
        mover.update(1);
        EXPECT_EQ(mover.getPosition(), expected);
        EXPECT_EQ(finished, finishes);
    }
}

TEST(Mover, SnapsItsFacingWithHysteresis) {
    const struct {
        int threshold;
        Vec2 direction;
        unsigned expected;
    } cases[] = {{0, {0, 1}, 225}, {45, towards(80), 45}, {45, towards(100), 135}, {10, towards(100), 45}};
    // A direction of 100 is 35 from 135: a threshold of 45 lets the facing turn there, one of 10
    // keeps the old 45.
    for (const auto& [threshold, direction, expected] : cases) {
        Mover mover;
        mover.setAllowAngles({45, 135, 225, 315});
        mover.setCurrentAngle(45);
        mover.setAngleThresold(threshold);
        mover.setDirection(direction);
        EXPECT_EQ(mover.getCurrentAngle(), expected) << threshold;
    }
}

TEST(Mover, KeepsTheAnglesOfAPlaceOrElseLooksAllRound) {
    Mover mover;
    mover.setAllowAngles({45, 135, 225, 315});
    mover.setAngleThresold(46);
    mover.snapAnglesTo({0});
    EXPECT_THAT(mover.getAllowAngles(), testing::ElementsAre(45, 315));
    // Starts from the two angles left by the first call: both are 135 away from 180, beyond 46, so
    // none remains and the fallback applies.
    mover.snapAnglesTo({180});
    EXPECT_THAT(mover.getAllowAngles(), testing::ElementsAre(0));
    EXPECT_EQ(mover.getAngleThresold(), 360);
}

} // namespace
