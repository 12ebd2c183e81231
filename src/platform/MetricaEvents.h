#pragma once

#include "zb/ParamCollection.h"

#include <cstdint>
#include <optional>

// Milestones of a player's first month, for the "metrica" service. The game does not report them at present.
class MetricaEvents final {
public:
    static MetricaEvents& instance();

    void initialize() {}
    // Once for each installation.
    void onStartPlay();
    void onLevelFinish(int level, bool win);
    void onWatchInterstitial(bool done);
    void onWatchRewardedVideo(bool done);
    void onDaysPassed(int days);
    // Reports days 2, 7, 14 and 30, counted from the first check ever.
    void checkonDaysPassed();

    void sendMetricaEvent(const ParamCollection& params);

private:
    std::int64_t getInstallTime();

    std::optional<std::int64_t> _installTime;
};
