#pragma once

#include "zb/FiniteState.h"

#include <pugixml.hpp>

// A state machine whose transitions and start state come from xml.
class MachineExt : public FiniteState::Machine {
public:
    void load(pugi::xml_node element);
    // Enters the start state, if one was given.
    void onLoaded();

    // FiniteState::kNone before the start.
    int getStateId() const { return current_state() ? current_state()->get_name() : FiniteState::kNone; }
    bool isInState(int id) const { return getStateId() == id; }
    // Empty before the start.
    std::string_view getStateName() const;

protected:
    // Any of the hooks may be null.
    void addState(int id, std::string name, FiniteState::State::Callback onStart,
                  FiniteState::State::UpdateCallback onUpdate = nullptr,
                  FiniteState::State::Callback onFinish = nullptr);
    void addEvent(int id, std::string name);

    virtual void load_params(pugi::xml_node /*element*/) {}
    virtual void load_other(pugi::xml_node /*element*/) {}

private:
    void load_transitions(pugi::xml_node element);

    std::string _startState;
};
