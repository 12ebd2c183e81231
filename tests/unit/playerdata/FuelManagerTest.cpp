/*
 * Drives the fuel that starting levels uses up and that time gives back, first through play and
 * then through an absence. The absence cases write the saved fuel, countdown and time stamp, move
 * the wall clock, and only then call FuelManager, which has to settle the gap.
 */
#include "playerdata/FuelManager.h"

#include "app/ABTest.h"
#include "engine/base/Clock.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"

namespace {

class Fuel : public GameTest {
protected:
    void setDelay(int seconds) { write("ini/fuel.xml", "<fuel><delay value='" + toStr(seconds) + "'/></fuel>"); }
    static int getCountdown() { return ScoreCounter::shared().getMoney(kScore::FuelTimer); }
};

TEST_F(Fuel, IsSpentUntilItStopsThePlayerAndThenComesBack) {
    setDelay(10);
    FuelManager& fuel = FuelManager::shared();
    // Four starts at 2 each bring 10 down to 2, and the fifth, below, empties it.
    for (int start = 0; start < 4; ++start) {
        fuel.startLevel();
    }
    EXPECT_EQ(fuel.getFuel(), 2);
    EXPECT_FALSE(fuel.needShowFuelInScore());
    fuel.startLevel();

    // Twelve seconds at a delay of 10 give back one unit. That is too little for a start, so the
    // refused start must leave it unspent.
    pass(12);
    fuel.startLevel();
    EXPECT_EQ(fuel.getFuel(), 1);
    EXPECT_FALSE(fuel.canStartLevel());

    pass(120);
    EXPECT_EQ(fuel.getFuel(), 10);
    EXPECT_EQ(getCountdown(), 9);
    EXPECT_TRUE(fuel.needShowFuelInScore());
}

TEST_F(Fuel, StopsNobodyWhenItsTestIsOff) {
    ABTest::shared().onGotFirebaseConfig("Fuel", "no");
    FuelManager& fuel = FuelManager::shared();
    // One unit is less than a start costs: the fuel must stop at 0, not at -1.
    ScoreCounter::shared().setMoney(kScore::Fuel, 1, true);
    fuel.startLevel();
    EXPECT_EQ(fuel.getFuel(), 0);
    EXPECT_TRUE(fuel.canStartLevel());
    EXPECT_FALSE(fuel.needShowFuelInScore());
}

struct Absence {
    int delay, fuel, countdown, secondsAway;
    int fuelAfter, countdownAfter;
};

class FuelAfter : public Fuel, public testing::WithParamInterface<Absence> {};

TEST_P(FuelAfter, AnAbsence) {
    const Absence& absence = GetParam();
    setDelay(absence.delay);
    UserData::shared().write("scores_20", absence.fuel);
    UserData::shared().write("scores_4", absence.countdown);
    // The stamp is taken before the clock moves, so the gap to settle is secondsAway.
    UserData::shared().write("score_timer", makeLocalTimeStamp());
    engine::shiftWallClock(absence.secondsAway);

    EXPECT_EQ(FuelManager::shared().getFuel(), absence.fuelAfter);
    EXPECT_EQ(UserData::shared().get<int>("scores_4"), absence.countdownAfter);
}

// In the first case 600 of the 3600 seconds end the running countdown, 1800 more give a second
// unit, and the last 1200 leave 600 of the next. The second case goes the same way but stops at 10
// units.
INSTANTIATE_TEST_SUITE_P(Cases, FuelAfter,
                         testing::Values(Absence{1800, 4, 600, 3600, 6, 600}, Absence{1800, 9, 600, 3600, 10, 600},
                                         Absence{1800, 4, 600, -3600, 4, 600}, // the clock went back
                                         Absence{1800, 4, 20000, 0, 5, 1800},  // a damaged countdown
                                         Absence{50000, 4, 1, 1, 5, 10000},    // a delay out of range
                                         Absence{0, 4, 1, 3, 7, -2}));

} // namespace
