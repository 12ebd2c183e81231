// The player's save: preparing it, checking it, and starting the game on it again.

#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/Nodes.h"
#include "engine/base/Files.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"

#include <fmt/core.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace drive {
namespace {

int toInteger(const std::string& word) {
    return static_cast<int>(std::lround(toNumber(word)));
}

// A number, or a name such as "gold".
kScore toKind(const std::string& word) {
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word.front()))) {
        return static_cast<kScore>(toInteger(word));
    }
    if (toStr(strTo<kScore>(word)) != word) {
        fail("there is no currency called \"{}\"", word);
    }
    return strTo<kScore>(word);
}

void given(Driver&, const Words& arguments) {
    UserData::shared().write(arguments[0], joinWords(arguments, 1));
    UserData::shared().save();
}

// The machine's locale, as a player's desktop would set it, in place of the driver's own English one.
void givenLocale(Driver&, const Words& arguments) {
    setenv("LANG", arguments[0].c_str(), 1);
}

// Before the launch no service may be woken, so this writes the keys itself.
void putMoney(Driver& driver, kScore kind, int value) {
    UserData& store = UserData::shared();
    if (driver.hasLaunched()) {
        ScoreCounter::shared().setMoney(kind, value, true);
    } else {
        store.write("scores_" + toStr(static_cast<int>(kind)), value);
        if (kind == kScore::Gold) {
            store.write("ScoreCounter_obtained_start_score", true);
        } else if (kind == kScore::Fuel) {
            store.write("score_timer", makeLocalTimeStamp());
            store.write("scores_4", store.get<int>("scores_4", 30));
        }
    }
    store.save();
}

void givenWon(Driver& driver, const Words& arguments) {
    UserData& store = UserData::shared();
    const LevelDescriptor level(arguments[0], LevelDescriptor::ZeroBased, '_');
    const int stars = arguments.size() > 1 ? toInteger(arguments[1]) : 3;
    const int total = store.get<int>("scores_5") - store.level_getStars(level) + stars;
    store.level_setComplete(level);
    store.write("level_" + arguments[0] + "scores_", stars);
    putMoney(driver, kScore::Star, total);
}

void givenLevels(Driver& driver, const Words& arguments) {
    Words level = arguments;
    for (int index = 0; index < toInteger(arguments[0]); ++index) {
        level[0] = toStr(index);
        givenWon(driver, level);
    }
}

void expectSave(Driver&, const Words& arguments) {
    if (const std::string value = UserData::shared().get_string(arguments[0]); value != joinWords(arguments, 1)) {
        fail("{} holds \"{}\"", arguments[0], value);
    }
}

void expectMoney(Driver&, const Words& arguments) {
    if (const int value = ScoreCounter::shared().getMoney(toKind(arguments[0])); value != toInteger(arguments[1])) {
        fail("there is {} of it", value);
    }
}

// What each kind of money held at its last mark, for a gain whose size depends on the moment, such as a wave's bonus.
std::map<kScore, int>& moneyMarks() {
    static std::map<kScore, int> marks;
    return marks;
}

void markMoney(Driver&, const Words& arguments) {
    const kScore kind = toKind(arguments[0]);
    moneyMarks()[kind] = ScoreCounter::shared().getMoney(kind);
}

// The number that a node shows ("+37") is what came in since the mark: what the player reads is what he got.
void expectGainShown(Driver&, const Words& arguments) {
    const kScore kind = toKind(arguments[0]);
    const auto mark = moneyMarks().find(kind);
    if (mark == moneyMarks().end()) {
        fail("{} was not marked", arguments[0]);
    }
    const std::optional<std::string> text = findText(getNode(arguments[1]));
    const std::size_t digits = text ? text->find_first_of("0123456789") : std::string::npos;
    if (digits == std::string::npos) {
        fail("{} shows no number", arguments[1]);
    }
    const int shown = toInteger(text->substr(digits, text->find_first_not_of("0123456789", digits) - digits));
    if (const int gain = ScoreCounter::shared().getMoney(kind) - mark->second; gain != shown || gain <= 0) {
        fail("{} shows \"{}\", but {} came in", arguments[1], *text, gain);
    }
}

// The number that a node shows is what there is of the money now: a result that still counts up, or a score that
// still counts after the end, shows another.
void expectMoneyShown(Driver&, const Words& arguments) {
    const int value = ScoreCounter::shared().getMoney(toKind(arguments[0]));
    const std::optional<std::string> text = findText(getNode(arguments[1]));
    if (!text || *text != toStr(value)) {
        fail("{} shows \"{}\", but there is {} of it", arguments[1], text.value_or(""), value);
    }
}

// A range such as the lives that a plan should keep at the end of a battle: it reads what it saw, so that a run also
// measures.
void expectMoneyBetween(Driver&, const Words& arguments) {
    const kScore kind = toKind(arguments[0]);
    const int value = ScoreCounter::shared().getMoney(kind);
    fmt::print("{}={}\n", toStr(kind), value);
    if (value < toInteger(arguments[1]) || value > toInteger(arguments[2])) {
        fail("there is {} of it", value);
    }
}

// Lets the game run until there is that much, as a player waits for the gears that a tower costs.
void waitMoney(Driver& driver, const Words& arguments) {
    const kScore kind = toKind(arguments[0]);
    const double seconds = arguments.size() > 2 ? toNumber(arguments[2]) : 600;
    if (!driver.stepUntil([&] { return ScoreCounter::shared().getMoney(kind) >= toInteger(arguments[1]); }, seconds)) {
        fail("there is only {} of it", ScoreCounter::shared().getMoney(kind));
    }
}

double getSecondsAway(const Words& arguments) {
    return arguments.empty() ? 0 : toNumber(arguments[0]);
}

void restart(Driver& driver, const Words& arguments) {
    driver.quit();
    driver.restart(getSecondsAway(arguments));
}

// Root writes into a read-only folder all the same. So the driver gives up that right first, for good: for itself, for
// the game's server that it starts and for the process that a restart puts in its place.
void giveUpOverridingPermissions() {
    if (geteuid() != 0) {
        return;
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3]{};
    constexpr unsigned kOverride = 1u << CAP_DAC_OVERRIDE;
    if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 || syscall(SYS_capget, &header, capabilities) != 0) {
        fail("cannot give up passing over file permissions");
    }
    capabilities[0].effective &= ~kOverride;
    capabilities[0].permitted &= ~kOverride;
    capabilities[0].inheritable &= ~kOverride;
    if (syscall(SYS_capset, &header, capabilities) != 0) {
        fail("cannot give up passing over file permissions");
    }
}

// The player's folder, with all that it holds, as on a disk that is mounted read-only.
void readOnlyFolder(Driver&, const Words&) {
    giveUpOverridingPermissions();
    namespace fs = std::filesystem;
    constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    std::error_code error;
    fs::permissions(engine::files().getWritablePath(), kReadOnly, error);
    if (error) {
        fail("cannot make the player's folder read-only: {}", error.message());
    }
}

void writableFolder(Driver&, const Words&) {
    std::error_code error;
    std::filesystem::permissions(engine::files().getWritablePath(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    if (error) {
        fail("cannot make the player's folder writable: {}", error.message());
    }
}

const CommandTable kCommands{
    {"given KEY VALUE...", given, Command::kWithoutLaunch},
    {"given-locale LOCALE", givenLocale, Command::kWithoutLaunch},
    {"given-money KIND N",
     [](Driver& driver, const Words& arguments) { putMoney(driver, toKind(arguments[0]), toInteger(arguments[1])); },
     Command::kWithoutLaunch},
    {"given-won LEVEL [STARS]", givenWon, Command::kWithoutLaunch},
    {"given-levels COUNT [STARS]", givenLevels, Command::kWithoutLaunch},
    {"expect-save KEY [VALUE...]", expectSave},
    {"expect-money KIND N", expectMoney},
    {"expect-money-between KIND LEAST MOST", expectMoneyBetween},
    {"wait-money KIND N [S]", waitMoney},
    {"mark-money KIND", markMoney},
    {"expect-gain-shown KIND NODE", expectGainShown},
    {"expect-money-shown KIND NODE", expectMoneyShown},
    {"restart [+S]", restart},
    {"crash [+S]", [](Driver& driver, const Words& arguments) { driver.restart(getSecondsAway(arguments)); }},
    {"read-only-folder", readOnlyFolder, Command::kWithoutLaunch},
    {"writable-folder", writableFolder, Command::kWithoutLaunch},
};

} // namespace
} // namespace drive
