/*
 * Runs states that switch on queued events. push_event() only queues; process() asks the current
 * state for a target id, finds that state and switches to it, running the old state's deactivate
 * callbacks and then the new one's activate callbacks. A machine owns its states and events.
 * Lookups by id or name that find nothing give a placeholder shared by all machines, so callers
 * still get a reference. Events must be registered before the transitions that use them.
 */
#include "zb/FiniteState.h"

#include <utility>

namespace FiniteState {
namespace {

constexpr const char* kPlaceholderName = "dummy";

bool matches(const Named& item, int id) {
    return item.get_name() == id;
}

bool matches(const Named& item, std::string_view name) {
    return item.get_string_name() == name;
}

template <class Item, class Key>
Item* find(const std::vector<std::unique_ptr<Item>>& items, Key key) {
    for (const auto& item : items) {
        if (matches(*item, key)) {
            return item.get();
        }
    }
    return nullptr;
}

// Ids above it are found along the list.
constexpr int kHighestIndexedId = 255;

bool isIndexed(int id) {
    return id >= 0 && id <= kHighestIndexedId;
}

// As along the list, the first item given an id is the one found by it.
template <class Item>
void addToIndex(std::vector<Item*>& byId, Item& item) {
    const int id = item.get_name();
    if (!isIndexed(id)) {
        return;
    }
    if (byId.size() <= static_cast<std::size_t>(id)) {
        byId.resize(id + 1);
    }
    if (!byId[id]) {
        byId[id] = &item;
    }
}

template <class Item>
Item* find(const std::vector<std::unique_ptr<Item>>& items, const std::vector<Item*>& byId, int id) {
    if (!isIndexed(id)) {
        return find(items, id);
    }
    return static_cast<std::size_t>(id) < byId.size() ? byId[id] : nullptr;
}

// The ids stay at kNone. The machine comes first because the state keeps a reference to it, and as
// it has no events, add_transition() on this state is refused.
struct Placeholders {
    Placeholders() {
        state.set_string_name(kPlaceholderName);
        event.set_string_name(kPlaceholderName);
    }

    Machine machine;
    State state{machine, nullptr};
    Event event;
};

Placeholders& placeholders() {
    static Placeholders instance;
    return instance;
}

State& orPlaceholder(State* state) {
    return state ? *state : placeholders().state;
}

Event& orPlaceholder(Event* event) {
    return event ? *event : placeholders().event;
}

// By index and by copy, because a callback may change the list that it is on.
void runAll(const std::vector<State::Callback>& callbacks) {
    // The size is read anew each time, so a callback added during the run is run too.
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        const State::Callback callback = callbacks[i];
        callback();
    }
}

} // namespace

State::State(Machine& machine, Callback onActivate) : _machine(machine) {
    add_onActivateCallBack(std::move(onActivate));
}

bool State::add_transition(int eventId, int stateId) {
    // A negative id can be registered but has no place in a table indexed by event id.
    if (eventId < 0 || !_machine.is_exist_event(eventId)) {
        return false;
    }
    const auto index = static_cast<std::size_t>(eventId);
    if (index >= _transitions.size()) {
        _transitions.resize(index + 1, kNone);
    }
    if (_transitions[index] != kNone) {
        return false;
    }
    // An unregistered state resolves to the placeholder, so kNone is stored and the slot stays
    // open for a later transition.
    _transitions[index] = _machine.state(stateId).get_name();
    return true;
}

void State::crear_transactions() {
    _transitions.clear();
    _inherited.clear();
}

int State::process(const Event& event) const {
    // push_event() queues the placeholder event for an unknown id; it leads nowhere.
    if (event.get_name() < 0) {
        return kNone;
    }
    // An entry of kNone is an answer too. With own transitions for events 2 and 5, event 3 ends
    // here with kNone, and only events from 6 on reach the inherited states.
    if (const auto index = static_cast<std::size_t>(event.get_name()); index < _transitions.size()) {
        return _transitions[index];
    }
    // Asked in the order they were added, and each may ask its own inherited states in turn, so
    // inheritance must not form a circle.
    for (const int id : _inherited) {
        if (const int target = _machine.state(id).process(event); target != kNone) {
            return target;
        }
    }
    return kNone;
}

void State::update(float dt) {
    if (_onUpdate) {
        _onUpdate(dt);
    }
}

void State::onActivate() {
    runAll(_onActivate);
}

void State::onDeactivate() {
    runAll(_onDeactivate);
}

void State::add_onActivateCallBack(Callback callback) {
    // Calling an empty std::function throws, so none gets into the list.
    if (callback) {
        _onActivate.push_back(std::move(callback));
    }
}

void State::add_onDeactivateCallBack(Callback callback) {
    if (callback) {
        _onDeactivate.push_back(std::move(callback));
    }
}

State& Machine::add_state(int id, State::Callback onActivate) {
    State& state = *_states.emplace_back(std::make_unique<State>(*this, std::move(onActivate)));
    // The id has to be set before indexing, which reads it; a later set_name() does not move the
    // item in the index.
    state.set_name(id);
    addToIndex(_statesById, state);
    return state;
}

Event& Machine::add_event(int id) {
    Event& event = *_events.emplace_back(std::make_unique<Event>());
    event.set_name(id);
    addToIndex(_eventsById, event);
    return event;
}

void Machine::clear_transitions() {
    for (const auto& state : _states) {
        state->crear_transactions();
    }
}

State& Machine::state(int id) {
    return orPlaceholder(find(_states, _statesById, id));
}

State& Machine::state(std::string_view name) {
    return orPlaceholder(find(_states, name));
}

Event& Machine::event(int id) {
    return orPlaceholder(find(_events, _eventsById, id));
}

Event& Machine::event(std::string_view name) {
    return orPlaceholder(find(_events, name));
}

bool Machine::is_exist_state(int id) const {
    return find(_states, _statesById, id) != nullptr;
}

bool Machine::is_exist_state(std::string_view name) const {
    return find(_states, name) != nullptr;
}

bool Machine::is_exist_event(int id) const {
    return find(_events, _eventsById, id) != nullptr;
}

bool Machine::is_exist_event(std::string_view name) const {
    return find(_events, name) != nullptr;
}

void Machine::process() {
    if (!_isActive || !_current || _queue.empty()) {
        return;
    }
    std::vector<const Event*> taken = std::exchange(_queue, {});
    for (const Event* event : taken) {
        // The current state is read again for each event, so one event may move the machine and
        // the next is judged by the new state.
        if (State* target = find(_states, _statesById, _current->process(*event))) {
            switchTo(*target);
        }
    }
    // Units push events every frame: hand the storage back.
    if (_queue.empty()) {
        // Only when callbacks queued nothing, for the swap would drop their events.
        taken.clear();
        _queue = std::move(taken);
    }
}

void Machine::setActive(bool isActive) {
    // From within a callback, switching on handles the newly queued events before the rest of the
    // batch being processed.
    _isActive = isActive;
    process();
}

void Machine::switchTo(State& next) {
    // The current state changes before any callback runs, so deactivate callbacks already see the
    // new one.
    if (State* previous = std::exchange(_current, &next)) {
        previous->onDeactivate();
    }
    next.onActivate();
}

} // namespace FiniteState
