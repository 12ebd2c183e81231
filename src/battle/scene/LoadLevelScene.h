#pragma once

#include "battle/board/LevelDescriptor.h"
#include "zb/ui/SmartScene.h"

// PENDING: the scene that loads a level. Until then it fails to initialise.
class LoadLevelScene final : public SmartScene {
public:
    ENGINE_CREATE(LoadLevelScene)

    bool init(const LevelDescriptor& /*level*/, bool /*withBot*/) { return false; }

private:
    using SmartScene::init;
};
