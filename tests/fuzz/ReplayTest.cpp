// The inputs kept for each fuzz target, the faults that its fuzzer once found among them, pass through it safely.

#include "Targets.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class KeptFuzzInputs : public testing::TestWithParam<fuzz::Target> {};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    // An empty file sets an error flag on content, but str() still returns an empty string, so the
    // target gets an empty input.
    content << file.rdbuf();
    return content.str();
}

} // namespace

TEST_P(KeptFuzzInputs, PassThroughTheirTarget) {
    const std::filesystem::path folder =
        std::filesystem::path(TINWALL_SOURCE_DIR "/tests/fuzz/corpus") / std::string(GetParam().name);
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        GetParam().run(readFile(entry.path()));
        ++count;
    }
    // An empty folder would otherwise pass without having tried anything.
    EXPECT_GT(count, 0);
}

// The target's name becomes the end of the test's name, as in PassThroughTheirTarget/save, so it
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, KeptFuzzInputs, testing::ValuesIn(fuzz::kTargets),
                         [](const testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });
