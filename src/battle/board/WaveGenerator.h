#pragma once

#include "battle/board/LevelDescriptor.h"
#include "zb/ObServer.h"

#include <pugixml.hpp>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GameBoard;

// One wave. While it runs, it holds only the creeps that are still to come.
struct WaveInfo {
    struct Creep {
        std::string name;
        float delay = 0; // since the creep before it
        int score = 0;   // the gears it pays
        RouteSubType routeSubType = RouteSubType::Random;
        int routeIndex = 0;
        float healthRate = 1;
        // What the level teaches as this creep sets out, some seconds before the first of a kind that the wave brings,
        // say: the tutorial event "level_wave_" followed by it is sent then. Empty for most creeps.
        std::string hint;
    };

    bool usesRoute(int routeIndex) const;

    std::deque<Creep> creeps;
    UnitLayer routeType = UnitLayer::Earth;
    int index = 0;          // from 0; it goes on counting when the waves start over
    float delayOneWave = 0; // the pause announced before it
    // What the level teaches as the wave is announced, a road that it is the first to take, say: the tutorial
    // event "level_wave_" followed by it is sent once its icon shows. Empty for most waves.
    std::string hint;
};

// Turns a level's waves into creeps. It announces each wave to the board, which pauses it until the wave is called,
// and then makes one creep at a time. In infinity mode the waves start over for ever.
class WaveGenerator final {
public:
    explicit WaveGenerator(GameBoard* board) : _board(board) {}

    void load(const pugi::xml_node& waves, const LevelDescriptor& level, bool infinity);
    void start();
    void update(float dt);
    void clear();
    // Appends a wave after those that are still to come, and counts it among the level's waves.
    void addWave(WaveInfo wave);

    void pause() { _isRunning = false; }
    void resume() { _isRunning = true; }
    bool isRunning() const { return _isRunning; }
    void onFinishAllWaves();

    // The waves started so far: 1 during the first.
    unsigned getWaveIndex() const { return _waveIndex; }
    unsigned getWavesCount() const { return _wavesCount; }
    bool isInfinityMode() const { return _isInfinityMode; }
    // How many creeps of each name are still to come.
    std::map<std::string, int> getCreepsRemained() const;

    // The level's factor on every creep's health, and what it is multiplied by after each wave.
    float getUnitsRate() const { return _unitsRate; }
    void setUnitsRate(float rate) { _unitsRate = rate; }
    float getUnitsRateInc() const { return _unitsRateInc; }
    void setUnitsRateInc(float factor) { _unitsRateInc = factor; }
    float getInfinityModeWaveStretch() const { return _infinityModeWaveStretch; }
    void setInfinityModeWaveStretch(float stretch) { _infinityModeWaveStretch = stretch; }

    // Told at the start, and when a wave is announced or begins.
    ObServer<WaveGenerator, std::function<void(int waveIndex, int wavesCount)>> waveObservers;

private:
    void announceWave();
    void startWave();
    void generateCreep();
    void waitForNextCreep();
    void onFinishWave();
    void notifyObservers();

    GameBoard* _board;
    std::deque<WaveInfo> _waves; // still to come, or running
    std::deque<WaveInfo> _savedWaves;
    unsigned _waveIndex = 0;
    unsigned _wavesCount = 0;
    bool _isInfinityMode = false;
    bool _isRunning = true;
    bool _isAnnounced = true;
    bool _isInWave = false;
    float _creepTimer = 0;
    float _creepHpRate = 1;
    float _unitsRate = 1;
    float _unitsRateInc = 0;
    float _infinityModeWaveStretch = 1.5f;
};
