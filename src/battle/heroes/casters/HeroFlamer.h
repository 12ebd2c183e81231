#pragma once

#include "battle/heroes/HeroCaster.h"

// Lays a cloud of smoke that slows the creeps in it, and in the end blows himself up: a blast, and a fire that burns
// on where he stood. A slow ends with its time, or when he leaves, whichever comes first.
class HeroFlamer final : public HeroCaster {
public:
    ENGINE_CREATE(HeroFlamer)

    void playerWannaRun(heroes::Ability ability) override;
    void leaveBoard() override;
    ~HeroFlamer() override;

    std::size_t getSlowedCount() const { return _slowed.size(); }

private:
    struct Slowed {
        IntrusivePtr<Unit> creep;
        float velocity = 0; // its own, to give back
    };

    void smoke();
    void slowCreepsNear(const Unit& cloud, float area, float factor, float duration);
    void freeCreep(Unit* creep);
    void freeAllCreeps();
    void kamikaze();

    std::vector<Slowed> _slowed;
};
