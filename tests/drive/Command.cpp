/*
 * Keeps the commands of the script language in one map and runs them by name. CommandTable objects
 * fill the map, and runCommand() looks up the first word, checks the number of words against the
 * usage, launches the game if the command needs it, and calls the command.
 */
#include "drive/Command.h"

#include "drive/Driver.h"
#include "drive/Failure.h"

#include <algorithm>
#include <map>

namespace drive {
namespace {

// A static inside a function exists from its first use, so a table at namespace scope can register
// whatever the order in which the files are initialised.
std::map<std::string, Command>& commandsByName() {
    static std::map<std::string, Command> commands;
    return commands;
}

// The command's own name counts on both sides. "wait NODE [S]" has three words of which two are
// required, so two or three fit; with three dots in the usage there is no upper limit.
bool fitsUsage(const Words& words, std::string_view usage) {
    const Words form = splitWords(usage);
    const std::size_t least = std::ranges::count_if(form, [](const std::string& word) { return word[0] != '['; });
    return words.size() >= least && (words.size() <= form.size() || usage.find("...") != usage.npos);
}

} // namespace

CommandTable::CommandTable(std::initializer_list<Command> commands) {
    for (const Command& command : commands) {
        if (!commandsByName().emplace(splitWords(command.usage).front(), command).second) {
            fail("two commands have the name of \"{}\"", command.usage);
        }
    }
}

void runCommand(Driver& driver, const Words& words) {
    // The words must not be empty, since the first is read without a check.
    const auto entry = commandsByName().find(words.front());
    if (entry == commandsByName().end()) {
        std::string known;
        for (const auto& [name, command] : commandsByName()) {
            known += " " + name;
        }
        fail("there is no such command; there are:{}", known);
    }
    const Command& command = entry->second;
    if (!fitsUsage(words, command.usage)) {
        fail("usage: {}", command.usage);
    }
    if (command.needsLaunch) {
        driver.launch();
    }
    command.run(driver, Words(words.begin() + 1, words.end()));
}

} // namespace drive
