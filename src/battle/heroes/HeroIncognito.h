#pragma once

#include "battle/heroes/Hero.h"

// A hero who vanishes when hurt: at 30 % health or less it escapes to a random point of a creep road, a few times a
// life. While it stands it also jumps beside a random enemy now and then, stabs it with poison and jumps back.
// Before each jump the macros "oldpos", "newpos" and "unit" are set for the event lists "teleport", "kill_teleport"
// and "kill_teleport_back".
class HeroIncognito final : public Hero {
public:
    ENGINE_CREATE(HeroIncognito)

    using Hero::setProperty;
    bool setProperty(const std::string& name, const std::string& value, Modifier modifier) override;
    void setCurrentHealth(float health) override;
    void update(float dt) override;
    void resurrect() override;

    void teleport();
    void killTeleport();
    void killTeleportBack();

    int getTeleportsLeft() const { return _teleportsLeft; }
    bool isKillTeleportRunning() const { return _killTeleportRunning; }

private:
    void announceJump(engine::Vec2 from, engine::Vec2 to, std::string_view event);
    bool drawEscapePoint(engine::Vec2& point) const;
    void releaseAttackers();

    float _frequence = 60;
    float _timeSinceTeleport = 60;
    int _teleportsLeft = 2;
    int _teleportsMax = 2;
    bool _killTeleportRunning = false;
    float _killTeleportFrequence = 2;
    float _killTeleportTimer = 0;
    float _killTeleportPoisonRate = 10;
    float _killTeleportPoisonTime = 3;
    float _killTeleportRadius = 500;
    float _savedPoisonRate = 0;
    float _savedCriticalProbability = 0;
};
