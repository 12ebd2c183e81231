#pragma once

#include "battle/board/BoardStage.h"
#include "engine/base/WeakPtr.h"
#include "zb/nodes/NodeExt_.h"

#include <optional>
#include <vector>

// The stage of a battle that nobody watches: tests, benchmarks and balance runs. It needs no window and no scene, and
// plays the part of a patient player, who calls the first wave at once and lets the later ones come in their own time.
class HeadlessStage : public NodeExt_, public BoardStage {
public:
    // Becomes the board's stage. Neither keeps the other alive.
    explicit HeadlessStage(GameBoard* board);
    ~HeadlessStage() override;

    // One frame: the engine's actions and timers, then the board.
    void step(float dt);

    // Set while the next wave waits for its countdown.
    std::optional<float> getSecondsToWave() const { return _secondsToWave; }
    // The waiting wave comes at once, as when its icon is tapped.
    void startWaveNow();

    // The free ones, oldest first.
    const std::vector<IntrusivePtr<TowerPlace>>& getTowerPlaces() const { return _places; }

    GameBoard* getGameBoard() const override;
    NodeExt* getEventOwner() override { return this; }
    void loadLevel(const LevelDescriptor& level, pugi::xml_node root) override;
    engine::Size getMapSize() const override;
    engine::Node* getObjectsNode() const override { return _objects; }
    IntrusivePtr<TowerPlace> addTowerPlace(const TowerPlaseDef& definition) override;
    void eraseTowerPlace(IntrusivePtr<TowerPlace> place) override;
    IntrusivePtr<TowerPlace> getTowerPlaceInLocation(engine::Vec2 point) const override;
    std::vector<IntrusivePtr<TowerPlace>> getFreeTowerPlaces() const override;
    void showWaveIcon(const TripleRoute& route, const WaveInfo& wave, float delay) override;
    void onLevelFinished(FinishLevelParams result) override;

private:
    engine::WeakPtr<GameBoard> _board;
    IntrusivePtr<engine::Node> _objects;
    std::vector<IntrusivePtr<TowerPlace>> _places;
    std::optional<float> _secondsToWave;
};
