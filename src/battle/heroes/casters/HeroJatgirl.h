#pragma once

#include "battle/heroes/HeroCaster.h"

// Flies over the field for a while, burning everything beneath her, and fires a rocket at a random enemy; badly
// hurt, she takes to the sky for good, once in each cooldown.
class HeroJatgirl final : public HeroCaster {
public:
    static constexpr int kStateFirefly = 13;
    static constexpr int kEventFireflyBegin = 13;
    static constexpr int kEventFireflyFinish = 14;

    ENGINE_CREATE(HeroJatgirl)

    bool init() override;
    void update(float dt) override;
    void playerWannaRun(heroes::Ability ability) override;
    bool isFlying() const { return _flying; }

protected:
    void on_mover(engine::Vec2 position, engine::Vec2 direction) override;

private:
    void fly(float current, float maximum);

    bool _flyReady = true;
    bool _flying = false;
    int _flight = 0; // tells a landing from that of an earlier flight
};
