#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A small event-driven state machine. States and events have an integer id, which this interface calls their name,
// and a text name by which data files refer to them.
namespace FiniteState {

class Machine;

// No transition; also the id of the "dummy" state and event that stand in for missing ones.
inline constexpr int kNone = -1;

// The id and text name that states and events both carry.
class Named {
public:
    void set_name(int id) { _id = id; }
    int get_name() const { return _id; }
    void set_string_name(std::string name) { _name = std::move(name); }
    const std::string& get_string_name() const { return _name; }

private:
    int _id = kNone;
    std::string _name;
};

class Event final : public Named {};

class State final : public Named {
public:
    using Callback = std::function<void()>;
    using UpdateCallback = std::function<void(float)>;

    State(Machine& machine, Callback onActivate);

    // The first transition given for an event wins; false for a later one, and for an event that is not registered.
    bool add_transition(int eventId, int stateId);
    // That state is asked about the events whose id is above every id in this state's own table.
    void inherit_transitions(int stateId) { _inherited.push_back(stateId); }
    // Drops own and inherited transitions; callbacks stay.
    void crear_transactions();
    // The id of the state that the event leads to, or kNone.
    int process(const Event& event) const;

    // The machine's owner calls this on the current state; the machine never does.
    void update(float dt);
    void onActivate();
    void onDeactivate();

    void add_onActivateCallBack(Callback callback);
    void add_onDeactivateCallBack(Callback callback);
    void clear_onActivateCallBack() { _onActivate.clear(); }
    void clear_onDeactivateCallBack() { _onDeactivate.clear(); }
    void set_updateCallback(UpdateCallback callback) { _onUpdate = std::move(callback); }

private:
    Machine& _machine;
    std::vector<int> _transitions; // target state by event id
    std::vector<int> _inherited;
    std::vector<Callback> _onActivate;
    std::vector<Callback> _onDeactivate;
    UpdateCallback _onUpdate;
};

class Machine {
public:
    Machine() = default;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    virtual ~Machine() = default;

    // The references stay valid for the machine's life.
    State& add_state(int id, State::Callback onActivate = nullptr);
    Event& add_event(int id);
    // Of every state.
    void clear_transitions();

    // The first one registered with that id or name, else the shared "dummy".
    State& state(int id);
    State& state(std::string_view name);
    Event& event(int id);
    Event& event(std::string_view name);
    bool is_exist_state(int id) const;
    bool is_exist_state(std::string_view name) const;
    bool is_exist_event(int id) const;
    bool is_exist_event(std::string_view name) const;

    // Null before start().
    State* current_state() const { return _current; }
    // Enters a state whatever the transitions say, even the current one.
    void start(int stateId) { switchTo(state(stateId)); }

    void push_event(int id) { _queue.push_back(&event(id)); }
    // Applies the events queued so far; those that callbacks push wait for the next call. Events also wait while the
    // machine is inactive or not started.
    void process();

    // Switching on processes at once.
    void setActive(bool isActive);
    bool isActive() const { return _isActive; }

private:
    void switchTo(State& next);

    std::vector<std::unique_ptr<State>> _states;
    std::vector<std::unique_ptr<Event>> _events;
    // Ids come from small enumerations, and units look events up every frame: these find them without walking the
    // lists above, which hold the same items. Null where no item has that id.
    std::vector<State*> _statesById;
    std::vector<Event*> _eventsById;
    std::vector<const Event*> _queue;
    State* _current = nullptr;
    bool _isActive = true;
};

} // namespace FiniteState
