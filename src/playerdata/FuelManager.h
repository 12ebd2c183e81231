#pragma once

#include "engine/input/EventDispatcher.h"
#include "zb/ObServer.h"
#include "zb/Singlton.h"

// Fuel limits how many levels can be started. It comes back a unit at a time, also while the game is closed. The
// units and the countdown live in ScoreCounter, as kScore::Fuel and kScore::FuelTimer.
class FuelManager final : public Singlton<FuelManager> {
public:
    void onCreate() override;

    // By the A/B test "Fuel". When it is off, the books are still kept but stop nobody.
    bool used() const;
    bool canStartLevel() const;
    // Pays for a start; does nothing when none is allowed.
    void startLevel();
    // The currency bar keeps fuel out of sight until the player has first run short.
    bool needShowFuelInScore() const;

    int getFuel() const;
    int getMax() const { return kMax; }
    int getFuelToLevel() const { return kFuelToLevel; }
    // Whole seconds, over all runs of the game.
    int getTotalGameTime() const { return _totalGameTime; }

private:
    static constexpr int kMax = 10;
    static constexpr int kFuelToLevel = 2;

    void checktime();
    void savetime();
    void tick(float dt);
    void changeTime(int countdown);

    float _accumulator = 0;
    int _delay = 0; // seconds for each unit
    int _totalGameTime = 0;
    Subscription _onCountdown;
    engine::ScopedListener _onBackground;
    engine::ScopedListener _onForeground;
};
