/*
 * Plays either side of a duel on top of an ordinary battle board: it steers gears, lives and score
 * to the right counters, holds back the waves, settles the ending and packs the board into
 * snapshots. startSync marks the duel as begun, releases a first wave that was held and starts the
 * timer that suits the board. An ending found by checkGameFinished, concede or forceFinish goes
 * through finishDuel, which lets only the first one through. The two Sync objects are static and
 * share one dispatcher session, so stopSync on behalf of one board halts both.
 */
#include "online/GameBoardOnline.h"

#include "battle/heroes/Hero.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/units/Unit.h"
#include "engine/base/Scheduler.h"
#include "online/CommandsDispatcher.h"
#include "online/OnlineConnector.h"
#include "playerdata/ScoreCounter.h"
#include "zb/Config.h"

#include <algorithm>
#include <utility>

namespace {

// The fly-over of the map comes before the first wave of a duel, whatever the level says.
constexpr float kFirstWaveDelay = 5;
// Names the board's own wave timer, used when there is no layer to count the delay.
constexpr const char* kWaveTimerKey = "GameBoardOnline_wave";

// Of these states the mirror acts only on moving, which sends its hero walking even when he stands
// close to the told position; the others leave him to the distance check.
GameBoardState::HeroState heroStateOf(const Unit& hero) {
    switch (hero.getStateId()) {
    case UnitState::Move: return GameBoardState::HeroState::moving;
    case UnitState::Death: return GameBoardState::HeroState::dying;
    default: return GameBoardState::HeroState::other;
    }
}

} // namespace

// Two lines at levels 2 and 1 give 1 + 2 + 1 = 4. The mirror computes the same sum for its copy of
// the tower and upgrades it until the sums meet, so both sides must count alike.
unsigned GameBoardOnline::towerLevelOf(const Unit& tower) {
    unsigned level = 1;
    for (std::size_t line = 0; line < tower.getCountUpgrades(); ++line) {
        level += static_cast<unsigned>(tower.getCurrentUpgradeLevel(line));
    }
    return level;
}

// One driver for each side, not for each board: when a duel is replayed, the new board takes over
// the slot that the old one held.
GameBoardOnline::Sync GameBoardOnline::_localSync("GameBoardOnline_local",
                                                  [](GameBoardOnline* board, float dt) { board->sendState(dt); });
GameBoardOnline::Sync GameBoardOnline::_opponentSync("GameBoardOnline_opponent",
                                                     [](GameBoardOnline* board, float dt) { board->recvState(dt); });

GameBoardOnline::GameBoardOnline(GameBoardType type) : _type(type) {}

// Observers and timers hold a bare pointer to this board, so they must go before it does. Clearing
// the shared local pointer makes a later finishDuel on the other board fall back to itself.
GameBoardOnline::~GameBoardOnline() {
    OnlineConnector::shared().fileObserver.remove(getId());
    OnlineConnector::shared().statisticObserver.remove(getId());
    engine::scheduler().unscheduleAll(this);
    if (_duel && _duel->local == this) {
        _duel->local = nullptr;
    }
    // The boards of a replayed duel may be driven already when an older board goes.
    if (_localSync.isDriving(this) || _opponentSync.isDriving(this)) {
        // Reached only when this board still holds a slot; otherwise the stop would cut off the
        // boards that came after it.
        stopSync();
    }
}

// Each call makes a fresh Duel, so a replay starts with isFinished false. Without pairing,
// isDuelFinished stays false and each board ends by itself.
void GameBoardOnline::pair(GameBoardOnline& local, GameBoardOnline& opponent) {
    local._duel = opponent._duel = std::make_shared<Duel>();
    local._duel->local = &local;
}

GameScene* GameBoardOnline::getScene() const {
    return getGameLayer() ? getGameLayer()->getGameScene() : nullptr;
}

void GameBoardOnline::Sync::start(GameBoardOnline* board) {
    _board = board;
    CommandsDispatcher::shared().startSession(board, board->getType());
    // The player's board sends at the configured pace, while the opponent's asks for an interval
    // of 0, since each call takes at most one waiting snapshot.
    const float interval =
        board->getType() == GameBoardType::local ? Config::shared().get<float>("online_frequencyGameUpdate") : 0;
    engine::scheduler().schedule(board, _key, interval,
                                 [board, callback = _callback](float dt) { callback(board, dt); });
}

// The session is broken even when this driver has no board. Clearing _board makes isDriving false,
// and a second stop then unschedules nothing.
void GameBoardOnline::Sync::stop() {
    CommandsDispatcher::shared().breakSession();
    if (_board) {
        engine::scheduler().unschedule(_board, _key);
    }
    _board = nullptr;
}

// Needed on both boards, as _hasDuelBegun belongs to each: a board that is passed over keeps its
// first wave held.
void GameBoardOnline::startSync(bool withBot) {
    _hasDuelBegun = true;
    // The exchange empties the held wave as it takes it, so it opens once.
    if (const std::optional<WaveInfo> wave = std::exchange(_heldFirstWave, std::nullopt)) {
        openFirstWave(*wave);
    }
    if (_botMode) {
        engine::scheduler().schedule(this, "GameBoardOnline_bot", 0.5f, [this](float dt) { botUpdate(dt); });
        return;
    }
    // The player's board against a bot has nobody to exchange snapshots with.
    if (withBot) {
        return;
    }
    // Set before the timer starts, because recvState measures the silence against it: left at 0,
    // the first call without a snapshot would already end the duel.
    _disconnectDuration = Config::shared().get<float>("online_disconnectGameDuration");
    (_type == GameBoardType::local ? _localSync : _opponentSync).start(this);
}

void GameBoardOnline::stopSync() {
    _localSync.stop();
    _opponentSync.stop();
}

// As in the three methods below, a mirror changes nothing, for applyState writes the rival's
// figures from the snapshots. A bot's board uses the opponent's kinds, and the player's uses the
// usual ones.
void GameBoardOnline::addLevelScore(int gears) {
    if (!isMirror()) {
        ScoreCounter::shared().addMoney(_botMode ? kScore::OpponentGear : kScore::Gear, gears, false, "");
    }
}

void GameBoardOnline::subHealth(int lives) {
    if (!isMirror()) {
        ScoreCounter::shared().subMoney(_botMode ? kScore::OpponentLife : kScore::Life, lives, false, "");
    }
}

void GameBoardOnline::setStartScore(int gears) {
    if (!isMirror()) {
        ScoreCounter::shared().setMoney(_botMode ? kScore::OpponentGear : kScore::Gear, gears, false);
    }
}

void GameBoardOnline::setStartHealth(int lives) {
    if (!isMirror()) {
        ScoreCounter::shared().setMoney(_botMode ? kScore::OpponentLife : kScore::Life, lives, false);
    }
}

void GameBoardOnline::writeGameScore(int score) {
    if (_type == GameBoardType::local) {
        ScoreCounter::shared().setMoney(kScore::Points, score, false);
    } else if (_botMode) {
        ScoreCounter::shared().setMoney(kScore::OpponentPoints, score, false);
    }
}

bool GameBoardOnline::canPay(int cost) const {
    if (_botMode) {
        return ScoreCounter::shared().getMoney(kScore::OpponentGear) >= cost;
    }
    // A mirror can pay any cost, so what the snapshots show is never turned down for want of
    // gears.
    return isOpponentSide() || GameBoard::canPay(cost);
}

void GameBoardOnline::pay(int cost, const std::string& reason) {
    if (_botMode) {
        ScoreCounter::shared().subMoney(kScore::OpponentGear, cost, false, "");
    } else if (!isOpponentSide()) {
        GameBoard::pay(cost, reason);
    }
}

void GameBoardOnline::moveHero(Hero* /*hero*/, engine::Vec2 /*position*/) {}

// The generator pauses before every wave and waits for startWaveAfter to set it going. On a mirror
// it stays paused, since its creeps come from the snapshots.
void GameBoardOnline::onPredelayWave(const WaveInfo& wave, float delay) {
    getWaveGenerator().pause();
    if (wave.index == 0) {
        if (_hasDuelBegun) {
            openFirstWave(wave);
        } else {
            // The level has loaded before the duel began; startSync opens this wave later.
            _heldFirstWave = wave;
        }
        return;
    }
    if (!isMirror()) {
        startWaveAfter(wave, delay);
    }
}

void GameBoardOnline::openFirstWave(const WaveInfo& wave) {
    getStage().onFirstWave();
    if (!isMirror()) {
        startWaveAfter(wave, kFirstWaveDelay);
    }
}

void GameBoardOnline::startWaveAfter(const WaveInfo& wave, float delay) {
    if (GameLayer* layer = getGameLayer()) {
        layer->startWaveAfter(wave, delay);
    } else {
        engine::scheduler().scheduleOnce(this, kWaveTimerKey, delay, [this](float) { resumeWaves(); });
    }
}

bool GameBoardOnline::checkGameFinished() {
    // The other board has ended the duel already, so this one reports no ending of its own.
    if (isDuelFinished() && !isGameFinished()) {
        return false;
    }
    // A mirror judges by the result it was told, not by lives or waves, and forceFinish does
    // nothing while that result is still playing.
    if (isMirror()) {
        forceFinish();
        return false;
    }
    const int lives = ScoreCounter::shared().getMoney(_botMode ? kScore::OpponentLife : kScore::Life);
    if (lives > 0 && !areWavesCleared()) {
        return false;
    }
    // Lives that are left here mean that the waves are cleared. With none left, the loser is the
    // side whose board this is: rivalLives for the bot's, ownLives for the player's.
    if (lives > 0) {
        finishDuel(DuelEnding::none);
    } else {
        finishDuel(_botMode ? DuelEnding::rivalLives : DuelEnding::ownLives);
    }
    return true;
}

// The flag is raised before finishGame runs, so a call that comes back here during the finish
// returns at once.
void GameBoardOnline::finishDuel(DuelEnding ending) {
    if (isDuelFinished()) {
        return;
    }
    if (_duel) {
        _duel->isFinished = true;
    }
    // The bot's end is the player's win, unless he has lost his own lives meanwhile.
    if (_botMode && ScoreCounter::shared().getMoney(kScore::OpponentLife) <= 0) {
        ScoreCounter::shared().setMoney(kScore::Life, std::max(ScoreCounter::shared().getMoney(kScore::Life), 1),
                                        false);
    }
    // An unpaired board, or one whose local partner is gone, finishes itself.
    GameBoardOnline* local = _duel && _duel->local ? _duel->local : this;
    local->setDuelEnding(ending);
    local->finishGame();
}

bool GameBoardOnline::concede() {
    GameBoardOnline* local = _duel && _duel->local ? _duel->local : this;
    if (isDuelFinished() || local->isGameFinished()) {
        return false;
    }
    // Kept before the counter is cleared: a player who gives up with 7 lives has 0 on the counter,
    // while getToldLives goes on telling 7.
    local->_livesGivenUp = ScoreCounter::shared().getMoney(kScore::Life);
    ScoreCounter::shared().setMoney(kScore::Life, 0, false);
    finishDuel(DuelEnding::conceded);
    return true;
}

// Turns the result into the player's lives: a win raises 0 to 1 and leaves 12 as it is, and any
// other result sets 0.
void GameBoardOnline::forceFinish() {
    if (_result == static_cast<int>(GameBoardState::Result::playing) || isDuelFinished()) {
        return;
    }
    ScoreCounter& score = ScoreCounter::shared();
    if (_result == static_cast<int>(GameBoardState::Result::won)) {
        score.setMoney(kScore::Life, std::max(score.getMoney(kScore::Life), 1), false);
    } else {
        score.setMoney(kScore::Life, 0, false);
    }
    stopSync();
    finishDuel(_ending);
}

int GameBoardOnline::getScoreForUnit(IntrusivePtr<Unit> unit) {
    return isMirror() ? 0 : GameBoard::getScoreForUnit(std::move(unit));
}

// A creep that the mirror tracks is not dead until the snapshots drop it, even at zero health.
// syncCreeps takes it out of _creeps before setting its health to 0, and from then on the usual
// check decides.
bool GameBoardOnline::isDeathUnit(Unit* unit) {
    return GameBoard::isDeathUnit(unit) &&
           std::ranges::none_of(_creeps, [unit](const IntrusivePtr<Unit>& creep) { return creep.get() == unit; });
}

// The local board's result travels in its later snapshots; a mirror keeps the one that it was
// told.
void GameBoardOnline::online_onGameFinished(bool win) {
    if (_type == GameBoardType::local) {
        _result = static_cast<int>(win ? GameBoardState::Result::won : GameBoardState::Result::lost);
    }
}

void GameBoardOnline::online_onCreepWasCreated(Unit* creep) {
    if (isOpponentSide() && creep) {
        creep->removeHealthIndicator();
    }
}

// Uses gather here and in _usedBonusItems until the next makeState carries them off.
void GameBoardOnline::online_onSkillWasUsed(Unit* unit, engine::Vec2 position) {
    if (unit) {
        _usedSkills.push_back({unit->getName(), position});
    }
}

void GameBoardOnline::online_onBonusItemWasUsed(const std::string& name, engine::Vec2 position) {
    _usedBonusItems.push_back({name, position});
}

void GameBoardOnline::requestOpponentInfo() {
    if (GameScene* scene = getScene()) {
        scene->displayName(OnlineConnector::shared().opponentPlayer.nickname, true);
    }
}

// The floor at 0 matters because makeState casts to unsigned: -1 would be told as 4294967295
// lives.
int GameBoardOnline::getToldLives() const {
    return std::max(_livesGivenUp.value_or(ScoreCounter::shared().getMoney(kScore::Life)), 0);
}

// Not a plain getter: it empties the lists of used skills and items, so a second call in a row
// tells none of them.
GameBoardState GameBoardOnline::makeState() {
    const ScoreCounter& counter = ScoreCounter::shared();
    GameBoardState state;
    state.health = static_cast<std::uint32_t>(getToldLives());
    state.score = getFinishParams().score;
    state.sessionid = _sessionId;
    state.gears = counter.getMoney(kScore::Gear);
    state.state = _result;
    for (const IntrusivePtr<Unit>& unit : getUnits()) {
        const auto id = static_cast<std::uint32_t>(unit->getUnitId());
        switch (unit->getType()) {
        case UnitType::Tower:
            state.towers.push_back({unit->getName(), unit->getPosition(), id, towerLevelOf(*unit)});
            break;
        case UnitType::Hero:
            // A unit of hero type that is not a Hero object is left out.
            if (dynamic_cast<const Hero*>(unit.get())) {
                state.heroes.push_back({.id = id,
                                        .name = unit->getName(),
                                        .pos = unit->getPosition(),
                                        .state = static_cast<std::int32_t>(heroStateOf(*unit)),
                                        .health = unit->getCurrentHealth(),
                                        .level = unit->getLevel(),
                                        .skills = {}});
            }
            break;
        case UnitType::Creep:
            // A creep's place is told as route, segment and percent, not as a point, so the mirror
            // can set its mover to the same spot on the path.
            state.creeps.push_back(
                {.name = unit->getName(),
                 .id = id,
                 .health = unit->getCurrentHealth(),
                 .rate = unit->getRate(),
                 .rst = static_cast<std::int32_t>(unit->getRouteSubType()),
                 .routeindex = static_cast<std::uint32_t>(unit->getRouteIndex()),
                 .routesegment = static_cast<std::uint32_t>(unit->getMover().getRouteCurrentSegment()),
                 .routesegmentpersent = unit->getMover().getRouteCurrentSegmentPercent()});
            break;
        default: break;
        }
    }
    // Each use goes into one snapshot only; repeated in the next, it would be created again on the
    // mirror.
    state.bonusitems = std::exchange(_usedBonusItems, {});
    state.activeskills = std::exchange(_usedSkills, {});
    return state;
}

// The snapshot gets its id before it is handed over, as the dispatcher orders waiting snapshots by
// id.
void GameBoardOnline::sendState(float dt) {
    _elapsed += dt;
    GameBoardState state = makeState();
    state.incID();
    CommandsDispatcher::shared().sendState(state);
}
