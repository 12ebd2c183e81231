#include "BattleSceneTest.h"

#include "battle/scene/LoadLevelScene.h"
#include "cards/CardPortraits.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "zb/Config.h"

const std::string BattleSceneTest::kField = R"(
    <waves><wave defaultname="creep_raider" count="1"/></waves>
    <waves_survival><wave defaultname="creep_raider" defaultscore="10" count="1"/></waves_survival>
    <waves_tournament><wave defaultname="creep_raider" count="1"/></waves_tournament>
    <towerplaces><place x="500" y="450" active="yes"/><place x="620" y="450" active="yes"/></towerplaces>
    <routes><route>
        <main><p x="300" y="400"/><p x="700" y="400"/></main>
        <left><p x="300" y="410"/><p x="700" y="410"/></left>
        <right><p x="300" y="390"/><p x="700" y="390"/></right>
    </route></routes>)";

BattleSceneTest::BattleSceneTest() {
    // The battles begin at once, with the saved deck: the deck selector has tests of its own.
    write("ini/gamescene/scene.xml", "<scene><paramcollection><skip_deck_selector_on_first_launch>yes"
                                     "</skip_deck_selector_on_first_launch></paramcollection></scene>");
    loadSheets();
    loadCardPortraits();
}

GameScene* BattleSceneTest::scene() {
    return dynamic_cast<GameScene*>(engine::director().getRunningScene());
}

void BattleSceneTest::load(const std::string& sections, GameMode mode, bool withBot) {
    const LevelDescriptor level(0, mode);
    write(LevelFile::getPath(level),
          R"(<level bg="images/maps/map0.jpg" startscore="200" healths="1" star1="1" star2="1" star3="1">)" + sections +
              "</level>");
    engine::director().runScene(LoadLevelScene::create(level, withBot));
}

void BattleSceneTest::start(const std::string& sections, GameMode mode) {
    load(sections, mode);
    passUntil([] { return scene() != nullptr; });
}

void BattleSceneTest::startTournamentRun(float firstWaveDelay) {
    Config::shared().set("use_tournaments", "yes");
    start(R"(<waves_tournament><wave defaultname="creep_raider" count="50"/></waves_tournament>)" + kField,
          GameMode::Tournament);
    ScoreCounter::shared().setMoney(kScore::Life, 100, false);
    layer().startWaveAfter({}, firstWaveDelay);
}

void BattleSceneTest::passUntil(const std::function<bool()>& isDone) {
    for (int frame = 0; !isDone(); ++frame) {
        if (frame == 120 * 60) {
            throw std::runtime_error("it did not happen in two minutes");
        }
        engine::textures().waitForLoads();
        pass(engine::Director::kFrameSeconds);
    }
}
