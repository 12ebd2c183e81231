/*
 * Owns the heroes, rebuilds them from the save and writes them back, and remembers which of them
 * the player chose. build() fills _heroData, which owns the heroes, and _heroes, which lists the
 * same objects as plain pointers. Each hero's change hook leads to saveHero(). A rebuild destroys
 * the old heroes, so the player's pointer must be found again afterwards.
 */
#include "battle/heroes/progression/HeroSerializer.h"

#include "playerdata/UserData.h"
#include "zb/text/Conversions.h"

namespace {

constexpr std::string_view kCurrentHeroKey = "current_hero_person";

} // namespace

void HeroesPlayer::setCurrentHero(heroes::IPersonalHeroData* hero) {
    _currentHero = hero;
    // With null the saved choice stays, so findCurrentHero() can bring it back.
    if (hero) {
        UserData::shared().write(kCurrentHeroKey, toStr(static_cast<int>(hero->getDescriptor()->getPerson())));
    }
}

void HeroesPlayer::unregisterDoll(heroes::IHeroDoll* doll) {
    if (_doll == doll) {
        _doll = nullptr;
    }
}

void HeroesPlayer::findCurrentHero() {
    const std::vector<heroes::IPersonalHeroData*> heroes = HeroSerializer::shared().getHeroes();
    const int person = strToInt(UserData::shared().get_string(kCurrentHeroKey, "0"));
    // The first hero stands unless the saved number matches one; with no saved number, 0 is
    // searched for, which is Person::Bear.
    _currentHero = heroes.empty() ? nullptr : heroes.front();
    for (heroes::IPersonalHeroData* hero : heroes) {
        if (static_cast<int>(hero->getDescriptor()->getPerson()) == person) {
            _currentHero = hero;
        }
    }
}

void HeroSerializer::onCreate() {
    build(true);
}

void HeroSerializer::build(bool fromSave) {
    _heroes.clear();
    _heroData.clear();
    for (unsigned person = 0; person < heroes::kPersonCount; ++person) {
        auto& hero = _heroData.emplace_back(
            std::make_unique<heroes::PersonalHeroData>(heroes::Person(person), heroes::Access::Free));
        if (fromSave) {
            hero->read(UserData::shared());
        }
        hero->setChangeHook([this](heroes::PersonalHeroData* changed) { saveHero(changed); });
        _heroes.push_back(hero.get());
    }
}

void HeroSerializer::saveHeroes() {
    for (const auto& hero : _heroData) {
        hero->write(UserData::shared());
    }
    UserData::shared().save();
}

void HeroSerializer::saveHero(heroes::IPersonalHeroData* hero) {
    for (const auto& owned : _heroData) {
        // Compared by address: null, or a hero that is not in _heroData, is not written.
        if (owned.get() == hero) {
            owned->write(UserData::shared());
            UserData::shared().save();
        }
    }
}

void HeroSerializer::resetHeroes() {
    build(false);
    saveHeroes();
    // Until this call _currentHero may still point at a destroyed hero.
    HeroesPlayer::shared().findCurrentHero();
}
