#pragma once

#include "battle/heroes/Hero.h"
#include "zb/ui/zbMenuItem.h"

// PENDING: a hero's portrait in the HUD, with its rings and event lists; its layouts; its booking as "herobutton".
class HeroButton final : public zbMenuItem {
public:
    IntrusivePtr<Hero> getHero() const { return _hero; }
    void setHero(IntrusivePtr<Hero> hero) { _hero = std::move(hero); }
    bool getDead() const { return false; }

    void onSpawn() {}
    void onDie() {}
    void onAlive() {}
    void onHeroDestroy() {}

private:
    IntrusivePtr<Hero> _hero;
};
