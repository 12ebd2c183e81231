#include "desktop/Launch.h"

#include "engine/base/Files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Where an installation keeps the data, from the folder of its programs: bin/ and share/tinwall/ of one prefix.
constexpr std::string_view kInstalledData = "../share/tinwall";
// In a checkout the programs are in build/bin/ or build/asan/bin/.
constexpr int kFoldersToClimb = 4;

bool isFolder(const fs::path& path) {
    std::error_code unreadable;
    return fs::is_directory(path, unreadable);
}

// Empty when there is none. An installed game takes its own data, whatever folders lie above its prefix.
fs::path findShippedData() {
    fs::path folder = fs::read_symlink("/proc/self/exe");
    if (const fs::path installed = folder.parent_path() / kInstalledData; isFolder(installed)) {
        return installed.lexically_normal();
    }
    for (int climbed = 0; climbed < kFoldersToClimb; ++climbed) {
        folder = folder.parent_path();
        if (isFolder(folder / "data")) {
            return folder / "data";
        }
    }
    return {};
}

fs::path findDataHome() {
    // The XDG rules count a relative path as no path.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
        return dataHome;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local/share";
    }
    throw std::runtime_error("there is nowhere to save (neither XDG_DATA_HOME nor HOME is set)");
}

} // namespace

void setUpFolders(LaunchOptions& options) {
    if (!options.root.empty()) {
        if (!isFolder(options.root)) {
            throw std::runtime_error("there is no data folder at " + options.root);
        }
        options.root = fs::canonical(options.root);
        engine::files().setSearchPaths({options.root});
    }

    const std::string shipped = findShippedData();
    if (shipped.empty() && options.root.empty()) {
        throw std::runtime_error("there is no data folder near the program; name one with -root DIR");
    }
    engine::files().setResourceRoot(shipped.empty() ? options.root : shipped);
    engine::files().setWritablePath((findDataHome() / "tinwall").string());
}
