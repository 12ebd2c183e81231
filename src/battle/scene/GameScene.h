#pragma once

#include "zb/ui/SmartScene.h"

class GameLayer;

// PENDING: the battle scene.
class GameScene : public SmartScene {
public:
    GameLayer* getGameLayer() const { return nullptr; }
};
