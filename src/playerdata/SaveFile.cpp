#include "playerdata/SaveFile.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

bool exists(const std::string& path) {
    std::error_code unreadable;
    return std::filesystem::exists(path, unreadable);
}

bool isEmpty(const std::string& path) {
    std::error_code unreadable;
    return std::filesystem::is_empty(path, unreadable);
}

bool move(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool read(pugi::xml_document& document, const std::string& path) {
    if (document.load_file(path.c_str()) && document.child("root")) {
        return true;
    }
    document.reset();
    return false;
}

// It does not wait for the disk, as battles save often. Against a power cut there is the backup.
bool write(const pugi::xml_document& document, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    pugi::xml_writer_file writer(file);
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    const bool isWritten = !std::ferror(file);
    return std::fclose(file) == 0 && isWritten;
}

} // namespace

bool SaveFile::load(pugi::xml_document& document) {
    // The last run ended between the two renames of a save. The draft was written whole before the first, so unless
    // the machine lost it unflushed it is the newer save: the battle just won, say.
    if (!exists(_path) && exists(getDraftPath())) {
        if (read(document, getDraftPath())) {
            return move(getDraftPath(), _path);
        }
        if (exists(getBackupPath()) && !move(getBackupPath(), _path)) {
            read(document, getBackupPath());
            return false;
        }
    }

    if (read(document, _path)) {
        return true;
    }
    const bool wasCleared = isEmpty(_path) && !exists(getBackupPath());
    if (!exists(_path) || wasCleared) {
        return false;
    }

    _isDamaged = true;
    const bool isRestored = read(document, getBackupPath());
    engine::log("The save {} cannot be read; it will be set aside. {}", _path,
                isRestored ? "Going on from the save before it." : "There is no earlier one: starting anew.");
    return false;
}

bool SaveFile::save(const pugi::xml_document& document) {
    const auto fail = [this] {
        engine::log("The save {} cannot be written: {}", _path, std::strerror(errno));
        return false;
    };

    const std::string draft = getDraftPath();
    if (!write(document, draft)) {
        // A torn draft would take the place of a save that the player deletes to start anew.
        const int error = errno;
        std::remove(draft.c_str());
        errno = error;
        return fail();
    }
    if (exists(_path) && !move(_path, _isDamaged ? findPathForDamaged() : getBackupPath())) {
        return fail();
    }
    _isDamaged = false;
    return move(draft, _path) || fail();
}

void SaveFile::removeBackup() {
    std::remove(getBackupPath().c_str());
}

bool SaveFile::canWrite() const {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ignored);
    const int probe = open(getProbePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (probe < 0) {
        return false;
    }
    close(probe);
    std::remove(getProbePath().c_str());
    return true;
}

std::string SaveFile::findPathForDamaged() const {
    for (int number = 1;; ++number) {
        if (std::string path = fmt::format("{}.damaged-{}", _path, number); !exists(path)) {
            return path;
        }
    }
}
