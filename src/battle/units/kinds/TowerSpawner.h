#pragma once

#include "battle/units/kinds/UnitDesant.h"
#include "zb/nodes/NodeExt_.h"

// A tower that keeps a squad of guards on a circle round a rally point near the road, and replaces those that fall.
// The guards of a tower that is sold fight on.
class TowerSpawner final : public Unit {
public:
    class UnitSpawn final : public UnitDesant {
    public:
        ENGINE_CREATE(UnitSpawn)

        // Null once the tower has left the board.
        TowerSpawner* getBaseTower() const { return _baseTower.get(); }
        void setBaseTower(TowerSpawner* tower) { _baseTower = tower; }
        // Only notes that the next arrival is worth telling: the tower sends each guard to its own place.
        void changeBasePoint(engine::Vec2 /*point*/) override { _baseChanged = true; }

        ObServer<UnitSpawn, std::function<void(UnitSpawn*)>> dieObservers;
        ObServer<UnitSpawn, std::function<void(UnitSpawn*)>> moveFinishedObservers;

    private:
        void on_die() override;
        void on_movefinish() override;

        engine::WeakPtr<TowerSpawner> _baseTower;
        bool _baseChanged = true;
    };

    ENGINE_CREATE(TowerSpawner)
    ~TowerSpawner() override;

    using Unit::setProperty;
    bool setProperty(const std::string& name, const std::string& value, Modifier modifier) override;
    void onLoaded() override;
    // Puts the rally point on the nearest road.
    void setGameBoard(GameBoard* board) override;
    void update(float dt) override;
    void upgrade(std::size_t line) override;
    void leaveBoard() override;

    // While the mode is on, the battle layer hands the next tap to changeBasePoint().
    void activateChangeBasePointMode();
    bool getModeChangeBasePointActive() const { return _modeChangeBasePointActive; }
    void setModeChangeBasePointActive(bool isActive) { _modeChangeBasePointActive = isActive; }
    // A point beyond the tower's radius is pulled in.
    void changeBasePoint(engine::Vec2 point);

    engine::Vec2 getBaseCenter() const { return _baseCenter; }
    // One guard's place for each slot of the squad.
    const std::vector<engine::Vec2>& getBasePoints() const { return _basePoints; }
    const std::vector<IntrusivePtr<UnitSpawn>>& getUnits() const { return _units; }

private:
    void on_die() override;

    bool isSquadFull() const { return std::ssize(_units) >= _spawnUnitsCount; }
    void spawn();
    void setBaseCenterPoint(engine::Vec2 point);
    void layOutBasePoints();
    void showFlag();
    void removeFlag();
    void onUnitDie(UnitSpawn* unit);
    void onUnitMoveFinished();
    // Gives the squad, which no longer knows the tower.
    std::vector<IntrusivePtr<UnitSpawn>> dismissSquad();

    std::vector<engine::Vec2> _spawnPoints; // from the tower
    engine::Vec2 _baseCenter;
    std::vector<engine::Vec2> _basePoints; // the n-th unit guards the n-th
    std::vector<IntrusivePtr<UnitSpawn>> _units;
    std::map<std::string, std::string> _unitProperties;
    int _spawnUnitsCount = 3;
    float _spawnDelay = 5;
    float _spawnTimer = 0;
    bool _fastRefill = true;
    IntrusivePtr<NodeExt_> _flagNode;
    bool _modeChangeBasePointActive = false;
};
