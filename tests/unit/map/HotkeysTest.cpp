/*
 * Reads a small key file and checks both directions of the lookup, from action to key and from key
 * to action.
 */
#include "map/settings/Hotkeys.h"

#include "support/GameTest.h"

using engine::KeyCode;

using HotkeysTest = GameTest;

TEST_F(HotkeysTest, ShowsAnActionsLowestKeyAndLetsALaterLineTakeAKey) {
    write(Hotkeys::DEFAULT_HOTKEYS_FILE, R"(
        <key keyname="setting_controls_speed_value" keycode="S"/>
        <key keyname="setting_controls_speed_value" keycode="F2"/>
        <key keyname="setting_controls_options_value" keycode="SPACE"/>
        <key keyname="setting_controls_wawe_next_value" keycode="SPACE"/>
        <key keyname="no such action" keycode="Q"/>)");
    const Hotkeys& hotkeys = Hotkeys::instance();

    // S and F2 are both bound to one action, which reports F2.
    EXPECT_EQ(hotkeys.getHotkeyCode(Hotkeys::getLastKeyNum()), KeyCode::F2);
    // Space is given twice and the later line wins, leaving action 0 without a key.
    EXPECT_EQ(hotkeys.getHotkeyCode(0), KeyCode::None);
    EXPECT_EQ(hotkeys.getHotkeyNum(KeyCode::Space), 1);
    EXPECT_EQ(hotkeys.getHotkeyNum(KeyCode::Q), Hotkeys::kNoAction);
}
