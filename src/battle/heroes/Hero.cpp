/*
 * Runs a unit that walks where the player sends it, heals while it stands, uses skills read from
 * XML and can be revived during its death. update() gives the frame to an executing skill, or else
 * to the base unit, whose states lead to the update and on_ methods here. An order sets
 * _movingByOrder; stopping or dying clears it and removes the mark on the ground. resurrect() only
 * sets a flag and cuts the state timer short, and on_die_finish() acts on both. criticalShoot()
 * strikes with the entry that the long-range roll has chosen, or as the base unit does when there
 * is none.
 */
#include "battle/heroes/Hero.h"

#include "battle/board/BoardStage.h"
#include "battle/board/GameBoard.h"
#include "battle/units/kinds/Bullet.h"
#include "cards/CardsController.h"
#include "engine/actions/Actions.h"
#include "meta/tutorial/TutorialManager.h"
#include "zb/text/Strings.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr float kLongRangeRollPeriod = 1;
constexpr Vec2 kCritBulletLift{0, 50};
constexpr const char* kMoveMarkFile = "ini/effects/move_mark.xml";

} // namespace

bool Hero::init() {
    addEvent(kEventLive, "live");
    return UnitDesant::init();
}

void Hero::onLoaded() {
    UnitDesant::onLoaded();
    loadCritParams();
}

void Hero::loadCritParams() {
    // A hero without a card name, or whose card is not found, gets no entries here.
    if (const Card* card = getCardName().empty() ? nullptr : CardsController::shared().getCard(getCardName())) {
        addCritParamsOf(*card);
    }
}

void Hero::addCritParamsOf(const Card& card) {
    for (std::size_t index = 0; index < kMaxCritParams; ++index) {
        const std::string text = card.params.get("critical_params" + std::to_string(index));
        if (text.empty()) {
            // The first gap ends the list: a card with entries 0, 1 and 3 gives two, and the last
            // is not read. Entries are appended, so those of an earlier call keep their indices.
            break;
        }
        const ParamCollection entry(text);
        _critParams.push_back({.timer = 0,
                               .event = entry.get("crit_event"),
                               .bullet = entry.get("crit_bullet"),
                               .predelay = strToFloat(entry.get("crit_predelay")),
                               .bySector = strToBool(entry.get("crit_by_sector")),
                               .longRangeRadius = strToFloat(entry.get("crit_longrange_radius"))});
    }
}

bool Hero::setProperty(const std::string& name, const std::string& value, Modifier modifier) {
    if (name == "regeneration") {
        _regeneration = modifier(_regeneration, strToFloat(value));
    } else if (name == "skill") {
        _skill = value;
    } else if (name == "extraRegenerationValue") {
        _extraRegenerationValue = modifier(_extraRegenerationValue, strToFloat(value));
    } else if (name == "extraRegenerationTime") {
        _extraRegenerationTime = modifier(_extraRegenerationTime, strToFloat(value));
    } else {
        return UnitDesant::setProperty(name, value, modifier);
    }
    return true;
}

bool Hero::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag == "active_skills") {
        loadXmlActiveSkills(element);
        return true;
    }
    return UnitDesant::loadXmlEntity(tag, element);
}

void Hero::loadXmlActiveSkills(pugi::xml_node element) {
    for (const pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (auto skill = loadXmlActiveSkill(child)) {
            _activeSkills.push_back(std::move(skill));
        }
    }
}

IntrusivePtr<UnitActiveSkill> Hero::loadXmlActiveSkill(pugi::xml_node element) {
    // Other tags give null, which loadXmlActiveSkills() leaves out of the list. A subclass with
    // more kinds of skill overrides this method.
    if (std::string_view(element.name()) != "createunits") {
        return nullptr;
    }
    return UnitActiveSkill::create(element, this);
}

void Hero::update(float dt) {
    const bool isLiving = !isInState(UnitState::Death) && isActive();
    bool isExecuting = false;
    if (isLiving) {
        isExecuting = updateActiveSkills(dt);
        applyExtraRegenaration(dt);
    } else {
        // Death ends the extra regeneration for good, so a revived hero does not go on with what
        // was left of it.
        _extraRegenerationValue = 0;
        _extraRegenerationTime = 0;
    }
    // While a skill runs, the hero does nothing else.
    if (!isExecuting) {
        UnitDesant::update(dt);
    }
}

bool Hero::updateActiveSkills(float dt) {
    // Taken before any skill is updated: a skill that starts in this frame holds back neither the
    // others nor the base update until the next one.
    const bool isExecuting = std::ranges::any_of(_activeSkills, [](const auto& skill) { return skill->execution(); });
    const std::string& state = current_state() ? current_state()->get_string_name() : std::string();
    // A copy is walked, so a skill's update may change the list. While one executes, only
    // executing skills get time.
    for (const auto& skill : std::vector(_activeSkills)) {
        if (isExecuting && !skill->execution()) {
            continue;
        }
        if (skill->getOnlyState().empty() || skill->getOnlyState() == state) {
            skill->update(dt, this);
        }
    }
    return isExecuting;
}

void Hero::heal(float amount) {
    setCurrentHealth(std::min(getCurrentHealth() + amount, getMaxHealth()));
}

void Hero::stop_update(float dt) {
    UnitDesant::stop_update(dt);
    heal(dt * _regeneration);
}

void Hero::applyExtraRegenaration(float dt) {
    // Heals for the whole frame before the time is reduced: at 10 a second with 0.05 seconds left,
    // a frame of 0.1 still heals 1, and then the value drops to 0.
    heal(dt * _extraRegenerationValue);
    _extraRegenerationTime = std::max(_extraRegenerationTime - dt, 0.f);
    if (_extraRegenerationTime <= 0) {
        _extraRegenerationValue = 0;
    }
}

bool Hero::moveTo(Vec2 point) {
    if (!UnitDesant::moveTo(point)) {
        return false;
    }
    // Set only once the base class has accepted the point, so a refused order neither makes the
    // hero ignore enemies nor reaches the tutorials.
    _movingByOrder = true;
    TutorialManager::shared().dispatch("level_hero_move_start");
    return true;
}

void Hero::holdGround() {
    stop();
    // The qualified call passes over Hero::moveTo(), which would mark this as an order.
    UnitDesant::moveTo(getPosition());
}

void Hero::markMoveTarget() {
    // The old mark goes even when no new one follows, so there is one at most.
    removeMoveMark();
    if (!_movingByOrder || !getStage()) {
        return;
    }
    _moveMark = xmlLoader::load_node<NodeExt_>(kMoveMarkFile);
    if (_moveMark) {
        _moveMark->setPosition(getBasePosition());
        getStage()->addObject(_moveMark);
        _moveMark->runEvent("appearance");
    }
}

void Hero::removeMoveMark() {
    // A mark that has a "disappearance" event is left to it; one without is taken off at once. The
    // pointer is cleared first, so a second call does nothing.
    if (const auto mark = std::exchange(_moveMark, nullptr); mark && !mark->runEvent("disappearance")) {
        mark->removeFromParent();
    }
}

void Hero::on_stop() {
    UnitDesant::on_stop();
    _movingByOrder = false;
    removeMoveMark();
}

void Hero::on_movefinish() {
    UnitDesant::on_movefinish();
    removeMoveMark();
    TutorialManager::shared().dispatch("level_hero_move_finish");
}

void Hero::resurrect() {
    _revivalPending = true;
    _stateTimer = 0;
}

void Hero::on_die() {
    // A revival asked for outside a death is dropped here, or it would bring the hero back from
    // this one unpaid.
    _revivalPending = false;
    _movingByOrder = false;
    removeMoveMark();
    UnitDesant::on_die();
    healthObserver.mute();
    _deathTimer = 0;
}

void Hero::die_update(float dt) {
    _deathTimer += dt;
    // A death that takes no time shows as done at once.
    const float progress = getDeathDuration() > 0 ? std::min(_deathTimer / getDeathDuration(), 1.f) : 1.f;
    // The observers hear a health that is not kept. At 4 seconds of a death of 10, with a maximum
    // of 200, they are told 80; then, muted again, the health returns to 0. Leaving it at 80 would
    // add to the next frame's figure and make a dead unit look alive.
    healthObserver.unmute();
    setCurrentHealth(getCurrentHealth() + progress * getMaxHealth());
    healthObserver.mute();
    setCurrentHealth(0);
}

void Hero::on_die_finish() {
    // A revived hero stays on the board with full health. Otherwise a hero on a stage gives up its
    // button and returns its card before it leaves, and one on a board without a stage just
    // leaves.
    if (_revivalPending) {
        _revivalPending = false;
        runEvent("on_die_finish");
        setCurrentHealth(getMaxHealth());
    } else if (BoardStage* stage = getStage()) {
        const IntrusivePtr<Hero> keepAlive(this);
        stage->destroyHeroButton(getName());
        stage->returnCard(getName());
        getGameBoard()->death(this);
    } else if (getGameBoard()) {
        getGameBoard()->death(this);
    }
    healthObserver.unmute();
}

void Hero::updateLongRangeCriticalShoot(float dt) {
    GameBoard* board = getGameBoard();
    if (!board || hasTarget() || !(isInState(UnitState::Stop) || isInState(UnitState::WaitTarget))) {
        return;
    }
    _chosenCrit = -1;
    for (std::size_t index = 0; index < _critParams.size(); ++index) {
        CritParams& entry = _critParams[index];
        if (entry.longRangeRadius <= 0) {
            continue;
        }
        entry.timer += dt;
        if (entry.timer < kLongRangeRollPeriod) {
            continue;
        }
        // The remainder is kept so that the rolls hold their pace: 0.95 plus a frame of 0.1 rolls
        // once and leaves 0.05.
        entry.timer -= kLongRangeRollPeriod;
        if (!randomCrit()) {
            continue;
        }
        _chosenCrit = static_cast<int>(index);
        const float radius = getRadius();
        // The board judges targets by the hero's own radius, so it is widened for the search and
        // the strike, and put back below on either outcome.
        setRadius(entry.longRangeRadius);
        const auto& units = board->getUnits();
        const auto victim =
            std::ranges::find_if(units, [&](const auto& unit) { return board->checkAvailableTarget(unit, this); });
        if (victim != units.end()) {
            const Targets saved = getTargets();
            // fireCriticalBullets() takes its victims from getTargets(), so the one found stands
            // in as the whole list during the call.
            setTargets({*victim});
            turn(dt);
            criticalShoot();
            setTargets(saved);
        }
        setRadius(radius);
        // One successful roll ends the pass, found victim or not; entries further on gain no time
        // in this frame.
        return;
    }
}

void Hero::criticalShoot() {
    if (_chosenCrit < 0 || static_cast<std::size_t>(_chosenCrit) >= _critParams.size()) {
        UnitDesant::criticalShoot();
        return;
    }
    const CritParams entry = _critParams[static_cast<std::size_t>(_chosenCrit)];
    // The event's name is tried with an underscore before the facing angle, then without one.
    if (!entry.event.empty() && !runEvent(entry.event + "_" + std::to_string(getFacingAngle()))) {
        runEvent(entry.event + std::to_string(getFacingAngle()));
    }
    // A bullet comes first, and an entry that names one ignores its predelay. Without a bullet the
    // damage is dealt directly, after the delay if there is one.
    if (!entry.bullet.empty()) {
        fireCriticalBullets(entry.bullet);
    } else if (entry.predelay > 0) {
        runAction(engine::sequence(
            engine::make<engine::DelayTime>(entry.predelay),
            engine::make<engine::CallFunc>([this, bySector = entry.bySector] { dealCriticalDamage(bySector); })));
    } else {
        dealCriticalDamage(entry.bySector);
    }
}

// A path that gives no bullet fires nothing.
void Hero::fireCriticalBullets(const std::string& path) {
    // A copy of the targets, as launching adds units to the board and the hero's own list may
    // change meanwhile.
    for (const auto& target : Targets(getTargets())) {
        launchSkillBullet(path, *target, 0, getPosition() + kCritBulletLift);
    }
}

void Hero::launchSkillBullet(const std::string& path, Unit& target, float rotation, Vec2 start) {
    GameBoard* board = getGameBoard();
    const IntrusivePtr<Bullet> bullet = board ? xmlLoader::load_node<Bullet>(path) : nullptr;
    if (!bullet) {
        return;
    }
    // The bullet is fully set up before the board takes it.
    bullet->setGameBoard(board);
    bullet->setParams(this, &target, rotation, start);
    bullet->setType(UnitType::Skill);
    bullet->getEffect().copyFrom(getEffect());
    board->addUnit(bullet);
}

void Hero::dealCriticalDamage(bool bySector) {
    // Asked again here because a delayed strike may come due after the hero has left.
    if (!getGameBoard() || hasLeftBoard()) {
        return;
    }
    if (bySector) {
        getGameBoard()->applyDamageBySector(this, true);
        return;
    }
    for (const auto& target : Targets(getTargets())) {
        applyDamageToTarget(target, true);
    }
}
