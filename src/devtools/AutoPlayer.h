#pragma once

#include "zb/Singlton.h"

#include <cstdint>
#include <string>
#include <vector>

class GameBoard;
class GameLayer;
class Unit;

// Plays the campaign by itself, for testers. Ten times a second of game time it looks at what the running scene shows
// (the world map, the deck selector, a battle, the level's statistics) and calls what a player's taps would have
// called there. Between levels it merges duplicate cards and fits the hangar's deck. It sends no input: a covered
// screen is driven all the same.
class AutoPlayer final : public Singlton<AutoPlayer> {
public:
    enum class Mode {
        normal = 0,        // the player's own cards, at three times the speed
        cheats = 1,        // every card, costs ignored, money, lives and the robot boosted
        openAllLevels = 2, // every battle ends at once
        allCreeps = 3,     // one battle against a wave of every creep of the campaign
    };
    // What the run waits for next.
    enum class State {
        startLevel = 0,
        openScout = 1,
        chooseDeck = 2,
        playBattle = 3,
        closeStatistics = 4,
        idle = 5,
    };

    // Starts, or goes on from the new values when a run is already going.
    void start(std::uint64_t levelIndex, Mode mode, State state);
    // Takes the run off the scheduler; the state stays as it was.
    void stop();

    bool isActive() const { return _state != State::idle; }
    bool useCheats() const { return _mode == Mode::cheats; }
    State getState() const { return _state; }
    Mode getMode() const { return _mode; }
    std::uint64_t getLevelIndex() const { return _levelIndex; }

    void update(float dt);
    // The running battle's waves give way to one that holds each creep of the campaign once.
    void createWaveWithAllCreeps();

    // A deck for the next battle: with cheats every hero card, otherwise random collected towers and then abilities.
    static std::vector<std::string> chooseDeckNames(bool cheats);
    // Two copies of a level become one of the next, for as long as there are two.
    static void mergeDuplicateCards();
    // One hangar part of each kind (the name's part before "_"), the rarest first.
    static void fitHangarDeck();
    // Doubles the battle money without passing the largest sum it can hold.
    static void doubleBattleMoney();

private:
    void handleState(float dt);
    void startLevel();
    void openScout();
    void chooseDeck();
    void playBattle(float dt);
    void closeStatistics();
    void finish();

    void prepareBattle(GameLayer& layer);
    bool buildTower(GameLayer& layer);
    bool castAbility(GameLayer& layer);
    bool upgradeTower(GameBoard& board);
    bool tryUpgradeTower(Unit& tower, std::size_t line);
    float getTimeScale() const;

    float _delay = 0;
    bool _waveBuilt = false;
    State _state = State::idle;
    Mode _mode = Mode::normal;
    std::uint64_t _levelIndex = 0;
    float _battleTime = 0;
};
