#pragma once

#include "engine/actions/InnerAction.h"

#include <functional>
#include <vector>

// Actions made of actions. Time left over from one part goes to the next, so however long a frame is, each part runs
// to its end exactly once and in order. When a part stops the whole, or removes the node, the rest is called off.
// The whole can be reversed when all of its parts can.
namespace engine {

using FiniteActions = std::vector<IntrusivePtr<FiniteAction>>;

// One after another. Null parts are dropped.
class Sequence final : public Cloneable<Sequence, IntervalAction> {
public:
    explicit Sequence(const FiniteActions& parts);

    IntrusivePtr<Action> reverse() const override;
    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    std::vector<InnerAction> _parts;
    std::size_t _current = 0;
    float _currentStart = 0;
};

// All at once, for as long as the longest takes. Null parts are dropped.
class Spawn final : public Cloneable<Spawn, IntervalAction> {
public:
    explicit Spawn(const FiniteActions& parts);

    IntrusivePtr<Action> reverse() const override;
    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    struct Part {
        InnerAction action;
        bool isFinished = false;
    };

    std::vector<Part> _parts;
};

class Repeat final : public Cloneable<Repeat, IntervalAction> {
public:
    Repeat(IntrusivePtr<FiniteAction> inner, int times);

    IntrusivePtr<Action> reverse() const override;
    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    InnerAction _inner;
    int _times;
    int _finished = 0;
};

// An inner action that takes no time runs once a frame.
class RepeatForever final : public Cloneable<RepeatForever, Action> {
public:
    explicit RepeatForever(IntrusivePtr<FiniteAction> inner) : _inner(std::move(inner)) {}

    IntrusivePtr<Action> reverse() const override;
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    InnerAction _inner;
    float _lapTime = 0;
};

template <typename... Parts>
IntrusivePtr<Sequence> sequence(const IntrusivePtr<Parts>&... parts) {
    return make<Sequence>(FiniteActions{IntrusivePtr<FiniteAction>(parts)...});
}

template <typename... Parts>
IntrusivePtr<Spawn> spawn(const IntrusivePtr<Parts>&... parts) {
    return make<Spawn>(FiniteActions{IntrusivePtr<FiniteAction>(parts)...});
}

// A delay, then a call.
IntrusivePtr<Sequence> callAfter(float seconds, std::function<void()> function);

} // namespace engine
