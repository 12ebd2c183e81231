#pragma once

#include "battle/heroes/Hero.h"
#include "zb/ui/zbMenuItem.h"

namespace engine {
class ProgressTimer;
}

// A hero's portrait in the HUD. A ring shows its health while it lives and how far its death has gone while it is
// dead; the layout changes its look in the event lists "on_spawn", "on_die", "on_alive" and "on_herodestroy". The HUD
// handles its tap, and calls the four operations of the same names.
class HeroButton final : public zbMenuItem {
public:
    ENGINE_CREATE(HeroButton)

    bool init() override;
    void onLoaded() override;
    void update(float dt) override;

    IntrusivePtr<Hero> getHero() const { return _hero; }
    void setHero(IntrusivePtr<Hero> hero) { _hero = std::move(hero); }
    bool getDead() const { return _dead; }

    void onSpawn() { runEvent("on_spawn"); }
    void onDie();
    void onAlive();
    // The hero has left the battle; the button keeps it until a card sets another.
    void onHeroDestroy();

private:
    IntrusivePtr<Hero> _hero;
    bool _dead = false;
    float _deadTime = 0;
    IntrusivePtr<engine::ProgressTimer> _healthRing;
    IntrusivePtr<engine::ProgressTimer> _deathRing;
};
