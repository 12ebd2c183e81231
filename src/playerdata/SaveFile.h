#pragma once

#include <pugixml.hpp>

#include <string>

// Keeps one xml document on disk so that no crash, full disk or damaged file can cost the player more than the last
// save. Beside NAME lie NAME.bak, the save before it; NAME.tmp, while a save is being written; and NAME.damaged-N for
// each file that could not be read; NAME.probe for a moment, when asked whether the folder can be written. Deleting
// NAME starts a new game.
class SaveFile final {
public:
    explicit SaveFile(std::string path) : _path(std::move(path)) {}

    // Falls back on the backup, and then on an empty document. Answers whether the file itself was read.
    bool load(pugi::xml_document& document);
    // A failure is logged, and leaves the old file whole.
    bool save(const pugi::xml_document& document);
    void removeBackup();
    // Whether a file can be made beside it now: a folder that is read-only, or cannot even be made, keeps nothing.
    bool canWrite() const;

private:
    std::string getBackupPath() const { return _path + ".bak"; }
    std::string getDraftPath() const { return _path + ".tmp"; }
    std::string getProbePath() const { return _path + ".probe"; }
    std::string findPathForDamaged() const;

    std::string _path;
    // Then the file must neither be overwritten nor become the backup.
    bool _isDamaged = false;
};
