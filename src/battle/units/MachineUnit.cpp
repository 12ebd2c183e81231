/*
 * Runs a unit through its states, where timers push events and hooks let a subclass act. Most
 * start methods set the timer and call a hook, and the timed updates push an event once the time
 * is up. Which state follows is left to the transitions loaded from xml. Pushed events are handled
 * by process, which update calls before it updates the current state, so an event pushed by a
 * state's update waits for the next call of process. init has to come before loading, because it
 * registers the names that the xml uses.
 */
#include "battle/units/MachineUnit.h"

#include "zb/text/Conversions.h"

namespace {

template <class T>
void readIfPresent(pugi::xml_node element, const char* name, T& value) {
    // A missing attribute keeps the present value, so the xml need only give what differs.
    if (const pugi::xml_attribute attribute = element.attribute(name)) {
        value = strTo<T>(attribute.value());
    }
}

} // namespace

bool MachineUnit::init() {
    addStates();
    int id = UnitEvent::SeeTarget;
    // The ids are counted up from SeeTarget, so these names must stand in the order of the ids in
    // UnitEvent.
    for (const char* name : {"seetarget", "ready", "charge", "notarget", "relax", "sleep", "move", "stop", "die"}) {
        addEvent(id++, name);
    }
    return true;
}

void MachineUnit::addStates() {
    // Each hook has a lambda of its own, through which it can be inlined: a frame runs one for every unit.
    addState(UnitState::Sleep, "sleep", [this] { state_sleep_start(); });
    addState(
        UnitState::Enter, "enter", [this] { state_enter_start(); }, [this](float dt) { state_enter_update(dt); },
        [this] { state_enter_finish(); });
    addState(
        UnitState::Cocking, "cocking", [this] { state_cocking_start(); },
        [this](float dt) { state_cocking_update(dt); });
    addState(
        UnitState::Relaxation, "relaxation", [this] { state_relaxation_start(); },
        [this](float dt) { state_relaxation_update(dt); });
    addState(
        UnitState::ReadyFire, "readyfire", [this] { state_readyfire_start(); },
        [this](float dt) { state_readyfire_update(dt); });
    addState(
        UnitState::Charging, "charging", [this] { state_charging_start(); },
        [this](float dt) { state_charging_update(dt); });
    addState(
        UnitState::WaitTarget, "waittarget", [this] { state_waittarget_start(); },
        [this](float dt) { state_waittarget_update(dt); }, [this] { state_waittarget_finish(); });
    addState(
        UnitState::Move, "move", [this] { state_move_start(); }, [this](float dt) { state_move_update(dt); });
    addState(
        UnitState::Stop, "stop", [this] { state_stop_start(); }, [this](float dt) { state_stop_update(dt); });
    addState(
        UnitState::Death, "death", [this] { state_die_start(); }, [this](float dt) { state_die_update(dt); },
        [this] { state_die_finish(); });
}

// Sleep has no update, so no timer ends it; it takes an event pushed from elsewhere.
void MachineUnit::state_sleep_start() {
    on_sleep(startTimer(0));
}

void MachineUnit::state_enter_start() {
    startTimer(_enterDuration);
    on_enter();
}

void MachineUnit::state_enter_update(float dt) {
    _stateTimer -= dt;
    // The hook runs between the count and the check, so it is also called in the frame in which
    // the time runs out.
    enter_update(dt);
    pushWhenTimeIsUp(UnitEvent::Stop);
}

void MachineUnit::state_enter_finish() {
    on_enter_finish();
}

void MachineUnit::state_cocking_start() {
    on_cocking(startTimer(_cockingDuration));
}

void MachineUnit::state_cocking_update(float dt) {
    countDown(dt, UnitEvent::Ready);
}

void MachineUnit::state_relaxation_start() {
    on_relaxation(startTimer(_relaxationDuration));
}

void MachineUnit::state_relaxation_update(float dt) {
    countDown(dt, UnitEvent::Sleep);
}

void MachineUnit::state_readyfire_start() {
    on_readyfire(startTimer(_fireDelay));
}

void MachineUnit::state_charging_start() {
    on_charging(startTimer(_chargingDuration));
}

void MachineUnit::state_charging_update(float dt) {
    countDown(dt, UnitEvent::Ready);
    // The refill happens in the same call that pushes Ready, so the shots are there before the
    // event is handled. If another event ends the charging early, the volume stays as it was.
    if (_stateTimer <= 0) {
        _chargeVolume = _chargeVolumeMax;
    }
}

void MachineUnit::state_waittarget_start() {
    on_waittarget(startTimer(_waittargetDuration));
}

void MachineUnit::state_waittarget_update(float dt) {
    countDown(dt, UnitEvent::Relax);
}

void MachineUnit::state_waittarget_finish() {
    on_waittarget_finish();
}

void MachineUnit::state_move_start() {
    on_move();
}

void MachineUnit::state_move_update(float dt) {
    move_update(dt);
}

void MachineUnit::state_stop_start() {
    on_stop();
}

void MachineUnit::state_stop_update(float dt) {
    stop_update(dt);
}

void MachineUnit::state_die_start() {
    startTimer(_deathDuration);
    on_die();
}

void MachineUnit::state_die_update(float dt) {
    _stateTimer -= dt;
    die_update(dt);
    // Death ends with the same event as entering; the transitions tell the two apart by the state
    // they start from.
    pushWhenTimeIsUp(UnitEvent::Stop);
}

void MachineUnit::state_die_finish() {
    on_die_finish();
}

void MachineUnit::load_params(pugi::xml_node element) {
    const pugi::xml_node readyFire = element.child("state_readyfire");
    if (const pugi::xml_attribute volume = readyFire.attribute("charge_volume")) {
        // Both values are set, so the unit begins fully charged.
        _chargeVolume = _chargeVolumeMax = strToInt(volume.value());
    }
    readIfPresent(readyFire, "havetarget", _needsTarget);
    readIfPresent(readyFire, "delay", _fireDelay);
    readIfPresent(element.child("state_waittarget"), "duration", _waittargetDuration);
    readIfPresent(element.child("state_cocking"), "duration", _cockingDuration);
    readIfPresent(element.child("state_charging"), "duration", _chargingDuration);
    readIfPresent(element.child("state_relaxation"), "duration", _relaxationDuration);
    readIfPresent(element.child("state_death"), "duration", _deathDuration);
    readIfPresent(element.child("state_enter"), "duration", _enterDuration);
}

void MachineUnit::update(float dt) {
    // Events pushed since the last frame are handled first, so a state entered by them gets its
    // first update in this same frame.
    process();
    // There is no current state until the machine has been started.
    if (FiniteState::State* current = current_state()) {
        current->update(dt);
    }
}

void MachineUnit::capture_target(Unit* target) {
    // The target is stored before the event is processed, so hooks that run on the change of state
    // already find it. A null target counts as losing it.
    _mainTarget = target;
    push_event(target ? UnitEvent::SeeTarget : UnitEvent::NoTarget);
    process();
}

void MachineUnit::move() {
    push_event(UnitEvent::Move);
    process();
}

void MachineUnit::stop() {
    // Unlike move and die, this does not process the event at once; it takes effect at the next
    // call of process.
    push_event(UnitEvent::Stop);
}

void MachineUnit::die() {
    push_event(UnitEvent::Die);
    process();
}

// With a duration of 0.5 and steps of 0.2, the timer passes 0.3 and 0.1, and the third step brings
// it below 0 and pushes the event.
void MachineUnit::countDown(float dt, int event) {
    _stateTimer -= dt;
    pushWhenTimeIsUp(event);
}

void MachineUnit::pushWhenTimeIsUp(int event) {
    // The timer is not reset here, so the event is pushed again in each further update until the
    // state is left.
    if (_stateTimer <= 0) {
        push_event(event);
    }
}

void MachineUnit::state_readyfire_update(float dt) {
    readyfire_update(dt);
    // A unit that needs a target neither shoots nor counts down without one, so the wait for the
    // next shot stands still meanwhile.
    if (_needsTarget && !_mainTarget) {
        push_event(UnitEvent::NoTarget);
        return;
    }
    _fireCountdown -= dt;
    if (_fireCountdown > 0) {
        return;
    }
    if (_chargeVolume > 0) {
        // The delay is added to the countdown and not put in its place, so lateness is made up: at
        // -0.1 with a delay of 0.5, the next shot comes after 0.4. One call fires at most one
        // shot.
        _fireCountdown += _fireDelay;
        // The argument is the number of shots already fired from this charge: with a maximum of 3
        // it runs 0, 1, 2. The volume must therefore be lowered after the call.
        on_shoot(static_cast<unsigned>(_chargeVolumeMax - _chargeVolume));
        --_chargeVolume;
    }
    // This is tested after the shot, so the last one asks for charging in the same frame, as does
    // a unit that had nothing left to fire.
    if (_chargeVolume <= 0) {
        push_event(UnitEvent::Charge);
    }
}
