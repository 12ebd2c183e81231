#pragma once

#include "battle/units/MachineExt.h"

class Unit;

// Plain ints, because unit kinds add states and events of their own, from 11 up.
namespace UnitState {
enum : int { Enter = 1, Sleep, Cocking, Relaxation, ReadyFire, Charging, WaitTarget, Move, Stop, Death };
}
namespace UnitEvent {
enum : int { SeeTarget = 1, Ready, Charge, NoTarget, Relax, Sleep, Move, Stop, Die };
}

// The rhythm of a unit: it cocks, fires volleys, recharges, waits for targets and goes back to sleep; it also enters,
// moves, stops and dies. The states and their timers are here, but no transition is: those are each unit's data.
class MachineUnit : public MachineExt {
public:
    // Registers the states and events.
    bool init();
    // Applies the queued events, then gives the current state its frame.
    void update(float dt);

    // Raises "seetarget", or "notarget" for null.
    virtual void capture_target(Unit* target);
    virtual Unit* get_target() { return nullptr; }

    // move() and die() take effect at once, stop() with the next process().
    void move();
    void stop();
    void die();

    float getFireDelay() const { return _fireDelay; }
    float getChargingDuration() const { return _chargingDuration; }
    float getDeathDuration() const { return _deathDuration; }
    // The shots left in this volley, and those of a full one.
    int getChargeVolume() const { return _chargeVolume; }
    int getChargeVolumeMax() const { return _chargeVolumeMax; }
    // What is left of a timed state.
    float getStateTimer() const { return _stateTimer; }

protected:
    void load_params(pugi::xml_node element) override;

    // `index` counts the shots of a volley from 0.
    virtual void on_shoot(unsigned /*index*/) {}
    virtual void on_sleep(float /*duration*/) {}
    virtual void on_cocking(float /*duration*/) {}
    virtual void on_relaxation(float /*duration*/) {}
    virtual void on_readyfire(float /*delay*/) {}
    virtual void on_charging(float /*duration*/) {}
    virtual void on_waittarget(float /*duration*/) {}
    virtual void on_waittarget_finish() {}
    virtual void on_move() {}
    virtual void on_stop() {}
    virtual void on_die() {}
    virtual void on_die_finish() {}
    virtual void on_enter() {}
    virtual void on_enter_finish() {}
    virtual void move_update(float /*dt*/) {}
    virtual void stop_update(float /*dt*/) {}
    virtual void die_update(float /*dt*/) {}
    virtual void enter_update(float /*dt*/) {}
    virtual void readyfire_update(float /*dt*/) {}

    float _chargingDuration = 0;
    float _fireDelay = 0;
    int _chargeVolume = 0;
    int _chargeVolumeMax = 0;
    float _stateTimer = 0;
    Unit* _mainTarget = nullptr; // only ever compared with null

private:
    void addStates();
    // Sets the state's timer, and hands the duration on.
    float startTimer(float duration) { return _stateTimer = duration; }
    void countDown(float dt, int event);
    void pushWhenTimeIsUp(int event);

    // What each state does as it begins, with each frame and as it ends ("die" for "death").
    void state_sleep_start();
    void state_enter_start();
    void state_enter_update(float dt);
    void state_enter_finish();
    void state_cocking_start();
    void state_cocking_update(float dt);
    void state_relaxation_start();
    void state_relaxation_update(float dt);
    void state_readyfire_start();
    void state_readyfire_update(float dt);
    void state_charging_start();
    void state_charging_update(float dt);
    void state_waittarget_start();
    void state_waittarget_update(float dt);
    void state_waittarget_finish();
    void state_move_start();
    void state_move_update(float dt);
    void state_stop_start();
    void state_stop_update(float dt);
    void state_die_start();
    void state_die_update(float dt);
    void state_die_finish();

    float _cockingDuration = 0;
    float _relaxationDuration = 0;
    float _waittargetDuration = 0;
    float _deathDuration = 0;
    float _enterDuration = 0;
    float _fireCountdown = 0; // runs only in "readyfire", and is kept across states
    bool _needsTarget = true;
};
