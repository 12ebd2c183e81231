#pragma once

#include "engine/scene/Director.h"
#include "zb/NodeUtils.h"

// Steps the game on by frames of its own clocks, as fast as the machine can, each frame's textures loaded before it
// draws.
void stepGame(int frames = 1);

// The first shown node of a kind in the running scene, or null.
template <class Node>
Node* findShown() {
    Node* found = nullptr;
    recursiveApply(engine::director().getRunningScene(), [&](engine::Node* node) {
        if (auto* shown = dynamic_cast<Node*>(node); shown && !found && shown->isVisibleInTree()) {
            found = shown;
        }
    });
    return found;
}
