#pragma once

#include "engine/base/IntrusivePtr.h"

#include <cstdint>

namespace engine {

class Node;

// Something that happens to a node over time. An action runs on one node at a time, and running it again takes it off
// the node it was on: keep a prototype and run clones. Derive from IntervalAction or InstantAction, through Cloneable.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    virtual IntrusivePtr<Action> clone() const = 0;
    // Null for an action that cannot be undone.
    virtual IntrusivePtr<Action> reverse() const { return nullptr; }

    // Sets up all the state of one run. It must not change the node: that waits for the first step.
    virtual void start(Node* target) { _target = target; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is done, is taken off its node or outlives it; a callback may take it off in the middle
    // of step(). The target is null from then on: check it after anything that runs outside code.
    virtual void stop() { _target = nullptr; }

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    // A copy is not running, whatever its original is doing.
    Action(const Action& other) : Ref(other), _tag(other._tag) {}

private:
    friend class ActionList;

    Node* _target = nullptr;
    int _tag = kNoTag;
    std::uint64_t _startedInRound = 0;
};

// An action of a known length, which is what sequences and eases are made of. They drive it by update() alone.
class FiniteAction : public Action {
public:
    float getDuration() const { return _duration; }

    // Shows the state at a progress of 0 to 1; an ease may overshoot either end.
    virtual void update(float progress) = 0;

protected:
    explicit FiniteAction(float duration) { setDuration(duration); }
    void setDuration(float duration) { _duration = duration > 0 ? duration : 0; }

private:
    float _duration = 0;
};

// An action that takes time. Its last update has a progress of exactly 1, also at a duration of 0.
class IntervalAction : public FiniteAction {
public:
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

    float getElapsed() const { return _elapsed; }

protected:
    explicit IntervalAction(float duration = 0) : FiniteAction(duration) {}

private:
    float _elapsed = 0;
    bool _done = false;
};

// An action that does all its work in one update.
class InstantAction : public FiniteAction {
public:
    void step(float) override { update(1); }
    bool isDone() const override { return true; }

protected:
    InstantAction() : FiniteAction(0) {}
};

// Supplies clone() from the copy constructor: class Shake final : public Cloneable<Shake, IntervalAction>.
template <typename Derived, typename Base>
class Cloneable : public Base {
public:
    using Base::Base;

    IntrusivePtr<Action> clone() const override { return make<Derived>(static_cast<const Derived&>(*this)); }
};

// A clone that keeps its static type.
template <typename T>
IntrusivePtr<T> cloneOf(const T& action) {
    return staticCast<T>(action.clone());
}

} // namespace engine
