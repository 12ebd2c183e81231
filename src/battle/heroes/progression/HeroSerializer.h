#pragma once

#include "zb/Singlton.h"

#include <string>

// PENDING: the heroes' progression. So far the player has no current hero.
namespace heroes {

class IPersonDescriptor {
public:
    virtual ~IPersonDescriptor() = default;
    virtual std::string getName() const = 0;
};

class IGettingExperience {
public:
    enum class Stars { One = 1, Two, Three };

    virtual ~IGettingExperience() = default;
    virtual void addExperience(Stars stars) = 0;
};

class IPersonalHeroData {
public:
    virtual ~IPersonalHeroData() = default;
    virtual IPersonDescriptor* getDescriptor() = 0;
    virtual IGettingExperience* getExperience() = 0;
};

class IHeroesPlayer {
public:
    IPersonalHeroData* getCurrentHero() const { return nullptr; }
};

} // namespace heroes

class HeroSerializer final : public Singlton<HeroSerializer> {
public:
    heroes::IHeroesPlayer* getPlayer() { return &_player; }

private:
    heroes::IHeroesPlayer _player;
};
