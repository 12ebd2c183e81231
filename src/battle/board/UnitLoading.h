#pragma once

#include "battle/board/BattleEnums.h"
#include "zb/IntrusivePtr.h"

#include <string>
#include <string_view>

class Unit;

// A unit's name becomes part of a path and the value of a macro, and may come from a duel's peer or a bot's script.
bool isSafeUnitName(std::string_view name);

// Builds the unit from its file, with the macro "unit_name" set. Null when the name is not safe, or makes no unit.
IntrusivePtr<Unit> loadUnit(UnitType folder, const std::string& name);

// A level may bring "current_hero", which stands for the hero chosen in the hero room. Other names stay as they are.
std::string resolveUnitName(std::string name);
