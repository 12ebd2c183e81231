#pragma once

#include "battle/heroes/progression/HeroModel.h"
#include "zb/ui/zbMenuItem.h"

namespace engine {
class ProgressTimer;
}

// A button bound to a hero of the progression model, for layouts that name "hero_button": two bars, and the event
// lists "on_die", "on_alive", "on_herodestroy" and "on_spawn".
class HeroButtonLayer final : public zbMenuItem {
public:
    ENGINE_CREATE(HeroButtonLayer)

    bool init() override;
    void onLoaded() override;

    void onDie();
    void onAlive();
    void onHeroDestroy();
    void onSpawn() { runEvent("on_spawn"); }

    heroes::IPersonalHeroData* getHero() const { return _hero; }
    void setHero(heroes::IPersonalHeroData* hero) { _hero = hero; }
    bool getDead() const { return _dead; }

private:
    heroes::IPersonalHeroData* _hero = nullptr;
    bool _dead = false;
    float _deathTime = 0;
    IntrusivePtr<engine::ProgressTimer> _healthProgress;
    IntrusivePtr<engine::ProgressTimer> _deathProgress;
};
