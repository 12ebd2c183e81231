/*
 * Writes a one-off level to disk, runs it through the loading scene and steps frames by hand until
 * the battle stands. load() only sets the loading scene going, start() adds the wait, and the two
 * longer helpers build on these. The state they set up lives in shared singletons (config, user
 * data, score counter, cards, tutorials), so it outlasts a single call.
 */
#include "BattleSceneTest.h"

#include "battle/scene/LoadLevelScene.h"
#include "cards/CardPortraits.h"
#include "cards/CardsController.h"
#include "engine/base/WeakPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "zb/Config.h"

#include <pugixml.hpp>
#include <string>
#include <vector>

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

// With a battle already running, scene() is non-null at once and the wait may end on the old one.
// pageOnPilingGears() guards against that.
void BattleSceneTest::start(const std::string& sections, GameMode mode) {
    load(sections, mode);
    passUntil([] { return scene() != nullptr; });
}

void BattleSceneTest::startTournamentRun(float firstWaveDelay) {
    Config::shared().set("use_tournaments", "yes");
    // The level then holds two waves_tournament sections. The fifty raiders come before the single
    // one in kField, since pugixml's child() returns the first of a name.
    start(R"(<waves_tournament><wave defaultname="creep_raider" count="50"/></waves_tournament>)" + kField,
          GameMode::Tournament);
    // Set only after start(), because the level itself gives one life.
    ScoreCounter::shared().setMoney(kScore::Life, 100, false);
    layer().startWaveAfter({}, firstWaveDelay);
}

std::string BattleSceneTest::pageOnPilingGears(GameMode mode, bool everyPlaceBuilt) {
    write("ini/tutorial/heard.xml", "<node/>");
    pugi::xml_document hints;
    EXPECT_TRUE(hints.load_file(TINWALL_SOURCE_DIR "/data/ini/tutorial/tutorials.xml"));
    pugi::xml_node root = hints.document_element();
    pugi::xml_node heard = root.child("list").append_child("heard");
    heard.append_attribute("filename") = "ini/tutorial/heard.xml";
    heard.append_attribute("count") = "9";
    // Appended last, so "heard" stands behind the shipped entries of the same event.
    root.child("events").child("run").append_child("level_collect_gear_300").append_attribute("value") = "heard";
    TutorialManager& tutorials = TutorialManager::shared();
    tutorials.load(root);
    for (const char* seen : {"battle1_deck", "battle1_spare"}) {
        UserData::shared().write(std::string("tutorial") + seen, 2);
    }
    // Reset on each call, so that a test may call this twice in a row and find the pages unseen
    // again.
    for (const char* unseen : {"battle1_towers", "battle1_upgrades", "heard"}) {
        UserData::shared().write(std::string("tutorial") + unseen, 0);
    }
    CardsController::shared().setDeck(std::vector<std::string>{"tower_gunman"}, Card::Type::Tower);

    // The weak pointer empties once the old scene is destroyed. With no battle before, it is empty
    // from the start, and only the new scene is waited for.
    const engine::WeakPtr<GameScene> before = scene();
    load(kField, mode);
    passUntil([&before] { return !before && scene(); });
    if (everyPlaceBuilt) {
        for (const engine::Vec2 place : {kPlace, kNextPlace}) {
            board().createTower("tower_gunman", place, true);
        }
    }
    pass(0.5f);
    ScoreCounter::shared().setMoney(kScore::Gear, 310, false);
    pass(1.5f);
    const Tutorial* page = tutorials.getCurrent();
    // Copied before the page is closed; an empty name means that none was open.
    const std::string name = page ? page->getName() : "";
    tutorials.close(tutorials.getCurrent(), true);
    return name;
}

void BattleSceneTest::passUntil(const std::function<bool()>& isDone) {
    // The condition is tested before any frame passes, so one that already holds costs no time.
    // The limit is 120 * 60 = 7200 frames.
    for (int frame = 0; !isDone(); ++frame) {
        if (frame == 120 * 60) {
            // Throwing leaves the test at once, before it can use a scene that never came.
            throw std::runtime_error("it did not happen in two minutes");
        }
        engine::textures().waitForLoads();
        pass(engine::Director::kFrameSeconds);
    }
}
