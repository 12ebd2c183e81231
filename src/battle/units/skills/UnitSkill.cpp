/*
 * Keeps a skill's holder and start conditions, and answers its subclasses' questions about the
 * holder's surroundings and state. The helpers use the holder unchecked, so a skill whose init
 * returned false must not be used.
 */
#include "battle/units/skills/UnitSkill.h"

#include "battle/board/GameBoard.h"
#include "battle/units/Unit.h"

#include <algorithm>

bool UnitSkill::init(pugi::xml_node element, Unit* holder) {
    _holder = holder;
    _onlyState = element.attribute("onlystate").value();
    _needUnitSkill = element.attribute("unitskill").value();
    _needUnitSkillLevel = element.attribute("unitskilllevel").as_int();
    return holder != nullptr;
}

std::vector<Unit*> UnitSkill::getUnitsAround(float radius) const {
    std::vector<Unit*> units;
    // A holder without a board gets an empty list.
    if (const GameBoard* board = _holder->getGameBoard()) {
        board->getTargetsByRadius(units, _holder->getPosition(), radius);
    }
    return units;
}

bool UnitSkill::isHolderInOneOf(const std::vector<std::string>& states) const {
    return states.empty() || std::ranges::find(states, _holder->getStateName()) != states.end();
}
