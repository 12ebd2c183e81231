#pragma once

#include <span>
#include <string_view>

// What comes into the game from outside, one entry point for each kind. Each takes any bytes at all: a crash, a
// sanitizer's report or a hang in one is a fault. libFuzzer drives them (./run fuzz NAME), and the unit tests replay
// the inputs kept in tests/fuzz/corpus/NAME/.
namespace fuzz {

// The save file, as the game finds it at start: its own handling of a damaged file, what each service reads from
// it, and the world map drawn from it.
void saveFile(std::string_view input);
// The game server's replies. The first byte chooses what the rest is: the body of a reply to every request, a duel
// snapshot that the opponent's side is shown from, or a bot's script that plays a duel.
void serverReplies(std::string_view input);
// A request to the game server, as "PATH?BODY": the path, and the form that is posted to it.
void serverRequests(std::string_view input);

struct Target {
    std::string_view name;
    void (*run)(std::string_view input);
};

inline constexpr Target kTargets[] = {
    {"save", saveFile},
    {"replies", serverReplies},
    {"requests", serverRequests},
};

} // namespace fuzz
