#include "battle/units/MachineUnit.h"

#include "zb/text/Conversions.h"

namespace {

template <class T>
void readIfPresent(pugi::xml_node element, const char* name, T& value) {
    if (const pugi::xml_attribute attribute = element.attribute(name)) {
        value = strTo<T>(attribute.value());
    }
}

} // namespace

bool MachineUnit::init() {
    addStates();
    int id = UnitEvent::SeeTarget;
    for (const char* name : {"seetarget", "ready", "charge", "notarget", "relax", "sleep", "move", "stop", "die"}) {
        addEvent(id++, name);
    }
    return true;
}

void MachineUnit::addStates() {
    addState(UnitState::Sleep, "sleep", [this] { on_sleep(startTimer(0)); });
    addState(
        UnitState::Enter, "enter",
        [this] {
            startTimer(_enterDuration);
            on_enter();
        },
        [this](float dt) {
            _stateTimer -= dt;
            enter_update(dt);
            pushWhenTimeIsUp(UnitEvent::Stop);
        },
        [this] { on_enter_finish(); });
    addState(
        UnitState::Cocking, "cocking", [this] { on_cocking(startTimer(_cockingDuration)); },
        [this](float dt) { countDown(dt, UnitEvent::Ready); });
    addState(
        UnitState::Relaxation, "relaxation", [this] { on_relaxation(startTimer(_relaxationDuration)); },
        [this](float dt) { countDown(dt, UnitEvent::Sleep); });
    addState(
        UnitState::ReadyFire, "readyfire", [this] { on_readyfire(startTimer(_fireDelay)); },
        [this](float dt) { state_readyfire_update(dt); });
    addState(
        UnitState::Charging, "charging", [this] { on_charging(startTimer(_chargingDuration)); },
        [this](float dt) {
            countDown(dt, UnitEvent::Ready);
            if (_stateTimer <= 0) {
                _chargeVolume = _chargeVolumeMax;
            }
        });
    addState(
        UnitState::WaitTarget, "waittarget", [this] { on_waittarget(startTimer(_waittargetDuration)); },
        [this](float dt) { countDown(dt, UnitEvent::Relax); }, [this] { on_waittarget_finish(); });
    addState(
        UnitState::Move, "move", [this] { on_move(); }, [this](float dt) { move_update(dt); });
    addState(
        UnitState::Stop, "stop", [this] { on_stop(); }, [this](float dt) { stop_update(dt); });
    addState(
        UnitState::Death, "death",
        [this] {
            startTimer(_deathDuration);
            on_die();
        },
        [this](float dt) {
            _stateTimer -= dt;
            die_update(dt);
            pushWhenTimeIsUp(UnitEvent::Stop);
        },
        [this] { on_die_finish(); });
}

void MachineUnit::load_params(pugi::xml_node element) {
    const pugi::xml_node readyFire = element.child("state_readyfire");
    if (const pugi::xml_attribute volume = readyFire.attribute("charge_volume")) {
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
    process();
    if (FiniteState::State* current = current_state()) {
        current->update(dt);
    }
}

void MachineUnit::capture_target(Unit* target) {
    _mainTarget = target;
    push_event(target ? UnitEvent::SeeTarget : UnitEvent::NoTarget);
    process();
}

void MachineUnit::move() {
    push_event(UnitEvent::Move);
    process();
}

void MachineUnit::stop() {
    push_event(UnitEvent::Stop);
}

void MachineUnit::die() {
    push_event(UnitEvent::Die);
    process();
}

void MachineUnit::countDown(float dt, int event) {
    _stateTimer -= dt;
    pushWhenTimeIsUp(event);
}

void MachineUnit::pushWhenTimeIsUp(int event) {
    if (_stateTimer <= 0) {
        push_event(event);
    }
}

void MachineUnit::state_readyfire_update(float dt) {
    readyfire_update(dt);
    if (_needsTarget && !_mainTarget) {
        push_event(UnitEvent::NoTarget);
        return;
    }
    _fireCountdown -= dt;
    if (_fireCountdown > 0) {
        return;
    }
    if (_chargeVolume > 0) {
        _fireCountdown += _fireDelay;
        on_shoot(static_cast<unsigned>(_chargeVolumeMax - _chargeVolume));
        --_chargeVolume;
    }
    if (_chargeVolume <= 0) {
        push_event(UnitEvent::Charge);
    }
}
