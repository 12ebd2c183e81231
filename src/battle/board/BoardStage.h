#pragma once

#include "battle/board/FinishLevelParams.h"
#include "battle/board/LevelFile.h"
#include "engine/base/Rect.h"
#include "zb/IntrusivePtr.h"

#include <string>
#include <vector>

class GameBoard;
class NodeExt;
class TowerPlace;
class Unit;
struct WaveInfo;

// What a battle is played on: all that the board, its units and their commands ask of the battle layer and, through
// it, of the HUD and the scenes. GameLayer is the player's stage; HeadlessStage serves a battle that nobody watches.
class BoardStage {
public:
    virtual ~BoardStage() = default;

    virtual GameBoard* getGameBoard() const = 0;
    // The node that the level's event lists run on.
    virtual NodeExt* getEventOwner() = 0;

    // Draws the level, and ends by calling GameBoard::startGame().
    virtual void loadLevel(const LevelDescriptor& level, pugi::xml_node root) = 0;
    virtual engine::Size getMapSize() const = 0;
    virtual void excludeTower(const std::string& /*name*/) {}
    virtual void onLoadFinished() {}
    // From now on GameBoard::update() is due every frame.
    virtual void startGame() {}
    // The unit is about to be built: the loading scene's chance to fetch its pictures.
    virtual void loadUnitResources(const std::string& /*name*/) {}

    // The parent of units, tower places and effects.
    virtual engine::Node* getObjectsNode() const = 0;
    // Orders the node by its y, so that lower ones are in front; the second argument is not used.
    virtual void addObject(IntrusivePtr<engine::Node> node, int z = 0);
    virtual void removeObject(engine::Node* node);
    // Adds the nodes of a shot effect to the objects.
    virtual void createEffect(Unit* owner, engine::Node* target, const std::string& description);
    // Words that rise over the field once they are in it, such as the news of a hero's fall: the stage may move them
    // to where they stay in sight all the way up. Those that say how far they rise ("rise") are moved.
    virtual void keepRisingWordsInSight(engine::Node& /*words*/) {}

    // Null when a place is there already.
    virtual IntrusivePtr<TowerPlace> addTowerPlace(const TowerPlaseDef& definition) = 0;
    virtual void eraseTowerPlace(IntrusivePtr<TowerPlace> place) = 0;
    virtual IntrusivePtr<TowerPlace> getTowerPlaceInLocation(engine::Vec2 point) const = 0;
    virtual IntrusivePtr<TowerPlace> getSelectedTowerPlaces() const;
    // The places where no tower stands yet.
    virtual std::vector<IntrusivePtr<TowerPlace>> getFreeTowerPlaces() const = 0;
    // A tower has left the board, and its card goes back to the HUD's hand.
    virtual void returnCard(const std::string& /*name*/) {}
    // A fallen hero has left for good: its portrait in the HUD shows it gone.
    virtual void destroyHeroButton(const std::string& /*name*/) {}
    // Where a hero puts its ability buttons; null in a battle without one.
    virtual engine::Node* getInterfaceNode() const { return nullptr; }

    // A spawner waits for the tap that moves its guards.
    virtual void highlightTowerRadius(Unit* /*tower*/) {}

    virtual void onCreateUnit(Unit* /*unit*/) {}
    virtual void onDeathUnit(Unit* /*unit*/) {}
    virtual void onDeathCanceled(Unit* /*unit*/) {}
    // A creep got through at the end of its road and took lives.
    virtual void onReachedGate(Unit& /*creep*/) {}

    virtual void onFirstWave() {}
    // Once for each route of the coming wave, for the HUD's icon. The waves then wait for GameBoard::resumeWaves().
    virtual void showWaveIcon(const TripleRoute& /*route*/, const WaveInfo& /*wave*/, float /*delay*/) {}
    virtual void onStartWave(const WaveInfo& /*wave*/) {}
    // A creep that names a lesson has set out (WaveInfo::Creep::hint).
    virtual void onCreepHint(const std::string& /*hint*/) {}
    // On every frame without a creep, once a first wave is out.
    virtual void onWaveFinished() {}

    virtual void onFinishGame(FinishLevelParams* /*result*/) {}
    // The board's last word, for the scene, which grants the level's rewards.
    virtual void onLevelFinished(FinishLevelParams /*result*/) {}
};
