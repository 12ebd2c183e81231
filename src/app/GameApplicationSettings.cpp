/*
 * Fills the shared stores that the rest of the start-up reads: the default settings, the XML
 * loader's macros, the framework's hooks into the save, and the audio engine's callbacks. Data
 * goes from the tables here into Config, and from Config on into the macros, so the defaults have
 * to be in place before the settings are copied. The audio callbacks hold no volume or switch of
 * their own, but go to the save whenever they are called.
 */
#include "app/GameApplication.h"

#include "app/SaveTroubleNotice.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/Hooks.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <span>

namespace {

// Values are text whatever they stand for, and the reader converts them, as when "204" is asked
// for as an int.
struct Setting {
    std::string_view key;
    std::string_view value;
};

// No code reads some of these: they are there for layouts, as macros.
constexpr Setting kDefaults[] = {
    {"allowAllDevicesToTest", "yes"},
    {"startInTestMode", "no"},
    {"useStarsForUnlock", "no"},
    {"useAds", "yes"},
    {"useLockForAds", "yes"},
    {"useLockForCrystal", "yes"},
    {"useLeaderboards", "no"},
    {"useEula", "no"},
    {"useUsersGift", "no"},
    {"useRateSpeedButton", "no"},
    {"speedRate", "2"},
    {"useDailyReward", "no"},
    {"dailyRewardLevel", "1"},
    {"useRateMe", "yes"},
    {"rateMeLevel", "3"},
    {"useStatistic", "yes"},
    {"levelMapSize", "1024x768"},
    {"designresolution", "default"},
    {"SmartSceneOpacityBackLayer", "204"},
    {"showAdInPause", "no"},
    {"multipleActiveSkills", "no"},
    {"useDialogs", "no"},
    {"instanttowerbuild", "no"},
    {"TitleShowTimeMin", "-1"},
    {"PathUnitRobot", "ini/units/robot_45.xml"},
    {"UseRobotHealthAsLevelHealth", "yes"},
    {"skipMapForFirstLevel", "no"},
    {"online_frequencyGameUpdate", "0.5"},
    {"online_disconnectGameDuration", "10"},
    {"online_runbot_duration", "7"},
    {"scrollerEnabled", "no"},
    {"easyRate", "1"},
    {"normalRate", "1.2"},
    {"hardRate", "1.5"},
    {"chaosRate", "2"},
    {"adsTypeBanner", "none"},
    {"useSpecialOffer", "no"},
    {"specialOfferLevel", "4"},
    {"statisticServices", "flurry"},
    {"increment_difficult_rate_levels", "0"},
    {"creepHPRate", "1"},
    {"use_tournaments", "no"},
    {"use_quests", "no"},
    {"use_hero_room", "no"},
    {"use_interstitial", "yes"},
};

// These are macros only when a settings file gives them.
constexpr Setting kDefaultsForCodeOnly[] = {{"useHangar", "yes"}, {"rate_us_prefix", ""}};

// Declared as float although it is a whole number: savedValueReader takes its type from the
// default, and that type has to match the one the writer stores under the same key.
constexpr float kDefaultSoundVolume = 1;
constexpr float kDefaultMusicVolume = 0.3f;

void setDefaults(std::span<const Setting> defaults) {
    for (const auto& [key, value] : defaults) {
        Config::shared().setDefaultValue(key, value);
    }
}

void setMacros(const ParamCollection& values) {
    for (const auto& [name, value] : values) {
        xmlLoader::macros::set(name, value);
    }
}

// The lambda copies the pointer to the key and not its text, so the key must outlive the audio
// engine's use of it, as a string literal does.
template <class T>
auto savedValueReader(const char* key, T defaultValue) {
    return [=] { return UserData::shared().get<T>(key, defaultValue); };
}

// Saves at once after each write, so a changed volume or switch does not depend on a later save. T
// has to be named by the caller, as no argument gives it.
template <class T>
auto savedValueWriter(const char* key) {
    return [=](T value) {
        UserData::shared().write(key, value);
        UserData::shared().save();
    };
}

} // namespace

void GameApplication::openSaveStore() {
    UserData& store = UserData::shared();
    // Capturing the reference refers to the shared store itself and not to the local name, so the
    // hooks stay valid after this function returns.
    frameworkHooks().readUserData = [&store](const std::string& key) { return store.get_string(key); };
    frameworkHooks().writeUserData = [&store](const std::string& key, const std::string& value) {
        store.write_string(key, value);
    };
    // This may schedule a dialog right away, because it asks the store at once whether it can keep
    // anything.
    SaveTroubleNotice::install();
}

void GameApplication::applyConfigurations() {
    const Config& config = Config::shared();
    setDefaults(kDefaults);
    // The window, once made, decides the screen's shape.
    setMacros({{"use_fuel", "no"}, {"unuse_fuel", "yes"}, {"screen_shape", "wide"}});
    // Gives 204 unless a settings file says otherwise, and therefore has to come after the
    // defaults.
    SmartScene::setOpacityBackLayer(config.get<int>("SmartSceneOpacityBackLayer"));
    // Copies the settings as they stand now, so that a layout can use each by its own name; a
    // default added later does not become a macro.
    setMacros(config.getSettings());
    // The battle board's note that a battle has ended in this run of the game.
    UserData::shared().write("isFinishGameUniq", false);
    // Comes after the copy above for that reason: code that asks Config finds these two, while
    // layouts see them only when a settings file gives them.
    setDefaults(kDefaultsForCodeOnly);
}

void GameApplication::connectAudioSettings() {
    // Each key is used twice, once to write and once to read, and the two must agree for a choice
    // to last. A save without them gives sound and music switched on, the sound at 1 and the music
    // at 0.3.
    AudioEngine::callback_setSoundEnabled(savedValueWriter<bool>("sound_enabled"));
    AudioEngine::callback_setMusicEnabled(savedValueWriter<bool>("music_enabled"));
    AudioEngine::callback_isSoundEnabled(savedValueReader("sound_enabled", true));
    AudioEngine::callback_isMusicEnabled(savedValueReader("music_enabled", true));
    AudioEngine::callback_setSoundVolume(savedValueWriter<float>("sound_volume"));
    AudioEngine::callback_setMusicVolume(savedValueWriter<float>("music_volume"));
    AudioEngine::callback_getSoundVolume(savedValueReader("sound_volume", kDefaultSoundVolume));
    AudioEngine::callback_getMusicVolume(savedValueReader("music_volume", kDefaultMusicVolume));
}

void GameApplication::loadXmlValues() {
    setMacros(
        {{"sound_dir", "audio/sound/"}, {"sound_ext", ".mp3"}, {"music_dir", "audio/music/"}, {"music_ext", ".mp3"}});

    ParamCollection sounds;
    xmlLoader::load_paramcollection(sounds, "ini/sounds.xml");
    setMacros(sounds);

    // The desktop shows a phone's layouts.
    setMacros({{"PLATFORM_PC", "no"}, {"PLATFORM_MOBILE", "yes"}});

    const bool usesHeroRoom = Config::shared().get<bool>("useHeroRoom");
    // An opposite pair, as with use_fuel and unuse_fuel: exactly one of them is true, so a layout
    // can show something in either case without having to negate a macro.
    setMacros({{"USE_HEROROOM", toStr(usesHeroRoom)}, {"NOUSE_HEROROOM", toStr(!usesHeroRoom)}});
}
