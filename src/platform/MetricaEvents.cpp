/*
 * Turns game milestones into named parameter lists, which all leave through sendMetricaEvent().
 * What must not be reported twice is remembered in the save store: the first-play flag and the
 * last day mark sent. The day count rests on an install time kept there as well.
 */
#include "platform/MetricaEvents.h"

#include "engine/base/Clock.h"
#include "engine/base/Immortal.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsServices.h"
#include "playerdata/UserData.h"

#include <algorithm>

using analytics::paramEventName;

namespace {

constexpr std::string_view kFirstPlayKey = "METRICA_EVENT_IS_FIRST_LAUNCH_FOR_LEVEL";
constexpr std::string_view kInstallTimeKey = "METRICA_EVENT_TIME_INSTALL";
constexpr std::string_view kLastMarkKey = "METRICA_EVENT_LAST_SEND_AFTER_DAYS";
constexpr int kDayMarks[] = {2, 7, 14, 30};

} // namespace

MetricaEvents& MetricaEvents::instance() {
    return engine::immortal<MetricaEvents>();
}

void MetricaEvents::onStartPlay() {
    // The default of true makes a missing key mean a first play.
    if (UserData::shared().get<bool>(kFirstPlayKey, true)) {
        UserData::shared().write(kFirstPlayKey, false);
        sendMetricaEvent({{paramEventName, "startPlay"}});
    }
}

void MetricaEvents::onLevelFinish(int level, bool win) {
    if (win) {
        sendMetricaEvent({{paramEventName, "levelFinish"}, {"level", toStr(level)}});
    }
}

void MetricaEvents::onWatchInterstitial(bool done) {
    sendMetricaEvent({{paramEventName, "watchInterstitial"}, {"done", toStr(done)}});
}

void MetricaEvents::onWatchRewardedVideo(bool done) {
    sendMetricaEvent({{paramEventName, "watchRewardedVideo"}, {"done", toStr(done)}});
}

void MetricaEvents::onDaysPassed(int days) {
    sendMetricaEvent({{paramEventName, "daysPassed"}, {"count", toStr(days)}});
}

void MetricaEvents::checkonDaysPassed() {
    const std::int64_t installTime = getInstallTime();
    // Whole days, rounded down: 71 hours after the install time give 2.
    const auto days = static_cast<int>((engine::wallClockSeconds() - installTime) / engine::kSecondsPerDay);
    UserData& store = UserData::shared();
    // The day must equal a mark exactly, so a player checked on days 6 and 8 gets no report for 7.
    // The stored mark stops a second report on the same day, and -1 matches no mark.
    if (days != store.get<int>(kLastMarkKey, -1) && std::ranges::count(kDayMarks, days) > 0) {
        store.write(kLastMarkKey, days);
        // Saved before the event goes out, so that a game ending right after it does not report
        // the same mark at the next start.
        store.save();
        onDaysPassed(days);
    }
}

void MetricaEvents::sendMetricaEvent(const ParamCollection& params) {
    metrica::logEvent(params);
}

std::int64_t MetricaEvents::getInstallTime() {
    if (!_installTime) {
        _installTime = UserData::shared().get<std::int64_t>(kInstallTimeKey);
    }
    // 0 is taken as no time stored yet, so the count starts now. Later calls use the cached value
    // and do not read the store again.
    if (*_installTime == 0) {
        _installTime = engine::wallClockSeconds();
        UserData::shared().write(kInstallTimeKey, *_installTime);
    }
    return *_installTime;
}
