#pragma once

#include "engine/base/Random.h"

#include <cstddef>

// The dice of a battle, all drawn from the plain random stream.
namespace chance {

// In [0, 1).
inline double roll() {
    return engine::plainRandom() / (engine::kPlainRandomMax + 1.0);
}

// In [-1, 1).
inline float signedRoll() {
    return static_cast<float>(2 * roll() - 1);
}

// A probability of 0 draws nothing.
inline bool fires(float probability) {
    return probability > 0 && probability > roll();
}

// In [0, count), for a count above 0.
inline std::size_t index(std::size_t count) {
    return static_cast<std::size_t>(engine::plainRandom()) % count;
}

} // namespace chance
