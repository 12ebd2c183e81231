/*
 * Fills a state machine from xml. load handles the transitions itself and passes the other
 * children to virtual hooks that a subclass may override. States and events must be added
 * beforehand, because transitions refer to them by name. The start state is only remembered while
 * loading, and onLoaded enters it afterwards.
 */
#include "battle/units/MachineExt.h"

#include "engine/base/Diagnostics.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Elements.h"

void MachineExt::load(pugi::xml_node element) {
    forEachElement(element, [this](pugi::xml_node child) {
        const std::string_view tag = child.name();
        if (tag == "transitions") {
            load_transitions(child);
        } else if (tag == "params") {
            load_params(child);
        } else {
            load_other(child);
        }
    });
    // Without the attribute, a start state from an earlier load stays in force.
    if (const pugi::xml_attribute startState = element.attribute("start_state")) {
        _startState = startState.value();
    }
}

void MachineExt::load_transitions(pugi::xml_node element) {
    // Clearing first lets this element replace the transitions loaded so far; otherwise it adds to
    // them.
    if (strToBool(element.attribute("clear").value())) {
        clear_transitions();
    }
    forEachElement(element, [this](pugi::xml_node transition) {
        // An element "sleep" with seetarget="cocking" leads from "sleep" to "cocking" on the event
        // "seetarget". Attributes after the first are not read.
        const pugi::xml_attribute rule = transition.first_attribute();
        FiniteState::State& from = state(transition.name());
        const int cause = event(rule.name()).get_name();
        const int to = state(rule.value()).get_name();
        // A transition with an unknown name is reported and skipped, and the ones after it are
        // still loaded.
        if (from.get_name() == FiniteState::kNone || cause == FiniteState::kNone || to == FiniteState::kNone) {
            engine::reportMissing(engine::Missing::Property, std::string("transition ") + transition.name() + " " +
                                                                 rule.name() + "=" + rule.value());
            return;
        }
        from.add_transition(cause, to);
    });
}

void MachineExt::onLoaded() {
    if (!_startState.empty()) {
        start(state(_startState).get_name());
    }
}

std::string_view MachineExt::getStateName() const {
    return current_state() ? current_state()->get_string_name() : std::string_view();
}

void MachineExt::addState(int id, std::string name, FiniteState::State::Callback onStart,
                          FiniteState::State::UpdateCallback onUpdate, FiniteState::State::Callback onFinish) {
    FiniteState::State& added = add_state(id, std::move(onStart));
    added.set_string_name(std::move(name));
    added.set_updateCallback(std::move(onUpdate));
    added.add_onDeactivateCallBack(std::move(onFinish));
}

void MachineExt::addEvent(int id, std::string name) {
    add_event(id).set_string_name(std::move(name));
}
