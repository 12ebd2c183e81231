#pragma once

#include "battle/board/BattleEnums.h"

#include <string>
#include <vector>

// Which towers can hurt raiders that move on one layer, and which go through armour, told from the units' and the
// cards' data: a Guardhouse's guards keep to the road, a Flak Gun aims only at the sky, a Beacon hurts nobody, and
// only a tower whose hits ignore armour goes through plating. The scout's report and the pages on a raider say it
// from here, so that they never name a tower that cannot do what they say.
namespace tower_reach {

// Whether the tower deals damage, itself or through the units it sends out, and its attacks reach that layer.
bool reaches(const std::string& tower, UnitLayer layer);

// Whether the tower deals damage and its hits may go straight through armour.
bool piercesArmour(const std::string& tower);

// The towers of the player's collection, by card priority, split by whether they do what is asked. When none of his
// does, the game's towers that do, with `owned` false, so that he learns what to get.
struct Split {
    std::vector<std::string> reaching;
    std::vector<std::string> missing;
    bool owned = true;
};
Split ownTowers(UnitLayer layer);
Split ownArmourPiercers();

// The towers that do, as a line names them in the player's language: "Riveter and Crossbow", or, where nearly all of
// his do, the few that do not, and then `allBut` is set for the line to say "all your towers but"; or, where every one
// of a long list does, none, and `all` is set. Where none of his do, `owned` is false: the towers named are the game's,
// and a line must not pass them off as his.
struct Named {
    std::string towers;
    bool allBut = false;
    bool all = false;
    bool owned = true;
};
Named nameTowers(const Split& towers);
Named nameOwnTowers(UnitLayer layer);

// The same as a phrase of its own, "all your towers" included, for a line that names them through a macro.
std::string towersPhrase(const Split& towers);
// That none of his towers do yet, and which he can win: "none of your towers yet (you can win Flak Gun later)"; only
// the first half where the game has none that do.
std::string noneOwnedPhrase(const Named& towers);
// The player's own that reach the layer as a phrase, or, where none of his do, that he has none yet.
std::string ownTowersPhrase(UnitLayer layer);

// The towers among the cards of a battle's hand, by card priority, split by whether they reach the layer.
Split handTowers(const std::vector<std::string>& hand, UnitLayer layer);
// Those that do as a phrase, "all your towers" where every one of a long list does, or, where none does, that none of
// the towers he brought does: a line in the battle names no tower that he cannot build there.
std::string handTowersPhrase(const std::vector<std::string>& hand, UnitLayer layer);

} // namespace tower_reach
