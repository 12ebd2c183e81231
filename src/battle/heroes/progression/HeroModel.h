#pragma once

#include <functional>
#include <string>
#include <vector>

// The heroes as the player owns them: who each is, its pictures, its experience and level, its ability levels with
// their numbers, its unspent skill tokens and whether it may be played. The hero room edits them, battles read them.
namespace heroes {

enum class Person : unsigned { Bear, Roboboy, Spacemarine, Jatgirl, Flamer, Dino, Bombgirl, Sniper, Bugay, Medic };
enum class Access : unsigned { Free, Purchased, AbleToPurchase };
enum class Ability : unsigned { FirstActive, SecondActive, UniquePassive, FirstBase, SecondBase };
enum class AbilityParam : unsigned {
    Multiplier,
    Radius,
    Cooldown,
    Duration,
    SectorAngle,
    CastingTime,
    Extra,
    Delay,
    Distance,
    Area,
    DamageDelay,
    AnimationDuration,
    DamageMultiplier,
    AttackRadius,
    HealthPercent,
    NextDamageStep,
    EffectLifeTime,
    Count,
    DamageStop,
    DamageDuration
};
enum class DummyEffect : unsigned { Smoke, Lava, SpaceRay, SpaceShield, Rocket };

inline constexpr unsigned kPersonCount = 10;
inline constexpr unsigned kAbilityCount = 5;
inline constexpr unsigned kAbilityParamCount = 20;
inline constexpr unsigned kDummyEffectCount = 5;
inline constexpr unsigned kMaxLevel = 10;
inline constexpr unsigned kAbilityLevels = 6;

// The names that data files and saves use; empty for a value out of range.
const std::string& toName(Person person);
const std::string& toName(Access access);
const std::string& toName(Ability ability);
const std::string& toName(AbilityParam param);
const std::string& toName(DummyEffect effect);
// False for a name that is not listed.
bool fromName(std::string_view name, Ability& ability);
bool fromName(std::string_view name, AbilityParam& param);
bool fromName(std::string_view name, DummyEffect& effect);

class IPersonalHeroData;

class IPersonDescriptor {
public:
    virtual std::string getName() const = 0;
    virtual Person getPerson() const = 0;
    virtual ~IPersonDescriptor() = default;
};

class IResourceLinker {
public:
    virtual std::string getAvailableIconPath() const = 0;
    virtual std::string getDisableIconPath() const = 0;
    virtual std::string getIconPath(Ability ability) const = 0;
    virtual std::string getPreviewPath() const = 0;
    virtual std::string getDummyEffectPathToXml(DummyEffect effect) const = 0;
    virtual ~IResourceLinker() = default;
};

class IGettingExperience {
public:
    enum class Stars { One = 1, Two, Three };
    using Callback = std::function<void(IPersonalHeroData*)>;

    virtual bool isMaxLevel() const = 0;
    virtual unsigned getCurrentLevel() const = 0;
    virtual float getCurrentExperience() const = 0;
    virtual float getRequiredExperienceForLevelUp() const = 0;
    virtual float getPercentage() const = 0;
    virtual void addLevel() = 0;
    // At most one level for each call; what is over stays.
    virtual void addExperience(float amount) = 0;
    virtual void addExperience(Stars stars) = 0;
    virtual void addLevelUpCallback(Callback callback) = 0;
    virtual ~IGettingExperience() = default;
};

// Levels are raised on a working copy; save() confirms them, and only confirmed levels give numbers.
class IHavingAbilities {
public:
    using Callback = std::function<void(IPersonalHeroData*)>;

    virtual float getParam(Ability ability, AbilityParam param) const = 0;
    virtual unsigned getLevel(Ability ability) const = 0;
    // False for an ability that gives the same numbers at every level, such as a gift that the hero lacks: a level
    // of it would buy nothing.
    virtual bool canImprove(Ability ability) const = 0;
    // False, and nothing changes, at the last level.
    virtual bool askLevelIncrease(Ability ability) = 0;
    // True while a level raised on the working copy waits for save() or reset().
    virtual bool hasUnconfirmedLevels() const = 0;
    virtual void reset() = 0;
    virtual void save() = 0;
    virtual void addAbilitiesHasChangedCallback(Callback callback) = 0;
    virtual ~IHavingAbilities() = default;
};

class IHavingTokens {
public:
    using Callback = std::function<void(IPersonalHeroData*)>;

    virtual unsigned availableTokens() const = 0;
    virtual void addTokensDependingOnLevel() = 0;
    virtual bool askTokenDecrease() = 0;
    virtual void reset() = 0;
    virtual void save() = 0;
    virtual void addTokensHasChangedCallback(Callback callback) = 0;
    virtual ~IHavingTokens() = default;
};

class IExclusiveAccess {
public:
    virtual bool isPlayable() const = 0;
    virtual Access getCurrentAccess() const = 0;
    virtual int getPrice() const = 0;
    virtual int getLevelUpPrice() const = 0;
    virtual void changeAccess(Access access) = 0;
    virtual ~IExclusiveAccess() = default;
};

class IPersonalHeroData {
public:
    virtual IPersonDescriptor* getDescriptor() = 0;
    virtual IResourceLinker* getResources() = 0;
    virtual IGettingExperience* getExperience() = 0;
    virtual IHavingAbilities* getAbilities() = 0;
    virtual IExclusiveAccess* getAccess() = 0;
    virtual IHavingTokens* getTokens() = 0;
    virtual ~IPersonalHeroData() = default;
};

// The hero in a battle that the ability buttons drive. It belongs to the battle, not to the player.
class IHeroDoll {
public:
    virtual void playerWannaRun(Ability ability) = 0;
    virtual void addAbilityRunningCallback(std::function<void(IPersonalHeroData*, Ability)> callback) = 0;

protected:
    ~IHeroDoll() = default;
};

class IHeroesPlayer {
public:
    virtual bool isCurrentHero(IPersonalHeroData* hero) const = 0;
    virtual IPersonalHeroData* getCurrentHero() const = 0;
    virtual void setCurrentHero(IPersonalHeroData* hero) = 0;
    // The doll is not owned; it unregisters itself before it goes.
    virtual void registerDoll(IHeroDoll* doll) = 0;
    virtual void unregisterDoll(IHeroDoll* doll) = 0;
    virtual IHeroDoll* getDoll() const = 0;
    virtual ~IHeroesPlayer() = default;
};

class IHeroSerializer {
public:
    virtual std::vector<IPersonalHeroData*> getHeroes() const = 0;
    virtual void saveHeroes() = 0;
    virtual void saveHero(IPersonalHeroData* hero) = 0;
    virtual IHeroesPlayer* getPlayer() = 0;
    virtual void resetHeroes() = 0;
    virtual ~IHeroSerializer() = default;
};

} // namespace heroes
