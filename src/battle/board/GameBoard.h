#pragma once

#include "battle/board/AStarGrid.h"
#include "battle/board/BoardStage.h"
#include "battle/board/FinishLevelParams.h"
#include "battle/board/LevelFile.h"
#include "battle/board/Routes.h"
#include "battle/board/WaveGenerator.h"
#include "zb/ObServer.h"
#include "zb/events/EventBase.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AutoGameplay;
class GameLayer;
class Hero;
class TowerPlace;
class Unit;
class UnitRobot;

bool isExistCreep(const std::vector<IntrusivePtr<Unit>>& units);

// The rules of one side of one battle: routes, waves, every unit, who shoots at whom, gears and lives, and the end.
// It draws nothing: what there is to see, it tells its BoardStage. A duel's boards derive from it.
//
// A unit is live, then dying while its death plays, then gone; one that escapes, expires or is sold goes at once.
class GameBoard : public engine::Ref {
public:
    using Units = std::vector<IntrusivePtr<Unit>>;

    GameBoard();
    ~GameBoard() override;

    // The board that a node plays on: a unit's own, else that of the stage or the battle scene that it is in.
    static GameBoard* findFor(engine::Node* node);

    // --- Set-up (GameBoardLoading.cpp) ---

    // One of the two comes before loadLevel(). A stage that goes before the board calls clear().
    void setLayer(GameLayer* layer);
    void setStage(BoardStage* stage);
    // Null in a battle that nobody watches: prefer the stage.
    GameLayer* getGameLayer() const { return _layer; }
    // A board that was given no stage has a HeadlessStage of its own.
    BoardStage& getStage() const;

    static std::string getPathToLevel(const LevelDescriptor& level);
    void loadLevel(const LevelDescriptor& level);
    virtual void onLoadFinished();
    void startGame();
    // Runs one of the level's event lists; false when it has none of that name.
    bool runEvent(const std::string& name);
    // Reports to the leaderboard, and lets go of all units and of the stage.
    void clear();

    const LevelDescriptor& getLevel() const { return _level; }
    GameMode getGameMode() const { return _level.getMode(); }
    virtual const std::vector<TripleRoute>& getCreepsRoutes() const { return _routes; }
    virtual void setCreepsRoutes(std::vector<TripleRoute> routes) { _routes = std::move(routes); }
    virtual engine::Size getAreaSize() const { return _areaSize; }
    // Never null.
    const IntrusivePtr<AStarGrid>& getGrid() const { return _grid; }
    // On a passable cell of the walkability grid; everywhere when the level has no grid.
    bool isWalkable(engine::Vec2 point) const;
    // The point itself when it is walkable, else the nearest walkable ground; the point when there is none.
    engine::Vec2 keepOnWalkableGround(engine::Vec2 point) const;
    bool isRobotHealthLevelHealth() const { return _isRobotHealthLevelHealth; }
    // The lives needed for one, two and three stars.
    const std::array<int, 3>& getStarThresholds() const { return _starThresholds; }

    // --- Gears, lives and score (GameBoard.cpp); none of them saves ---

    virtual void addLevelScore(int gears);
    virtual void subHealth(int lives);
    virtual void setStartScore(int gears);
    virtual void setStartHealth(int lives);
    virtual void writeGameScore(int score);

    // --- The frame, and the units (GameBoard.cpp) ---

    void update(float dt);
    // True while one of the unit's skills keeps it busy.
    virtual bool updateUnitSkills(Unit* unit, float dt);

    // The live units, oldest first. A loop that may run event lists uses forEachUnit() instead.
    const Units& getUnits() const { return _units; }
    const Units& getDyingUnits() const { return _dyingUnits; }
    const std::vector<IntrusivePtr<Hero>>& getHeroes() const { return _heroes; }
    UnitRobot* getRobot() const;
    void setRobot(UnitRobot* robot);

    // Visits the live units in order, under the lock. Units may come and go meanwhile.
    void forEachUnit(const std::function<void(Unit&)>& visit);
    // Units that are added under the lock go live with the last unlock.
    void lockUnits();
    void unlockUnits();

    // Null is ignored.
    void addUnit(IntrusivePtr<Unit> unit);
    // Takes the unit off the board when its time is up; the caller adds it.
    void addDesant(IntrusivePtr<Unit> unit, float lifetime);
    virtual void moveHero(Hero* hero, engine::Vec2 position);

    // --- Waves (GameBoardWaves.cpp) ---

    WaveGenerator& getWaveGenerator() { return _waves; }
    const WaveGenerator& getWaveGenerator() const { return _waves; }
    void resumeWaves() { _waves.resume(); }
    // Only an announcement holds the waves back.
    void pauseWaves() {}
    virtual void onPredelayWave(const WaveInfo& wave, float delay);
    virtual void onStartWave(const WaveInfo& wave);
    virtual void onFinishWave();
    virtual void onFinishWaves();
    // From the first wave on.
    virtual bool isGameStarted() const { return _isStarted; }
    // Whole seconds since then.
    int getLevelTime() const { return static_cast<int>(_levelTime); }

    // --- Targets (GameBoardTargeting.cpp) ---

    void refreshTargetsForTowers();
    bool checkAvailableTarget(const Unit* target, const Unit* shooter) const;
    bool checkTargetByUnitLayer(const Unit* target, const Unit* shooter) const;
    bool checkTargetByUnitType(const Unit* target, const Unit* shooter) const;
    bool checkTargetByDistance(const Unit* shooter, const Unit* target) const;
    bool checkTargetByDistance(const Unit* unit, engine::Vec2 point, float radius) const;
    bool checkTargetByDirection(const Unit* shooter, const Unit* target) const;
    bool checkTargetBySector(const Unit* target, const Unit* shooter) const;
    Unit* findNearestTarget(Unit* shooter) const;
    Unit* findRandomTarget(Unit* shooter) const;
    // Appends every live unit there, whatever its kind or health.
    void getTargetsByRadius(std::vector<Unit*>& units, engine::Vec2 center, float radius) const;
    void applyDamageBySector(Unit* shooter, bool critical);
    IntrusivePtr<Unit> getTowerInLocation(engine::Vec2 point) const;

    // --- Deaths (GameBoardDeaths.cpp) ---

    virtual void onDamage(Unit* /*damager*/, Unit* /*target*/, float /*damage*/) {}
    virtual void onKill(Unit* killer, Unit* victim);
    virtual bool isDeathUnit(Unit* unit);
    virtual int getScoreForUnit(IntrusivePtr<Unit> unit);
    virtual void dispatchDeathUnits();
    // Damage is dealt as it happens: nothing waits to be handed out.
    void dispatchDamagers() {}
    // A killed unit pays and begins to die; it calls death() itself when that has played.
    void preDeath(IntrusivePtr<Unit> unit);
    void death(IntrusivePtr<Unit> unit);
    // Takes a unit off without a death, for the lives that it costs.
    void remove(IntrusivePtr<Unit> unit);
    void event_heroDeath(const Unit& hero) const;

    // --- Building (GameBoardBuilding.cpp). What is refused, or cannot be built, is null and costs nothing. ---

    IntrusivePtr<Unit> createTower(const std::string& name, TowerPlace* place, bool isPaid);
    IntrusivePtr<Unit> createTower(const std::string& name, engine::Vec2 point, bool isPaid);
    // On the selected place.
    IntrusivePtr<Unit> createTower(const std::string& name, bool isPaid);
    IntrusivePtr<Unit> buildTower(const std::string& name, Unit* previous);
    // Gives back the place and the card, and with `sell` a share of the price.
    void removeTower(IntrusivePtr<Unit> tower, bool sell);
    bool isTowerPlace(engine::Vec2 point) const;
    // The stage shows and hides tower places itself.
    void activateTowerPlace(IntrusivePtr<TowerPlace> /*place*/) {}
    IntrusivePtr<Hero> createHero(const std::string& name, engine::Vec2 position, int level,
                                  const std::vector<unsigned>& skills);
    // Answers the last of the ability's units. The card's level may override the lifetime and the count.
    IntrusivePtr<Unit> createActiveSkillUnit(const std::string& name, engine::Vec2 position, float lifetime, int count);
    IntrusivePtr<Unit> createBonusItem(engine::Vec2 position, const std::string& name);

    // --- Creeps and routes (GameBoardCreeps.cpp) ---

    IntrusivePtr<Unit> buildCreep(const std::string& name, UnitType type);
    IntrusivePtr<Unit> createCreep(const std::string& name, RouteSubType lane, unsigned routeIndex);
    // The creep starts at the route's first point; the last argument is not used.
    IntrusivePtr<Unit> createCreep(const std::string& name, UnitType type, const Route& route, engine::Vec2 position);
    IntrusivePtr<Unit> createCreep(const std::string& name, const Route& route, engine::Vec2 position);
    // Sends the unit from where it stands along a lane; it does not add it. False when there is no such route.
    bool addCreepOnRoute(IntrusivePtr<Unit> unit, int routeIndex, RouteSubType lane);
    // The index wraps round; a random lane is drawn and written back. Empty on a board without routes.
    Route getRandomRoute(unsigned routeIndex, RouteSubType& lane) const;
    // The nearest route within the distance, which becomes the distance to it. An empty one when there is none.
    TripleRoute getRoute(engine::Vec2 point, float& distance) const;
    // Answers the distance; the largest float on a board without routes of those kinds.
    float getNearestRoutePoint(engine::Vec2 point, engine::Vec2& nearest, UnitLayer kinds = UnitLayer::Any) const;

    // --- The end (GameBoardFinish.cpp) ---

    bool checkWaveFinished();
    virtual bool checkGameFinished();
    // Only the first call counts.
    void finishGame();
    virtual void onFinishGame(bool win);
    bool isGameFinished() const { return _isFinished; }
    const FinishLevelParams& getFinishParams() const { return _result; }
    void dispatchLeaderboards() const;
    void event_levelFinished() const;

    // Told whether the battle earned a star.
    ObServer<GameBoard, std::function<void(bool win)>> finishObservers;

    // --- Auto-play ---

    void runAutoGameplay();
    void stopAutoGameplay() { _autoGameplay.reset(); }
    bool isAutoGameplayRunned() const { return _autoGameplay != nullptr; }

    // --- For the boards of a duel ---

    virtual bool isOpponentSide() const { return false; }
    // Only the player's own side pays into his purse, quests and achievements, and hands back his cards.
    bool isPlayerSide() const { return !isOpponentSide(); }
    virtual void onConnectionChanged(bool /*connected*/) {}
    virtual void online_onGameStarted() {}
    virtual void online_onGameFinished(bool /*win*/) {}
    virtual void online_onWaveWasStarted() {}
    virtual void online_onCreepWasCreated(Unit* /*creep*/) {}
    virtual void online_onTowerWasCreated(Unit* /*tower*/, TowerPlace* /*place*/) {}
    virtual void online_onTowerWasUpgraded(Unit* /*tower*/) {}
    virtual void online_onTowerWasSelled(Unit* /*tower*/) {}
    virtual void online_onSkillWasUsed(Unit* /*unit*/, engine::Vec2 /*position*/) {}
    virtual void online_onBonusItemWasUsed(const std::string& /*name*/, engine::Vec2 /*position*/) {}

protected:
    // The purse that cards are paid from: the player's.
    virtual bool canPay(int cost) const;
    virtual void pay(int cost, const std::string& reason);
    // No wave is to come, and no creep is left.
    bool areWavesCleared() const;
    // A board of a duel says what decided it before it finishes.
    void setDuelEnding(DuelEnding ending) { _result.duelEnding = ending; }

private:
    struct TimedUnit {
        IntrusivePtr<Unit> unit;
        float secondsLeft;
    };
    class TargetPicker;

    void loadLevelParams(pugi::xml_node params);
    // By the index that each has in the file.
    static std::map<int, TripleRoute> loadRoutes(const LevelFile& file);
    static std::vector<TowerPlaseDef> loadTowerPlaces(const LevelFile& file);
    void loadEvents(pugi::xml_node events);
    void loadUnits(pugi::xml_node units, const std::map<int, TripleRoute>& routes);
    void createPreloadedUnits(float dt);

    void resolveUnitsCollisitions(float dt);
    void updateSkills(float dt);
    void updateBattle(float dt);
    static Units takeDue(std::vector<TimedUnit>& timers, float dt);

    void makeLive(IntrusivePtr<Unit> unit);
    bool eraseLive(const Unit* unit);
    void dropLifetime(const Unit* unit);
    void takeOff(Unit& unit);
    void releaseUnits();
    // Adds the score of the units that are still falling when the battle ends, so that the record is whole then.
    void settleScoreOfDyingUnits();

    IntrusivePtr<Unit> launchCreep(IntrusivePtr<Unit> creep, const Route& route);
    void countKindBuilt(const std::string& collection, const std::string& name);
    void recordVictory();

    BoardStage* _stage = nullptr;
    GameLayer* _layer = nullptr;
    mutable IntrusivePtr<engine::Node> _ownStage;

    LevelDescriptor _level;
    std::vector<TripleRoute> _routes;
    IntrusivePtr<AStarGrid> _grid;
    engine::Size _areaSize;
    std::map<std::string, EventsList> _events;
    std::array<int, 3> _starThresholds{};
    bool _isRobotHealthLevelHealth = false;
    WaveGenerator _waves{this};

    Units _units;
    Units _unitsToAdd;
    Units _dyingUnits;
    std::vector<TimedUnit> _timedUnits;
    std::vector<TimedUnit> _preloadedUnits;
    std::vector<IntrusivePtr<Hero>> _heroes;
    IntrusivePtr<UnitRobot> _robot;
    int _lockCount = 0;
    std::vector<std::size_t> _walks; // where each running forEachUnit() goes on
    unsigned _departures = 0;        // units that have left the live list so far

    FinishLevelParams _result;
    float _levelTime = 0;
    bool _isStarted = false;
    bool _isWaveFinished = false;
    bool _areAllWavesFinished = false;
    bool _isFinishing = false;
    bool _isFinished = false;
    std::map<std::string, std::set<std::string>> _kindsBuilt;
    std::shared_ptr<AutoGameplay> _autoGameplay;
};
