#pragma once

#include "battle/heroes/progression/PersonalHeroData.h"
#include "zb/Singlton.h"

#include <memory>
#include <vector>

// Which hero the player takes into battles, and the battle's hero that the ability buttons drive. The choice is kept
// in the save under "current_hero_person"; a number that names no hero chooses the first.
class HeroesPlayer final : public Singlton<HeroesPlayer>, public heroes::IHeroesPlayer {
public:
    bool isCurrentHero(heroes::IPersonalHeroData* hero) const override { return hero && hero == _currentHero; }
    heroes::IPersonalHeroData* getCurrentHero() const override { return _currentHero; }
    void setCurrentHero(heroes::IPersonalHeroData* hero) override;
    void registerDoll(heroes::IHeroDoll* doll) override { _doll = doll; }
    // Only the registered doll is dropped.
    void unregisterDoll(heroes::IHeroDoll* doll) override;
    heroes::IHeroDoll* getDoll() const override { return _doll; }

    // Finds the saved choice among the serializer's heroes again, as after they are rebuilt.
    void findCurrentHero();

private:
    friend class Singlton<HeroesPlayer>;
    HeroesPlayer() = default;
    void onCreate() override { findCurrentHero(); }

    heroes::IPersonalHeroData* _currentHero = nullptr;
    heroes::IHeroDoll* _doll = nullptr;
};

// The ten heroes, in the order of heroes::Person. What the player earns or buys for them is saved as it changes.
class HeroSerializer final : public Singlton<HeroSerializer>, public heroes::IHeroSerializer {
public:
    std::vector<heroes::IPersonalHeroData*> getHeroes() const override { return _heroes; }
    // The same list without a copy, for questions asked every frame.
    const std::vector<heroes::IPersonalHeroData*>& heroes() const { return _heroes; }
    void saveHeroes() override;
    void saveHero(heroes::IPersonalHeroData* hero) override;
    heroes::IHeroesPlayer* getPlayer() override { return &HeroesPlayer::shared(); }
    // Back to ten new heroes, the saved ones too; the player's choice is kept.
    void resetHeroes() override;

private:
    friend class Singlton<HeroSerializer>;
    HeroSerializer() = default;
    void onCreate() override;
    void build(bool fromSave);

    std::vector<std::unique_ptr<heroes::PersonalHeroData>> _heroData;
    std::vector<heroes::IPersonalHeroData*> _heroes;
};
