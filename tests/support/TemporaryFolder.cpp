/*
 * Makes a uniquely named folder, writes files into it and deletes it at the end, even where a test
 * has taken rights away.
 */
#include "support/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

std::filesystem::path chooseParent(const std::string& parent) {
    std::error_code missing;
    // With the error code given, a parent that cannot be examined counts as missing instead of
    // throwing.
    return !parent.empty() && std::filesystem::is_directory(parent, missing) ? std::filesystem::path(parent)
                                                                             : std::filesystem::temp_directory_path();
}

} // namespace

TemporaryFolder::TemporaryFolder(const std::string& parent) : _path(chooseParent(parent) / "tinwall-XXXXXX") {
    // mkdtemp() replaces the X's within _path itself, which from then on holds the real name.
    if (!mkdtemp(_path.data())) {
        throw std::system_error(errno, std::generic_category(), _path);
    }
}

TemporaryFolder::~TemporaryFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // A test may have made a folder in it read-only, and given up root's right to pass over that.
    for (auto entry = fs::recursive_directory_iterator(_path, ignored); entry != fs::recursive_directory_iterator();
         entry.increment(ignored)) {
        // The iterator enters a folder only on the next increment, so the rights added here come
        // in time for it to be read.
        if (entry->is_directory(ignored)) {
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(_path, ignored);
}

std::string TemporaryFolder::write(const std::string& name, std::string_view content) const {
    const std::filesystem::path file = std::filesystem::path(_path) / name;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the content can be read
    // once write() returns.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}
