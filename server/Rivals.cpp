#include "Rivals.h"

#include <array>

namespace {

constexpr std::array kRivals = {
    Rival{"Bolt (bot)", "rival_bear", 1840, 412.5, 24},
    Rival{"Rivet (bot)", "rival_bombgirl", 1710, 386.0, 22},
    Rival{"Sprocket (bot)", "rival_bugay", 1620, 355.25, 21},
    Rival{"Gasket (bot)", "rival_dino", 1555, 341.0, 20},
    Rival{"Cogsworth (bot)", "rival_firehair", 1490, 318.75, 19},
    Rival{"Tinpot (bot)", "rival_flamer", 1420, 300.5, 18},
    Rival{"Ratchet (bot)", "rival_incognito", 1365, 287.0, 17},
    Rival{"Flywheel (bot)", "rival_ironhand", 1300, 266.25, 16},
    Rival{"Piston (bot)", "rival_jatgirl", 1240, 250.0, 15},
    Rival{"Soldera (bot)", "rival_medic", 1190, 233.5, 14},
    Rival{"Gauge (bot)", "rival_roboboy", 1135, 219.0, 13},
    Rival{"Spanner (bot)", "rival_sniper", 1080, 204.75, 12},
    Rival{"Dynamo (bot)", "rival_spacemarine", 1030, 190.0, 11},
    Rival{"Valvette (bot)", "rival_valkiriya", 985, 177.5, 10},
    Rival{"Thimble (bot)", "rival_gunman", 940, 163.0, 9},
    Rival{"Mortimer (bot)", "rival_mortar", 890, 150.25, 8},
    Rival{"Frosty (bot)", "rival_frost", 845, 138.0, 7},
    Rival{"Sparky (bot)", "rival_tesla", 800, 125.5, 6},
    Rival{"Buzz (bot)", "rival_saw", 760, 112.0, 5},
    Rival{"Beacon (bot)", "rival_beacon", 720, 101.75, 4},
    Rival{"Flakjack (bot)", "rival_flak", 680, 90.0, 3},
    Rival{"Lumen (bot)", "rival_laser", 640, 78.5, 3},
    Rival{"Scope (bot)", "rival_sniper_tower", 600, 66.0, 2},
    Rival{"Barrack (bot)", "rival_barracks", 560, 55.25, 1},
};

} // namespace

std::span<const Rival> rivals() {
    return kRivals;
}
