#pragma once

#include "battle/units/kinds/UnitDesant.h"
#include "battle/units/skills/UnitActiveSkill.h"
#include "zb/ObServer.h"
#include "zb/nodes/NodeExt_.h"

#include <functional>
#include <vector>

class Card;

// The unit that the player sets down from a hero card and sends about with taps. A guard that walks where it is told
// without stopping for enemies, heals while it stands, strikes critically as its card says, and on dying waits out
// its death state: revived if the player paid meanwhile, else it leaves and its card comes back to the hand.
//
// While dead its health observers are muted, except that each frame they hear the revival's progress.
class Hero : public UnitDesant {
public:
    static constexpr int kEventLive = 100;
    static constexpr std::size_t kMaxCritParams = 10;

    // One entry "critical_params<N>" of the hero's card.
    struct CritParams {
        float timer = 0; // towards the next long-range roll
        std::string event;
        std::string bullet;
        float predelay = 0;
        bool bySector = false;
        float longRangeRadius = 0; // 0 or less: no long-range rolls
    };

    ENGINE_CREATE(Hero)

    bool init() override;
    void onLoaded() override;
    using UnitDesant::setProperty;
    bool setProperty(const std::string& name, const std::string& value, Modifier modifier) override;
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;
    void update(float dt) override;
    void criticalShoot() override;

    // An order: the hero walks there past enemies, and the tutorials hear that he set out.
    bool moveTo(engine::Vec2 point) override;
    // Halts and keeps the spot where it stands as its post, as a skill that roots it does. No order: it fights what
    // comes, and the tutorials do not hear of a move that the player never asked for.
    void holdGround();
    // Rings the spot that the last order sends it to, until it gets there, dies or is sent elsewhere.
    void markMoveTarget();
    bool stopOnFindTarget() const override { return !_movingByOrder; }

    // The board calls this when it creates the hero; heroes of cards take nothing from it.
    virtual void initSkills(const std::vector<unsigned>& /*skills*/, int /*level*/) {}
    // Ends the death at the next frame, with the hero at full health. Outside a death it is forgotten by the next.
    virtual void resurrect();
    // Whether resurrect() brings it back; the HUD takes no gold for one that would not come.
    virtual bool isRevivable() const { return true; }
    void skillExecution(bool isExecuting) { skillExecutionObserver.pushevent(isExecuting); }
    // Once a second in each entry with a long-range radius, while the hero stands without a target.
    void updateLongRangeCriticalShoot(float dt);

    const std::vector<IntrusivePtr<UnitActiveSkill>>& getActiveSkills() const { return _activeSkills; }
    const std::vector<CritParams>& getCritParams() const { return _critParams; }
    virtual std::string getSkill() const { return _skill; }
    bool isMovingByOrder() const { return _movingByOrder; }
    float getRegeneration() const { return _regeneration; }
    float getExtraRegenerationValue() const { return _extraRegenerationValue; }
    float getExtraRegenerationTime() const { return _extraRegenerationTime; }

    ObServer<Hero, std::function<void(bool isExecuting)>> skillExecutionObserver;

protected:
    void on_stop() override;
    void on_die() override;
    void on_die_finish() override;
    void stop_update(float dt) override;
    void die_update(float dt) override;
    void on_movefinish() override;

    virtual void loadXmlActiveSkills(pugi::xml_node element);
    virtual IntrusivePtr<UnitActiveSkill> loadXmlActiveSkill(pugi::xml_node element);
    virtual void applyExtraRegenaration(float dt);

    bool isRevivalPending() const { return _revivalPending; }
    void clearRevivalPending() { _revivalPending = false; }
    void heal(float amount);
    // Appends the card's entries "critical_params0" on to the first gap, as the hero's own card gives them.
    void addCritParamsOf(const Card& card);
    // A bullet of a strike of the hero's own rather than a shot: typed "skill", with the hero's battle sheet.
    void launchSkillBullet(const std::string& path, Unit& target, float rotation, engine::Vec2 start);

private:
    void loadCritParams();
    void removeMoveMark();
    bool updateActiveSkills(float dt);
    void dealCriticalDamage(bool bySector);
    void fireCriticalBullets(const std::string& path);

    float _deathTimer = 0;
    float _regeneration = 0;
    float _extraRegenerationValue = 0;
    float _extraRegenerationTime = 0;
    std::string _skill;
    std::vector<IntrusivePtr<UnitActiveSkill>> _activeSkills;
    bool _movingByOrder = false;
    IntrusivePtr<NodeExt_> _moveMark;
    bool _revivalPending = false;
    std::vector<CritParams> _critParams;
    int _chosenCrit = -1;
};
