/*
 * Tracks whether the button's hero is dead and passes each change on to the layout's event lists.
 */
#include "battle/heroes/HeroButtonLayer.h"

#include "engine/render/ProgressTimer.h"

bool HeroButtonLayer::init() {
    if (!zbMenuItem::init()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

void HeroButtonLayer::onLoaded() {
    zbMenuItem::onLoaded();
    // The layout's own parameters give the paths of the two bars.
    _healthProgress = getPartByParam<engine::ProgressTimer>("path_progress_health");
    _deathProgress = getPartByParam<engine::ProgressTimer>("path_progress_death");
}

void HeroButtonLayer::onDie() {
    _dead = true;
    _deathTime = 0;
    runEvent("on_die");
}

void HeroButtonLayer::onAlive() {
    _dead = false;
    runEvent("on_alive");
}

void HeroButtonLayer::onHeroDestroy() {
    // A hero that is gone for good no longer counts as dead.
    _dead = false;
    runEvent("on_herodestroy");
}
