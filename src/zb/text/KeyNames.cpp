/*
 * Translates between key names and key codes through one table, built on first use and then shared
 * by both directions. strToKeyCode() looks a name up exactly, so case matters and an unknown name
 * gives None; keyCodeToStr() searches the same table by value and gives an empty text when no name
 * fits.
 */
#include "zb/text/Conversions.h"

#include <map>

namespace {

using engine::KeyCode;
using KeyTable = std::map<std::string, KeyCode, std::less<>>;

KeyTable makeKeyTable() {
    using enum KeyCode;
    // clang-format off
    KeyTable table = {
        {"ESCAPE", Escape}, {"BACKSPACE", Backspace}, {"TAB", Tab}, {"RETURN", Return}, {"ENTER", Enter},
        {"SHIFT", LeftShift}, {"LEFT_SHIFT", LeftShift}, {"RIGHT_SHIFT", RightShift},
        {"CTRL", LeftCtrl}, {"LEFT_CTRL", LeftCtrl}, {"RIGHT_CTRL", RightCtrl},
        {"ALT", LeftAlt}, {"LEFT_ALT", LeftAlt}, {"RIGHT_ALT", RightAlt},
        {"LEFT_ARROW", LeftArrow}, {"RIGHT_ARROW", RightArrow}, {"UP_ARROW", UpArrow}, {"DOWN_ARROW", DownArrow},
        {"=", Equal}, {"-", Minus}, {"SPACE", Space}, {"TILDE", Tilde}, {"GRAVE", Grave},
    };
    // clang-format on
    const auto addRun = [&](KeyCode first, KeyCode last, auto nameOf) {
        // Counts through the numeric values, so each run relies on the enum listing its keys
        // without gaps and in this order: index 0 of the first run is F1, named "F1".
        for (int code = static_cast<int>(first); code <= static_cast<int>(last); ++code) {
            table.emplace(nameOf(code - static_cast<int>(first)), static_cast<KeyCode>(code));
        }
    };
    addRun(F1, F12, [](int index) { return 'F' + intToStr(index + 1); });
    addRun(Digit0, Digit9, intToStr);
    addRun(A, Z, [](int index) { return toStr(static_cast<char>('A' + index)); });
    return table;
}

const KeyTable& keyTable() {
    static const KeyTable table = makeKeyTable();
    return table;
}

} // namespace

KeyCode strToKeyCode(std::string_view name) {
    const auto entry = keyTable().find(name);
    return entry != keyTable().end() ? entry->second : KeyCode::None;
}

std::string keyCodeToStr(KeyCode code) {
    // Where a key has several names, the first in the map's sorted order wins: LeftCtrl gives
    // "CTRL", but LeftShift gives "LEFT_SHIFT".
    for (const auto& [name, candidate] : keyTable()) {
        if (candidate == code) {
            return name;
        }
    }
    return {};
}
