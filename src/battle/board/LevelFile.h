#pragma once

#include "battle/board/LevelDescriptor.h"
#include "battle/board/Routes.h"
#include "zb/xml/Documents.h"

#include <map>
#include <string>
#include <vector>

// A spot where a tower can be built.
struct TowerPlaseDef {
    engine::Vec2 position;
    bool isActive = false;
    bool isOpponentSide = false;
    std::string towerAngles; // the ways a tower there may face, joined by ","; empty for all
};

// A level's file, with the sections that hold for its game mode picked out; see docs/levels.md. Whatever is missing
// reads as an empty element. Elements are good for as long as this object lives.
class LevelFile final {
public:
    explicit LevelFile(const LevelDescriptor& level);

    static std::string getPath(const LevelDescriptor& level);

    pugi::xml_node getRoot() const { return _document->document_element(); }
    pugi::xml_node getParams() const;
    pugi::xml_node getWaves() const;
    pugi::xml_node getUnits() const;

    // By the index that each has in the file.
    std::map<int, TripleRoute> readRoutes() const;
    std::vector<TowerPlaseDef> readTowerPlaces() const;

private:
    xmlLoader::Document _document;
    GameMode _mode;
};
