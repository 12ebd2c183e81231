#include "BattleSceneTest.h"

#include "battle/hud/GameInterface.h"
#include "battle/hud/ScoreNode.h"
#include "battle/scene/GamePauseLayer.h"
#include "cards/CardsController.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "online/OnlineConnector.h"
#include "online/tournament/RecordTime.h"
#include "zb/Config.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Macros.h"

using namespace engine;

using GameSceneTest = BattleSceneTest;

TEST_F(GameSceneTest, ARestartLeavesNothingOfTheOldBattle) {
    start(kField + R"(<events><event name="bump"><setuserdata bumped="yes"/></event></events>)");
    for (int restart = 0; restart < 3; ++restart) {
        const WeakPtr<Unit> tower = board().createTower("archer", kPlace, true);
        const WeakPtr<GameBoard> oldBoard = &board();
        const WeakPtr<GameLayer> oldLayer = &layer();
        const WeakPtr<ScoreNode> oldScore = scene()->getScoreNode();
        layer().setFastMode(true);
        layer().startWaveAfter({}, 0.1f);
        pass(2);
        layer().onTap(kPlace);

        scene()->restartLevel();
        pass(0.1f);
        EXPECT_FALSE(tower || oldBoard || oldLayer || oldScore);
        EXPECT_EQ(gears(), 200);
        EXPECT_EQ(layer().getTowerPlaces().size(), 2u);
        EXPECT_EQ(scheduler().getTimeScale(), 1);
    }
    EXPECT_TRUE(scene()->runGameBoardsEvent("bump"));
    EXPECT_TRUE(UserData::shared().get<bool>("bumped"));
}

TEST_F(GameSceneTest, RecordsEachResultOnce) {
    start();
    layer().startWaveAfter({}, 0.1f);
    passUntil([] { return board().isGameFinished(); });
    EXPECT_FALSE(layer().getInterface()->getEnabled());
    EXPECT_EQ(UserData::shared().get<int>("lastgameresult"), 1);
    EXPECT_EQ(UserData::shared().get<int>("gamewincounter"), 0);

    scene()->restartLevel();
    const int gold = ScoreCounter::shared().getMoney(kScore::Gold);
    board().createTower("archer", kPlace, false);
    board().createTower("archer", kNextPlace, false);
    layer().startWaveAfter({}, 0.1f);
    passUntil([] { return board().isGameFinished(); });
    pass(3);
    EXPECT_EQ(UserData::shared().get<int>("lastgameresult"), 2);
    EXPECT_EQ(UserData::shared().get<int>("gamewincounter"), 1);
    EXPECT_GT(ScoreCounter::shared().getMoney(kScore::Gold), gold);
}

TEST_F(GameSceneTest, TheOpeningComesBeforeTheHandAndTheLevelsCutScene) {
    write("opening.csb", R"(<scene><animation duration="1"/></scene>)");
    write("story.xml", R"(<layer type="layerext" name="story"/>)");
    write("ini/gamescene/scene.xml",
          "<scene><paramcollection><cutscene_1>story.xml</cutscene_1></paramcollection></scene>");
    start(kField + R"(<preRunCutscene scene="opening.csb"/>)");
    pass(0.8f);
    EXPECT_FALSE(layer().getInterface()->isVisible());
    EXPECT_FALSE(layer().getInterface()->getChildByName("archer"));

    pass(0.4f);
    EXPECT_TRUE(layer().getInterface()->isVisible());
    EXPECT_TRUE(layer().getInterface()->getChildByName("archer"));
    EXPECT_TRUE(scene()->getChildByName("story"));
    EXPECT_EQ(xmlLoader::macros::get("pos_x_towerplace1"), "620.00");
    EXPECT_TRUE(xmlLoader::macros::isExist("pos_y_gi_gears"));
}

// Once the deck is chosen, a hint about the hand may open: the campaign level's own, not that of the survival battle
// on the same place of the map.
TEST_F(GameSceneTest, TheHandsHintIsThatOfTheLevelsOwnMap) {
    write("ini/tutorial/hand.xml", "<node/>");
    write("ini/tutorial/tutorials.xml",
          "<tutorials><list><level_hint filename='ini/tutorial/hand.xml' count='9'/><survival_hint "
          "filename='ini/tutorial/hand.xml' count='9'/></list><events><run><level_deck_chosen_1 value='level_hint'/>"
          "<level_deck_chosen_survival_1 value='survival_hint'/></run></events></tutorials>");
    const struct {
        GameMode mode;
        const char* hint;
    } cases[] = {{GameMode::Normal, "level_hint"}, {GameMode::Survival, "survival_hint"}};
    for (const auto& [mode, hint] : cases) {
        load(kField, mode);
        passUntil([mode] { return scene() && scene()->getGameMode() == mode; });
        pass(1);
        // The page lies nowhere, so the next event counts it as seen.
        TutorialManager::shared().dispatch("level_finish");
        for (const char* other : {"level_hint", "survival_hint"}) {
            EXPECT_EQ(UserData::shared().get<int>(std::string("tutorial") + other) > 0, other == std::string(hint))
                << other << " in " << hint;
        }
        UserData::shared().write("tutorial" + std::string(hint), 0);
    }
}

// A restart begins the battle again in the same scene: a hint held off as too late in the battle before comes in the
// new one, and one that waited out its delay as the player restarted does not open in it.
TEST_F(GameSceneTest, ARestartIsANewBattleToTheHints) {
    write("ini/tutorial/late.xml", "<node/>");
    write("ini/tutorial/tutorials.xml",
          "<tutorials><list><late filename='ini/tutorial/late.xml' predelay='1' count='9'/></list><events><run>"
          "<gears value='late'/></run><close><last_waves value='late' toolate='yes'/></close></events></tutorials>");
    start();
    TutorialManager& tutorials = TutorialManager::shared();
    ASSERT_TRUE(tutorials.dispatch("gears"));
    tutorials.dispatch("last_waves");
    pass(1.5f);
    ASSERT_EQ(tutorials.getCurrent(), nullptr);
    EXPECT_FALSE(tutorials.dispatch("gears"));

    scene()->restartLevel();
    pass(0.1f);
    EXPECT_TRUE(tutorials.dispatch("gears"));
    pass(1.5f);
    EXPECT_NE(tutorials.getCurrent(), nullptr) << "held off in the battle before only";
    tutorials.close(tutorials.getCurrent(), true);

    ASSERT_TRUE(tutorials.dispatch("gears"));
    pass(0.5f);
    scene()->restartLevel();
    pass(1);
    EXPECT_EQ(tutorials.getCurrent(), nullptr) << "asked for in the battle before";
}

// The hints point at cards through the places of the hand's cards: a battle dealt without a card forgets its place.
TEST_F(GameSceneTest, TheHintsKnowThePlacesOfTheCardsDealtOnly) {
    start();
    pass(1);
    ASSERT_TRUE(layer().getInterface()->getChildByName("archer"));
    EXPECT_TRUE(xmlLoader::macros::isExist("pos_x_archer"));

    CardsController::shared().setDeck(std::vector<std::string>{"tower_gunman"}, Card::Type::Tower);
    const WeakPtr<GameScene> first = scene();
    load(kField, GameMode::Normal);
    passUntil([&first] { return !first && scene(); });
    pass(1);
    ASSERT_FALSE(layer().getInterface()->getChildByName("archer"));
    EXPECT_FALSE(xmlLoader::macros::isExist("pos_x_archer"));
    EXPECT_FALSE(xmlLoader::macros::isExist("pos_y_archer"));
    EXPECT_EQ(xmlLoader::macros::get("hand_tower_cards"), "gamelayer/interface/tower_gunman");
}

// The gate's hint drags a tower card of the hand onto a free place: a battle dealt without a tower card gives it
// nothing to drag and nothing to point at, and it does not open.
TEST_F(GameSceneTest, TheGatesHintOpensOnlyWithATowerCardInTheHand) {
    write("ini/tutorial/tutorials.xml",
          "<tutorials><list><gate filename='ini/tutorial/battle_gate.xml' count='9'/></list><events><run>"
          "<gate_hit value='gate'/></run></events></tutorials>");
    start();
    const struct {
        std::vector<std::string> towers;
        bool opens;
    } cases[] = {{{}, false}, {{"tower_gunman"}, true}};
    for (const auto& [towers, opens] : cases) {
        CardsController::shared().setDeck(towers, Card::Type::Tower);
        const WeakPtr<GameScene> before = scene();
        load(kField, GameMode::Normal);
        passUntil([&before] { return !before && scene(); });
        pass(1);
        TutorialManager& tutorials = TutorialManager::shared();
        EXPECT_EQ(tutorials.dispatch("gate_hit"), opens) << towers.size() << " tower cards";
        pass(0.5f);
        EXPECT_EQ(tutorials.isPageOpenOrDue(), opens) << towers.size() << " tower cards";
        tutorials.close(tutorials.getCurrent(), true);
    }
}

// A wave tells the hints how many are left with its level as well: a hint on one level's waves, which points at that
// map's places, opens on that level alone, and not at the same wave of another.
TEST_F(GameSceneTest, AHintOnOneLevelsWavesOpensOnThatLevelAlone) {
    write("ini/tutorial/waves.xml", "<node/>");
    write("ini/tutorial/tutorials.xml",
          "<tutorials><list><here filename='ini/tutorial/waves.xml'/><elsewhere filename='ini/tutorial/waves.xml'/>"
          "</list><events><run><level_waves_left_0_2 value='elsewhere'/><level_waves_left_0_1 value='here'/>"
          "</run></events></tutorials>");
    start();
    layer().startWaveAfter({}, 0.1f);
    pass(1);
    const Tutorial* page = TutorialManager::shared().getCurrent();
    EXPECT_EQ(page ? page->getName() : "", "here") << "the last wave of the first level";
}

// The gears heap up in a survival and a tournament as in a level, and the battle tells the hints so: their lines on
// piling gears come in each, for what they say, that the later waves are bigger, holds in each.
TEST_F(GameSceneTest, TheLinesOnPilingGearsComeInEveryKindOfBattle) {
    Config::shared().set("use_tournaments", "yes");
    const struct {
        GameMode mode;
        bool everyPlaceBuilt;
        const char* page;
    } cases[] = {
        {GameMode::Normal, false, "battle1_towers"},     {GameMode::Normal, true, "battle1_upgrades"},
        {GameMode::Survival, false, "battle1_towers"},   {GameMode::Survival, true, "battle1_upgrades"},
        {GameMode::Tournament, false, "battle1_towers"}, {GameMode::Tournament, true, "battle1_upgrades"},
    };
    for (const auto& [mode, everyPlaceBuilt, page] : cases) {
        EXPECT_EQ(pageOnPilingGears(mode, everyPlaceBuilt), page)
            << toStr(mode) << (everyPlaceBuilt ? ", every place built on" : ", no tower");
    }
}

TEST_F(GameSceneTest, ATournamentKeepsTheLongestTime) {
    Config::shared().set("use_tournaments", "yes");
    Config::shared().set("multiplayerServerURL", "http://game.test");
    // Shared with the transport, which outlives the test's scope.
    const auto sent = std::make_shared<std::vector<std::string>>();
    OnlineConnector::shared().setTransport([sent](engine::HttpRequest request, engine::HttpClient::Callback) {
        if (const std::size_t at = request.body.find("record="); at != std::string::npos) {
            sent->push_back(request.body.substr(at + 7, request.body.find('&', at) - at - 7));
        }
    });
    const std::vector<std::string>& records = *sent;
    const auto lose = [this] {
        layer().startWaveAfter({}, 2);
        pass(1.9f);
        EXPECT_EQ(scene()->getScoreNode()->getTime(), 0) << "the clock starts with the first wave";
        passUntil([] { return board().isGameFinished(); });
    };
    start(kField, GameMode::Tournament);
    lose();
    const float time = scene()->getScoreNode()->getTime();
    EXPECT_GT(time, 1);
    EXPECT_NEAR(UserData::shared().get<float>("time_tournament"), time, 0.01);

    UserData::shared().write("time_tournament", 999.f);
    scene()->restartLevel();
    lose();
    EXPECT_NEAR(scene()->getScoreNode()->getTime(), time, 1);
    EXPECT_EQ(UserData::shared().get<float>("time_tournament"), 999);
    // The server keeps the best of each round, so it hears of the shorter run too: it may be this round's best.
    ASSERT_EQ(records.size(), 2u);
    // To the thousandth: the group's list, which shows what the server was told, shows the time that the clock did.
    EXPECT_EQ(recordTimeText(strTo<float>(records[1])), scene()->getScoreNode()->getTimeRemainT(true));
}

TEST_F(GameSceneTest, ThePauseHoldsTheTournamentClockHoweverItIsLeft) {
    startTournamentRun(2);
    passUntil([] { return scene()->getScoreNode()->getTime() > 0; });
    const auto clockAfter = [this](float seconds) {
        const float before = scene()->getScoreNode()->getTime();
        pass(seconds);
        return scene()->getScoreNode()->getTime() - before;
    };
    ASSERT_GT(clockAfter(1), 0.9f);

    const std::function<void()> leaves[] = {
        [] { events().dispatchKey(KeyCode::Back, false); },
        [] {
            for (const auto& child : scene()->getChildren()) {
                if (auto* pause = dynamic_cast<GamePauseLayer*>(child.get())) {
                    pause->get_callback_by_description("close")(nullptr);
                }
            }
        },
    };
    for (const auto& leave : leaves) {
        scene()->openPause(nullptr);
        pass(0.5f);
        EXPECT_EQ(clockAfter(1), 0);
        leave();
        pass(1);
        EXPECT_GT(clockAfter(1), 0.9f);
    }
}

TEST_F(GameSceneTest, ClosingTwiceStillLeadsToTheLoadingScene) {
    start();
    scene()->closeLevel();
    scene()->closeLevel();
    pass(0.1f);
    ASSERT_TRUE(director().getRunningScene());
    EXPECT_EQ(director().getRunningScene()->getName(), "LoadLevelScene");
}
