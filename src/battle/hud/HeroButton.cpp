/*
 * Turns the state of a hero and of his card into ring percentages and layout events. Each update()
 * first polls the card's look, then, once a hero is set, moves one ring: health, or time since
 * death while _dead is true.
 */
#include "battle/hud/HeroButton.h"

#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kFull = 100;

// A whole of zero or less gives a full ring instead of a division by zero; 30 of 120 gives 25.
float percentOf(float part, float whole) {
    return whole > 0 ? std::clamp(part / whole * kFull, 0.f, kFull) : kFull;
}

} // namespace

bool HeroButton::init() {
    if (!zbMenuItem::init()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

void HeroButton::onLoaded() {
    zbMenuItem::onLoaded();
    _healthRing = getPartByParam<engine::ProgressTimer>("path_progress_health");
    _deathRing = getPartByParam<engine::ProgressTimer>("path_progress_death");
}

void HeroButton::update(float dt) {
    zbMenuItem::update(dt);
    showCardLook();
    if (!_hero) {
        return;
    }
    if (_dead) {
        _deadTime += dt;
        if (_deathRing) {
            _deathRing->setPercentage(percentOf(_deadTime, _hero->getDeathDuration()));
        }
    } else if (_healthRing) {
        _healthRing->setPercentage(percentOf(_hero->getCurrentHealth(), _hero->getHealth()));
    }
}

void HeroButton::onDie() {
    _dead = true;
    // A second death must not start from the time counted for the first.
    _deadTime = 0;
    runEvent("on_die");
}

void HeroButton::onAlive() {
    _dead = false;
    runEvent("on_alive");
}

void HeroButton::onHeroDestroy() {
    // With _dead cleared, update() goes back to the health of the hero still held.
    _dead = false;
    runEvent("on_herodestroy");
}

void HeroButton::showCardLook() {
    const CardLook look = _cardLook ? _cardLook() : CardLook::None;
    // Stores the new look while comparing, so an event runs once per change, not every frame; None
    // runs nothing but is remembered, so a later Ready runs again.
    if (std::exchange(_shownCardLook, look) == look) {
        return;
    }
    if (look == CardLook::Ready) {
        runEvent("on_card_ready");
    } else if (look == CardLook::Waiting) {
        runEvent("on_card_waiting");
    }
}
