#pragma once

class GameBoard;

// PENDING: the player's auto-play.
class AutoGameplay final {
public:
    explicit AutoGameplay(GameBoard* /*board*/) {}
    void update(float /*dt*/) {}
};
