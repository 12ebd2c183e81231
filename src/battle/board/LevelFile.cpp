/*
 * Opens the XML file of one level and reads from it the parts that belong to the level's game
 * mode. The constructor builds the path and loads the document, and the readers then walk that
 * same document. A table by mode gives the path prefix and the section names, so the path and the
 * sections chosen later agree. Parameters and units have a fallback when the mode's own section is
 * absent, while waves have none.
 */
#include "battle/board/LevelFile.h"

#include "engine/base/Log.h"
#include "zb/xml/Elements.h"

namespace {

struct ModeNames {
    const char* filePrefix;
    const char* params;
    const char* waves;
    const char* units;
};

// Normal and hard share a file and differ in its sections: hard reads "waves_hard" where normal
// reads "waves". The other modes have a file prefix of their own.
ModeNames getNames(GameMode mode) {
    switch (mode) {
    case GameMode::Normal: return {"map", "normal", "waves", "units"};
    case GameMode::Hard: return {"map", "hard", "waves_hard", "units_hard"};
    case GameMode::Survival: return {"survival_", "survival", "waves_survival", "units"};
    case GameMode::Multiplayer: return {"online_", "normal", "waves", "units"};
    case GameMode::Tournament: return {"tournament_", "tournament", "waves_tournament", "units"};
    }
    return {"map", "", "", "units"};
}

// A missing coordinate reads as 0.
engine::Vec2 readPoint(pugi::xml_node element) {
    return {element.attribute("x").as_float(), element.attribute("y").as_float()};
}

// The order of the elements in the file becomes the walking order.
Route readLane(pugi::xml_node lane) {
    Route points;
    forEachElement(lane, [&](pugi::xml_node point) { points.push_back(readPoint(point)); });
    return points;
}

} // namespace

LevelFile::LevelFile(const LevelDescriptor& level)
    : _document(xmlLoader::loadDoc(getPath(level))), _mode(level.getMode()) {}

// Indices (2, 1) give "ini/maps/map2_1.xml" on normal and on hard alike, and
// "ini/maps/survival_2_1.xml" in survival.
std::string LevelFile::getPath(const LevelDescriptor& level) {
    return fmt::format("ini/maps/{}{}.xml", getNames(level.getMode()).filePrefix,
                       level.toString(LevelDescriptor::ZeroBased, '_'));
}

pugi::xml_node LevelFile::getParams() const {
    const pugi::xml_node params = getRoot().child(getNames(_mode).params);
    // A file without a section for the mode keeps its parameters on the root element.
    return params ? params : getRoot();
}

// With no fallback, a hard level that lacks "waves_hard" has no waves, rather than the normal
// ones.
pugi::xml_node LevelFile::getWaves() const {
    return getRoot().child(getNames(_mode).waves);
}

pugi::xml_node LevelFile::getUnits() const {
    const pugi::xml_node units = getRoot().child(getNames(_mode).units);
    // Hard may leave out "units_hard" and then shares the units of normal.
    return units ? units : getRoot().child("units");
}

std::map<int, TripleRoute> LevelFile::readRoutes() const {
    std::map<int, TripleRoute> routes;
    forEachElement(getRoot().child("routes"), [&](pugi::xml_node element) {
        // A route without a name reads as index 0, so two such routes collide.
        const int index = element.attribute("name").as_int();
        const TripleRoute route{strToUnitLayer(element.attribute("type").as_string()), readLane(element.child("main")),
                                readLane(element.child("left")), readLane(element.child("right"))};
        // emplace leaves an existing entry alone, so the first route of an index stays and a later
        // one is logged and dropped.
        if (!routes.emplace(index, route).second) {
            engine::log("duplicate routes by index. index[{}]", index);
        }
    });
    return routes;
}

std::vector<TowerPlaseDef> LevelFile::readTowerPlaces() const {
    std::vector<TowerPlaseDef> places;
    forEachElement(getRoot().child("towerplaces"), [&](pugi::xml_node element) {
        // A place without "active" starts inactive. The opponent's side is not read here and keeps
        // its default.
        places.push_back({.position = readPoint(element),
                          .isActive = element.attribute("active").as_bool(),
                          .towerAngles = element.attribute("towerangles").as_string()});
    });
    return places;
}
