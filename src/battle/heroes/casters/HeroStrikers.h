#pragma once

#include "battle/heroes/HeroCaster.h"

// A caster whose actives are strikes at its front after a delay, and who cannot be hurt for a while when its health
// falls low, once in each cooldown. The bomb girl, the bug and the medic are this; the bear bites and shoots.
class HeroSectorStriker : public HeroCaster {
public:
    bool init() override;
    void playerWannaRun(heroes::Ability ability) override;
    // The health observer of the passive.
    virtual void immortal(float current, float maximum);
    bool isPassiveReady() const { return _passiveReady; }

protected:
    struct Strike {
        float delay = 0;
        float radius = 0;
        float angle = 0;
        float multiplier = 0;
        bool critical = true;
    };
    struct Shield {
        float threshold = 0;
        float duration = 0;
        float cooldown = 0;
    };

    virtual Strike readStrike(heroes::Ability ability) const;
    virtual Shield readShield() const;
    virtual bool startsSecond(heroes::Ability ability) const { return ability != heroes::Ability::FirstActive; }

private:
    bool _passiveReady = true;
    Strike _first;
    Strike _second;
    Shield _shield;
};

class HeroBombgirl final : public HeroSectorStriker {
public:
    ENGINE_CREATE(HeroBombgirl)
};

class HeroBugay final : public HeroSectorStriker {
public:
    ENGINE_CREATE(HeroBugay)
};

class HeroMedic final : public HeroSectorStriker {
public:
    ENGINE_CREATE(HeroMedic)
};

class HeroBear final : public HeroSectorStriker {
public:
    ENGINE_CREATE(HeroBear)

protected:
    Strike readStrike(heroes::Ability ability) const override;
    Shield readShield() const override;
    bool startsSecond(heroes::Ability ability) const override { return ability == heroes::Ability::SecondActive; }
};

// Dodges every hit; its abilities are its event lists alone.
class HeroSniper final : public HeroCaster {
public:
    ENGINE_CREATE(HeroSniper)

    bool init() override;
};
