#pragma once

#include <map>
#include <string>
#include <vector>

class Card;
class GameBoard;
class GameInterface;

// Plays the battle for the player. Once a second it does one thing: it calls the wave, plays a card or buys an
// upgrade, and pays for it as the player would. The board owns it, and drives it.
class AutoGameplay final {
public:
    explicit AutoGameplay(GameBoard* board);

    void update(float dt);

    // Each is true when it acted.
    bool startWave();
    bool buildRandomTower();
    bool upgradeRandomTower();

private:
    void load();
    GameInterface* getInterface() const;
    const Card* pickTower() const;
    bool playTower(GameInterface& hud);
    bool playAbility(GameInterface& hud);

    GameBoard* _board;
    float _time = 0;
    std::string _lastTower;
    std::map<std::string, int> _towerWeights;
};
