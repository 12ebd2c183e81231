#pragma once

#include "engine/actions/Action.h"

#include <cstddef>
#include <vector>

namespace engine {

// The actions running on one node. Lists that hold any are enrolled for stepAll(), so an idle node costs nothing.
class ActionList final {
public:
    explicit ActionList(Node& owner) : _owner(owner) {}
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;
    ~ActionList();

    void run(IntrusivePtr<Action> action);
    void stop(Action* action);
    void stopAll();
    Action* findByTag(int tag) const;
    std::size_t size() const { return _actions.size(); }

    void setPaused(bool paused) { _paused = paused; }

    // Steps every action of every node. One that is started meanwhile waits for the next round.
    static void stepAll(float dt);

private:
    static constexpr std::size_t kNotEnrolled = -1;

    void step(float dt, std::vector<IntrusivePtr<Action>>& scratch);

    Node& _owner;
    std::vector<IntrusivePtr<Action>> _actions;
    std::size_t _slot = kNotEnrolled;
    bool _paused = false;
};

} // namespace engine
