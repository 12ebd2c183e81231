/*
 * Turns file names into full paths and reads whole files. A relative name goes through
 * getFullPath(), which asks the cache first and then search(). Each change of the root or the
 * search paths clears that cache under the same lock, so no thread gets an old answer for new
 * folders.
 */
#include "engine/base/Files.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Immortal.h"
#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

bool isAbsolute(std::string_view path) {
    return path.starts_with('/');
}

bool isFile(std::string_view path) {
    std::error_code error;
    // With an error code, a path that cannot be examined is simply no file, instead of an
    // exception. Folders do not count as files.
    return std::filesystem::is_regular_file(path, error);
}

std::string withClosingSlash(std::string_view folder) {
    // An empty folder stays empty; a slash added to it would turn it into the file system's root.
    return std::string(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/");
}

// Full paths must be absolute, or looking one up a second time would search for it again.
std::string absoluteFolder(std::string_view folder) {
    std::error_code error;
    // The working directory is taken into account now, so changing it later does not move the
    // folder. From /game, "data" becomes "/game/data/".
    return withClosingSlash(std::filesystem::absolute(folder.empty() ? "." : folder, error).string());
}

} // namespace

Files& files() {
    return immortal<Files>();
}

std::string folderOf(std::string_view path) {
    // Without a slash, rfind() gives npos, and adding 1 wraps it to 0, so the result is empty.
    // "ui/a.png" gives "ui/".
    return std::string(path.substr(0, path.rfind('/') + 1));
}

void Files::setResourceRoot(std::string_view folder) {
    const std::lock_guard lock(_mutex);
    _resourceRoot = absoluteFolder(folder);
    _lookups.clear();
}

std::string Files::getResourceRoot() const {
    const std::lock_guard lock(_mutex);
    return _resourceRoot;
}

void Files::setSearchPaths(std::vector<std::string> folders) {
    const std::lock_guard lock(_mutex);
    _searchPaths = std::move(folders);
    _lookups.clear();
}

void Files::addSearchPath(std::string folder, bool inFront) {
    const std::lock_guard lock(_mutex);
    _searchPaths.insert(inFront ? _searchPaths.begin() : _searchPaths.end(), std::move(folder));
    _lookups.clear();
}

std::vector<std::string> Files::getSearchPaths() const {
    const std::lock_guard lock(_mutex);
    return _searchPaths;
}

void Files::setWritablePath(std::string_view folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        // Only logged: the path below is set all the same, and later writes may fail.
        log("Cannot create {}: {}", folder, error.message());
    }
    const std::lock_guard lock(_mutex);
    _writablePath = absoluteFolder(folder);
}

std::string Files::getWritablePath() const {
    const std::lock_guard lock(_mutex);
    return _writablePath;
}

void Files::forgetLookups() {
    const std::lock_guard lock(_mutex);
    _lookups.clear();
}

std::string Files::getFullPath(std::string_view name) const {
    if (isAbsolute(name)) {
        return isFile(name) ? std::string(name) : std::string();
    }
    const std::lock_guard lock(_mutex);
    auto known = _lookups.find(name);
    if (known == _lookups.end()) {
        // Misses are cached too, as empty strings, so a file created later stays unfound until
        // forgetLookups() or a change of folders.
        known = _lookups.emplace(name, search(name)).first;
    }
    return known->second;
}

// The caller holds _mutex. Locking it again here would be an error, as std::mutex is not
// recursive.
std::string Files::search(std::string_view name) const {
    for (const std::string& folder : _searchPaths) {
        // With the root "/game/", the folder "hd" and the name "a.png" give "/game/hd/a.png"; an
        // absolute folder leaves the root out.
        std::string path = (isAbsolute(folder) ? "" : _resourceRoot) + withClosingSlash(folder).append(name);
        if (isFile(path)) {
            return path;
        }
    }
    const std::string path = _resourceRoot + std::string(name);
    return isFile(path) ? path : std::string();
}

std::optional<std::string> Files::tryRead(std::string_view name) const {
    std::ifstream file(getFullPath(name), std::ios::binary | std::ios::ate);
    // The file was opened at its end, so the position is its size. It is -1 if opening failed, as
    // it does for the empty path of a missing file. An empty file has size 0 and yields an empty
    // string, not nullopt.
    const std::streamoff size = file.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A read that comes up short sets the fail bit, so a partly filled buffer is never returned.
    if (!file.seekg(0).read(bytes.data(), size)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Files::read(std::string_view name) const {
    std::optional<std::string> bytes = tryRead(name);
    if (!bytes) {
        reportMissing(Missing::File, name);
    }
    return bytes;
}

} // namespace engine
