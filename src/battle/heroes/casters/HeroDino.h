#pragma once

#include "battle/heroes/HeroCaster.h"

// Breathes fire over its front for a while, and fires two rockets at random enemies; it bites by itself whatever
// comes near, once in each cooldown.
class HeroDino final : public HeroCaster {
public:
    ENGINE_CREATE(HeroDino)

    bool init() override;
    void update(float dt) override;
    void playerWannaRun(heroes::Ability ability) override;

private:
    void bite();

    bool _biteReady = false;
};
