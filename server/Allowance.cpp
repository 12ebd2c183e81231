/*
 * Works out each holder's allowance from the time since it was last looked at, with no timer. A
 * bucket grown whole can be dropped, since a new one starts whole.
 */
#include "Allowance.h"

#include <algorithm>

namespace {

constexpr std::size_t kManyHolders = 10'000;

} // namespace

bool Allowance::take(const std::string& holder, double now) {
    if (_buckets.size() >= kManyHolders) {
        forgetIdle(now);
    }
    auto [found, isNew] = _buckets.try_emplace(holder, Bucket{_atOnce, now});
    Bucket& bucket = found->second;
    bucket.left = leftAt(bucket, now);
    bucket.at = now;
    if (bucket.left < 1) {
        return false;
    }
    bucket.left -= 1;
    return true;
}

double Allowance::leftAt(const Bucket& bucket, double now) const {
    // At 10 seconds for one, 0.5 left becomes 1 after 5 seconds.
    return std::min(_atOnce, bucket.left + (now - bucket.at) / _secondsPerOne);
}

void Allowance::forgetIdle(double now) {
    std::erase_if(_buckets, [this, now](const auto& entry) { return leftAt(entry.second, now) >= _atOnce; });
}
