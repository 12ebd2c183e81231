#pragma once

#include "battle/units/Unit.h"

// Once under way it keeps to its route in every state, and so shoots as it walks.
class UnitUnstoppable final : public Unit {
public:
    ENGINE_CREATE(UnitUnstoppable)

    void update(float dt) override;
    void moveByRoute(const Mover::Route& route) override;

private:
    void on_move() override;
    void move_update(float /*dt*/) override {}
    void on_movefinish() override;

    bool _isMoving = false;
};
