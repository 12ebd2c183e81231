/*
 * Turns the words of the command line into Options, in two passes through apply(): first the
 * options on the script's first line, then those given on the command line. As the second pass
 * writes over the first, the command line wins wherever both set the same single value. A word
 * that fits no option, or an option without its value, ends in the usage message.
 */
#include "drive/Options.h"

#include "drive/Failure.h"
#include "engine/base/Log.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace drive {
namespace {

constexpr std::string_view kOptionsLine = "# options:";

[[noreturn]] void failWithUsage() {
    fail("usage: tinwall-drive [-root DIR] [-screenratio W:H] [-seed N] [-set KEY=VALUE]... [-stage NAME] [-draw] "
         "[-window] [-log warning|debug] SCRIPT");
}

// Splits at the first equals sign, so "a=b=c" sets "a" to "b=c", and "a=" gives an empty value.
// Settings are added in order and repeats are kept, those of the script ahead of the command
// line's.
void addSetting(Options& options, const std::string& assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
        failWithUsage();
    }
    options.launch.settings.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
}

void apply(Options& options, const Words& words, const std::filesystem::path& baseFolder) {
    for (auto word = words.begin(); word != words.end(); ++word) {
        // Moves the loop's own iterator on, so that the value is not then read as an option. It is
        // taken even if it starts with a dash, as in "-seed -5".
        const auto takeValue = [&] {
            if (++word == words.end()) {
                failWithUsage();
            }
            return *word;
        };
        if (*word == "-root") {
            // An absolute folder replaces the base, and an empty base leaves the path as given.
            options.launch.root = baseFolder / takeValue();
        } else if (*word == "-screenratio") {
            options.launch.screenRatio = takeValue();
        } else if (*word == "-seed") {
            options.seed = static_cast<std::uint32_t>(std::llround(toNumber(takeValue())));
        } else if (*word == "-set") {
            addSetting(options, takeValue());
        } else if (*word == "-stage") {
            options.stage = takeValue();
        } else if (*word == "-draw") {
            options.drawsEveryFrame = true;
        } else if (*word == "-window") {
            options.showsWindow = true;
        } else if (*word == "-log") {
            engine::LogLevel level{};
            if (!engine::readLogLevel(takeValue(), level)) {
                failWithUsage();
            }
            // Takes effect at once for the whole process, as Options has no field for it.
            engine::setLogLevel(level);
        } else {
            failWithUsage();
        }
    }
}

} // namespace

Options readOptions(const Words& commandLine) {
    // The script comes last, so a last word like "-draw" means that it was left out; a lone "-" is
    // allowed.
    if (commandLine.empty() || (commandLine.back().starts_with('-') && commandLine.back() != "-")) {
        failWithUsage();
    }
    Options options;
    options.script = commandLine.back();
    options.commandLine = commandLine;

    // A pipe can be read only once.
    std::string firstLine;
    if (std::filesystem::is_regular_file(options.script)) {
        std::getline(std::ifstream(options.script), firstLine);
    }
    if (firstLine.starts_with(kOptionsLine)) {
        // The prefix must go first: to splitWords() the whole line is a comment, and it would give
        // no words.
        apply(options, splitWords(firstLine.substr(kOptionsLine.size())),
              std::filesystem::path(options.script).parent_path());
    }

    apply(options, Words(commandLine.begin(), commandLine.end() - 1), {});
    return options;
}

} // namespace drive
