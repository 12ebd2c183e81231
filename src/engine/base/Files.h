#pragma once

#include "engine/base/StringMap.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Finds the game's files. A relative name is tried under each search path in turn and last under the resource root,
// and the answer is cached; an absolute name is looked at afresh each time.
class Files final {
public:
    // The data folder. Relative search paths lie under it.
    void setResourceRoot(std::string_view folder);
    std::string getResourceRoot() const;

    void setSearchPaths(std::vector<std::string> folders);
    void addSearchPath(std::string folder, bool inFront = false);
    std::vector<std::string> getSearchPaths() const;

    // The player's own folder, with a closing "/". Setting it creates it.
    void setWritablePath(std::string_view folder);
    std::string getWritablePath() const;

    // Probes: they report nothing. The full path of a file that is not there is empty.
    std::string getFullPath(std::string_view name) const;
    bool exists(std::string_view name) const { return !getFullPath(name).empty(); }
    std::optional<std::string> tryRead(std::string_view name) const;

    // Like tryRead(), but a failure goes to the diagnostics hook, which makes it the one call for the main thread only.
    std::optional<std::string> read(std::string_view name) const;

    // For when files have appeared or gone under a search path.
    void forgetLookups();

private:
    std::string search(std::string_view name) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::string _writablePath;
    std::vector<std::string> _searchPaths;
    mutable StringMap<std::string> _lookups;
};

Files& files();

// All up to and with the last "/", to name a file that lies beside another.
std::string folderOf(std::string_view path);

} // namespace engine
