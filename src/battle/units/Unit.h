#pragma once

#include "battle/board/BattleEnums.h"
#include "battle/units/BattleEffect.h"
#include "battle/units/MachineUnit.h"
#include "battle/units/Modifier.h"
#include "battle/units/Mover.h"
#include "battle/units/UnitUpgrader.h"
#include "battle/units/skills/UnitSkill.h"
#include "engine/audio/Audio.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"
#include "zb/NodeExt.h"
#include "zb/ObServer.h"

#include <limits>

class BoardStage;
class Bullet;
class GameBoard;
class IndicatorNode;
class UnitVisualEffects;

// Everything that takes part in a battle: towers, creeps, guards, heroes, bullets, abilities. What sets one apart from
// another is its xml description (docs/units.md); subclasses add behaviour by overriding the state machine's hooks.
//
// The board, not the scheduler, calls update(). Units hold each other while they fight, so the board must call
// leaveBoard() on every unit that it lets go of. The bodies are spread by job over the files Unit*.cpp.
class Unit : public engine::Node, public NodeExt, public MachineUnit {
public:
    using Targets = std::vector<IntrusivePtr<Unit>>;
    using Skills = std::vector<IntrusivePtr<UnitSkill>>;

    // Where a bullet starts when the shooter has that facing.
    struct BulletParams {
        int facing = 0;
        int rotation = 0;
        engine::Vec2 offset;
    };
    // By facing; the n-th shot of a volley takes the n-th entry.
    using BulletParamsMap = std::map<int, std::vector<BulletParams>>;

    static constexpr int kNoFacing = -1;

    ENGINE_CREATE(Unit)
    Unit();
    ~Unit() override;

    static const std::string& getFolderPath(UnitType type);
    static std::string getXMLPath(UnitType type, std::string_view name);

    // Loading. A subclass overrides the three-argument setProperty(), with `using Unit::setProperty`.
    bool init() override;
    engine::Node* as_node_pointer() override { return this; }
    using NodeExt::load;
    void load(pugi::xml_node element) override;
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;
    void onLoaded() override;
    using NodeExt::setProperty;
    bool setProperty(const std::string& name, const std::string& value) final;
    // With the modifier Set, a name may begin with "add" or "mul" instead.
    virtual bool setProperty(const std::string& name, const std::string& value, Modifier modifier);
    // Knows "push_event:NAME".
    MenuCallback get_callback_by_description(const std::string& description) override;
    // Appends the items of "facing,rotation,offset|...".
    static void parseBulletParams(std::string_view text, BulletParamsMap& params);

    // Life on the board.
    GameBoard* getGameBoard() const { return _gameBoard; }
    virtual void setGameBoard(GameBoard* board) { _gameBoard = board; }
    // Null without a board.
    BoardStage* getStage() const;
    void update(float dt) override;
    // For good: lets go of every other unit (the last damager too), drops out of its shooters' targets without raising
    // an event on them, ends its skills and falls silent. It may be called twice, and from the unit's own hooks.
    virtual void leaveBoard();
    bool hasLeftBoard() const { return _hasLeftBoard; }
    // Drops targets and skills, and goes to sleep.
    virtual void clear();
    // Carries on in the state and the volley of the unit that this one replaces. Null is ignored.
    void inheritUnit(const Unit* old);
    void handleUnitSpawn() { runEvent("on_spawn"); }
    void stopAllLoopedSounds();
    // Pays "generate_gears_count" into the battle money.
    void generateGears();
    // 0 without a board.
    unsigned long getCurrentLevelIndex() const;

    // Moving.
    Mover& getMover() { return _mover; }
    const Mover& getMover() const { return _mover; }
    using Node::setPosition;
    void setPosition(engine::Vec2 position) override;
    // Joins the route from where the unit stands, heading for the point after the nearest one.
    virtual void moveByRoute(const Mover::Route& route);
    // Sets the default velocity too.
    void setVelocity(float velocity);
    // Faces the first target.
    void turn(float dt);
    // The angle of the last facing event, or kNoFacing.
    int getFacingAngle() const { return _facingAngle; }

    // Targets. The first is the main one.
    virtual void capture_targets(const Targets& targets);
    const Targets& getTargets() const { return _targets; }
    void get_targets(Targets& targets) const { targets = _targets; }
    bool hasTarget() const { return !_targets.empty(); }
    // The units that have this one as a target, in the order they took it.
    const std::vector<Unit*>& getTargetFor() const { return _targetFor; }
    bool isTargetFor(const Unit* shooter) const;
    // A unit kind's own say in what it may attack, after the board's tests.
    virtual bool checkTargetByDistance(const Unit* /*target*/) const { return true; }
    void setWatchUnits(bool isWatching);
    // Runs the "on_see_" and "on_lose_" lists for the units that came into reach, or left it.
    void watchUnits(float dt);
    const std::vector<engine::WeakPtr<Unit>>& getWatchedUnits() const { return _watchedUnits; }

    // Dealing damage.
    BattleEffect& getEffect() { return _effect; }
    const BattleEffect& getEffect() const { return _effect; }
    void on_shoot(unsigned index) override;
    virtual void criticalShoot();
    bool randomCrit() const;
    // One shot at that target with that sheet, whatever the unit's own are.
    void forceShoot(Unit* target, const BattleEffect& effect);
    // One hit: on the target, on the unit's sector, or on all along its line of fire.
    void applyDamageToTarget(Unit* target, bool critical);
    // Puts a bullet that carries this unit's sheet on the board. Null when the path gives none, or there is no target.
    IntrusivePtr<Bullet> launchBullet(const std::string& path, Unit* target, float rotation, engine::Vec2 start);
    // The entry for the mover's facing and that shot of a volley; zeros when there is none.
    BulletParams findBulletParams(const BulletParamsMap& params, unsigned index) const;
    // Shows a shot effect from this unit to the target.
    void createEffect(engine::Node* target, const std::string& description);

    // Taking damage.
    virtual void applyDamage(Unit* damager, bool critical, float multiplier);
    float getCurrentHealth() const { return _currentHealth; }
    bool isAlive() const { return _currentHealth > 0; }
    // Capped at getMaxHealth(); it may go below 0.
    virtual void setCurrentHealth(float health);
    // Shows the health that came back since it stood at that: it rises over the unit as a number, from the layout
    // named by the parameter "heal_number" with the macro "healed", so that a mend is seen though the health bar was
    // hidden. Health added through the property "currenthealth" shows it.
    void showHealthGain(float before);
    // What showHealthGain shows for the health that came back since it stood at that.
    virtual int getShownGain(float before) const;
    void setCurrentArmor(float armor);
    float getMaxHealth() const { return _defaultHealth * _rate; }
    float getDefaultHealth() const { return _defaultHealth; }
    // Health a second that it mends by itself while alive.
    float getRegenerationHealth() const { return _regenerationHealth; }
    // Sets the current and the full health too, and tells nobody.
    void setDefaultHealth(float health) { _currentHealth = _defaultHealth = _health = health; }
    // What the health bar takes for 100 %.
    float getHealth() const { return _health; }
    void setHealth(float health) { _health = health; }
    float getRate() const { return _rate; }
    // Scales the health, and fills it.
    void setRate(float rate);
    float getDefaultArmor() const { return _defaultArmor; }
    void setDefaultArmor(float armor) { _defaultArmor = armor; }
    Unit* getCurrentDamager() const { return _currentDamager; }
    void setCurrentDamager(Unit* damager);
    void removeHealthIndicator();

    ObServer<Unit, std::function<void(float current, float maximum)>> healthObserver;
    ObServer<Unit, std::function<void(float damage)>> damageObserver;

    // Skills.
    const Skills& getSkills() const { return _skills; }
    void removeSkill(IntrusivePtr<UnitSkill> skill);
    virtual void skillActivated(UnitSkill* skill);
    virtual void skillDeactivated(UnitSkill* skill);

    // Upgrades. A line must be below getCountUpgrades().
    std::size_t getCountUpgrades() const { return _upgrades.size(); }
    const std::vector<UnitUpgradeInfo::Info>& getUpgrades() const { return _upgrades; }
    std::size_t getCurrentUpgradeLevel(std::size_t line) const { return _upgrades.at(line).currentLevel; }
    std::size_t getMaxUpgradeLevel(std::size_t line) const;
    // Whether the line has a next level, and whether the card's level has unlocked it.
    bool isCanUpgrade(std::size_t line) const { return getCurrentUpgradeLevel(line) < getMaxUpgradeLevel(line); }
    bool isUpgradeAvailabled(std::size_t line) const;
    // Empty when there is no such level or name.
    std::string getUpgradeParameter(std::size_t line, std::size_t level, std::string_view name) const;
    // The caller sees to the price and the lock. A line that is at its end stays there.
    virtual void upgrade(std::size_t line);
    // Applies the properties of the card's level, then those of each line's current level.
    void applyUpgrade();

    // The node's name, unless "cardname" gives another.
    const std::string& getCardName() const { return _cardName.empty() ? getName() : _cardName; }
    // How the two sides of a duel name a unit. Not getId(), which belongs to the object and cannot be set.
    int getUnitId() const { return _unitId; }
    void setUnitId(int id) { _unitId = id; }

    // Plain values; docs/units.md says what each means.
    UnitType getType() const { return _type; }
    void setType(UnitType type) { _type = type; }
    UnitType getTargetTypes() const { return _targetTypes; }
    void setTargetTypes(UnitType types) { _targetTypes = types; }
    UnitLayer getUnitLayer() const { return _unitLayer; }
    void setUnitLayer(UnitLayer layer) { _unitLayer = layer; }
    UnitLayer getAllowTargets() const { return _allowTargets; }
    void setAllowTargets(UnitLayer layers) { _allowTargets = layers; }
    BodyType getBodyType() const { return _bodyType; }
    void setBodyType(BodyType type) { _bodyType = type; }
    float getRadius() const { return _radius; }
    void setRadius(float radius) {
        _radius = radius;
        drawDebugInfo();
    }
    float getPhisicsBodyRadius() const { return _phisicsBodyRadius; }
    void setPhisicsBodyRadius(float radius) {
        _phisicsBodyRadius = radius;
        drawDebugInfo();
    }
    // A place for developers to draw the ranges; it draws nothing.
    void drawDebugInfo() {}
    float getPhisicsDamping() const { return _phisicsDamping; }
    void setPhisicsDamping(float damping) { _phisicsDamping = damping; }
    std::size_t getMaxTargets() const { return _maxTargets; }
    void setMaxTargets(std::size_t count) { _maxTargets = count; }
    std::size_t getMaxTargetable() const { return _maxTargetable; }
    void setMaxTargetable(std::size_t count) { _maxTargetable = count; }
    bool getIsRandomTarget() const { return _isRandomTarget; }
    void setIsRandomTarget(bool isRandom) { _isRandomTarget = isRandom; }
    bool getDamageBySector() const { return _damageBySector; }
    void setDamageBySector(bool bySector) { _damageBySector = bySector; }
    float getDamageBySectorAngle() const { return _damageBySectorAngle; }
    void setDamageBySectorAngle(float degrees) { _damageBySectorAngle = degrees; }
    float getShootThroughRadius() const { return _shootThroughRadius; }
    void setShootThroughRadius(float radius) { _shootThroughRadius = radius; }
    float getCriticalShootProbability() const { return orZero(_criticalShootProbability); }
    void setCriticalShootProbability(float probability) { _criticalShootProbability = probability; }
    float getCriticalShootMultiplier() const { return orZero(_criticalShootMultiplier); }
    void setCriticalShootMultiplier(float multiplier) { _criticalShootMultiplier = multiplier; }
    float getShieldFactor() const { return _shieldFactor; }
    void setShieldFactor(float factor) { _shieldFactor = factor; }
    float getRageFactor() const { return _rageFactor; }
    void setRageFactor(float factor) { _rageFactor = factor; }
    // These two also retime the unit's firing and idling animations.
    void setFireDelay(float seconds);
    void setChargingDuration(float seconds);
    bool getIsComputeDamage() const { return _isComputeDamage; }
    void setIsComputeDamage(bool isComputed) { _isComputeDamage = isComputed; }
    const std::string& getEffectOnShoot() const { return _effectOnShoot; }
    const std::string& getSoundMove() const { return _soundMove; }
    unsigned getLevel() const { return _level; }
    void setLevel(unsigned level) { _level = level; }
    unsigned getMaxLevel() const { return _maxLevel; }
    void setMaxLevel(unsigned level) { _maxLevel = level; }
    unsigned getMaxLevelForLevel() const { return _maxLevelForLevel; }
    void setMaxLevelForLevel(unsigned level) { _maxLevelForLevel = level; }
    unsigned getCost() const { return _cost; }
    void setCost(unsigned cost) { _cost = cost; }
    int getLifeCost() const { return _lifeCost; }
    void setLifeCost(int lives) { _lifeCost = lives; }
    float getExp() const { return _exp; }
    int getGenerateGears() const { return _generateGears; }
    int getAdditionalZorder() const { return _additionalZorder; }
    bool getMoveFinished() const { return _moveFinished; }
    // Nothing sets it: while it is false, starting and stopping run their event lists.
    bool getIsMoving() const { return _isMoving; }
    void setMoveFinished(bool isFinished) { _moveFinished = isFinished; }
    int getRouteIndex() const { return _routeIndex; }
    void setRouteIndex(int index) { _routeIndex = index; }
    RouteSubType getRouteSubType() const { return _routeSubType; }
    void setRouteSubType(RouteSubType lane) { _routeSubType = lane; }

protected:
    virtual void loadXmlBullets(pugi::xml_node element);
    virtual void loadXmlSkills(pugi::xml_node element);
    virtual IntrusivePtr<UnitSkill> loadXmlSkill(pugi::xml_node element);

    void on_enter() override { runEvent("on_enter"); }
    void on_enter_finish() override { runEvent("on_enter_finish"); }
    void on_sleep(float) override { runEvent("on_sleep"); }
    void on_cocking(float) override { runEvent("on_cocking"); }
    void on_relaxation(float) override { runEvent("on_relaxation"); }
    void on_readyfire(float) override { runEvent("on_readyfire"); }
    void on_charging(float duration) override;
    void on_waittarget(float duration) override;
    void on_waittarget_finish() override;
    void on_move() override;
    void on_stop() override;
    void on_die() override;
    void on_die_finish() override;
    void move_update(float dt) override { _mover.update(dt); }

    virtual void on_mover(engine::Vec2 position, engine::Vec2 direction);
    virtual void on_movefinish();
    virtual void on_damage(float damage) { damageObserver.pushevent(damage); }

    // Changes the targets without a word to the state machine.
    void setTargets(const Targets& targets);
    // Runs the list named by the stem and the number together, such as "on_die45".
    bool runNumberedEvent(std::string_view stem, int number);
    // Without a facing event.
    void setFacingAngle(int degrees) { _facingAngle = degrees; }
    // Sorts the unit among the others by its place on the ground; flyers stay above them all.
    void refreshZOrder();

private:
    using PropertySetter = void (*)(Unit& unit, const std::string& value, Modifier modifier);

    static constexpr float kUnset = -1;
    static constexpr float orZero(float value) { return value == kUnset ? 0 : value; }
    static PropertySetter findPropertySetter(std::string_view name);

    void loadUpgrades();
    void retimeAnimations(std::string_view stem, float duration);
    void announceFacing();
    void markTargetFor(Unit* shooter);
    void unmarkTargetFor(const Unit* shooter);
    void sendSpidersAt(Unit* tower);
    void hitAlongLine(bool critical);
    void takeHit(const BattleEffect& attacker, float health, float armor);
    void applyVelocityRate();
    void applyTimedDamage(float dt);
    bool isWounded() const { return isAlive() && _currentHealth < getMaxHealth(); }
    void switchFactor(UnitSkill* skill, bool isActive);
    void endSkills();

    // What the board reads for every pair of units comes first, to share a cache line.
    UnitType _type = UnitType::Undefined;
    UnitType _targetTypes = UnitType::Undefined;
    UnitLayer _unitLayer = UnitLayer::Earth;
    UnitLayer _allowTargets = UnitLayer::Any;
    float _currentHealth = 1;
    float _radius = 0;
    float _phisicsBodyRadius = 10;
    float _phisicsDamping = 0;
    std::size_t _maxTargets = 1;
    std::size_t _maxTargetable = std::numeric_limits<int>::max();
    bool _isRandomTarget = false;

    GameBoard* _gameBoard = nullptr;
    bool _hasLeftBoard = false;
    int _unitId;
    std::string _cardName;
    BodyType _bodyType = BodyType::Equipment;
    unsigned _level = 1;
    unsigned _maxLevel = 1;
    unsigned _maxLevelForLevel = std::numeric_limits<unsigned>::max();
    unsigned _cost = 0;
    int _lifeCost = 0;
    float _exp = 0;
    int _generateGears = 0;
    Skills _skills;
    std::vector<UnitUpgradeInfo::Info> _upgrades;

    Mover _mover;
    int _facingAngle = kNoFacing;
    float _facingTimer = 0; // until the next facing event may be raised
    bool _turnOnAttack = true;
    bool _moveFinished = false;
    bool _isMoving = false;
    int _additionalZorder = 0;
    int _routeIndex = 0;
    RouteSubType _routeSubType = RouteSubType::Main;
    std::string _soundMove;
    engine::AudioId _moveSoundId = engine::kInvalidAudioId;

    Targets _targets;
    std::vector<Unit*> _targetFor;
    std::vector<engine::WeakPtr<Unit>> _watchedUnits;
    BattleEffect _effect{this};
    std::string _bulletName;
    BulletParamsMap _bulletParams;
    std::string _effectOnShoot;
    std::string _customShootEvent;
    bool _damageBySector = false;
    float _damageBySectorAngle = 0;
    float _shootThroughRadius = kUnset;
    float _criticalShootProbability = kUnset;
    float _criticalShootMultiplier = 1;
    float _rageFactor = 1;
    IntrusivePtr<engine::Node> _lineEffectNode; // the far end of a beam

    float _defaultHealth = 1;
    float _health = 1;
    float _rate = 1;
    float _regenerationHealth = 0;
    float _defaultArmor = 0;
    float _shieldFactor = 1;
    bool _isComputeDamage = true;
    IntrusivePtr<Unit> _currentDamager;
    // Children, which data may remove at any time.
    engine::WeakPtr<IndicatorNode> _healthIndicator;
    engine::WeakPtr<UnitVisualEffects> _visualEffects;
};
