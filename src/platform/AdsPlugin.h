#pragma once

#include "zb/Singlton.h"

#include <string>

// PENDING: the hub of ads and analytics.
class AdsPlugin final : public Singlton<AdsPlugin> {
public:
    enum class Type { interstitial, rewardedVideo, statistic };

    void use(Type /*type*/, const std::string& /*service*/) {}
};
