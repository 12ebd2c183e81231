#pragma once

#include "engine/input/KeyCode.h"

#include <map>
#include <string_view>

// The game's keyboard actions, by number, and the keys that the data gives them. It serves the controls screen only:
// no pressed key is looked up here, and nothing can be rebound.
class Hotkeys final {
public:
    static constexpr int kNoAction = -1;
    static constexpr const char* DEFAULT_HOTKEYS_FILE = "ini/maings/hotkeys_default.xml";

    static const Hotkeys& instance();

    static int getFirstKeyNum() { return 0; }
    static int getLastKeyNum();
    static std::string_view getHotkeyName(int action);
    static int getKeynumByKeyname(std::string_view name);

    // The lowest of the action's keys, or None.
    engine::KeyCode getHotkeyCode(int action) const;
    int getHotkeyNum(engine::KeyCode key) const;

private:
    Hotkeys() { loadDefaultKeys(); }
    void loadDefaultKeys();

    std::map<engine::KeyCode, int> _bindings;
};
