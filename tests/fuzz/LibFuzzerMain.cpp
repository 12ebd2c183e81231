// The entry point of one fuzzer: the build names its target.

#include "Targets.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr fuzz::Target findTarget(std::string_view name) {
    for (const fuzz::Target& target : fuzz::kTargets) {
        if (target.name == name) {
            return target;
        }
    }
    // An unknown name gives a Target whose run is null, which the static_assert below turns into a
    // build error.
    return {};
}

constexpr fuzz::Target kTarget = findTarget(TINWALL_FUZZ_TARGET);
static_assert(kTarget.run, "there is no fuzz target of that name");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view copies nothing, so a target may use the bytes only during the call.
    kTarget.run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
