#pragma once

#include "battle/heroes/HeroCaster.h"

// Calls rays of light down on a random enemy, and sets a pool of plasma burning ahead of him. The two rays of two
// casts share one clock: a second cast restarts it for both.
class HeroSpacemarine final : public HeroCaster {
public:
    ENGINE_CREATE(HeroSpacemarine)

    void playerWannaRun(heroes::Ability ability) override;

private:
    void rays();
    void plasma();

    float _damageStop = 0;  // what is left of the rays' burning
    float _damageDelay = 0; // before they burn
};
