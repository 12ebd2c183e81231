#include "battle/scene/LevelSummaryLayer.h"

#include "battle/board/GameBoard.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/units/TowerReach.h"
#include "battle/units/UnitInfo.h"
#include "engine/actions/Actions.h"
#include "engine/base/Files.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/ScoreCounter.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

namespace {

const std::string kFolder = "ini/gamescene/level_summary/";

// How many steps the item lies past the middle of a row of `count`.
float fromMiddle(int index, int count) {
    return static_cast<float>(index) - static_cast<float>(count - 1) / 2;
}

} // namespace

LevelSummaryLayer::~LevelSummaryLayer() {
    TutorialManager::shared().dispatch("scout_closed");
    if (!_levelText.empty()) {
        TutorialManager::shared().dispatch("scout_closed_" + _levelText);
    }
}

bool LevelSummaryLayer::init(GameScene* scene) {
    if (!BlurredLayer::init()) {
        return false;
    }
    setDisapparanceOnBackButton(true);
    _scene = scene;
    if (scene) {
        _levelText = TutorialManager::levelText(scene->getLevel());
    }
    load(kFolder + "layer.xml");
    // Its waves come round again, stronger, for as long as the battle lasts: the count is of one round.
    if (scene && hasEndlessWaves(scene->getGameMode())) {
        runEvent(_notesShown ? "endless_waves_beside_notes" : "endless_waves");
    }
    runAction(engine::make<engine::CallFunc>([] { TutorialManager::shared().dispatch("scout_opened"); }));
    return true;
}

void LevelSummaryLayer::onLoaded() {
    BlurredLayer::onLoaded();
    const GameLayer* layer = _scene ? _scene->getGameLayer() : nullptr;
    if (!layer) {
        return;
    }
    const WaveGenerator& waves = layer->getGameBoard()->getWaveGenerator();
    showNumber("path_label_health", ScoreCounter::shared().getMoney(kScore::Life));
    showNumber("path_label_gears", ScoreCounter::shared().getMoney(kScore::Gear));
    showNumber("path_label_waves", static_cast<int>(waves.getWavesCount()));
    showNumber("path_label_tower_places", static_cast<int>(layer->getTowerPlaces().size()));

    const ParamCollection& params = getParamCollection();
    addCreepTilesLineByLine(strToPoint(params.get("creeps_pos")), strTo<int>(params.get("creeps_lines")),
                            strTo<int>(params.get("creeps_per_line")), waves.getCreepsRemained());
}

void LevelSummaryLayer::showNumber(std::string_view pathParam, int value) {
    if (auto* label = getChildByPath<Text>(getParamCollection().get(pathParam))) {
        label->setString(Language::shared().number(value));
    }
}

void LevelSummaryLayer::addCreepTilesLineByLine(engine::Vec2 centre, int mostLines, int perLine,
                                                const std::map<std::string, int>& creeps) {
    const int kinds = static_cast<int>(creeps.size());
    // A layout that gives no line length puts them on all its lines.
    const int needed = perLine > 0 ? (kinds + perLine - 1) / perLine : mostLines;
    const int lines = std::clamp(needed, 1, std::max(mostLines, 1));
    // Ground towers cannot reach a flyer, and no guard or hero follows a boat down the river: the report says which
    // towers reach each, so that they come along. With both notes to show, they stand one above the other.
    const bool flyers = std::ranges::any_of(creeps, [](const auto& creep) { return isFlyer(creep.first); });
    const bool boats = std::ranges::any_of(creeps, [](const auto& creep) { return isBoat(creep.first); });
    if (flyers) {
        tellWhichTowersReach("window/flyers/text", "scout_flyers", UnitLayer::Sky);
    }
    if (boats) {
        tellWhichTowersReach("window/river/text", "scout_river", UnitLayer::Sea);
    }
    // Both notes stand under the heading, which keeps the whole width; one stands beside it.
    _notesShown = flyers != boats;
    // Under both notes the tiles stand lower, in what the well leaves them.
    if (flyers && boats) {
        runEvent("flyers_and_boats_coming");
        centre = strToPoint(getParamCollection().get("creeps_pos_under_notes", toStr(centre)));
    } else if (flyers) {
        runEvent("flyers_coming");
    } else if (boats) {
        runEvent("boats_coming");
    }
    auto creep = creeps.begin();
    for (int line = 0; line < lines; ++line) {
        const int tiles = kinds / lines + (line < kinds % lines ? 1 : 0);
        for (int column = 0; column < tiles; ++column, ++creep) {
            if (const auto tile = createCreepIconNode(creep->first, creep->second)) {
                const engine::Size size = tile->getContentSize();
                tile->setPosition({centre.x + size.width * fromMiddle(column, tiles),
                                   centre.y - size.height * fromMiddle(line, lines)});
                addChild(tile);
            }
        }
    }
    xmlLoader::macros::erase("creep_name");
    xmlLoader::macros::erase("creep_flies");
}

void LevelSummaryLayer::tellWhichTowersReach(std::string_view path, const std::string& key, UnitLayer layer) {
    auto* note = getChildByPath<Text>(path);
    if (!note) {
        return;
    }
    const tower_reach::Named towers = tower_reach::nameOwnTowers(layer);
    if (towers.all) {
        note->setVerbatim(Language::shared().string(key + "_all"));
        return;
    }
    // Where none of his reach, the note says so: the towers to win would not fit its one line.
    const xmlLoader::macros::Temporal macros{
        {"towers", towers.owned ? towers.towers : Language::shared().string("towers_none_yet")}};
    note->setVerbatim(xmlLoader::macros::parse(Language::shared().string(towers.allBut ? key + "_but" : key)));
}

bool LevelSummaryLayer::isFlyer(const std::string& name) {
    UnitInfo::shared().fetch(name);
    return UnitInfo::shared().info(name).unitLayer == UnitLayer::Sky;
}

bool LevelSummaryLayer::isBoat(const std::string& name) {
    UnitInfo::shared().fetch(name);
    return UnitInfo::shared().info(name).unitLayer == UnitLayer::Sea;
}

IntrusivePtr<engine::Node> LevelSummaryLayer::createCreepIconNode(const std::string& name, int count) {
    xmlLoader::macros::set("creep_name", name);
    xmlLoader::macros::set("creep_count", toStr(count));
    xmlLoader::macros::set("creep_flies", toStr(isFlyer(name)));
    const std::string own = kFolder + name + ".xml";
    return xmlLoader::load_node(engine::files().exists(own) ? own : kFolder + "creep_tile.xml");
}
