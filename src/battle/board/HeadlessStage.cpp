/*
 * Drives a board without a display. showWaveIcon turns the wait for a wave into a countdown, which
 * step runs down or startWaveNow cuts short; both then resume the board's waves. The board is held
 * weakly and locked while in use, since the stage does not own it.
 */
#include "battle/board/HeadlessStage.h"

#include "battle/board/GameBoard.h"
#include "battle/board/LevelParams.h"
#include "battle/scene/TowerPlace.h"
#include "engine/scene/Director.h"
#include "zb/Config.h"

#include <algorithm>

namespace {

constexpr float kPlaceReach = 20;

} // namespace

HeadlessStage::HeadlessStage(GameBoard* board) : _board(board), _objects(engine::Node::create()) {
    addChild(_objects, 0, "objects");
    board->setStage(this);
    // Bullets, stuns and effects are actions, which only a running node has.
    NodeExt_::onEnter();
}

HeadlessStage::~HeadlessStage() {
    // Another stage may have taken over the board since; then the battle is not this one's to
    // clear.
    if (GameBoard* board = _board.get(); board && &board->getStage() == this) {
        board->clear();
    }
    if (isRunning()) {
        NodeExt_::onExit();
    }
}

void HeadlessStage::step(float dt) {
    engine::director().step(dt);
    // Locked only after the director's step, whose actions may have released the board.
    const IntrusivePtr<GameBoard> board = _board.lock();
    if (!board) {
        return;
    }
    if (_secondsToWave && (*_secondsToWave -= dt) <= 0) {
        // Reset before the waves resume, because resuming may bring the next icon, whose new
        // countdown must not be wiped.
        _secondsToWave.reset();
        board->resumeWaves();
    }
    board->update(dt);
}

void HeadlessStage::startWaveNow() {
    if (const IntrusivePtr<GameBoard> board = _board.lock(); board && _secondsToWave) {
        _secondsToWave.reset();
        board->resumeWaves();
    }
}

GameBoard* HeadlessStage::getGameBoard() const {
    return _board.get();
}

// Starts the battle at once, so the board must have loaded its waves before it calls this.
void HeadlessStage::loadLevel(const LevelDescriptor& /*level*/, pugi::xml_node /*root*/) {
    getGameBoard()->startGame();
}

engine::Size HeadlessStage::getMapSize() const {
    return Config::shared().get<engine::Size>("levelMapSize");
}

IntrusivePtr<TowerPlace> HeadlessStage::addTowerPlace(const TowerPlaseDef& definition) {
    if (getTowerPlaceInLocation(definition.position)) {
        return nullptr;
    }
    // Left without init(), which would load its looks.
    const auto place = engine::make<TowerPlace>();
    place->setPosition(definition.position);
    place->setTowerAngles(definition.towerAngles);
    _places.push_back(place);
    return place;
}

void HeadlessStage::eraseTowerPlace(IntrusivePtr<TowerPlace> place) {
    std::erase(_places, place);
}

IntrusivePtr<TowerPlace> HeadlessStage::getTowerPlaceInLocation(engine::Vec2 point) const {
    const auto found = std::ranges::find_if(
        _places, [point](const auto& place) { return place->getPosition().distance(point) < kPlaceReach; });
    return found != _places.end() ? *found : nullptr;
}

std::vector<IntrusivePtr<TowerPlace>> HeadlessStage::getFreeTowerPlaces() const {
    return _places;
}

// Called for each route that the wave uses, with the same delay, so one countdown serves them all.
void HeadlessStage::showWaveIcon(const TripleRoute& /*route*/, const WaveInfo& /*wave*/, float delay) {
    _secondsToWave = delay;
}

void HeadlessStage::onLevelFinished(FinishLevelParams result) {
    const LevelDescriptor& level = getGameBoard()->getLevel();
    // An endless battle has no last wave to earn stars by, so it is recorded by the waves
    // finished.
    LevelParams::shared().onLevelFinished(level, isEndless(level.getMode()) ? result.wavesFinished : result.stars);
}
