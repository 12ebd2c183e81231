/*
 * Narrows an event's owner to a unit on a board before run() sees it, and gathers units near one.
 */
#include "battle/board/events/UnitCommand.h"

#include "battle/board/GameBoard.h"
#include "battle/units/Unit.h"

void UnitCommand::execute(NodeExt* owner) {
    // The pointer holds the unit while run() works, even if that takes it off the board.
    if (const IntrusivePtr<Unit> unit = dynamic_cast<Unit*>(owner); unit && unit->getGameBoard()) {
        run(*unit, *unit->getGameBoard());
    }
}

std::vector<IntrusivePtr<Unit>> UnitCommand::getUnitsAround(const Unit& owner, float radius) {
    std::vector<Unit*> units;
    if (const GameBoard* board = owner.getGameBoard()) {
        board->getTargetsByRadius(units, owner.getPosition(), radius);
    }
    return {units.begin(), units.end()};
}
