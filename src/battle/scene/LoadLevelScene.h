#pragma once

#include "battle/board/LevelDescriptor.h"
#include "battle/scene/LayerLoader.h"
#include "zb/NodeExt.h"
#include "zb/ui/SmartScene.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Stands between the world map and a battle. It loads the level's sprite sheets behind a progress bar, shows the boss's
// cut-scene if there is one, pushes the GameScene and, when that is popped, leads back to the map. Under the battle it
// loads the sheets of whatever the player builds, and it unloads them all when it goes.
//
// Which sheets a unit needs is listed in the files "ini/gamescene/sheets_*.xml".
class LoadLevelScene final : public SmartScene, public NodeExt {
public:
    ENGINE_CREATE(LoadLevelScene)
    LoadLevelScene();
    ~LoadLevelScene() override;

    // Null while no level is being loaded or played.
    static LoadLevelScene* getInstance();

    // Levels come in groups, which share a loading picture. The save counts how often each group was loaded.
    static int getLevelGroup(const LevelDescriptor& level);
    static int getLoadingCount(int group);
    static void incLoadingCount(int group);

    // `withBot` matters only in a duel.
    bool init(const LevelDescriptor& level, bool withBot);
    void onEnter() override;
    engine::Node* as_node_pointer() override { return this; }
    // Reads "resources".
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;

    // Loads the unit's sheets at once. A name that has none listed does nothing.
    void loadInGameResources(const std::string& name);
    // The units that the level itself brings.
    const std::set<std::string>& getUnits() const { return _units; }

    // Names the duel's bot, from a first and a last name of "ini/multiplayer/bots.xml", and gives it a score near the
    // player's own. Empty names are passed over; with none at all the bot is called by the word for an opponent.
    // While the server has not told the player's own score, the bot has none either.
    static void generateBotInfo();
    // A score within the file's "scatter" percent of the given one.
    static int makeUpBotScore(int ownScore);

private:
    // SmartScene's and NodeExt's are both virtual.
    bool init() override { return SmartScene::init(); }

    void prepareDuel();
    void createLoading();
    void checkContent();
    void parceLevel();
    void loadResources();
    void queueGroup(const std::string& name);

    void onLoadingFinished();
    void startCutscene();
    void startGameScene();
    void exitScene();

    LevelDescriptor _level;
    bool _isSessionWithBot = false;
    std::function<void()> _onReturn; // the next step, taken when the scene above this one is popped
    IntrusivePtr<LayerLoader> _loader;

    std::set<std::string> _units;
    std::vector<std::string> _fieldPictures;
    std::vector<std::string> _leftBehind; // let go once the level had loaded
    std::string _cutsceneFile;
    std::string _cutsceneData;
    std::map<std::string, LayerLoader::Sheets> _resourceGroups;
    std::vector<std::string> _skeletonFiles;
};
