/*
 * Builds the controls screen: it collects a macro for each action that has a key, then loads the
 * layout that uses them.
 */
#include "map/settings/SettingControls.h"

#include "map/settings/Hotkeys.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Macros.h"

bool SettingControls::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    setDisapparanceOnBackButton(true);

    const Hotkeys& hotkeys = Hotkeys::instance();
    std::vector<xmlLoader::macros::Temporal::Pair> keyNames;
    // The bound is inclusive, as getLastKeyNum() is itself a valid action.
    for (int action = Hotkeys::getFirstKeyNum(); action <= Hotkeys::getLastKeyNum(); ++action) {
        if (const engine::KeyCode key = hotkeys.getHotkeyCode(action); key != engine::KeyCode::None) {
            keyNames.emplace_back(Hotkeys::getHotkeyName(action), keyCodeToStr(key));
        }
    }
    // Made before load(), which is not handed the macros, and named so that it lives until the
    // layout is read.
    const xmlLoader::macros::Temporal macros(keyNames);
    load("ini/maings/setting_controls.xml");
    return true;
}

MenuCallback SettingControls::get_callback_by_description(const std::string& description) {
    if (description == "callbackClose" || description == "callbackBack") {
        return [this](engine::Ref*) { disappearance(); };
    }
    return BlurredLayer::get_callback_by_description(description);
}
