#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

#include <functional>

// Actions that take no time. Like any other, they wait for the next action step.
namespace engine {

class Show final : public Cloneable<Show, InstantAction> {
public:
    IntrusivePtr<Action> reverse() const override;
    void update(float) override;
};

class Hide final : public Cloneable<Hide, InstantAction> {
public:
    IntrusivePtr<Action> reverse() const override;
    void update(float) override;
};

// Takes the node from its parent and cleans it up, which stops all its actions: put it last.
class RemoveSelf final : public Cloneable<RemoveSelf, InstantAction> {
public:
    IntrusivePtr<Action> reverse() const override { return clone(); }
    void update(float) override;
};

class Place final : public Cloneable<Place, InstantAction> {
public:
    explicit Place(Vec2 position) : _position(position) {}

    IntrusivePtr<Action> reverse() const override { return clone(); }
    void update(float) override;

private:
    Vec2 _position;
};

// Calls a function, which may do anything to the node and its actions. An empty one is ignored.
class CallFunc final : public Cloneable<CallFunc, InstantAction> {
public:
    explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}

    IntrusivePtr<Action> reverse() const override { return clone(); }
    void update(float) override;

private:
    std::function<void()> _function;
};

// The same, for a function that wants the node: what a prototype needs, since its clones run on many.
class CallWithTarget final : public Cloneable<CallWithTarget, InstantAction> {
public:
    explicit CallWithTarget(std::function<void(Node*)> function) : _function(std::move(function)) {}

    IntrusivePtr<Action> reverse() const override { return clone(); }
    void update(float) override;

private:
    std::function<void(Node*)> _function;
};

} // namespace engine
