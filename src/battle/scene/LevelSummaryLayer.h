#pragma once

#include "battle/board/BattleEnums.h"
#include "zb/ui/BlurredLayer.h"

#include <map>
#include <string>

class GameScene;

// The scout's report on a level that is loaded and about to be played: what the player starts with, and who will come.
class LevelSummaryLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(LevelSummaryLayer)
    ~LevelSummaryLayer() override;

    using BlurredLayer::init;
    bool init(GameScene* scene);
    void onLoaded() override;

    // Spreads a tile for each kind of creep over centred lines: as few as hold them at `perLine` a line, and at most
    // `mostLines`. The first lines take the remainder.
    void addCreepTilesLineByLine(engine::Vec2 centre, int mostLines, int perLine,
                                 const std::map<std::string, int>& creeps);

private:
    void showNumber(std::string_view pathParam, int value);
    static IntrusivePtr<engine::Node> createCreepIconNode(const std::string& name, int count);
    // Names the player's towers that reach raiders of that layer in the note at `path`, or, when nearly all of them
    // do, those that miss.
    void tellWhichTowersReach(std::string_view path, const std::string& key, UnitLayer layer);
    static bool isFlyer(const std::string& name);
    // Comes down the river, where only towers reach it.
    static bool isBoat(const std::string& name);

    GameScene* _scene = nullptr;
    bool _notesShown = false; // a note on flyers or boats narrows the heading
    std::string _levelText;   // kept for the destructor, which the scene may not outlive
};
