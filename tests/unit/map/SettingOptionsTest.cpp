/*
 * Opens the settings panel over a small layout and language files written by the test, then calls
 * its callbacks as its buttons would. The checks read what the player would see, the current
 * language and the values left in the save store. Language files have to be written and loaded
 * before the panel is opened and pressed.
 */
#include "map/settings/SettingOptions.h"

#include "playerdata/UserData.h"
#include "support/GameTest.h"
#include "zb/ui/Language.h"
#include "zb/xml/Documents.h"

namespace {

class SettingOptionsTest : public GameTest {
protected:
    SettingOptionsTest() {
        write("ini/maings/setting_options.xml", R"(<n>
            <node type="slider" name="soundVolume"/> <node type="slider" name="musicVolume"/>
            <node type="menu" name="content">
                <node type="menuitem" name="fullscreen_on" sound=""/> <node type="menuitem" name="fullscreen_off" sound=""/>
            </node>
            </n>)");
    }

    // Ids go into the list in the order given, which is the order the language button follows.
    // Each language gets its own strings file holding just its name.
    void writeLanguages(const std::vector<std::string>& ids) {
        std::string list;
        for (const std::string& id : ids) {
            list += "<language " + id + "=\"lang/" + id + ".plist\"/>";
            write("lang/" + id + ".plist",
                  "<plist><dict><key>language_name</key><string>" + id + "</string></dict></plist>");
        }
        write("lang/lang.xml", "<lang><languages default=\"en\">" + list + "</languages></lang>");
        // The same path is rewritten for each case, so the cached document has to go before
        // load(), or the earlier list could be read again.
        xmlLoader::flushDocumentCache();
        Language::shared().load();
    }

    SettingOptions& open() {
        _options = SettingOptions::create();
        _stage->addChild(_options);
        return *_options;
    }
    // The callback is found by its description and called with no sender, so the test layout needs
    // no button for it.
    void press(const std::string& description) { _options->get_callback_by_description(description)(nullptr); }
    bool isShown(const std::string& item) { return _options->getChildByPath("content/" + item)->isVisible(); }

    IntrusivePtr<SettingOptions> _options;
};

} // namespace

TEST_F(SettingOptionsTest, FullScreenIsOnUntilSwitchedAndEachSwitchIsSaved) {
    writeLanguages({"en"});
    open();
    EXPECT_TRUE(isShown("fullscreen_on"));
    EXPECT_FALSE(isShown("fullscreen_off"));
    // The test has saved nothing under this key, so the "yes" comes from opening the panel.
    EXPECT_EQ(UserData::shared().get_string(SettingOptions::fullscreenConfigKey), "yes");

    press("callbackFullscreen");
    EXPECT_TRUE(isShown("fullscreen_off"));
    EXPECT_EQ(UserData::shared().get_string(SettingOptions::fullscreenConfigKey), "no");
    press("callbackFullscreen");
    EXPECT_TRUE(isShown("fullscreen_on"));
}

TEST_F(SettingOptionsTest, TheLanguageButtonGoesRoundTheListAndTheChoiceIsKept) {
    const struct {
        std::vector<std::string> ids;
        std::vector<std::string> after;
    } cases[] = {
        {{"en"}, {"en"}},
        {{"de", "en", "ru"}, {"ru", "de"}},
        // In the list's order, not by the ids: a German player reaches Deutsch with one press, not through Russian.
        {{"en", "de", "ru"}, {"de", "ru", "en"}},
    };
    for (const auto& [ids, after] : cases) {
        writeLanguages(ids);
        // The case before may have ended on another language, so each one starts from "en". With
        // de, en, ru the first press gives ru and the second wraps round to de.
        Language::shared().set("en");
        open();
        for (const std::string& id : after) {
            press("callbackNextLanguage");
            EXPECT_EQ(Language::shared().getCurrentId(), id);
            EXPECT_EQ(UserData::shared().get_string("language_id"), id);
        }
        // Loading again stands for a restart. The second case is the telling one: it ends on de,
        // which differs from the list's default en, so de can only come from the save.
        Language::shared().load();
        EXPECT_EQ(Language::shared().getCurrentId(), after.back()) << "the choice is kept for the next start";
        // Takes this case's panel off the stage before the next case opens its own.
        _options->removeFromParent();
    }
}
