#pragma once

#include "battle/heroes/progression/HeroModel.h"

#include <array>
#include <map>
#include <memory>

class UserDataBase;

namespace heroes {

class PersonalHeroData;

class PersonDescriptor final : public IPersonDescriptor {
public:
    explicit PersonDescriptor(Person person) : _person(person) {}
    std::string getName() const override { return toName(_person); }
    Person getPerson() const override { return _person; }

private:
    Person _person;
};

// Where a hero's pictures and the files of its short-lived helpers are, from ini/units/heroes/resources_config.xml.
class ResourceLinker final : public IResourceLinker {
public:
    explicit ResourceLinker(Person person);
    std::string getAvailableIconPath() const override;
    std::string getDisableIconPath() const override;
    std::string getIconPath(Ability ability) const override;
    std::string getPreviewPath() const override;
    // Empty for an effect that the file does not list.
    std::string getDummyEffectPathToXml(DummyEffect effect) const override;

private:
    Person _person;
};

// Levels 0 to 10, from ini/units/heroes/experience_config.xml.
class GettingExperience final : public IGettingExperience {
public:
    GettingExperience(PersonalHeroData* owner, unsigned level, float experience);
    bool isMaxLevel() const override { return _level >= kMaxLevel; }
    unsigned getCurrentLevel() const override { return _level; }
    float getCurrentExperience() const override { return _experience; }
    float getRequiredExperienceForLevelUp() const override;
    float getPercentage() const override;
    void addLevel() override;
    void addExperience(float amount) override;
    void addExperience(Stars stars) override;
    void addLevelUpCallback(Callback callback) override { _levelUpCallbacks.push_back(std::move(callback)); }

    // The experience a won level gives for its stars, and what the level needs; 0 for those not listed.
    static float getAward(Stars stars);
    static float getRequirement(unsigned levelNumber);

private:
    unsigned _level;
    float _experience;
    PersonalHeroData* _owner;
    std::vector<Callback> _levelUpCallbacks;
};

// Six levels of each ability, from ini/units/heroes/<person>_abilities.xml.
class HavingAbilities final : public IHavingAbilities {
public:
    using Levels = std::array<unsigned, kAbilityCount>;

    HavingAbilities(PersonalHeroData* owner, Levels levels);
    // 0 for a parameter that the file does not give.
    float getParam(Ability ability, AbilityParam param) const override;
    unsigned getLevel(Ability ability) const override;
    unsigned getConfirmedLevel(Ability ability) const;
    bool canImprove(Ability ability) const override;
    bool askLevelIncrease(Ability ability) override;
    bool hasUnconfirmedLevels() const override { return _levels != _confirmedLevels; }
    void reset() override;
    void save() override;
    void addAbilitiesHasChangedCallback(Callback callback) override {
        _changedCallbacks.push_back(std::move(callback));
    }

private:
    using Table = std::array<float, kAbilityParamCount>;

    void changed();

    PersonalHeroData* _owner;
    Levels _confirmedLevels;
    Levels _levels;
    std::vector<Callback> _changedCallbacks;
    std::array<std::array<Table, kAbilityLevels>, kAbilityCount> _params{};
};

class HavingTokens final : public IHavingTokens {
public:
    HavingTokens(PersonalHeroData* owner, unsigned tokens) : _owner(owner), _savedTokens(tokens), _tokens(tokens) {}
    unsigned availableTokens() const override { return _tokens; }
    unsigned getSavedTokens() const { return _savedTokens; }
    void addTokensDependingOnLevel() override;
    bool askTokenDecrease() override;
    void reset() override;
    void save() override;
    void addTokensHasChangedCallback(Callback callback) override { _changedCallbacks.push_back(std::move(callback)); }

    // What reaching that level gives; 0 when not listed.
    static unsigned getTokensOfLevel(unsigned level);

private:
    void changed();

    PersonalHeroData* _owner;
    unsigned _savedTokens;
    unsigned _tokens;
    std::vector<Callback> _changedCallbacks;
};

class ExclusiveAccess final : public IExclusiveAccess {
public:
    static constexpr int kPrice = 1000;
    static constexpr int kLevelUpPrice = 100;

    explicit ExclusiveAccess(PersonalHeroData* owner, Access access) : _owner(owner), _access(access) {}
    bool isPlayable() const override { return _access == Access::Free || _access == Access::Purchased; }
    Access getCurrentAccess() const override { return _access; }
    int getPrice() const override { return kPrice; }
    int getLevelUpPrice() const override { return kLevelUpPrice; }
    void changeAccess(Access access) override;

private:
    PersonalHeroData* _owner;
    Access _access;
};

// One hero, whole. Whatever a player has paid for or earned (the level, experience, confirmed ability levels, tokens
// and access) is told to the change hook, which keeps it in the save.
class PersonalHeroData final : public IPersonalHeroData {
public:
    PersonalHeroData(Person person, Access access);
    ~PersonalHeroData() override;

    IPersonDescriptor* getDescriptor() override { return _descriptor.get(); }
    IResourceLinker* getResources() override { return _resources.get(); }
    IGettingExperience* getExperience() override { return _experience.get(); }
    IHavingAbilities* getAbilities() override { return _abilities.get(); }
    IExclusiveAccess* getAccess() override { return _access.get(); }
    IHavingTokens* getTokens() override { return _tokens.get(); }

    // Under keys of the person's name; a save without them leaves the hero new.
    void read(const UserDataBase& save);
    void write(UserDataBase& save) const;

    void setChangeHook(std::function<void(PersonalHeroData*)> hook) { _changeHook = std::move(hook); }
    void changed();

private:
    void build(Access access, unsigned level, float experience, HavingAbilities::Levels levels, unsigned tokens);

    Person _person;
    std::unique_ptr<PersonDescriptor> _descriptor;
    std::unique_ptr<ResourceLinker> _resources;
    std::unique_ptr<GettingExperience> _experience;
    std::unique_ptr<HavingAbilities> _abilities;
    std::unique_ptr<ExclusiveAccess> _access;
    std::unique_ptr<HavingTokens> _tokens;
    std::function<void(PersonalHeroData*)> _changeHook;
    bool _isReading = false;
};

} // namespace heroes
