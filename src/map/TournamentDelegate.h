#pragma once

// What the tournament screen asks of the screen that opened it: to start the tournament's level.
class TournamentDelegate {
public:
    virtual ~TournamentDelegate() = default;
    virtual void startlevel() = 0;
};
