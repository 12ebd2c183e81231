#pragma once

#include "battle/heroes/Hero.h"
#include "zb/ui/zbMenuItem.h"

#include <functional>

namespace engine {
class ProgressTimer;
}

// A hero's portrait in the HUD. A ring shows its health while it lives and how far its death has gone while it is
// dead; the layout changes its look in the event lists "on_spawn", "on_die", "on_alive" and "on_herodestroy". The HUD
// handles its tap, and calls the four operations of the same names. Until its hero is called it stands for his card in
// the hand, and looks as the card does: "on_card_ready" while the card may be played, "on_card_waiting" while it is
// grey; "refused" runs when a tap on it is refused as one on the card would be.
class HeroButton final : public zbMenuItem {
public:
    enum class CardLook { None, Ready, Waiting };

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

    // Asked every frame how the hero's card in the hand looks; None once it is not there.
    void watchCard(std::function<CardLook()> look) { _cardLook = std::move(look); }
    void onRefused() { runEvent("refused"); }

private:
    void showCardLook();

    std::function<CardLook()> _cardLook;
    CardLook _shownCardLook = CardLook::None;
    IntrusivePtr<Hero> _hero;
    bool _dead = false;
    float _deadTime = 0;
    IntrusivePtr<engine::ProgressTimer> _healthRing;
    IntrusivePtr<engine::ProgressTimer> _deathRing;
};
