#include "online/tournament/RecordTime.h"

#include "engine/base/Clock.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A record from the server may be anything a float holds; this is far past any real one.
constexpr float kLongestRecord = 1e6f;

float heldInBounds(float seconds) {
    return std::isfinite(seconds) ? std::clamp(seconds, 0.f, kLongestRecord) : (seconds > 0 ? kLongestRecord : 0);
}

// Whole thousandths, cut rather than rounded, so that a clock never shows a thousandth that has not yet passed. A
// float holds 33.82 as 33.8199...: the cut allows for that error, under one part in 2^23 of the value, or 33.82 would
// read 33.819. Past some hours a float holds no thousandths at all, so the allowance stops at half of one.
constexpr double kMostAllowance = 0.5;

long long thousandthsOf(float seconds) {
    const double exact = static_cast<double>(heldInBounds(seconds)) * 1000;
    const double allowance = std::min(exact * std::numeric_limits<float>::epsilon(), kMostAllowance);
    return static_cast<long long>(std::floor(exact + allowance));
}

} // namespace

std::string recordTimeText(float seconds) {
    const long long thousandths = thousandthsOf(seconds);
    const long long whole = thousandths / 1000;
    // The minutes count on past an hour: a run of an hour and a half reads 90 minutes, not 30.
    return formatText(Language::shared().string("date_format_record"),
                      static_cast<int>(whole / engine::kSecondsPerMinute),
                      static_cast<int>(whole % engine::kSecondsPerMinute), static_cast<int>(thousandths % 1000));
}

std::string recordTimeValue(float seconds) {
    const long long thousandths = thousandthsOf(seconds);
    return fmt::format("{}.{:03d}", thousandths / 1000, thousandths % 1000);
}
