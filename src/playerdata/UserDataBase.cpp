/*
 * Keeps the player's values as child elements of one xml root, each with its text in an attribute.
 * The constructor loads the document and indexes its elements by key; reads and writes then go
 * through the index straight to the nodes. The index holds handles into the document, so the two
 * must be changed together. Writes only mark the store as changed, and save() puts the whole
 * document on disk unless a transaction is open.
 */
#include "playerdata/UserDataBase.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "playerdata/UserData.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kFileName = "xmlfile_pugi.xml";
constexpr const char* kRoot = "root";
constexpr const char* kValue = "value";
constexpr std::string_view kVideoCountKey = "playRewardedVideoCount";

// The parameter is unsigned so that the bytes of UTF-8 sequences compare as 0x80 and above; as
// signed chars they would be negative and fail.
bool canStartName(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool canContinueName(unsigned char c) {
    return canStartName(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isXmlName(std::string_view key) {
    return !key.empty() && canStartName(key.front()) && std::ranges::all_of(key, canContinueName);
}

} // namespace

UserDataBase::UserDataBase() : _file(engine::files().getWritablePath() + kFileName) {
    // When nothing could be loaded, the store counts as changed, so that the next save writes a
    // file.
    _hasChanges = !_file.load(_document);
    for (const pugi::xml_node element : _document.child(kRoot).children()) {
        if (element.type() == pugi::node_element) {
            // Of several elements with the same name, the first one counts.
            _elements.try_emplace(element.name(), element);
        }
    }
}

// Null for an unknown key and for an element without the attribute. The text belongs to the
// document, so callers copy or convert it at once.
const char* UserDataBase::find(std::string_view key) const {
    const auto found = _elements.find(key);
    return found != _elements.end() ? found->second.attribute(kValue).as_string(nullptr) : nullptr;
}

std::string UserDataBase::get_string(std::string_view key, std::string_view defaultValue) const {
    const char* text = find(key);
    return std::string(text ? text : defaultValue);
}

void UserDataBase::write_string(std::string_view key, std::string_view value) {
    auto found = _elements.find(key);
    if (found == _elements.end()) {
        if (!isXmlName(key)) {
            engine::log("The save cannot hold the key \"{}\": it is no xml name", key);
            return;
        }
        // A string_view need not end in a null character, which pugixml's functions expect; the
        // copy supplies it.
        const std::string name(key);
        pugi::xml_node root = _document.child(kRoot) ? _document.child(kRoot) : _document.append_child(kRoot);
        found = _elements.emplace(name, root.append_child(name.c_str())).first;
    }

    pugi::xml_attribute attribute = found->second.attribute(kValue);
    // Compared before the new value is set. Writing "5" over "5" leaves the flag alone, and a
    // change still waiting for a save stays marked.
    _hasChanges = _hasChanges || !attribute || attribute.value() != value;
    if (!attribute) {
        attribute = found->second.append_attribute(kValue);
    }
    attribute.set_value(std::string(value).c_str());
}

void UserDataBase::erase(std::string_view key) {
    if (const auto found = _elements.find(key); found != _elements.end()) {
        found->second.parent().remove_child(found->second);
        _elements.erase(found);
        _hasChanges = true;
    }
}

UserDataBase::Transaction::Transaction() {
    // Goes through UserData::shared() so that the store exists, and _instance is set, by the time
    // the destructor uses it.
    ++UserData::shared()._openTransactions;
}

UserDataBase::Transaction::~Transaction() {
    --_instance->_openTransactions;
    // An inner transaction leaves the count above 0, so its save() returns at once; only the
    // outermost one writes.
    _instance->save();
}

void UserDataBase::save() {
    if (_openTransactions > 0) {
        return;
    }
    _isJustCleared = false;
    if (!_hasChanges) {
        return;
    }
    _hasChanges = !_file.save(_document);
    // The flag is raised before the observers run, so they see isFailing() as true, and a second
    // failure in a row does not tell them again.
    if (_hasChanges && !std::exchange(_isFailing, true)) {
        saveFailureObservers.pushevent();
    }
    _isFailing = _hasChanges;
}

void UserDataBase::saveUnlessCleared() {
    if (!_isJustCleared) {
        save();
    }
}

void UserDataBase::clear() {
    _elements.clear();
    _document.reset();
    _hasChanges = true;
    save();
    if (!_hasChanges) {
        // With a backup beside it, the empty file would pass for a torn one.
        _file.removeBackup();
    }
    // Must come after save(), which resets this flag.
    _isJustCleared = true;
}

int UserDataBase::getPlayedRewardedVideoCount() const {
    return get<int>(kVideoCountKey);
}

void UserDataBase::incremenPlayedRewardedVideoCount() {
    increment(kVideoCountKey);
}

int UserDataBase::increment(std::string_view key) {
    const int value = get<int>(key) + 1;
    write(key, value);
    return value;
}
