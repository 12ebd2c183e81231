#pragma once

#include "battle/heroes/Hero.h"
#include "battle/heroes/robot/RobotBuffs.h"
#include "zb/ObServer.h"
#include "zb/ParamCollection.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// A part the robot knows: the nodes that it adds when worn. The name keeps the old spelling that data and saves use.
struct RobatPart {
    std::vector<std::string> paths;
    std::vector<int> zOrders;
    // Worn when no fitted card fills its kind.
    bool stock = false;
    // The second "_"-piece of the card name: "gun" for "hangar_gun_1".
    std::string kind;
};

// The player's robot, the type "robot": a hero that a level brings onto the board rather than a card. Its look and
// numbers come from the hangar cards that the player has fitted; the player fires its skills from the hand; it has
// timed buffs, a secondary attack and may hurt what it walks through. A level may make its health the battle's
// lives; otherwise it is repaired on the spot after each death. The hangar builds one too, only to read its numbers.
//
// A part or buff changes a property with the robot's own operator: "firedelay" multiplies, everything else adds.
class UnitRobot : public Hero {
public:
    // Event and state ids of the skill cycle, above those of the other unit kinds.
    enum Event { PrepareSkill = 200, ActivateSkill = 201, ResetSkill = 202 };
    enum State { PreparingSkill = 200, ActivationSkill = 201 };

    ENGINE_CREATE(UnitRobot)
    ~UnitRobot() override;

    bool init() override;
    void update(float dt) override;
    using Hero::setProperty;
    bool setProperty(const std::string& name, const std::string& value, Modifier modifier) override;
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;
    void setCurrentHealth(float health) override;
    // Where the robot carries the battle's lives, the lives that came back: the counter shows those, not its health.
    int getShownGain(float before) const override;
    void setGameBoard(GameBoard* board) override;
    // It mends itself at the end of a death, or the battle is lost with it: a paid revival would buy nothing.
    bool isRevivable() const override { return false; }

    // Hangs on the nodes of the fitted parts, and runs "wear_CARD" for each fitted card and then "on_builded".
    void buildDetails();
    // Runs "wear_CARD" on the node for each fitted card, in card order: the robot itself, or a picture of it.
    static void runWearEvents(NodeExt& node);
    // Applies the fitted cards' level properties and the critical shots of a part that has them.
    void applyDetailParameters();
    float getSkillsCooldownRatio() const { return _skillsCooldownRatio; }
    // Empty when there is none.
    std::string getBehaviourType(const std::string& name) const;
    // An empty type removes the entry.
    void setBehaviourType(const std::string& name, const std::string& type);
    void setUseAsLevelHealth(bool use) { _useAsLevelHealth = use; }
    bool getUseAsLevelHealth() const { return _useAsLevelHealth; }
    // Whether a repair would show where the player reads the robot's hurt: in the lives it has cost, when it is the
    // battle's life, else on its health bar. Worn plating shows on the bar but costs no lives. Its child
    // kRepairableNode is shown exactly while this holds, for pages that wait for it.
    bool isRepairable() const;
    static constexpr const char* kRepairableNode = "repairable";
    // Whether it has been hurt more than it mends by itself in a few seconds, and is not whole yet: a scratch that
    // costs a life on the counter is back before a line about it is read, and a repair card played on it is spent for
    // that little. Its child kRepairDueNode is shown exactly while this holds.
    bool isRepairDue() const { return _repairDue; }
    static constexpr const char* kRepairDueNode = "repair_due";
    // A hurt that its own mending undoes within this long is not worth a repair.
    static constexpr float kMendsItselfSeconds = 15;
    // Whether a repair now keeps what it mends: it is due, and the hurt is as much as the Repair card mends, or nothing
    // has hurt him for a while, his fight over. Played under blows on a small hurt, most of it is spent on health
    // that he has, and the blows after it take the lives again. Once it holds it holds while the repair is due. Its
    // child kRepairTimelyNode is shown exactly while this holds.
    bool isRepairTimely() const { return _repairTimely; }
    static constexpr const char* kRepairTimelyNode = "repair_timely";
    // A robot that nothing has hurt for this long is out of his fight: a raider at him strikes more often.
    static constexpr float kOutOfFightSeconds = 2;
    static constexpr const char* kRepairSkill = "skill_repair";
    const std::map<std::string, RobatPart>& getParts() const { return _parts; }

    // The skill cycle: prepared while its card is dragged, then activated at a map point or reset.
    void prepareSkill(const std::string& name);
    void resetSkill(const std::string& name);
    void setActiveSkill(const std::string& name) { _preparedSkill = name; }
    void activateSkill(engine::Vec2 point);
    const std::string& getPrepareSkill() const { return _preparedSkill; }
    // Empty for a skill that the description does not name.
    ParamCollection getSkillParameter(const std::string& name) const;
    // Whether the prepared skill, or the one named, reaches the map point from where the robot stands.
    bool isCanActivateSkill(engine::Vec2 point) const;
    bool isCanActivateSkill(const std::string& skill, engine::Vec2 point) const;
    // Builds the prepared skill's unit at the target point and starts its buff. False when it did neither.
    bool createSkill();

    // A name that is no buff is ignored.
    void startBuff(const std::string& name);
    void finishBuff(const std::string& name);
    const RobotBuffs& getBuffs() const { return _buffs; }
    void doSecondaryAttack();

    ObServer<UnitRobot, std::function<void(const std::string& skill, float radius)>> skillPrepareObserver;
    ObServer<UnitRobot, std::function<void(const std::string& skill)>> skillActivatedObserver;
    ObServer<UnitRobot, std::function<void(const std::string& skill)>> skillCancelledObserver;

protected:
    void on_die_finish() override;
    void move_update(float dt) override;

    virtual void on_skill_prepare();
    virtual void on_skill_prepare_deactivated();
    virtual void on_skill_activated();

private:
    // Mirrors the health into the battle's lives, when the robot is its life.
    void reportLevelHealth();
    void updateRepairDue();
    void updateRepairTimely();
    // The lives that the health stands for, of those that the battle began with.
    int getLivesFor(float health) const;
    void loadParts(pugi::xml_node element);
    void loadSkillParameters(pugi::xml_node element);
    void loadBuffs(pugi::xml_node element);
    bool setSecondaryProperty(std::string_view key, const std::string& value, Modifier modifier);
    bool setBuffProperty(std::string_view rest, const std::string& value, Modifier modifier);
    // With the robot's operator, or its undoing.
    void applyProperty(const std::string& name, float amount, bool undo);
    void raise(int event);
    void updateSecondaryAttack(float dt);
    void fireSecondaryAt(Unit& target);

    RobotBuffs _buffs;
    float _secondaryTimer = 0;
    float _secondaryPeriod = 0;
    float _secondaryRadius = 100;
    std::string _secondaryBullet;
    BulletParamsMap _secondaryBulletParams;
    std::set<int> _secondaryStates;
    std::map<std::string, RobatPart> _parts;
    std::map<std::string, ParamCollection> _skillParameters;
    // The health that the Repair skill mends, read with the skills: it is weighed every frame.
    float _repairMends = 0;
    std::string _preparedSkill;
    engine::Vec2 _skillTargetPoint;
    bool _useAsLevelHealth = false;
    int _initialLevelHealth = 0;
    int _reportedLevelHealth = 0;
    bool _repairDue = false;
    bool _repairTimely = false;
    float _sinceHurt = 0;
    float _attackOnMoveRadius = 0;
    float _attackOnMoveDamageRatio = 1;
    float _skillsCooldownRatio = 1;
    std::map<std::string, std::string> _behaviourTypes;
};
