#include "BalanceBattle.h"

#include "BalanceHand.h"
#include "BalancePlayer.h"
#include "BalanceStage.h"

#include "battle/board/GameBoard.h"
#include "battle/units/Unit.h"
#include "battle/units/kinds/Bullet.h"
#include "cards/CardsController.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <memory>

using namespace balance;

namespace {

constexpr float kFrame = engine::Director::kFrameSeconds;
// A battle still going after this long is stuck, or has a creep that nothing can reach.
constexpr float kLongestBattleSeconds = 25 * 60;

// Counts the kills by the card of whatever made them; a bullet's kill is its shooter's.
class BalanceBoard final : public GameBoard {
public:
    void onKill(Unit* killer, Unit* victim) override {
        GameBoard::onKill(killer, victim);
        if (!victim || victim->getType() != UnitType::Creep) {
            return;
        }
        if (!killer) {
            ++kills["(nobody)"];
            return;
        }
        if (const auto* bullet = dynamic_cast<const Bullet*>(killer); bullet && bullet->getShooter()) {
            killer = bullet->getShooter();
        }
        ++kills[killer->getCardName()];
    }

    std::map<std::string, int> kills;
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
    board->loadLevel(level);
    const std::unique_ptr<Player> player = makePlayer(strategy, *board, *stage, hand, seed);
    CardsController::shared().setDeck(player->chooseDeck(), Card::kBattleTypes);
    hand.deal();

    BalanceResult result;
    float seconds = 0;
    while (!board->isGameFinished() && seconds < kLongestBattleSeconds) {
        player->update(kFrame);
        stage->step(kFrame);
        hand.passTime(kFrame);
        seconds += kFrame;
    }
    const FinishLevelParams& finish = board->getFinishParams();
    result.timedOut = !board->isGameFinished();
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
    return result;
}
