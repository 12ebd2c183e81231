#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One thing that tinwall-bench can measure. To add one, define it as a constant in a file of its own in this folder:
//
//     const Benchmark kSprites("sprites", {{"N", 2000}}, measureSprites);
//
// Each runs in a process of its own, so it need not tidy up the engine's services.
class Benchmark final {
public:
    struct Parameter {
        std::string_view name;
        int fallback;
    };
    // Gets a value for each parameter and returns one line of key=value figures. It fails by throwing.
    using Function = std::string (*)(std::span<const int> arguments);

    Benchmark(std::string_view name, std::vector<Parameter> parameters, Function function);
    Benchmark(const Benchmark&) = delete;
    Benchmark& operator=(const Benchmark&) = delete;

    // In order of name.
    static const std::vector<const Benchmark*>& all();

    const std::string_view name;
    const std::vector<Parameter> parameters;
    const Function function;
};

class Stopwatch final {
public:
    double getSeconds() const { return std::chrono::duration<double>(Clock::now() - _start).count(); }
    double getMilliseconds() const { return getSeconds() * 1000; }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _start = Clock::now();
};
