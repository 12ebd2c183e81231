#pragma once

#include "battle/heroes/HeroCaster.h"

// Three kicks at his front, and a leap onto the nearest enemy in reach with one heavy blow; his hand shoots down
// flyers that come near by itself, once in each cooldown.
class HeroRoboboy final : public HeroCaster {
public:
    ENGINE_CREATE(HeroRoboboy)

    bool init() override;
    void update(float dt) override;
    void playerWannaRun(heroes::Ability ability) override;
    void leaveBoard() override;

private:
    void kick();
    void jump();
    void hit(IntrusivePtr<Unit>& target, float multiplier);
    void handShot();

    IntrusivePtr<Unit> _jumpTarget;
    bool _handShotReady = false;
    IntrusivePtr<Unit> _handShotTarget;
};
