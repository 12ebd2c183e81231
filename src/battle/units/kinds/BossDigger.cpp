#include "battle/units/kinds/BossDigger.h"

namespace {

constexpr float kCornerClearance = 75;
// The way ahead counts as one leg while it bends from the digger's heading by less than this, about 12 degrees: a
// painted lane has a point every few dozen points even where it runs straight.
constexpr float kStraightCosine = 0.98f;

} // namespace

void BossDigger::StateData::load(pugi::xml_node element) {
    duration = element.attribute("duration").as_float(duration);
    delay = element.attribute("delay").as_float(delay);
}

bool BossDigger::init() {
    if (!Unit::init()) {
        return false;
    }
    addState(
        GetOut, "get_out", [this] { state_get_out_start(); }, [this](float dt) { runClock(_getOut, dt); });
    addState(
        Unloading, "unload", [this] { state_unload_start(); }, [this](float dt) { state_unload_update(dt); });
    addState(
        GetIn, "get_in", [this] { state_get_in_start(); }, [this](float dt) { runClock(_getIn, dt); },
        [this] { setUnitLayer(UnitLayer::Immortal); });
    addEvent(Unload, "unload");
    return true;
}

void BossDigger::load_params(pugi::xml_node element) {
    Unit::load_params(element);
    _getOut.load(element.child("state_get_out"));
    _unload.load(element.child("state_unload"));
    _getIn.load(element.child("state_get_in"));
    _unloadCount = element.child("state_unload").attribute("count").as_int(_unloadCount);
    _moveDuration = element.child("state_move").attribute("duration").as_float(_moveDuration);
}

void BossDigger::on_move() {
    Unit::on_move();
    _moveTimer = 0;
}

void BossDigger::move_update(float dt) {
    Unit::move_update(dt);
    _moveTimer += dt;
    if (_moveTimer > _moveDuration && checkDist()) {
        push_event(Unload);
    }
}

bool BossDigger::checkDist() const {
    const Mover::Route& route = getMover().getRoute();
    const std::size_t next = getMover().getRouteCurrentSegment();
    // On the last leg the cargo would be dropped at the very gate.
    if (next + 1 >= route.size()) {
        return false;
    }
    const engine::Vec2 heading = (route[next] - getPosition()).normalized();
    float straight = getPosition().distance(route[next]);
    for (std::size_t point = next; straight <= kCornerClearance && point + 1 < route.size(); ++point) {
        const engine::Vec2 leg = route[point + 1] - route[point];
        if (leg.normalized().dot(heading) < kStraightCosine) {
            break;
        }
        straight += leg.length();
    }
    return straight > kCornerClearance;
}

void BossDigger::runFacingEvent(std::string_view stem) {
    runNumberedEvent(stem, static_cast<int>(getMover().getCurrentAngle()));
}

void BossDigger::runClock(StateData& state, float dt) {
    state.timer += dt;
    if (state.timer > state.duration + state.delay) {
        stop();
    }
}

void BossDigger::state_get_out_start() {
    _getOut.timer = 0;
    runFacingEvent("on_get_out_");
    setUnitLayer(UnitLayer::Earth);
}

void BossDigger::state_unload_start() {
    _unloaded = 0;
    _unload.timer = 0;
    _unloadInterval = getUnloadPeriod();
}

void BossDigger::state_unload_update(float dt) {
    // Time left over counts towards the next load, so that long frames lose none of the cargo.
    for (_unloadInterval -= dt; _unloadInterval < 0 && _unloaded < _unloadCount; _unloadInterval += getUnloadPeriod()) {
        ++_unloaded;
        runFacingEvent("on_unload_");
    }
    runClock(_unload, dt);
}

void BossDigger::state_get_in_start() {
    _getIn.timer = 0;
    runFacingEvent("on_get_in_");
}
