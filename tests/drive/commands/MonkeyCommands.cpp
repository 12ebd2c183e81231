// Careless play from a seed, and the saves that it starts from.

#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/Monkey.h"
#include "engine/base/Files.h"
#include "playerdata/UserDataBase.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace drive {
namespace {

// Tells the process after a quit how many inputs the run has played.
constexpr const char* kInputsDoneVariable = "TINWALL_MONKEY_DONE";
constexpr const char* kSaveName = "xmlfile_pugi.xml";

long takeInputsDone() {
    const char* done = std::getenv(kInputsDoneVariable);
    const long inputs = done ? std::strtol(done, nullptr, 10) : 0;
    unsetenv(kInputsDoneVariable);
    return inputs;
}

// When the player quits, he starts the game again on the same save and plays on.
void monkey(Driver& driver, const Words& arguments) {
    const long inputs = std::lround(toNumber(arguments[0]));
    const auto seed = arguments.size() > 1 ? static_cast<std::uint64_t>(toNumber(arguments[1])) : driver.getSeed();
    Monkey player(driver, seed, takeInputsDone());
    if (!player.play(inputs)) {
        setenv(kInputsDoneVariable, std::to_string(player.getInputsDone()).c_str(), 1);
        driver.restart(1, true);
    }
}

// Puts a whole save file in place, as the game wrote it, before the game starts.
void givenSave(Driver& driver, const Words& arguments) {
    if (driver.hasLaunched() || UserDataBase::shared()) {
        fail("the save has been read already: give the whole save first");
    }
    const std::filesystem::path from = driver.resolve(arguments[0]);
    std::error_code error;
    std::filesystem::create_directories(engine::files().getWritablePath(), error);
    std::filesystem::copy_file(from, engine::files().getWritablePath() + kSaveName,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        fail("cannot copy {}: {}", from.string(), error.message());
    }
}

const CommandTable kCommands{
    {"monkey INPUTS [SEED]", monkey},
    {"given-save FILE", givenSave, Command::kWithoutLaunch},
};

} // namespace
} // namespace drive
