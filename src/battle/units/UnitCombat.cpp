// How a unit deals damage, and takes it.

#include "battle/board/BoardStage.h"
#include "battle/board/GameBoard.h"
#include "battle/units/IndicatorNode.h"
#include "battle/units/Unit.h"
#include "battle/units/kinds/Bullet.h"
#include "engine/base/Random.h"
#include "zb/Geometry.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

using engine::Vec2;

namespace {

// A whole of 0 gives back the part as it stands, so a unit without armor by default never divides
// by zero: 0 of 0 is 0.
float shareOf(float part, float whole) {
    return whole != 0 ? part / whole : part;
}

} // namespace

// An unset probability is -1 and fails the first test, so no random number is drawn. At 0.25 the
// shot is critical when the draw falls below 0.25.
bool Unit::randomCrit() const {
    return _criticalShootProbability > 0 && _criticalShootProbability > engine::randomUnit();
}

// A critical shot replaces the ordinary one entirely: none of the events, bullets or hits below
// take place, "after_shoot" included.
void Unit::on_shoot(unsigned index) {
    if (randomCrit()) {
        criticalShoot();
        return;
    }
    // With no custom name, shot 2 at facing 45 runs "on_shoot", "on_shoot2", "on_shoot_byangle45"
    // and "on_shoot2_byangle45", in that order.
    const std::string anyShot = _customShootEvent.empty() ? "on_shoot" : _customShootEvent;
    const std::string thisShot = anyShot + std::to_string(index);
    runEvent(anyShot);
    runEvent(thisShot);
    runNumberedEvent(anyShot + "_byangle", _facingAngle);
    runNumberedEvent(thisShot + "_byangle", _facingAngle);

    // By copies of the list, which the events of a hit may change.
    if (!_bulletName.empty()) {
        const BulletParams muzzle = findBulletParams(_bulletParams, index);
        for (const auto& target : Targets(_targets)) {
            launchBullet(_bulletName, target, static_cast<float>(muzzle.rotation), getPosition() + muzzle.offset);
        }
    } else if (_damageBySector) {
        // Called once, not once per target: the board picks the victims, so no target is needed.
        applyDamageToTarget(nullptr, false);
    } else {
        for (const auto& target : Targets(_targets)) {
            applyDamageToTarget(target, false);
        }
    }
    runEvent("after_shoot");
}

// Strikes the unit's sector through the board even when _damageBySector is off and the unit
// normally fires bullets.
void Unit::criticalShoot() {
    runEvent("on_shoot_critical");
    runNumberedEvent("on_shoot_critical_byangle", _facingAngle);
    if (_gameBoard) {
        _gameBoard->applyDamageBySector(this, true);
    }
}

// Lends the unit another target and sheet for one ordinary shot, which may still turn out
// critical. A bullet takes the lent sheet in launchBullet, before the unit's own is put back.
// Whatever the shot's events change in the targets or the sheet is overwritten at the end.
void Unit::forceShoot(Unit* target, const BattleEffect& effect) {
    const Targets ownTargets = _targets;
    const BattleEffect ownEffect = _effect;
    setTargets({target});
    _effect.copyFrom(effect);
    on_shoot(0);
    _effect = ownEffect;
    setTargets(ownTargets);
}

Unit::BulletParams Unit::findBulletParams(const BulletParamsMap& params, unsigned index) const {
    const auto entry = params.find(static_cast<int>(_mover.getCurrentAngle()));
    if (entry == params.end() || entry->second.empty()) {
        return {};
    }
    // Past the end it falls back to the first entry and does not wrap round: with two entries,
    // shots 0, 1, 2, 3 take entries 0, 1, 0, 0.
    return entry->second[index < entry->second.size() ? index : 0];
}

IntrusivePtr<Bullet> Unit::launchBullet(const std::string& path, Unit* target, float rotation, Vec2 start) {
    const IntrusivePtr<Bullet> bullet = _gameBoard && target ? xmlLoader::load_node<Bullet>(path) : nullptr;
    if (bullet) {
        // The bullet is given its board, course and sheet before addUnit(), so the board never
        // receives a half-prepared one.
        bullet->setGameBoard(_gameBoard);
        bullet->setParams(this, target, rotation, start);
        bullet->getEffect().copyFrom(_effect);
        _gameBoard->addUnit(bullet);
    }
    return bullet;
}

// Sector comes before line, and line before single target. The first two ignore the target, which
// may then be null.
void Unit::applyDamageToTarget(Unit* target, bool critical) {
    if (_damageBySector) {
        if (_gameBoard) {
            _gameBoard->applyDamageBySector(this, critical);
        }
    } else if (_shootThroughRadius > 0) {
        hitAlongLine(critical);
    } else if (target) {
        target->applyDamage(this, critical, 1);
        createEffect(target, _effectOnShoot);
    }
}

void Unit::hitAlongLine(bool critical) {
    if (!_gameBoard) {
        return;
    }
    const float angle = engine::toRadians(static_cast<float>(_mover.getCurrentAngle()));
    // Angle 0 points along +x and 90 along -y. Only x is scaled by the isometric ratio, so the
    // length varies with the angle.
    const Vec2 direction(std::cos(angle) * getIsometricRatioY(), -std::sin(angle));
    const Vec2 origin = getPosition();
    // The parameter's presence is what counts, not its value.
    const bool sparesFriends = getParamCollection().isExist("line_spares_friends");
    // Otherwise friend or foe, in front or behind: only a unit dead astern is spared.
    _gameBoard->forEachUnit([&](Unit& unit) {
        if (sparesFriends &&
            !(_gameBoard->checkTargetByUnitType(&unit, this) && _gameBoard->checkTargetByUnitLayer(&unit, this))) {
            return;
        }
        // The angle between the offset and the line of fire, from 0 to pi whichever side the unit
        // is on. It reaches pi only exactly behind; a unit on the very same spot has no angle and
        // is not spared by this.
        const Vec2 offset = unit.getPosition() - origin;
        const bool isDeadAstern =
            offset != Vec2() && std::atan2(std::abs(offset.cross(direction)), offset.dot(direction)) >= engine::kPi;
        if (&unit != this && !isDeadAstern &&
            getDistanceToLine(unit.getPosition(), origin, direction) < _shootThroughRadius) {
            unit.applyDamage(this, critical, 1);
        }
    });

    // Made at the first shot and then moved for each later one. The board was checked above, so
    // there is a stage.
    if (!_lineEffectNode) {
        _lineEffectNode = Node::create();
        getStage()->addObject(_lineEffectNode);
    }
    _lineEffectNode->setPosition(origin + direction * _gameBoard->getAreaSize().width);
    createEffect(_lineEffectNode, _effectOnShoot);
}

void Unit::createEffect(Node* target, const std::string& description) {
    if (BoardStage* stage = getStage()) {
        stage->createEffect(this, target, description);
    }
}

void Unit::setCurrentDamager(Unit* damager) {
    // Nothing would break the cycle of two units that are gone and hold each other.
    _currentDamager = _hasLeftBoard ? nullptr : damager;
}

// Example: a hit of 10 health, critical multiplier 2, multiplier 1 and rage 1.5 gives strength 3;
// a shield factor of 0.5 makes the damage 15. A reflected hit skips the shield and flips the sign,
// so -10 at strength 3 costs the damager 30.
void Unit::applyDamage(Unit* damager, bool critical, float multiplier) {
    if (!damager) {
        return;
    }
    // The events and hooks set off below may drop the last other reference to this unit.
    const IntrusivePtr<Unit> keepAlive(this);
    // Recorded before the hit lands; applyTimedDamage() later credits a kill to this same unit.
    setCurrentDamager(damager);
    const BattleEffect::Hit hit = _effect.computeDamage(damager->_effect);
    const bool isReflected = hit.kind == BattleEffect::Hit::kReflected;
    const float strength = (critical ? damager->_criticalShootMultiplier : 1) * multiplier * damager->_rageFactor;
    const float factor = isReflected ? -strength : strength * _shieldFactor;
    const float damage = hit.health * factor;

    Unit* victim = isReflected ? damager : this;
    Unit* attacker = isReflected ? this : damager;
    // An area hit also strikes those that fell earlier in the frame, who must not count twice.
    const bool wasAlive = victim->isAlive();
    victim->takeHit(attacker->_effect, damage, hit.armor * factor);

    if (_gameBoard) {
        _gameBoard->onDamage(damager, this, damage);
        // By index, with the size read anew each time, because a skill may change the list from
        // its own hook.
        for (std::size_t i = 0; !isReflected && i < _skills.size(); ++i) {
            _skills[i]->onDamage(damage);
        }
        if (wasAlive && !victim->isAlive()) {
            _gameBoard->onKill(attacker, victim);
        }
    }
    if (!hit.kind.empty()) {
        runEvent("show_" + std::string(hit.kind));
    }
}

// The attacker's effects go in first, so armor is reduced from the value they leave. Negative
// health heals, and observers hear of the damage once the new health is set.
void Unit::takeHit(const BattleEffect& attacker, float health, float armor) {
    _effect.applyEffects(attacker);
    setCurrentArmor(_effect.positive.armor - armor);
    setCurrentHealth(_currentHealth - health);
    on_damage(health);
}

// Starts from the default velocity, not the current one, so repeated calls do not compound: 100 at
// rate 0.5 stays 50.
void Unit::applyVelocityRate() {
    _mover.setVelocity(_mover.getDefaultVelocity() * _effect.computeMoveVelocityRate());
}

// Rage and critical multipliers play no part here. Health is set even when the damage is 0, which
// still notifies healthObserver.
void Unit::applyTimedDamage(float dt) {
    const float damage = _effect.computeExtendedDamage(dt) * _shieldFactor;
    const bool wasAlive = isAlive();
    setCurrentHealth(_currentHealth - damage);
    if (damage != 0) {
        on_damage(damage);
    }
    // A burn or a poison that finishes the unit is a kill like a hit's, by whoever hit it last.
    if (_gameBoard && wasAlive && !isAlive()) {
        _gameBoard->onKill(_currentDamager.get(), this);
    }
}

void Unit::setRate(float rate) {
    _rate = rate;
    // The full health comes first: the bar is measured against it.
    setHealth(getMaxHealth());
    setCurrentHealth(getMaxHealth());
}

// Only the top is capped: with a maximum of 100, 120 becomes 100 but -20 stays. "on_damaged" runs
// only for a unit that has a health indicator.
void Unit::setCurrentHealth(float health) {
    const bool isLoss = health < _currentHealth;
    _currentHealth = std::min(health, getMaxHealth());
    healthObserver.pushevent(_currentHealth, getMaxHealth());

    if (IndicatorNode* indicator = _healthIndicator.get()) {
        indicator->setProgressHealth(shareOf(_currentHealth, _health));
        indicator->setVisible(isWounded() || (_defaultArmor > 0 && _effect.positive.armor < _defaultArmor));
        if (isLoss) {
            runEvent("on_damaged");
        }
    }
}

// Rounds to the nearest whole: from -20 to 30.6 shows 31.
int Unit::getShownGain(float before) const {
    // Health below 0 was never shown: the gain counts from an empty bar.
    return static_cast<int>(_currentHealth - std::max(before, 0.f) + 0.5f);
}

void Unit::showHealthGain(float before) {
    const int healed = getShownGain(before);
    const std::string path = getParamCollection().get("heal_number");
    if (healed < 1 || path.empty()) {
        return;
    }
    // Has to stay in scope while the layout loads, since that is when "healed" is filled in.
    const xmlLoader::macros::Temporal macros{{"healed", toStr(healed)}};
    if (const IntrusivePtr<engine::Node> number = xmlLoader::load_node(path)) {
        addChild(number);
        if (_gameBoard) {
            _gameBoard->getStage().keepRisingWordsInSight(*number);
        }
    }
}

void Unit::setCurrentArmor(float armor) {
    armor = std::max(armor, 0.f);
    _effect.positive.armor = armor;
    if (IndicatorNode* indicator = _healthIndicator.get()) {
        indicator->displayArmor(armor > 0);
        indicator->setProgressArmor(shareOf(armor, _defaultArmor));
        // Spent armor does not show the bar here, though it does in setCurrentHealth(), which
        // takeHit() calls afterwards and which therefore decides.
        indicator->setVisible(isWounded() || (armor > 0 && armor < _defaultArmor));
    }
}

void Unit::removeHealthIndicator() {
    // The member is emptied before the node is removed, so nothing that runs during the removal
    // finds the old bar through it.
    if (IndicatorNode* indicator = std::exchange(_healthIndicator, {}).get()) {
        indicator->removeFromParent();
    }
}
