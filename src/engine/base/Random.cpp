/*
 * Keeps two Mersenne Twister generators and scales their 32-bit draws to the ranges asked for.
 * They start from fixed seeds, so the sequence is the same on each run until a seeding call
 * replaces it.
 */
#include "engine/base/Random.h"

#include "engine/base/Clock.h"
#include "engine/base/Immortal.h"

#include <random>

namespace engine {
namespace {

struct Streams {
    std::mt19937 plain{1};
    std::mt19937 shared{2};
    bool pinned = false;

    void seed(std::uint32_t value) {
        // The complement keeps the two streams from running alike on one seed.
        plain.seed(~value);
        shared.seed(value);
    }
};

} // namespace

int plainRandom() {
    return static_cast<int>(immortal<Streams>().plain() >> 1);
}

float randomUnit() {
    // A float holds 24 bits exactly, so the result cannot round up to 1.
    return static_cast<float>(immortal<Streams>().shared() >> 8) / (1 << 24);
}

float randomFloat(float from, float to) {
    return from + (to - from) * randomUnit();
}

int randomInt(int lowest, int highest) {
    // Takes no draw, so the stream stays where it was.
    if (highest <= lowest) {
        return lowest;
    }
    const auto span = static_cast<std::uint64_t>(std::int64_t{highest} - lowest + 1);
    // The high half of the 64-bit product scales the draw: for 1 to 6, a draw of 0x80000000 gives
    // 3, hence 4.
    return static_cast<int>(lowest + static_cast<std::int64_t>(immortal<Streams>().shared() * span >> 32));
}

void pinRandomSeed(std::uint32_t seed) {
    immortal<Streams>().seed(seed);
    immortal<Streams>().pinned = true;
}

void seedRandomFromClock() {
    if (!immortal<Streams>().pinned) {
        immortal<Streams>().seed(static_cast<std::uint32_t>(wallClockMilliseconds()));
    }
}

} // namespace engine
