#pragma once

#include "battle/hud/GameInterface.h"
#include "battle/scene/GameLayer.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

#include <deque>
#include <functional>
#include <iterator>

// What both halves of the play-tester look for in the running game, around a battle and in it.
namespace autoplayer {

// The first node of the running scene, breadth first, that is a T and passes the test.
template <class T>
T* findInRunningScene(const std::function<bool(T&)>& accept = {}) {
    engine::Node* root = engine::director().getRunningScene();
    if (!root) {
        return nullptr;
    }
    std::deque<engine::Node*> queue{root};
    while (!queue.empty()) {
        engine::Node* node = queue.front();
        queue.pop_front();
        if (auto* wanted = dynamic_cast<T*>(node); wanted && (!accept || accept(*wanted))) {
            return wanted;
        }
        for (const auto& child : node->getChildren()) {
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

// The items must not be empty.
template <class Items>
auto pickFrom(Items& items) {
    return std::next(items.begin(), engine::plainRandom() % std::ssize(items));
}

// The hand is out, and nothing covers the battle: its opening is over and its deck is chosen.
inline bool isPlayable(const GameLayer& layer) {
    const GameInterface* hud = layer.getInterface();
    return hud && hud->isVisible() && hud->getEnabled();
}

} // namespace autoplayer
