/*
 * Plays one battle frame by frame without a window and records which cards made the kills.
 * playBalanceBattle sets up the board, the stage and the scene, lets the strategy's player choose
 * a deck, and then moves player, stage and hand on together until the board is finished or time
 * runs out. During the steps the board subclass gathers kills and credit through its damage and
 * kill callbacks, and these are copied into the result at the end.
 */
#include "BalanceBattle.h"

#include "BalanceHand.h"
#include "BalancePlayer.h"
#include "BalanceStage.h"

#include "battle/board/GameBoard.h"
#include "battle/board/Routes.h"
#include "battle/units/Unit.h"
#include "battle/units/kinds/Bullet.h"
#include "cards/CardsController.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <memory>

using namespace balance;

namespace {

constexpr float kFrame = engine::Director::kFrameSeconds;
// A battle still going after this long is stuck, or has a creep that nothing can reach.
constexpr float kLongestBattleSeconds = 25 * 60;

// A bullet that has no shooter stands for itself, so its kill goes under its own card name.
Unit* getShooter(Unit* unit) {
    if (const auto* bullet = dynamic_cast<const Bullet*>(unit); bullet && bullet->getShooter()) {
        return bullet->getShooter();
    }
    return unit;
}

// Counts the kills by the card of whatever made them, a bullet's kill being its shooter's, and shares each out with
// the cards that helped it (see BalanceResult::credit).
class BalanceBoard final : public GameBoard {
public:
    void onDamage(Unit* damager, Unit* target, float /*damage*/) override {
        if (damager && target && target->getType() == UnitType::Creep &&
            damager->getEffect().positive.velocity.rateMax > 0) {
            // Each slowing hit overwrites the one before, so the latest slower gets the credit.
            // The name is stored, not the unit.
            _slowedBy[target] = getShooter(damager)->getCardName();
        }
    }

    void onKill(Unit* killer, Unit* victim) override {
        GameBoard::onKill(killer, victim);
        if (!victim || victim->getType() != UnitType::Creep) {
            return;
        }
        if (!killer) {
            ++kills["(nobody)"];
            return;
        }
        killer = getShooter(killer);
        ++kills[killer->getCardName()];

        // A creep at 60% speed, killed by a tower whose delay was cut from 1 to 0.8, gives 40 to
        // the slower, 0.6 * 0.2 = 12 to the hurrier and the remaining 48 to the killer.
        float share = 1;
        const float slowedDown = 1 - victim->getEffect().computeMoveVelocityRate();
        if (const auto slower = _slowedBy.find(victim); slowedDown > 0 && slower != _slowedBy.end()) {
            addCredit(slower->second, slowedDown);
            share -= slowedDown;
        }
        if (const auto base = _baseDelays.find(killer); base != _baseDelays.end() && base->second > 0) {
            const float cut = 1 - killer->getFireDelay() / base->second;
            if (const Unit* helper = findHurrier(*killer); helper && cut > 0) {
                addCredit(helper->getCardName(), share * cut);
                share *= 1 - cut;
            }
        }
        addCredit(killer->getCardName(), share);
    }

    // Notes the delay between shots of each tower new on the board, before anything has hurried it.
    void noteNewTowers() {
        for (const IntrusivePtr<Unit>& unit : getUnits()) {
            if (unit->getType() == UnitType::Tower && !_baseDelays.contains(unit)) {
                _baseDelays[unit] = unit->getFireDelay();
            }
        }
    }

    std::map<std::string, int> kills;
    std::map<std::string, int> credit;

private:
    // Each share is rounded by itself, so the parts of one kill may miss 100 by a hundredth.
    void addCredit(const std::string& name, float kills) { credit[name] += static_cast<int>(std::lround(kills * 100)); }

    const Unit* findHurrier(const Unit& tower) const {
        // When several hurriers reach the tower, the first in the board's order gets the whole
        // cut.
        for (const IntrusivePtr<Unit>& unit : getUnits()) {
            if (unit.get() != &tower && unit->getType() == UnitType::Tower && hurriesTowers(unit->getCardName()) &&
                checkRadiusByEllipse(unit->getPosition(), tower.getPosition(), unit->getRadius())) {
                return unit.get();
            }
        }
        return nullptr;
    }

    // Holding the units as keys keeps them alive, so a later unit cannot reuse an address and
    // match an old entry.
    std::map<IntrusivePtr<Unit>, float> _baseDelays;
    std::map<IntrusivePtr<Unit>, std::string> _slowedBy;
};

} // namespace

BalanceResult playBalanceBattle(const LevelDescriptor& level, BalanceStrategy strategy, unsigned seed) {
    engine::pinRandomSeed(seed);
    Hand hand;
    const auto board = engine::make<BalanceBoard>();
    const auto stage = engine::make<BalanceStage>(board.get(), hand);
    const auto scene = engine::Scene::create();
    scene->addChild(stage);
    engine::director().runScene(scene);
    // The level comes before the deck, because a player may choose by its routes and waves, and
    // the hand is dealt from the deck once that is set.
    board->loadLevel(level);
    const std::unique_ptr<Player> player = makePlayer(strategy, *board, *stage, hand, seed);
    CardsController::shared().setDeck(player->chooseDeck(), Card::kBattleTypes);
    hand.deal();

    BalanceResult result;
    float seconds = 0;
    while (!board->isGameFinished() && seconds < kLongestBattleSeconds) {
        player->update(kFrame);
        // Runs between the player's move and the stage's step, so a tower just built is measured
        // before it takes part in a step.
        board->noteNewTowers();
        stage->step(kFrame);
        hand.passTime(kFrame);
        seconds += kFrame;
    }
    const FinishLevelParams& finish = board->getFinishParams();
    result.timedOut = !board->isGameFinished();
    // A battle cut off by the time limit is not won, even with lives left.
    result.won = !result.timedOut && finish.livesLeft > 0;
    result.livesLeft = finish.livesLeft;
    result.startLives = finish.startLives;
    result.wavesFinished = finish.wavesFinished;
    result.minutes = seconds / 60;
    result.built = player->built;
    result.spent = player->spent;
    for (const auto& [name, card] : CardsController::shared().getDeck(Card::Type::Tower)) {
        result.deck.push_back(name);
    }
    result.kills = board->kills;
    result.credit = board->credit;
    return result;
}
