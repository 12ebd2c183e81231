/*
 * Runs one benchmark by its name, or all of them when there are no arguments. A named one runs in
 * this process, its words read as counts and the missing ones filled in from its parameters'
 * fallbacks. The run of all starts this same program again for each, with the name alone, so that
 * each gets a process of its own and its fallbacks.
 */
#include "Benchmark.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace {

using Words = std::span<const std::string_view>;

int printUsage() {
    fmt::print(stderr, "usage: tinwall-bench [NAME [ARGUMENT...]]\nWith no name it runs them all:\n");
    for (const Benchmark* benchmark : Benchmark::all()) {
        fmt::print(stderr, "  {}", benchmark->name);
        for (const auto& [name, fallback] : benchmark->parameters) {
            fmt::print(stderr, " [{}={}]", name, fallback);
        }
        fmt::print(stderr, "\n");
    }
    return EXIT_FAILURE;
}

// Parsing stops at the first character that does not fit, so the end must also be the word's end:
// `12` gives 12, while `12x`, `-1`, an empty word and a number too large for an int give nothing.
std::optional<int> readCount(std::string_view word) {
    int count = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
    const bool valid = error == std::errc() && end == word.data() + word.size() && count >= 0;
    return valid ? std::optional(count) : std::nullopt;
}

int run(const Benchmark& benchmark, Words words) {
    if (words.size() > benchmark.parameters.size()) {
        return printUsage();
    }
    std::vector<int> arguments;
    for (std::size_t i = 0; i < benchmark.parameters.size(); ++i) {
        const std::optional<int> count = i < words.size() ? readCount(words[i]) : benchmark.parameters[i].fallback;
        if (!count) {
            return printUsage();
        }
        arguments.push_back(*count);
    }

    try {
        fmt::print("{}\n", benchmark.function(arguments));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "tinwall-bench {}: {}\n", benchmark.name, error.what());
        return EXIT_FAILURE;
    }
}

int runAll() {
    bool allPassed = true;
    for (const Benchmark* benchmark : Benchmark::all()) {
        fmt::print("{}: ", benchmark->name);
        // Otherwise the name could wait in this process's buffer and come out after what the child
        // prints.
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            // A new program rather than the fork alone, since some benchmarks time the start of their process.
            execl("/proc/self/exe", "tinwall-bench", std::string(benchmark->name).c_str(), nullptr);
            // Reached only when the new program could not be started.
            _exit(EXIT_FAILURE);
        }
        int status = 0;
        // A zero status rules out a death by signal as well as a failed exit. `&=` works out its
        // right side even after a failure, and the rest still run.
        allPassed &= child > 0 && waitpid(child, &status, 0) == child && status == 0;
    }
    return allPassed ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    if (words.empty()) {
        return runAll();
    }
    const auto found = std::ranges::find(Benchmark::all(), words.front(), &Benchmark::name);
    return found == Benchmark::all().end() ? printUsage() : run(**found, Words(words).subspan(1));
}
