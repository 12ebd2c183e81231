/*
 * Keeps the list of benchmarks, sorted by name, to which each one adds itself when constructed.
 */
#include "Benchmark.h"

#include <algorithm>

namespace {

std::vector<const Benchmark*>& registry() {
    // Created on first use, so that constants in other files can register during static
    // initialisation in any order.
    static std::vector<const Benchmark*> benchmarks;
    return benchmarks;
}

} // namespace

Benchmark::Benchmark(std::string_view name, std::vector<Parameter> parameters, Function function)
    : name(name), parameters(std::move(parameters)), function(function) {
    registry().insert(std::ranges::upper_bound(registry(), name, {}, &Benchmark::name), this);
}

const std::vector<const Benchmark*>& Benchmark::all() {
    return registry();
}
