/*
 * Runs the fuel clock on top of ScoreCounter. Time is only ever subtracted from the FuelTimer
 * counter, one second per tick or the whole absence at once; the observer then calls changeTime,
 * which turns a spent countdown into units and winds it up again. A time stamp in the save store
 * marks the moment up to which time has been credited.
 */
#include "playerdata/FuelManager.h"

#include "app/ABTest.h"
#include "engine/base/Scheduler.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/xml/Documents.h"

#include <algorithm>

namespace {

constexpr std::string_view kStampKey = "score_timer";
constexpr std::string_view kGameTimeKey = "gametime";
constexpr std::string_view kRanShortKey = "was_zero_fuel";
// A longer countdown counts as damaged.
constexpr int kLongestCountdown = 10000;
constexpr int kSecondsPerLeapYear = 366 * 24 * 60 * 60;

ScoreCounter& scores() {
    return ScoreCounter::shared();
}

} // namespace

void FuelManager::onCreate() {
    const auto settings = xmlLoader::loadDoc("ini/fuel.xml");
    // Kept within the longest countdown, so that changeTime never takes a freshly set delay for a
    // damaged one.
    _delay = std::clamp(settings->document_element().child("delay").attribute("value").as_int(), 0, kLongestCountdown);
    _totalGameTime = UserData::shared().get<int>(kGameTimeKey);

    // Must come before checktime below: the time away becomes fuel only through this observer.
    _onCountdown = scores().observer(kScore::FuelTimer).subscribe([this](int countdown) { changeTime(countdown); });
    engine::scheduler().schedule(this, "FuelManager", 1, [this](float dt) { tick(dt); });
    // No frames pass in the background, and quitting leads through it.
    _onBackground = {"appDidEnterBackground", [this] { savetime(); }};
    _onForeground = {"appWillEnterForeground", [this] { checktime(); }};
    checktime();
}

bool FuelManager::used() const {
    return strToBool(ABTest::shared().getStringValue().getValue("Fuel"));
}

int FuelManager::getFuel() const {
    return scores().getMoney(kScore::Fuel);
}

bool FuelManager::canStartLevel() const {
    return !used() || getFuel() >= kFuelToLevel;
}

void FuelManager::startLevel() {
    if (!canStartLevel()) {
        return;
    }
    // With the feature off a start is allowed even with 1 unit left, and then costs just that 1.
    const int cost = std::min(getFuel(), kFuelToLevel);
    scores().subMoney(kScore::Fuel, cost, true, "start_level");
    // True when what is left would not pay the same again: 3 units leave 1, which is less than 2,
    // while 4 leave 2.
    if (getFuel() < cost) {
        UserData::shared().write(kRanShortKey, true);
    }
}

bool FuelManager::needShowFuelInScore() const {
    return used() && (UserData::shared().get<bool>(kRanShortKey) || getFuel() < kFuelToLevel);
}

void FuelManager::checktime() {
    // No stamp means no earlier run to count from, so the tank starts full.
    if (UserData::shared().get_string(kStampKey).empty()) {
        scores().setMoney(kScore::FuelTimer, _delay, true);
        scores().setMoney(kScore::Fuel, kMax, true);
    } else {
        // A negative span counts as 0, so it cannot lengthen the countdown.
        const int secondsAway = std::clamp(getElapsedTimeFromPreviosLaunch(kStampKey), 0, kSecondsPerLeapYear);
        scores().subMoney(kScore::FuelTimer, secondsAway, true, "");
    }
    // Moves the stamp to now, or the same seconds would be credited again next time.
    savetime();
}

void FuelManager::savetime() {
    UserData::shared().write(kStampKey, makeLocalTimeStamp());
    UserData::shared().write(kGameTimeKey, _totalGameTime);
}

void FuelManager::tick(float dt) {
    // While the tank is full the countdown is held at its start, so the first unit spent takes a
    // full delay to return.
    if (getFuel() >= kMax) {
        scores().setMoney(kScore::FuelTimer, _delay, true);
        savetime();
    }
    _accumulator += dt;
    _totalGameTime += static_cast<int>(dt);
    if (_accumulator > 1) {
        _accumulator -= 1;
        scores().subMoney(kScore::FuelTimer, 1, true, "");
    }
}

void FuelManager::changeTime(int countdown) {
    // Setting 0 calls this method again through the observer, and that inner call credits one unit
    // and starts a normal countdown.
    if (countdown > kLongestCountdown) {
        scores().setMoney(kScore::FuelTimer, 0, true);
        return;
    }
    if (countdown > 0) {
        return;
    }

    // With a delay of 600 and a countdown of -1300 this gives 1300 / 600 + 1 = 3 units; adding
    // 1800 leaves 500 seconds. At exactly 0 one unit is due. The max keeps a delay of 0 from
    // dividing by zero.
    const int unitsDue = -countdown / std::max(_delay, 1) + 1;
    if (_delay > 0) {
        scores().addMoney(kScore::FuelTimer, _delay * unitsDue, true, "fuel");
    }
    // Units beyond the tank are lost: 3 due at 8 of 10 add 2. A tank already above its limit is
    // not reduced.
    if (const int units = std::min(unitsDue, kMax - getFuel()); units > 0) {
        scores().addMoney(kScore::Fuel, units, true, "fuel");
    }
    savetime();
}
