/*
 * Ends a battle and spreads its result. checkGameFinished finds that the lives are gone or the
 * waves are cleared and calls finishGame, which fills _result first, since the achievements, the
 * quests, the save, the leaderboard, the analytics and the stage are then told from it.
 * _isFinishing covers the time while they are being told and _isFinished the time after, so a
 * battle is finished once until clear() lifts the flag.
 */
#include "battle/board/GameBoard.h"

#include "battle/heroes/progression/HeroSerializer.h"
#include "battle/units/Unit.h"
#include "meta/quests/QuestManager.h"
#include "platform/AdsPlugin.h"
#include "platform/Analytics.h"
#include "platform/Leaderboard.h"
#include "playerdata/Achievements.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kMaxStars = 3;

int getLives() {
    return ScoreCounter::shared().getMoney(kScore::Life);
}

// Walks down from three stars to the highest threshold that the lives reach. With thresholds 5, 10
// and 18, 12 lives fall short of 18 but not of 10 and give two stars, while 4 lives give none.
int countStars(int lives, const std::array<int, kMaxStars>& thresholds) {
    int stars = kMaxStars;
    while (stars > 0 && lives < thresholds[stars - 1]) {
        --stars;
    }
    return stars;
}

// True for the first call with that key in the life of a save.
bool markOnce(const std::string& key) {
    // Read before the write below, which would otherwise make every call look like a repeat.
    const bool isFirst = !UserData::shared().get<bool>(key);
    UserData::shared().write(key, true);
    return isFirst;
}

void grantVictoryAchievements(const LevelDescriptor& level, int stars) {
    // The key joins the achievement to the level's indices, as in level_3star0_4, and leaves out
    // the mode. Names that differ by mode are therefore counted once for each of the two, but
    // level_3star once for the level, whichever mode earns it first.
    const auto grantOnce = [&level](const std::string& achievement) {
        if (markOnce(achievement + level.toString(LevelDescriptor::ZeroBased, '_'))) {
            Achievements::shared().process(achievement, 1);
        }
    };
    const bool isNormal = level.getMode() == GameMode::Normal;
    grantOnce(isNormal ? "level_successfull" : "level_successfull_hard");
    if (stars == kMaxStars) {
        grantOnce(isNormal ? "level_star3normal" : "level_star3hard");
        grantOnce("level_3star");
    }
}

void grantHeroExperience(int stars) {
    if (stars > 0 && Config::shared().get<bool>("use_hero_room")) {
        if (auto* hero = HeroSerializer::shared().getPlayer()->getCurrentHero()) {
            hero->getExperience()->addExperience(static_cast<heroes::IGettingExperience::Stars>(stars));
        }
    }
}

void countBattle() {
    UserData& save = UserData::shared();
    save.level_incrementPlay();
    const int battles = save.getLevelsPlayCount();
    if (analytics::isMilestone(battles)) {
        AdsPlugin::shared().sendStatistic_(ParamCollection{{"event", "LevelsNumber" + toStr(battles)},
                                                           {"progress", toStr(save.level_getCountPassed())}});
    }
}

} // namespace

bool GameBoard::checkWaveFinished() {
    if (!_isWaveFinished || isExistCreep(_units)) {
        return false;
    }
    getStage().onWaveFinished();
    return true;
}

bool GameBoard::areWavesCleared() const {
    return _areAllWavesFinished && !isExistCreep(_units);
}

bool GameBoard::checkGameFinished() {
    if (getLives() > 0 && !areWavesCleared()) {
        return false;
    }
    finishGame();
    return true;
}

void GameBoard::finishGame() {
    if (_isFinished || _isFinishing) {
        return;
    }
    // The observers, the stage and the others called below may drop the last reference to the
    // board, whose flags are still written at the end.
    const IntrusivePtr<GameBoard> keepAlive(this);
    _isFinishing = true;
    forEachUnit([](Unit& unit) { unit.stop(); });
    // Comes before the lives are read, so that whatever it settles still counts in the result.
    settleScoreOfDyingUnits();

    // A boss that costs more lives than are left takes the count below zero; the record says none are left.
    const int lives = std::max(getLives(), 0);
    _result.livesLeft = lives;
    _result.stars = countStars(lives, _starThresholds);
    if (lives <= 0) {
        Achievements::shared().process("level_failed", 1);
    } else {
        if (getGameMode() != GameMode::Multiplayer) {
            recordVictory();
        }
        grantVictoryAchievements(_level, _result.stars);
    }

    dispatchLeaderboards();
    onFinishGame(lives > 0);
    getStage().onLevelFinished(_result);
    _isFinishing = false;
    _isFinished = true;
}

// Runs before onFinishGame, so the save already holds this win when countBattle reads the number
// of levels passed.
void GameBoard::recordVictory() {
    const auto tellQuests = [this](const std::string& event, int count) {
        QuestManager::shared().dispatch(ParamCollection{
            {"name", event}, {"count", toStr(count)}, {"level", _level.toString(LevelDescriptor::ZeroBased, '.')}});
    };
    tellQuests("life_stars_finish_3", _result.stars);
    tellQuests("life_robot_finish_" + toStr(_result.livesLeft), _result.livesLeft);

    UserData& save = UserData::shared();
    if (!save.get<bool>("build_tower")) {
        tellQuests("without_use_finish", _result.livesLeft);
        save.write("build_tower", false);
        save.save();
    }
    save.level_setComplete(_level);
    save.level_setStars(_level, _result.stars);
}

void GameBoard::onFinishGame(bool win) {
    forEachUnit([](Unit& unit) { unit.stop(); });
    UserData::shared().write("isFinishGameUniq", true);
    UserData::shared().write("starCount", _result.stars);
    grantHeroExperience(_result.stars);

    getStage().onFinishGame(&_result);
    event_levelFinished();
    finishObservers.pushevent(_result.stars > 0);
    online_onGameFinished(win);

    if (win) {
        UserData::shared().level_incrementReplay(_level);
    }
    countBattle();
}

// A battle left before its end kept no lives: the lives of the record are still the level's start lives then. A duel
// is played on a map of its own under the first level's index, and its score counts on the arena's ranking: putting
// it on that level's record would pass it off as the player's best there.
void GameBoard::dispatchLeaderboards() const {
    const GameMode mode = getGameMode();
    if (mode == GameMode::Multiplayer) {
        return;
    }
    // finishGame reports while only _isFinishing is set, and clear() reports again later with
    // _isFinished set. Without the first flag a finished battle would be taken for one left early
    // and, outside Survival, send 0.
    const bool hasEnded = _isFinished || _isFinishing;
    const int value = hasEnded || mode == GameMode::Survival ? levelRecordOf(_result, mode) : 0;
    Leaderboard::shared().fix(static_cast<int>(_level.getPrimaryIndex()), value);
}

void GameBoard::event_levelFinished() const {
    // Normal is mode 1 in the key and every other mode is 2, so a level can be first twice, once
    // under each number.
    const bool isFirst =
        markOnce("GameBoard_event_levelFinished_flurry" + _level.toString(LevelDescriptor::ZeroBased, '_') + "_mode_" +
                 (getGameMode() == GameMode::Normal ? "1" : "2"));
    analytics::gameplay::level_finish(_level.toString(LevelDescriptor::ZeroBased, '.'), getLevelTime(),
                                      toStr(getGameMode()), _result.livesLeft,
                                      ScoreCounter::shared().getMoney(kScore::Gear), isFirst);
}
