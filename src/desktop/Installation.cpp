/*
 * Keeps this installation's ids, social token and server keys in one XML file in the writable
 * folder. The constructor loads them and draws the ids that are missing; later changes go through
 * save, which first takes in server keys that another copy has written. A value that must stay the
 * same between runs is dropped again when it cannot be saved.
 */
#include "desktop/Installation.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <unistd.h>

namespace {

// From the system's entropy: the game's own chance can be seeded, and must not be disturbed.
std::string drawId() {
    // Each draw is padded to eight hexadecimal digits, 0x1f becoming "0000001f", so an id always
    // has 32.
    std::random_device entropy;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
}

// The file is whole or untouched, and for its owner alone.
bool replacePrivateFile(const std::string& path, const std::string& content) {
    // mkstemp fills in the six X's and creates the file with access for its owner only. The draft
    // lies beside its target because rename cannot cross file systems.
    std::string draftPath = path + ".XXXXXX";
    const int draft = mkstemp(draftPath.data());
    if (draft < 0) {
        return false;
    }
    // A short write counts as a failure, and fsync comes before the rename so that the final name
    // never stands for content not yet on disk.
    const bool isWritten = write(draft, content.data(), content.size()) == std::ssize(content) && fsync(draft) == 0;
    // close stands first in the condition, so the descriptor is released even after a failed
    // write.
    if (close(draft) == 0 && isWritten && std::rename(draftPath.c_str(), path.c_str()) == 0) {
        return true;
    }
    std::remove(draftPath.c_str());
    return false;
}

std::map<std::string, std::string> readServerKeys(const pugi::xml_node& root) {
    std::map<std::string, std::string> keys;
    for (const pugi::xml_node entry : root.children("server_key")) {
        keys[entry.attribute("account").value()] = entry.text().get();
    }
    return keys;
}

} // namespace

Installation::Installation() : _path(engine::files().getWritablePath() + "installation.xml") {
    pugi::xml_document document;
    // A missing file leaves the document empty, and every value then reads as empty.
    document.load_file(_path.c_str());
    const pugi::xml_node root = document.document_element();
    _deviceId = root.child_value("device");
    _signInId = root.child_value("sign_in");
    _socialToken = root.child_value("social_token");
    _serverKeys = readServerKeys(root);

    if (_deviceId.empty() || _signInId.empty()) {
        _deviceId = _deviceId.empty() ? drawId() : _deviceId;
        const bool isDrawn = _signInId.empty();
        _signInId = isDrawn ? drawId() : _signInId;
        // A new id on every start would make the player a stranger to the server each time.
        if (!save() && isDrawn) {
            _signInId.clear();
        }
    }
}

bool Installation::logInToSocialNetwork() {
    if (_socialToken.empty()) {
        _socialToken = drawId();
        if (!save()) {
            _socialToken.clear();
        }
    }
    return !_socialToken.empty();
}

std::string Installation::getServerKey(const std::string& account) const {
    const auto found = _serverKeys.find(account);
    return found == _serverKeys.end() ? std::string() : found->second;
}

void Installation::keepServerKey(const std::string& account, const std::string& key) {
    // Set before save, so that the new key wins over an older one in the file.
    _serverKeys[account] = key;
    save();
}

bool Installation::save() {
    // Another copy may have kept keys since this one read the file.
    pugi::xml_document current;
    current.load_file(_path.c_str());
    // merge adds only accounts absent here: with a=1 in memory and a=2, b=3 in the file, the
    // result is a=1, b=3.
    _serverKeys.merge(readServerKeys(current.document_element()));

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("installation");
    root.append_child("device").text() = _deviceId.c_str();
    root.append_child("sign_in").text() = _signInId.c_str();
    root.append_child("social_token").text() = _socialToken.c_str();
    for (const auto& [account, key] : _serverKeys) {
        pugi::xml_node entry = root.append_child("server_key");
        entry.append_attribute("account") = account.c_str();
        entry.text() = key.c_str();
    }

    std::ostringstream text;
    document.save(text);
    if (!replacePrivateFile(_path, text.str())) {
        engine::log("Installation: cannot write {}", _path);
        return false;
    }
    return true;
}
