#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

// Two streams of chance for the main thread. Both are ours alone, so no library draws from them behind our back and a
// seed gives the same game on every machine.

// The plain stream stands in for C's rand(): 0 to kPlainRandomMax.
constexpr int kPlainRandomMax = 0x7fffffff;
int plainRandom();

// The shared stream.
float randomUnit(); // [0, 1)
float randomFloat(float from, float to);
int randomInt(int lowest, int highest); // both included; the lowest when the range is empty

template <typename Container>
void shuffle(Container& items) {
    for (std::size_t count = items.size(); count > 1; --count) {
        std::swap(items[count - 1], items[randomInt(0, static_cast<int>(count) - 1)]);
    }
}

// Seeds both streams for good: seedRandomFromClock() does nothing after it.
void pinRandomSeed(std::uint32_t seed);
void seedRandomFromClock();

} // namespace engine
