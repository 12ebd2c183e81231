#include "Rivals.h"

#include <array>

namespace {

constexpr std::array kRivals = {
    Rival{"Bolt (bot)", "rival_bear", 1840, 470.0, 24},
    Rival{"Rivet (bot)", "rival_bombgirl", 1710, 454.0, 22},
    Rival{"Sprocket (bot)", "rival_bugay", 1620, 437.0, 21},
    Rival{"Gasket (bot)", "rival_dino", 1555, 421.0, 20},
    Rival{"Cogsworth (bot)", "rival_firehair", 1490, 405.0, 19},
    Rival{"Tinpot (bot)", "rival_flamer", 1420, 388.0, 18},
    Rival{"Ratchet (bot)", "rival_incognito", 1365, 372.0, 17},
    Rival{"Flywheel (bot)", "rival_ironhand", 1300, 356.0, 16},
    Rival{"Piston (bot)", "rival_jatgirl", 1240, 339.0, 15},
    Rival{"Soldera (bot)", "rival_medic", 1190, 323.0, 14},
    Rival{"Gauge (bot)", "rival_roboboy", 1135, 307.0, 13},
    Rival{"Spanner (bot)", "rival_sniper", 1080, 290.0, 12},
    Rival{"Dynamo (bot)", "rival_spacemarine", 1030, 274.0, 11},
    Rival{"Valvette (bot)", "rival_valkiriya", 985, 258.0, 10},
    Rival{"Thimble (bot)", "rival_gunman", 940, 241.0, 9},
    Rival{"Mortimer (bot)", "rival_mortar", 890, 225.0, 8},
    Rival{"Frosty (bot)", "rival_frost", 845, 209.0, 7},
    Rival{"Sparky (bot)", "rival_tesla", 800, 192.0, 6},
    Rival{"Buzz (bot)", "rival_saw", 760, 176.0, 5},
    Rival{"Beacon (bot)", "rival_beacon", 720, 160.0, 4},
    Rival{"Flakjack (bot)", "rival_flak", 680, 143.0, 3},
    Rival{"Lumen (bot)", "rival_laser", 640, 127.0, 3},
    Rival{"Scope (bot)", "rival_sniper_tower", 600, 111.0, 2},
    Rival{"Barrack (bot)", "rival_barracks", 560, 95.0, 1},
};

} // namespace

std::span<const Rival> rivals() {
    return kRivals;
}
