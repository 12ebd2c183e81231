/*
 * Advances the mover from on_move until on_movefinish, whatever the state. The empty move_update
 * keeps the state Move from advancing it a second time.
 */
#include "battle/units/kinds/UnitUnstoppable.h"

void UnitUnstoppable::update(float dt) {
    if (_isMoving && !getMoveFinished()) {
        getMover().update(dt);
    }
    Unit::update(dt);
}

void UnitUnstoppable::moveByRoute(const Mover::Route& route) {
    Unit::moveByRoute(route);
    move();
}

void UnitUnstoppable::on_move() {
    _isMoving = true;
    Unit::on_move();
}

void UnitUnstoppable::on_movefinish() {
    _isMoving = false;
    Unit::on_movefinish();
}
