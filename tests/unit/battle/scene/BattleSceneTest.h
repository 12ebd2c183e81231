#pragma once

#include "battle/board/GameBoard.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/units/Unit.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"

// The real scenes, layouts and units on a level that the test writes.
class BattleSceneTest : public GameTest {
protected:
    // A road along y = 400, with one raider to come and tower places beside it.
    static const std::string kField;
    static constexpr engine::Vec2 kPlace{500, 450};
    static constexpr engine::Vec2 kNextPlace{620, 450};

    BattleSceneTest();

    // Goes through the loading scene, to the first frame of a battle that has 200 gears and one life.
    void start(const std::string& sections = kField, GameMode mode = GameMode::Normal);
    void load(const std::string& sections, GameMode mode, bool withBot = false);
    // A tournament run of fifty raiders against a hundred lives, its first wave called after `firstWaveDelay` seconds:
    // the run's clock starts with that wave.
    void startTournamentRun(float firstWaveDelay);
    // The name of the page that the shipped hints open as a battle of this mode heaps up 310 gears, with the first
    // level's lessons and the hint to upgrade behind the player, and every tower place built on or none. The hints
    // hear one page more, "heard", that opens on the gears after all of theirs: where it opens, none of theirs did.
    std::string pageOnPilingGears(GameMode mode, bool everyPlaceBuilt);
    // Fails after two minutes.
    void passUntil(const std::function<bool()>& isDone);

    // Null when another scene is running.
    static GameScene* scene();
    static GameLayer& layer() { return *scene()->getGameLayer(); }
    static GameBoard& board() { return *layer().getGameBoard(); }
    static int gears() { return ScoreCounter::shared().getMoney(kScore::Gear); }
};
