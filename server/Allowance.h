#pragma once

#include <string>
#include <unordered_map>

// How often each holder may do one thing: a few times at once, and then once every so many seconds, the allowance
// growing back between. Holders whose allowance has grown back whole are forgotten once there are many, so that the
// table stays small however many come.
class Allowance final {
public:
    Allowance(double atOnce, double secondsPerOne) : _atOnce(atOnce), _secondsPerOne(secondsPerOne) {}

    // Counts one for `holder` when he may have it now.
    bool take(const std::string& holder, double now);

private:
    struct Bucket {
        double left;
        double at;
    };
    double leftAt(const Bucket& bucket, double now) const;
    void forgetIdle(double now);

    double _atOnce;
    double _secondsPerOne;
    std::unordered_map<std::string, Bucket> _buckets;
};
