#pragma once

#include "battle/units/kinds/UnitDesant.h"

#include <vector>

// PENDING: all of the hero but what the board calls.
class Hero : public UnitDesant {
public:
    virtual void initSkills(const std::vector<unsigned>& /*skills*/, int /*level*/) {}
    void skillExecution(bool /*isExecuting*/) {}
    void updateLongRangeCriticalShoot(float /*dt*/) {}
    void resurrect() {}
};
