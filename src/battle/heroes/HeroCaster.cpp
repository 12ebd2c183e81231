/*
 * Adds two castable abilities to a hero: it registers as the doll that the ability buttons cast
 * through, puts those buttons on the HUD, and offers strikes, rockets and short-lived dummies for
 * the casts. A press reaches playerWannaRun(), which pushes the begin event at once and the finish
 * event after the ability's animation. Strikes change the hero's own radius, angle and rage factor
 * around one board call, then put them back. update() ticks the dummies. Dying or leaving the
 * board unregisters the doll and removes the buttons.
 */
#include "battle/heroes/HeroCaster.h"

#include "battle/board/BoardStage.h"
#include "battle/board/GameBoard.h"
#include "battle/heroes/ActiveAbilityLayer.h"
#include "battle/heroes/progression/HeroSerializer.h"
#include "battle/hud/GameInterface.h"
#include "battle/units/kinds/UnitRocket.h"
#include "engine/actions/Actions.h"
#include "meta/tutorial/TutorialManager.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

using engine::Vec2;
using heroes::Ability;
using heroes::AbilityParam;

namespace {

constexpr float kButtonsDelay = 0.1f;
constexpr double kTick = 0.1;
// The macro that tells the hint on the skill buttons what each does for the hero who came.
constexpr char kSkillsMacro[] = "hero_skills";

// What a sector strike replaced; one strike at a time uses it.
struct SavedSector {
    bool bySector = false;
    float angle = 0;
    float rageFactor = 1;
    float radius = 0;
};
SavedSector savedSector;

// The ticks, one each tenth of a second back from the end, that fall within a duration. A duration read from data
// as a float is a hair off its decimal value, which must not earn it another tick.
int countTicks(float duration) {
    // The slack is a thousandth of a tick: 0.3 read as a float divides to just over 3 and still
    // counts 3, while 0.35 gives 3.499 and counts 4.
    constexpr double kSlack = 1e-3;
    return static_cast<int>(std::ceil(static_cast<double>(duration) / kTick - kSlack));
}

// Each skill's button by its name, then what it does, as a sentence of the player's language; then how the buttons are
// used.
std::string describeSkills(const std::string& hero) {
    std::string text;
    for (const Ability ability : {Ability::FirstActive, Ability::SecondActive}) {
        text += fmt::format("#hero_ability_{}_{}_hint# ", hero, heroes::toName(ability));
    }
    return text + "#tutorial_hero_skills#";
}

} // namespace

// --- Dummies ---

void HeroCaster::DummyInfo::update(float dt) {
    if (!dummy) {
        return;
    }
    // Held because the callback may take the dummy off the board. It runs before the lifetime is
    // reduced, so even a lifetime of 0 gets one call.
    const IntrusivePtr<Unit> keepAlive = dummy;
    callback(dt, dummy);
    lifetime -= dt;
    if (lifetime <= 0) {
        end();
    }
}

void HeroCaster::DummyInfo::end() {
    // The pointer is taken out first, so a second end() does nothing. die() may already have
    // removed the unit, hence the check below.
    if (const IntrusivePtr<Unit> ended = std::exchange(dummy, nullptr)) {
        ended->setVisible(false);
        ended->die();
        if (GameBoard* board = ended->getGameBoard(); board && !ended->hasLeftBoard()) {
            board->remove(ended);
        }
    }
}

// --- The caster ---

// One that never reached a board is still registered.
HeroCaster::~HeroCaster() {
    HeroesPlayer::shared().unregisterDoll(this);
}

bool HeroCaster::init() {
    if (!Hero::init()) {
        return false;
    }
    addState(kStateCast, "cast", nullptr);
    addEvent(kEventCastBegin, "cast_begin");
    addEvent(kEventCastFinish, "cast_finish");
    HeroesPlayer::shared().registerDoll(this);
    // May be null: param() then gives 0, the base upgrades are skipped and no buttons appear.
    _heroData = HeroesPlayer::shared().getCurrentHero();
    // An invisible child used as a flag: update() shows it while isSkillInReach() holds.
    const auto inReach = engine::Node::create();
    inReach->setName(kSkillInReachNode);
    inReach->setVisible(false);
    addChild(inReach);
    return true;
}

// The unit's description has set its health and damage by now, so the base abilities go on top.
void HeroCaster::onLoaded() {
    Hero::onLoaded();
    damageAndHealthUpgrade();
    _firstCastDelay = param(Ability::FirstActive, AbilityParam::AnimationDuration);
    _secondCastDelay = param(Ability::SecondActive, AbilityParam::AnimationDuration);
    // The hero may die or leave during this short wait, so addAbilityButtons() checks for both.
    after(kButtonsDelay, [this] { addAbilityButtons(); });
}

float HeroCaster::param(Ability ability, AbilityParam parameter) const {
    return _heroData ? _heroData->getAbilities()->getParam(ability, parameter) : 0;
}

void HeroCaster::damageAndHealthUpgrade() {
    if (!_heroData) {
        return;
    }
    increaseDamageRate(param(Ability::SecondBase, AbilityParam::Multiplier));
    increaseHealthOnPercent(param(Ability::FirstBase, AbilityParam::Multiplier));
}

void HeroCaster::addAbilityButtons() {
    BoardStage* stage = getStage();
    engine::Node* hud = stage && !hasLeftBoard() && isAlive() ? stage->getInterfaceNode() : nullptr;
    if (!hud || !_heroData) {
        return;
    }
    // The order matters: isFirstSkillReady() takes the front of _buttons for the first ability.
    for (const Ability ability : {Ability::FirstActive, Ability::SecondActive}) {
        if (const auto button = ActiveAbilityLayer::create()) {
            button->setAbility(ability);
            hud->addChild(button);
            _buttons.emplace_back(button);
        }
    }
    // His portrait over them says whose they are.
    if (auto* interface = dynamic_cast<GameInterface*>(hud)) {
        interface->addCasterButton(*this);
    }
    // Set before the dispatch, so that a hint it opens finds the text.
    xmlLoader::macros::set(kSkillsMacro, describeSkills(_heroData->getDescriptor()->getName()));
    TutorialManager::shared().dispatch("level_show_hero_skills");
}

void HeroCaster::removeAbilityButtons() {
    xmlLoader::macros::erase(kSkillsMacro);
    // The list is emptied as it is walked, so the call from leaveBoard() after the one from
    // on_die() finds no buttons left.
    for (const auto& button : std::exchange(_buttons, {})) {
        if (ActiveAbilityLayer* layer = button.get()) {
            layer->removeFromParent();
        }
    }
    if (BoardStage* stage = getStage()) {
        if (auto* interface = dynamic_cast<GameInterface*>(stage->getInterfaceNode())) {
            interface->removeCasterButton(*this);
        }
    }
}

bool HeroCaster::isFirstSkillReady() const {
    if (_buttons.empty() || !canCast()) {
        return false;
    }
    ActiveAbilityLayer* first = _buttons.front().get();
    const engine::Node* button = first ? first->getChildByPath("menu/skill") : nullptr;
    // The button itself tells the cooldown: ActiveAbilityLayer hides it until the bar is full.
    return button && button->isVisible();
}

// The scan runs only while the skill is ready, and stops at the first raider in reach.
bool HeroCaster::isSkillInReach() const {
    const GameBoard* board = getGameBoard();
    return board && isFirstSkillReady() && std::ranges::any_of(board->getUnits(), [&](const IntrusivePtr<Unit>& unit) {
               return unit->getType() == UnitType::Creep && board->checkAvailableTarget(unit.get(), this);
           });
}

bool HeroCaster::canCast() const {
    return getGameBoard() && !hasLeftBoard() && isAlive() && !isInState(UnitState::Death);
}

void HeroCaster::playerWannaRun(Ability ability) {
    if (!canCast()) {
        return;
    }
    runEvent(heroes::toName(ability));
    push_event(kEventCastBegin);
    // With an animation of 0.8 seconds, the begin event goes out now and the finish event 0.8
    // seconds later.
    after(ability == Ability::FirstActive ? _firstCastDelay : _secondCastDelay,
          [this] { push_event(kEventCastFinish); });
}

// Processes the event at once, where push_event() alone leaves it waiting.
void HeroCaster::raise(int event) {
    push_event(event);
    process();
}

// Runs the call later as an action of the hero; a negative time counts as 0. A call that needs the
// board must ask for it again, as strikeSector() does, since the hero may have left during the
// wait.
void HeroCaster::after(float seconds, std::function<void()> call) {
    runAction(engine::sequence(engine::make<engine::DelayTime>(std::max(seconds, 0.f)),
                               engine::make<engine::CallFunc>(std::move(call))));
}

void HeroCaster::update(float dt) {
    Hero::update(dt);
    if (engine::Node* inReach = getChildByName(kSkillInReachNode)) {
        inReach->setVisible(isSkillInReach());
    }
    // Callbacks may make new dummies, which start with the next frame.
    std::vector<DummyInfo> running = std::exchange(_dummies, {});
    for (DummyInfo& dummy : running) {
        dummy.update(dt);
    }
    std::erase_if(running, [](const DummyInfo& dummy) { return dummy.isEmpty(); });
    running.insert(running.end(), std::make_move_iterator(_dummies.begin()), std::make_move_iterator(_dummies.end()));
    _dummies = std::move(running);
}

void HeroCaster::on_die() {
    Hero::on_die();
    // Read before removeAbilityButtons() empties the list. A hero who never got his buttons falls
    // without the tutorial's word.
    const bool playersHero = !_buttons.empty();
    // The buttons cast nothing from now on.
    HeroesPlayer::shared().unregisterDoll(this);
    removeAbilityButtons();
    // He leaves the battle for good, and his buttons and portrait with him: the player is told why they went.
    if (playersHero) {
        TutorialManager::shared().dispatch("level_hero_fallen");
    }
}

void HeroCaster::on_die_finish() {
    // Hero::on_die_finish() is not called: a pending revival is ignored and no card returns to the
    // hand. The observers that Hero::on_die() muted are opened below.
    if (GameBoard* board = getGameBoard()) {
        board->death(this);
    }
    healthObserver.unmute();
}

void HeroCaster::leaveBoard() {
    // The buttons are found through the stage, so they go before the base class takes the hero off
    // the board. The dummies end here too, as nothing would tick them afterwards.
    HeroesPlayer::shared().unregisterDoll(this);
    removeAbilityButtons();
    endDummies();
    Hero::leaveBoard();
}

void HeroCaster::endDummies() {
    for (DummyInfo& dummy : std::exchange(_dummies, {})) {
        dummy.end();
    }
}

// --- Strikes ---

void HeroCaster::bySectorSettings(float radius, float damageRateFactor, float angle) {
    // Each call needs its bySectorSettingsToPreviousValues() before the next, or the changed
    // values would be saved over the hero's own. The rage factor is multiplied: 1.5 with a factor
    // of 2 strikes at 3.
    savedSector = {getDamageBySector(), getDamageBySectorAngle(), getRageFactor(), getRadius()};
    setDamageBySector(true);
    setDamageBySectorAngle(angle);
    setRageFactor(getRageFactor() * damageRateFactor);
    setRadius(radius);
}

void HeroCaster::bySectorSettingsToPreviousValues() {
    setDamageBySector(savedSector.bySector);
    setDamageBySectorAngle(savedSector.angle);
    setRageFactor(savedSector.rageFactor);
    setRadius(savedSector.radius);
}

void HeroCaster::strikeSector(float radius, float factor, float angle, bool critical) {
    GameBoard* board = getGameBoard();
    if (!board || hasLeftBoard()) {
        return;
    }
    bySectorSettings(radius, factor, angle);
    board->applyDamageBySector(this, critical);
    bySectorSettingsToPreviousValues();
}

void HeroCaster::tickedStrike(float radius, float factor, float angle, float delay, float duration) {
    // Counted whole: a double stepped down by a tenth leaves a last tick just above 0, one strike too many.
    const int strikes = countTicks(duration);
    if (strikes <= 0) {
        return;
    }
    // The factor is split so that the total stays the same: 1.2 over 0.3 seconds makes three
    // strikes of 0.4.
    const float share = factor / static_cast<float>(strikes);
    for (int strike = 0; strike < strikes; ++strike) {
        // Counted back from the end: a duration of 0.35 after a delay of 1 strikes at 1.35, 1.25,
        // 1.15 and 1.05 seconds.
        const auto time = static_cast<float>(duration - strike * kTick);
        after(delay + time, [=, this] { strikeSector(radius, share, angle, false); });
    }
}

void HeroCaster::dummyDamage(Unit& dummy, float radius, float rageFactor, bool critical) {
    GameBoard* board = getGameBoard();
    if (!board) {
        return;
    }
    // The dummy strikes with the hero's current effect, but the rage factor is taken as given: a
    // caller who wants the hero's own in it must multiply it in. The values stay on the dummy
    // afterwards.
    dummy.setRadius(radius);
    dummy.getEffect().copyFrom(getEffect());
    dummy.setRageFactor(rageFactor);
    board->applyDamageBySector(&dummy, critical);
}

void HeroCaster::createDummyRocket(Vec2 target, heroes::DummyEffect effect) {
    GameBoard* board = getGameBoard();
    const std::string path = _heroData ? _heroData->getResources()->getDummyEffectPathToXml(effect) : "";
    const auto rocket = board && !path.empty() ? xmlLoader::load_node<UnitRocket>(path) : nullptr;
    if (!rocket) {
        return;
    }
    rocket->setGameBoard(board);
    rocket->setPosition(getPosition());
    rocket->setStartPoint(getPosition());
    rocket->setTargetPoint(target);
    rocket->setStartVector(target - getPosition());
    // Effect and rage factor are copied at launch, so what the hero's become later does not change
    // a rocket in flight.
    rocket->getEffect().copyFrom(getEffect());
    rocket->setRageFactor(getRageFactor());
    board->addUnit(rocket);
}

void HeroCaster::fireRocketsAtRandom(int count, float damageMultiplier, float radius) {
    GameBoard* board = getGameBoard();
    if (!board || hasLeftBoard()) {
        return;
    }
    const float rage = getRageFactor();
    const float ownRadius = getRadius();
    // createDummyRocket() reads the rage factor from the hero, and the search for targets goes by
    // his radius, so both are changed for the loop only. Rockets already launched keep the raised
    // factor.
    setRageFactor(rage * damageMultiplier);
    setRadius(radius);
    for (int rocket = 0; rocket < count; ++rocket) {
        // Each rocket draws anew, so several may go for one unit; a draw without a target fires
        // nothing.
        if (const Unit* target = board->findRandomTarget(this)) {
            createDummyRocket(target->getPosition(), heroes::DummyEffect::Rocket);
        }
    }
    setRageFactor(rage);
    setRadius(ownRadius);
}

void HeroCaster::createDummyWithLifeTime(heroes::DummyEffect effect, Vec2 point, float lifetime,
                                         DummyInfo::Callback callback) {
    GameBoard* board = getGameBoard();
    const std::string path = _heroData ? _heroData->getResources()->getDummyEffectPathToXml(effect) : "";
    // A dummy without a callback is refused, as DummyInfo::update() calls it unchecked.
    const auto dummy = board && !path.empty() && callback ? xmlLoader::load_node<Unit>(path) : nullptr;
    if (!dummy) {
        return;
    }
    dummy->setGameBoard(board);
    board->addUnit(dummy);
    dummy->setPosition(point);
    _dummies.push_back({.lifetime = lifetime, .dummy = dummy, .callback = std::move(callback)});
}
