#include "online/tournament/RecordTime.h"

#include "engine/base/Clock.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

// A record from the server may be anything a float holds; this is far past any real one.
constexpr float kLongestRecord = 1e6f;

} // namespace

std::string recordTimeText(float seconds) {
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.f, kLongestRecord) : (seconds > 0 ? kLongestRecord : 0);
    // To the nearest thousandth: a float holds 33.82 as 33.8199..., which must not read 33.819.
    const long long thousandths = std::llround(static_cast<double>(seconds) * 1000);
    const int whole = static_cast<int>(thousandths / 1000);
    return formatText(Language::shared().string("date_format_record"), whole / engine::kSecondsPerMinute,
                      whole % engine::kSecondsPerMinute, static_cast<int>(thousandths % 1000));
}

std::string recordTimeValue(float seconds) {
    return fmt::format("{:.3f}", std::isfinite(seconds) ? std::clamp(seconds, 0.f, kLongestRecord) : 0.f);
}
