#pragma once

#include "zb/events/EventBase.h"

class GameBoard;
class Unit;

// The base of the event commands that belong in a unit's lists. Run by anything but a unit on a board, they do nothing.
class UnitCommand : public EventBase {
public:
    void execute(NodeExt* owner) final;

protected:
    virtual void run(Unit& owner, GameBoard& board) = 0;

    // The live units within the radius, in the board's order, held so that the command may run event lists.
    static std::vector<IntrusivePtr<Unit>> getUnitsAround(const Unit& owner, float radius);
};
