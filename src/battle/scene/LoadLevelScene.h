#pragma once

#include "battle/board/LevelDescriptor.h"
#include "zb/ui/SmartScene.h"

// PENDING: the scene that loads a level. Until then it fails to initialise.
class LoadLevelScene final : public SmartScene {
public:
    ENGINE_CREATE(LoadLevelScene)

    bool init(const LevelDescriptor& /*level*/, bool /*withBot*/) { return false; }

    static LoadLevelScene* getInstance() { return nullptr; }
    void loadInGameResources(const std::string& /*unitName*/) {}

private:
    using SmartScene::init;
};
