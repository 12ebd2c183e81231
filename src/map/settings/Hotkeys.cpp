/*
 * Holds the numbered list of actions and the keys bound to them. An action's number is its place
 * in kActionNames, and the look-ups in both directions rest on it. The bindings are read once,
 * when instance() is first called.
 */
#include "map/settings/Hotkeys.h"

#include "engine/base/Files.h"
#include "zb/text/Conversions.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>

namespace {

// Inserting or moving a name renumbers those after it. The names must match the data's "keyname"
// values.
constexpr auto kActionNames = std::to_array<std::string_view>({
    "setting_controls_options_value",        "setting_controls_wawe_next_value",
    "setting_controls_hero_select_value",    "setting_controls_select_slot_1_value",
    "setting_controls_select_slot_2_value",  "setting_controls_select_slot_3_value",
    "setting_controls_select_slot_4_value",  "setting_controls_select_slot_5_value",
    "setting_controls_select_slot_6_value",  "setting_controls_select_slot_7_value",
    "setting_controls_select_slot_8_value",  "setting_controls_select_slot_9_value",
    "setting_controls_select_slot_10_value", "setting_controls_robot_skill_1_value",
    "setting_controls_robot_skill_2_value",  "setting_controls_zoom_in_value",
    "setting_controls_zoom_out_value",       "setting_controls_hero_ressurect_value",
    "setting_controls_speed_value",
});

} // namespace

const Hotkeys& Hotkeys::instance() {
    static const Hotkeys hotkeys;
    return hotkeys;
}

int Hotkeys::getLastKeyNum() {
    // The last valid number, not the count: 19 names give 18.
    return static_cast<int>(kActionNames.size()) - 1;
}

std::string_view Hotkeys::getHotkeyName(int action) {
    // at() throws for a number outside the list, kNoAction included.
    return kActionNames.at(action);
}

int Hotkeys::getKeynumByKeyname(std::string_view name) {
    const auto found = std::ranges::find(kActionNames, name);
    return found == kActionNames.end() ? kNoAction : static_cast<int>(found - kActionNames.begin());
}

engine::KeyCode Hotkeys::getHotkeyCode(int action) const {
    // The map runs in ascending order of keys, so the first match is the lowest.
    for (const auto& [key, boundAction] : _bindings) {
        if (boundAction == action) {
            return key;
        }
    }
    return engine::KeyCode::None;
}

int Hotkeys::getHotkeyNum(engine::KeyCode key) const {
    const auto binding = _bindings.find(key);
    return binding == _bindings.end() ? kNoAction : binding->second;
}

void Hotkeys::loadDefaultKeys() {
    pugi::xml_document document;
    // If the file cannot be read, the document stays empty and no action has a key.
    document.load_string(engine::files().read(DEFAULT_HOTKEYS_FILE).value_or("").c_str());
    for (const pugi::xml_node binding : document.children()) {
        // A key listed twice keeps its last action; an unknown name is stored as kNoAction, which
        // getHotkeyNum() also returns for an unbound key.
        _bindings[strToKeyCode(binding.attribute("keycode").value())] =
            getKeynumByKeyname(binding.attribute("keyname").value());
    }
}
