/*
 * Holds the fixed table of computer rivals, strongest first, and lends it out as a read-only view.
 * Other code knows a rival by its index here: the tournament stores that index in its rows and
 * builds social ids from it.
 */
#include "Rivals.h"

#include <array>

namespace {

// Add new entries at the end. A stored row keeps the name it was first given, while its record and
// avatar follow the index, so a reordered list would mix two rivals in one row.
constexpr std::array kRivals = {
    Rival{"Bolt (bot)", "rival_bear", 470.0, 24},
    Rival{"Rivet (bot)", "rival_bombgirl", 454.0, 22},
    Rival{"Sprocket (bot)", "rival_bugay", 437.0, 21},
    Rival{"Gasket (bot)", "rival_dino", 421.0, 20},
    Rival{"Cogsworth (bot)", "rival_firehair", 405.0, 19},
    Rival{"Tinpot (bot)", "rival_flamer", 388.0, 18},
    Rival{"Ratchet (bot)", "rival_incognito", 372.0, 17},
    Rival{"Flywheel (bot)", "rival_ironhand", 356.0, 16},
    Rival{"Piston (bot)", "rival_jatgirl", 339.0, 15},
    Rival{"Soldera (bot)", "rival_medic", 323.0, 14},
    Rival{"Gauge (bot)", "rival_roboboy", 307.0, 13},
    Rival{"Spanner (bot)", "rival_sniper", 290.0, 12},
    Rival{"Dynamo (bot)", "rival_spacemarine", 274.0, 11},
    Rival{"Valvette (bot)", "rival_valkiriya", 258.0, 10},
    Rival{"Thimble (bot)", "rival_gunman", 241.0, 9},
    Rival{"Mortimer (bot)", "rival_mortar", 225.0, 8},
    Rival{"Frosty (bot)", "rival_frost", 209.0, 7},
    Rival{"Sparky (bot)", "rival_tesla", 192.0, 6},
    Rival{"Buzz (bot)", "rival_saw", 176.0, 5},
    Rival{"Beacon (bot)", "rival_beacon", 160.0, 4},
    Rival{"Flakjack (bot)", "rival_flak", 143.0, 3},
    Rival{"Lumen (bot)", "rival_laser", 127.0, 3},
    Rival{"Scope (bot)", "rival_sniper_tower", 111.0, 2},
    Rival{"Barrack (bot)", "rival_barracks", 95.0, 1},
};

} // namespace

std::span<const Rival> rivals() {
    return kRivals;
}
