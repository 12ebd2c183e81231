// The robot's skills, buffs, secondary attack and its attack while it walks.
#include "battle/board/GameBoard.h"
#include "battle/board/Routes.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/units/kinds/UnitRocket.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "meta/quests/QuestManager.h"
#include "zb/Geometry.h"
#include "zb/text/Conversions.h"
#include "zb/xml/XmlLoader.h"

using engine::Vec2;

namespace {

// Adds whole turns until the angle is no longer negative: -90 becomes 270, and -450 becomes 270
// after two. Angles of 360 or more pass unchanged.
float toPositiveDegrees(float degrees) {
    while (degrees < 0) {
        degrees += 360;
    }
    return degrees;
}

} // namespace

// Each child element is one skill: its tag is the key and its attributes are the parameters, kept
// as text and converted where they are used.
void UnitRobot::loadSkillParameters(pugi::xml_node element) {
    for (const pugi::xml_node skill : element.children()) {
        if (skill.type() != pugi::node_element) {
            continue;
        }
        ParamCollection& params = _skillParameters[skill.name()];
        for (const pugi::xml_attribute attribute : skill.attributes()) {
            params.set(attribute.name(), attribute.value());
        }
    }
    // The repair skill's health is kept as a number beside its parameters, and is 0 when there is
    // no such skill.
    const auto repair = _skillParameters.find(kRepairSkill);
    _repairMends = repair != _skillParameters.end() ? strToFloat(repair->second.get("health")) : 0;
}

void UnitRobot::loadBuffs(pugi::xml_node element) {
    for (const pugi::xml_node buff : element.children()) {
        if (buff.type() != pugi::node_element) {
            continue;
        }
        // Every attribute becomes a property amount, even one called duration or loop. The buff's
        // own probability, duration and loop are not set here and keep the defaults if the entry
        // is new.
        RobotBuffs::Buff& entry = _buffs.get(buff.name());
        for (const pugi::xml_attribute attribute : buff.attributes()) {
            entry.properties[attribute.name()] = attribute.as_float();
        }
    }
}

ParamCollection UnitRobot::getSkillParameter(const std::string& name) const {
    const auto found = _skillParameters.find(name);
    return found != _skillParameters.end() ? found->second : ParamCollection();
}

void UnitRobot::raise(int event) {
    push_event(event);
    process();
}

// The name is stored before the event, because on_skill_prepare() reads it to find the radius and
// to name its events.
void UnitRobot::prepareSkill(const std::string& name) {
    _preparedSkill = name;
    raise(PrepareSkill);
}

void UnitRobot::resetSkill(const std::string& /*name*/) {
    // The name is cleared only after the event, since on_skill_prepare_deactivated() still passes
    // it to the observers of a cancelled skill.
    raise(ResetSkill);
    _preparedSkill.clear();
}

bool UnitRobot::isCanActivateSkill(Vec2 point) const {
    return isCanActivateSkill(_preparedSkill, point);
}

// The point must lie within the skill's radius and, for a skill with bysector, within half the
// sector on either side of its angle: an angle of 90 and a sector of 60 accept directions from 60
// to 120.
bool UnitRobot::isCanActivateSkill(const std::string& skill, Vec2 point) const {
    const ParamCollection params = getSkillParameter(skill);
    const bool inReach = checkRadiusByEllipse(getPosition(), point, strToFloat(params.get("radius")));
    if (!strToBool(params.get("bysector"))) {
        return inReach;
    }
    // Not round the circle: 350 and 10 are 340 apart.
    const float direction = toPositiveDegrees(getDirectionByVector(point - getPosition()));
    const float angle = toPositiveDegrees(strToFloat(params.get("angle")));
    return std::abs(direction - angle) <= strToFloat(params.get("sector")) * 0.5f && inReach;
}

void UnitRobot::activateSkill(Vec2 point) {
    // Stored before the event is processed, because createSkill() places the unit, and aims a
    // rocket, by this point.
    _skillTargetPoint = point;
    if (isCanActivateSkill(point)) {
        QuestManager::shared().dispatch(ParamCollection{{"name", _preparedSkill + "_other"}});
        push_event(ActivateSkill);
    } else {
        push_event(ResetSkill);
    }
    process();
}

void UnitRobot::on_skill_prepare() {
    const float radius = strToFloat(getSkillParameter(_preparedSkill).get("radius"));
    skillPrepareObserver.pushevent(_preparedSkill, radius);
    runEvent("on_skill_prepare");
    runEvent("on_skill_prepare_" + _preparedSkill);
}

void UnitRobot::on_skill_prepare_deactivated() {
    // Moving on to the activation is no cancellation, so the observers hear of one only when the
    // robot is in another state.
    if (!isInState(ActivationSkill)) {
        skillCancelledObserver.pushevent(_preparedSkill);
    }
}

void UnitRobot::on_skill_activated() {
    // A copy, so that the observers and events below get the same name even if one of them changes
    // the prepared skill.
    const std::string skill = _preparedSkill;
    // With neither a unit nor a buff the skill counts as cancelled, and the reset is queued at
    // once instead of after the animation.
    if (!createSkill()) {
        push_event(ResetSkill);
        skillCancelledObserver.pushevent(skill);
        return;
    }
    skillActivatedObserver.pushevent(skill);
    const float duration = strToFloat(getParamCollection().get("skillanimation_duration"));
    runEvent("on_skill_activated");
    runEvent("on_skill_activated_" + skill);
    runAction(engine::sequence(engine::make<engine::DelayTime>(duration),
                               engine::make<engine::CallFunc>([this] { raise(ResetSkill); })));
}

// Puts the skill's unit on the board, starts its buff, or does both, and tells whether there was
// anything to play. Without a unitpath, a skill named "mine" loads ini/units/mine.xml.
bool UnitRobot::createSkill() {
    const ParamCollection params = getSkillParameter(_preparedSkill);
    // An empty path is a skill of a buff alone.
    const std::string path =
        params.isExist("unitpath") ? params.get("unitpath") : "ini/units/" + _preparedSkill + ".xml";
    const IntrusivePtr<Unit> unit = getGameBoard() && !path.empty() ? xmlLoader::load_node<Unit>(path) : nullptr;
    if (unit) {
        unit->setPosition(_skillTargetPoint);
        unit->setGameBoard(getGameBoard());
        getGameBoard()->addUnit(unit);
        // A lower unit is drawn in front: with nothing additional, y 200 gives -200, which is
        // above the -300 of y 300.
        unit->setLocalZOrder(unit->getAdditionalZorder() - static_cast<int>(unit->getPositionY()));
        if (auto* rocket = dynamic_cast<UnitRocket*>(unit.get())) {
            // A rocket starts at the robot, shifted by the offset, and not at the target where the
            // unit was just placed. Without a start_vec it leaves in the direction in which the
            // robot moves.
            rocket->setStartPoint(getPosition() + strToPoint(params.get("offset")));
            rocket->setTargetPoint(_skillTargetPoint);
            rocket->setStartVector(strToPoint(params.get("start_vec", toStr(getMover().getDirection()))));
        }
    }
    const std::string buff = params.get("buff");
    if (!buff.empty()) {
        startBuff(buff);
    }
    // A skill is played only with a unit or a buff. The health that it mends with them is its own number, which says
    // too when a repair is worth playing.
    const bool played = unit || !buff.empty();
    if (played && params.isExist("health")) {
        setProperty(std::string("addcurrenthealth"), params.get("health"));
    }
    return played;
}

void UnitRobot::startBuff(const std::string& name) {
    RobotBuffs::Buff* buff = _buffs.find(name);
    if (!buff) {
        return;
    }
    // A second start while it runs only gives it its full time again: applying it twice would leave half of it
    // behind when it ends.
    if (buff->isRunning()) {
        buff->timer = buff->duration;
        return;
    }
    // At a probability of 0.3 a draw of 0.2 starts the buff and one of 0.5 does not. A failed buff
    // with a duration of 5 gets a timer of -5, which step() raises to 0 before a looping one draws
    // again. A skill that starts it during that rest draws at once.
    if (buff->probability < 1 && !(buff->probability > engine::randomUnit())) {
        buff->timer = -buff->duration;
        return;
    }
    for (const auto& [property, amount] : buff->properties) {
        applyProperty(property, amount, false);
    }
    buff->timer = buff->duration;
}

void UnitRobot::finishBuff(const std::string& name) {
    RobotBuffs::Buff* buff = _buffs.find(name);
    if (!buff) {
        return;
    }
    for (const auto& [property, amount] : buff->properties) {
        applyProperty(property, amount, true);
    }
    // step() calls this with the timer at 0 or a little below, and a negative remainder would be
    // taken for a rest after a failed start.
    buff->timer = 0;
}

void UnitRobot::update(float dt) {
    Hero::update(dt);
    updateSecondaryAttack(dt);
    _buffs.step(
        dt, [this](const std::string& name) { startBuff(name); },
        [this](const std::string& name) { finishBuff(name); });
    _sinceHurt += dt;
    updateRepairTimely();
}

// The timer stands still outside the listed states and goes on from the same value later. At most
// one attack is made in a call, and the excess is carried over: with a period of 1, a timer of
// 1.02 leaves 0.02.
void UnitRobot::updateSecondaryAttack(float dt) {
    if (_secondaryPeriod <= 0 || !_secondaryStates.contains(getStateId())) {
        return;
    }
    _secondaryTimer += dt;
    if (_secondaryTimer >= _secondaryPeriod) {
        _secondaryTimer -= _secondaryPeriod;
        doSecondaryAttack();
    }
}

void UnitRobot::doSecondaryAttack() {
    GameBoard* board = getGameBoard();
    if (!board) {
        return;
    }
    const float facing = static_cast<float>(getMover().getCurrentAngle());
    std::size_t hits = 0;
    // The loop goes over a copy of the list, whose pointers keep the units alive, so a hit that
    // removes a unit from the board cannot upset it.
    for (const IntrusivePtr<Unit>& unit : GameBoard::Units(board->getUnits())) {
        if (unit.get() == this || !board->checkTargetByUnitType(unit.get(), this) ||
            !board->checkTargetByDistance(unit.get(), getPosition(), _secondaryRadius) ||
            !(getAngleDistance(facing, getDirectionByVector(unit->getPosition() - getPosition())) <
              getDamageBySectorAngle())) {
            continue;
        }
        fireSecondaryAt(*unit);
        if (++hits >= getMaxTargets()) {
            break;
        }
    }
    // The events run once for the whole attack, however many targets it had, and not at all
    // without one.
    if (hits > 0) {
        runEvent("on_shoot_secondary");
        runNumberedEvent("on_shoot_secondary_by_", getFacingAngle());
    }
}

// Without a bullet the damage lands at once. With one, the first muzzle listed for the robot's
// current whole angle gives the start and the rotation, and an angle without muzzles fires
// nothing.
void UnitRobot::fireSecondaryAt(Unit& target) {
    if (_secondaryBullet.empty()) {
        applyDamageToTarget(&target, false);
        return;
    }
    const auto muzzles = _secondaryBulletParams.find(static_cast<int>(getMover().getCurrentAngle()));
    if (muzzles == _secondaryBulletParams.end() || muzzles->second.empty()) {
        return;
    }
    const BulletParams& muzzle = muzzles->second.front();
    launchSkillBullet(_secondaryBullet, target, static_cast<float>(muzzle.rotation), getPosition() + muzzle.offset);
}

void UnitRobot::move_update(float dt) {
    Hero::move_update(dt);
    GameBoard* board = getGameBoard();
    if (_attackOnMoveRadius <= 0 || !board) {
        return;
    }
    for (const IntrusivePtr<Unit>& unit : GameBoard::Units(board->getUnits())) {
        if (unit.get() != this && board->checkTargetByUnitType(unit.get(), this) &&
            board->checkTargetByDistance(unit.get(), getPosition(), _secondaryRadius)) {
            // Scaled by dt so that the damage does not depend on the frame rate: a ratio of 2 at
            // 0.05 s a frame gives 0.1 each time, which is 2 in a second.
            unit->applyDamage(this, false, dt * _attackOnMoveDamageRatio);
        }
    }
}
