#pragma once

#include "battle/heroes/Hero.h"

// A hero who leaps onto the nearest enemy every few seconds and strikes all around where she lands. Dying cancels a
// leap under way.
class HeroValkiriya final : public Hero {
public:
    ENGINE_CREATE(HeroValkiriya)

    using Hero::setProperty;
    bool setProperty(const std::string& name, const std::string& value, Modifier modifier) override;
    void update(float dt) override;
    void resurrect() override;

    // Not while she shoots, recharges, walks or is dead.
    bool canDoTeleport() const;
    void teleport();
    bool isTeleporting() const { return _teleporting; }

protected:
    void on_die() override;

private:
    void land(engine::Vec2 point);
    void strike();

    float _frequence = 10;
    float _timeSinceTeleport = 10;
    bool _teleporting = false;
};
