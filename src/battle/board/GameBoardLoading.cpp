/*
 * Builds a battle from its level file and takes it down again. loadLevel fills the board from the
 * XML, then lets the stage load, and last adds the tower places and the units that are due;
 * startGame sets the waves going, and clear() resets the board and lets go of the stage. The stage
 * is reached through getStage(), which makes a headless one when none has been set, so the callers
 * need no test for null.
 */
#include "battle/board/GameBoard.h"

#include "battle/board/HeadlessStage.h"
#include "battle/board/UnitLoading.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "engine/base/Log.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"
#include "zb/xml/Elements.h"
#include "zb/xml/XmlLoader.h"

namespace {

constexpr int kNoRoute = -1;

// Only logs: loading goes on with the empty nodes, which pugixml reads as having no children and
// default attribute values.
void logMissingSections(const LevelFile& file) {
    const std::pair<pugi::xml_node, const char*> sections[] = {
        {file.getRoot(), "cannot parce file"},
        {file.getRoot().child("routes"), "routesXml Node not found"},
        {file.getRoot().child("towerplaces"), "placesXml Node not found"},
        {file.getWaves(), "wavesXml Node not found"},
    };
    for (const auto& [section, complaint] : sections) {
        if (!section) {
            engine::logLine(complaint);
        }
    }
}

// The unit's file is the element's template, so that what is left of the element overrides it.
IntrusivePtr<Unit> buildPreloadedUnit(pugi::xml_node element) {
    const std::string name = resolveUnitName(element.attribute("name").as_string());
    // These belong to the board, not to the unit. Left in place, they would be laid over the
    // template along with the rest of the element.
    for (const char* boardAttribute : {"name", "routeindex", "delay", "forced_use"}) {
        element.remove_attribute(boardAttribute);
    }
    const std::size_t slash = name.find('/');
    const xmlLoader::macros::Temporal macros{{"unit_name", slash == std::string::npos ? name : name.substr(slash + 1)}};
    element.append_attribute("template") = Unit::getXMLPath(UnitType::Undefined, name).c_str();
    return engine::dynamicCast<Unit>(xmlLoader::load_node(element));
}

} // namespace

GameBoard* GameBoard::findFor(engine::Node* node) {
    for (; node; node = node->getParent()) {
        // A unit without a board does not end the search, but a stage does, even if the board it
        // returns is null.
        if (const auto* unit = dynamic_cast<Unit*>(node); unit && unit->getGameBoard()) {
            return unit->getGameBoard();
        }
        if (const auto* stage = dynamic_cast<BoardStage*>(node)) {
            return stage->getGameBoard();
        }
        if (auto* scene = dynamic_cast<GameScene*>(node); scene && scene->getGameLayer()) {
            return scene->getGameLayer()->getGameBoard();
        }
    }
    return nullptr;
}

void GameBoard::setLayer(GameLayer* layer) {
    // First, because setStage clears _layer.
    setStage(layer);
    _layer = layer;
}

void GameBoard::setStage(BoardStage* stage) {
    _stage = stage;
    _layer = nullptr;
}

BoardStage& GameBoard::getStage() const {
    if (!_stage) {
        // The constructor calls setStage on this board, so _stage is set by the time make returns;
        // _ownStage keeps the new stage alive.
        _ownStage = engine::make<HeadlessStage>(const_cast<GameBoard*>(this));
    }
    return *_stage;
}

std::string GameBoard::getPathToLevel(const LevelDescriptor& level) {
    return LevelFile::getPath(level);
}

void GameBoard::loadLevel(const LevelDescriptor& level) {
    _level = level;
    const LevelFile file(level);
    logMissingSections(file);

    loadLevelParams(file.getParams());
    const std::map<int, TripleRoute> routesByIndex = loadRoutes(file);
    loadEvents(file.getRoot().child("events"));
    loadUnits(file.getUnits(), routesByIndex);
    _grid = AStarGrid::create(file.getRoot().child("grid"));
    _waves.load(file.getWaves(), level, hasEndlessWaves(level.getMode()));

    // The waves have to be loaded by now, because a stage may start the game from here, as
    // HeadlessStage does.
    getStage().loadLevel(level, file.getRoot());
    _areaSize = getStage().getMapSize();

    // Flattened in ascending order of index. onPredelayWave later matches waves to routes by their
    // place in this list, so place and index agree only when the level numbers its routes from 0
    // without gaps.
    std::vector<TripleRoute> routes;
    for (const auto& [index, route] : routesByIndex) {
        routes.push_back(route);
    }
    setCreepsRoutes(std::move(routes));

    for (TowerPlaseDef& place : loadTowerPlaces(file)) {
        place.isOpponentSide = level.getMode() == GameMode::Multiplayer && isOpponentSide();
        getStage().addTowerPlace(place);
    }
    createPreloadedUnits(0);
    runEvent("on_loaded");
}

void GameBoard::loadLevelParams(pugi::xml_node params) {
    _starThresholds = {params.attribute("star1").as_int(), params.attribute("star2").as_int(),
                       params.attribute("star3").as_int()};
    _isRobotHealthLevelHealth =
        params.attribute("userobotashealth").as_bool(true) && Config::shared().get<bool>("UseRobotHealthAsLevelHealth");

    std::vector<std::string> excluded;
    split(excluded, params.attribute("exclude").as_string());
    for (const std::string& tower : excluded) {
        getStage().excludeTower(tower);
    }

    const int lives = params.attribute("healths").as_int();
    setStartScore(params.attribute("startscore").as_int());
    setStartHealth(lives);
    // Until finishGame fills it, the record reads as a battle without losses: all the start lives
    // and three stars.
    _result.livesLeft = lives;
    _result.startLives = lives;
    _result.stars = static_cast<int>(_starThresholds.size());
}

std::map<int, TripleRoute> GameBoard::loadRoutes(const LevelFile& file) {
    return file.readRoutes();
}

std::vector<TowerPlaseDef> GameBoard::loadTowerPlaces(const LevelFile& file) {
    return file.readTowerPlaces();
}

void GameBoard::loadEvents(pugi::xml_node events) {
    forEachElement(events, [this](pugi::xml_node list) { _events[list.attribute("name").as_string()].load(list); });
}

void GameBoard::loadUnits(pugi::xml_node units, const std::map<int, TripleRoute>& routes) {
    forEachElement(units, [&](pugi::xml_node element) {
        // This and the next two values are read before buildPreloadedUnit removes their attributes
        // from the element. A missing routeindex reads as -1, and a unit whose route is not found
        // is added without being set in motion.
        const auto route = routes.find(element.attribute("routeindex").as_int(kNoRoute));
        const float delay = element.attribute("delay").as_float();
        const bool allowsHero = element.attribute("forced_use").as_bool() || Config::shared().get<bool>("use_heroes");

        const IntrusivePtr<Unit> unit = buildPreloadedUnit(element);
        if (!unit || (unit->getType() == UnitType::Hero && !allowsHero)) {
            return;
        }
        if (route != routes.end()) {
            unit->getMover().setRoute(route->second.main);
            unit->move();
        }
        _preloadedUnits.push_back({unit, delay});
    });
}

void GameBoard::createPreloadedUnits(float dt) {
    for (const auto& unit : takeDue(_preloadedUnits, dt)) {
        addUnit(unit);
    }
}

void GameBoard::onLoadFinished() {
    getStage().onLoadFinished();
}

void GameBoard::startGame() {
    _waves.start();
    getStage().startGame();
    online_onGameStarted();
}

bool GameBoard::runEvent(const std::string& name) {
    const auto list = _events.find(name);
    if (list == _events.end()) {
        return false;
    }
    list->second.execute(getStage().getEventOwner());
    return true;
}

void GameBoard::clear() {
    // Has to see the old result and flags, which are reset below.
    dispatchLeaderboards();
    releaseUnits();
    stopAutoGameplay();
    // After this, a call to getStage() would make a new headless stage, so the steps that may need
    // the old one come first.
    setStage(nullptr);
    _routes.clear();
    _starThresholds = {1, 1, 1};
    // Only the three counts named here outlast the battle; the lives go back to their defaults.
    _result = {.stars = _result.stars, .wavesFinished = _result.wavesFinished, .creepsKilled = _result.creepsKilled};
    _areAllWavesFinished = false;
    _isFinished = false;
    _isWaveFinished = false;
}
