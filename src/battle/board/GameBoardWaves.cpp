/*
 * Answers the turns in the life of a wave. Before a wave the board pauses the waves and shows an
 * icon on each route in use, and the stage resumes them when the wave is due. The finish handlers
 * only note the end; checkWaveFinished and checkGameFinished act on it once no creeps are left.
 */
#include "battle/board/GameBoard.h"

#include "battle/board/LevelParams.h"
#include "zb/ui/AudioEngine.h"

void GameBoard::onPredelayWave(const WaveInfo& wave, float delay) {
    if (wave.index == 0) {
        getStage().onFirstWave();
    }
    // First, so that a stage may call the wave at once.
    _waves.pause();

    bool isShown = false;
    const std::vector<TripleRoute>& routes = getCreepsRoutes();
    for (std::size_t i = 0; i < routes.size(); ++i) {
        if (wave.usesRoute(static_cast<int>(i))) {
            getStage().showWaveIcon(routes[i], wave, delay);
            isShown = true;
        }
    }
    // Without an icon nothing would ever call the wave, so the pause is lifted here.
    if (!isShown) {
        _waves.resume();
    }
}

void GameBoard::onStartWave(const WaveInfo& wave) {
    _isStarted = true;
    const std::string event = "startwave" + std::to_string(_waves.getWaveIndex());
    runEvent(event);
    if (getGameMode() != GameMode::Tournament) {
        runEvent(event + toStr(getGameMode()));
    }
    if (wave.index == 0) {
        LevelParams::shared().onLevelStarted(_level);
    }
    getStage().onStartWave(wave);
    AudioEngine::shared().playEffect("##sound_wavestart##");
    online_onWaveWasStarted();
}

void GameBoard::onFinishWave() {
    ++_result.wavesFinished;
    _isWaveFinished = true;
}

void GameBoard::onFinishWaves() {
    _areAllWavesFinished = true;
}
