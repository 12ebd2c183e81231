#pragma once

#include "engine/actions/Easing.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// Values pinned to moments, kept in order of time. Keys at the same moment stay in the order they were added.
template <typename Value>
class Keyframes final {
public:
    struct Key {
        float time;
        Value value;
        Easing easing; // Shapes the way from this key to the next.
    };

    void add(float time, Value value, Easing easing = {}) {
        _keys.insert(firstAfter(time), Key{time, std::move(value), easing});
    }

    bool empty() const { return _keys.empty(); }
    float getEndTime() const { return _keys.empty() ? 0 : _keys.back().time; }
    const std::vector<Key>& getKeys() const { return _keys; }

    // The value of the last key at or before `time`; null before the first key.
    const Value* latest(float time) const {
        const auto next = firstAfter(time);
        return next == _keys.begin() ? nullptr : &std::prev(next)->value;
    }

    // Calls blend(from, to, fraction) on the keys around `time`. The first and the last value hold outside the keys,
    // of which there must be at least one.
    template <typename Blend>
    Value sample(float time, Blend blend) const {
        const auto next = firstAfter(time);
        if (next == _keys.begin())
            return next->value;
        const Key& previous = *std::prev(next);
        if (next == _keys.end())
            return previous.value;
        const float progress = (time - previous.time) / (next->time - previous.time);
        return blend(previous.value, next->value, previous.easing(progress));
    }

private:
    auto firstAfter(float time) const { return std::ranges::upper_bound(_keys, time, {}, &Key::time); }

    std::vector<Key> _keys;
};

} // namespace engine
