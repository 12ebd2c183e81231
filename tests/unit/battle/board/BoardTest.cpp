/*
 * Builds the board that the battle tests play on and gives them short ways to fill it and move it
 * on. A test calls load first, which writes a level file, makes a new board with a stage on it and
 * loads the level from that file. After that put, putCreep and execute add units or run commands
 * from XML text, and the run methods step the stage, which stands in for the game's frame loop.
 * Both _board and _field are replaced by each load, so handles to units from before it belong to
 * the old battle.
 */
#include "BoardTest.h"

#include "engine/base/Files.h"
#include "zb/Config.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/core.h>

// The place matches kPlace. BuildingTest finds the text "active=" in here to slip an attribute in
// before it, so that text must stay.
const std::string BoardTest::kRoad = R"(
    <routes><route name="0">
        <main><p x="0"/><p x="250"/><p x="500"/><p x="750"/><p x="1000"/></main>
        <left><p x="0" y="10"/><p x="1000" y="10"/></left>
        <right><p x="0" y="-10"/><p x="1000" y="-10"/></right>
    </route></routes>
    <towerplaces><place x="500" y="40" active="yes"/></towerplaces>)";

void BoardTest::Stage::showWaveIcon(const TripleRoute& route, const WaveInfo& wave, float delay) {
    log.push_back(fmt::format("wave {} in {}", wave.index, delay));
    HeadlessStage::showWaveIcon(route, wave, delay);
}

BoardTest::BoardTest() {
    engine::files().addSearchPath(TINWALL_SOURCE_DIR "/tests/fixtures/board", true);
    Config::shared().set("unitsInSubDirs", "no");
    Config::shared().set("creepHPRate", "1");
    Config::shared().set("increment_difficult_rate_levels", "0");
}

void BoardTest::load(const std::string& sections, GameMode mode) {
    const LevelDescriptor level(0, mode);
    write(GameBoard::getPathToLevel(level),
          R"(<level startscore="100" healths="10" star1="1" star2="8" star3="10">)" + sections + "</level>");
    // Loads of one mode write to the same path, so a document kept from an earlier load would hide
    // the new level.
    xmlLoader::flushDocumentCache();
    // The old stage was built on the old board, so it is let go before that board is replaced.
    _field = nullptr;
    _board = engine::make<GameBoard>();
    _field = engine::make<Stage>(_board);
    _board->loadLevel(level);
}

void BoardTest::run(float seconds, float dt) {
    // Rounding to whole frames keeps float error out of the count: 0.4 seconds at 1/60 is 24
    // frames.
    for (long frames = std::lround(seconds / dt); frames > 0; --frames) {
        _field->step(dt);
    }
}

// The condition is asked before the first step, so one that already holds costs no frame. A
// timeout ends this method only; the caller's test goes on.
void BoardTest::runUntil(const std::function<bool()>& isDone, float dt) {
    for (float elapsed = 0; !isDone(); elapsed += dt) {
        ASSERT_LT(elapsed, 600);
        _field->step(dt);
    }
}

void BoardTest::runToEnd(float dt) {
    runUntil([this] { return _board->isGameFinished(); }, dt);
}

IntrusivePtr<Unit> BoardTest::put(const std::string& name, engine::Vec2 position, const std::string& attributes) {
    const xmlLoader::macros::Temporal macros{{"unit_name", name}};
    pugi::xml_document document;
    EXPECT_TRUE(
        document.load_string(fmt::format(R"(<unit template="ini/units/{}.xml" {}/>)", name, attributes).c_str()));
    const auto unit = engine::dynamicCast<Unit>(xmlLoader::load_node(document.document_element()));
    unit->setPosition(position);
    _board->addUnit(unit);
    return unit;
}

// The space that ends the first attribute keeps it apart from the caller's own.
IntrusivePtr<Unit> BoardTest::putCreep(engine::Vec2 position, const std::string& attributes) {
    return put("post", position, R"(unittype="creep" )" + attributes);
}

std::vector<Unit*> BoardTest::findUnits(std::string_view name) const {
    std::vector<Unit*> found;
    for (const auto& unit : _board->getUnits()) {
        if (unit->getName() == name) {
            found.push_back(unit);
        }
    }
    return found;
}

void BoardTest::execute(const std::string& commandXml, NodeExt* owner) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(commandXml.c_str())) << commandXml;
    const auto command = xmlLoader::load_event(document.document_element());
    ASSERT_TRUE(command) << commandXml;
    command->execute(owner);
}
