#pragma once

#include "battle/board/LevelDescriptor.h"

#include <string>

// What a player calls a level of the campaign, in the language of the moment: "Level 4", or "Side road of level 3"
// for the side road that leaves level 3. File names and save keys use LevelDescriptor's text forms instead.
std::string nameLevel(const LevelDescriptor& level);

// The number on a level's flag: its own for a level of the campaign, its parent's for a side road, whose flag says
// that it is one.
std::string numberLevelFlag(const LevelDescriptor& level);

// Whether the level is a side road that leaves a level of the campaign.
inline bool isSideRoad(const LevelDescriptor& level) {
    return level.getIndecesCount() > 1;
}
