#pragma once

#include <span>
#include <string_view>

// The computer rivals that the server puts into every tournament group. Their names say what they are; each has an
// avatar of its own.
struct Rival {
    std::string_view name;
    std::string_view avatar;
    // Seconds that it lasts in a tournament battle on a good day: from a few waves for the weakest to some eight
    // minutes for the best, as players last.
    double record;
    int progress;
};

std::span<const Rival> rivals();
