#pragma once

#include "battle/heroes/Hero.h"
#include "battle/heroes/progression/HeroModel.h"
#include "engine/base/WeakPtr.h"

#include <functional>
#include <vector>

class ActiveAbilityLayer;

// The hero that the player chose and levelled in the hero room. Its two base abilities raise its damage and health,
// its two actives are cast from buttons that it puts into the HUD, and its kind (the subclasses) adds what each
// ability does. It is the progression model's "doll" for as long as it lives; a caster is never revived.
class HeroCaster : public Hero, public heroes::IHeroDoll {
public:
    static constexpr int kStateCast = 12;
    static constexpr int kEventCastBegin = 11;
    static constexpr int kEventCastFinish = 12;

    // A short-lived helper unit with a callback each frame; it dies when its time is up.
    struct DummyInfo {
        using Callback = std::function<void(float dt, IntrusivePtr<Unit>& dummy)>;

        void update(float dt);
        // Ends it at once.
        void end();
        bool isEmpty() const { return !dummy; }

        float lifetime = 0;
        IntrusivePtr<Unit> dummy;
        Callback callback;
    };

    ~HeroCaster() override;

    bool init() override;
    void onLoaded() override;
    void update(float dt) override;
    void leaveBoard() override;
    bool isRevivable() const override { return false; }

    // Runs the ability's event list and the cast; nothing for a caster that is dead or gone.
    void playerWannaRun(heroes::Ability ability) override;
    void addAbilityRunningCallback(std::function<void(heroes::IPersonalHeroData*, heroes::Ability)>) override {}

    heroes::IPersonalHeroData* getHeroData() const { return _heroData; }
    // 0 without hero data.
    float param(heroes::Ability ability, heroes::AbilityParam param) const;
    bool canCast() const;

    void increaseDamageRate(float factor) { setRageFactor(getRageFactor() * factor); }
    void increaseHealthOnPercent(float factor) { setHealth(getHealth() * factor); }
    void damageAndHealthUpgrade();

    // Each pair runs without a break between, so that casters may share the one saved record.
    void bySectorSettings(float radius, float damageRateFactor, float angle);
    void bySectorSettingsToPreviousValues();
    void strikeSector(float radius, float factor, float angle, bool critical);
    // A strike of a tenth of the factor each 0.1 s over the duration, from the delay on.
    void tickedStrike(float radius, float factor, float angle, float delay, float duration);

    void createDummyRocket(engine::Vec2 target, heroes::DummyEffect effect);
    // That many rockets at random enemies within the radius (one may be picked twice), the damage scaled for them.
    void fireRocketsAtRandom(int count, float damageMultiplier, float radius);
    void createDummyWithLifeTime(heroes::DummyEffect effect, engine::Vec2 point, float lifetime,
                                 DummyInfo::Callback callback);
    // Inside a dummy's callback: it strikes all within the radius with the caster's sheet, the damage scaled.
    void dummyDamage(Unit& dummy, float radius, float rageFactor, bool critical);
    const std::vector<DummyInfo>& getDummies() const { return _dummies; }

    const std::vector<engine::WeakPtr<ActiveAbilityLayer>>& getAbilityButtons() const { return _buttons; }

    // His first skill is ready and a raider he could strike is within his reach: the moment the hint on his skill
    // buttons speaks of. kSkillInReachNode is shown exactly while this holds, for pages that wait for it.
    bool isSkillInReach() const;
    static constexpr const char* kSkillInReachNode = "skill_in_reach";

protected:
    // A sector of this angle strikes all round.
    static constexpr float kAllRound = 360;
    // The data's damage multipliers are per second; a strike that lands each frame takes this share of them.
    static constexpr float kFramesPerSecond = 60;

    void on_die() override;
    void on_die_finish() override;
    // After that many seconds, on the caster; gone with it.
    void after(float seconds, std::function<void()> call);
    void raise(int event);

private:
    void addAbilityButtons();
    void removeAbilityButtons();
    void endDummies();
    bool isFirstSkillReady() const;

    float _firstCastDelay = 0;
    float _secondCastDelay = 0;
    heroes::IPersonalHeroData* _heroData = nullptr;
    std::vector<DummyInfo> _dummies;
    std::vector<engine::WeakPtr<ActiveAbilityLayer>> _buttons;
};
