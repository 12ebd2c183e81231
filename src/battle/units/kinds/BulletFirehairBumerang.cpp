/*
 * Each entry into "charging" deals one hit, then ends the bullet or sends it on to another target.
 */
#include "battle/units/kinds/BulletFirehairBumerang.h"

#include "battle/board/GameBoard.h"

void BulletFirehairBumerang::on_charging(float) {
    applyDamageToTarget(getTarget(), false);
    runEvent("on_damage");
    if (--_hitsLeft <= 0) {
        push_event(UnitEvent::Die);
    } else {
        selectTarget();
    }
}

void BulletFirehairBumerang::selectTarget() {
    std::map<int, Unit*> byDistance;
    if (const GameBoard* board = getShooter() ? getGameBoard() : nullptr) {
        for (const auto& unit : board->getUnits()) {
            if (board->checkAvailableTarget(unit, this)) {
                // The map sorts by squared distance cut to a whole number; of two units with the
                // same key, the later one stays.
                byDistance[static_cast<int>(getPosition().distanceSquared(unit->getPosition()))] = unit;
            }
        }
    }
    if (byDistance.empty()) {
        push_event(UnitEvent::Die);
    } else {
        // Both four and five targets give index 2, the third nearest.
        redirect(std::next(byDistance.begin(), std::ssize(byDistance) / 2)->second);
    }
}
