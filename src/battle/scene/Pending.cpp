// PENDING: the bodies of the pause, the statistics and the cut-scene.
#include "battle/scene/GamePauseLayer.h"
#include "battle/scene/LevelStatisticLayer.h"
#include "battle/scene/cutscene/Cutscene.h"

// clang-format off
bool GamePauseLayer::init(GameScene*, const std::string&) { return false; }
// An empty callback is also what UnitInfoIcon returns for a description it does not know.
MenuCallback GamePauseLayer::get_callback_by_description(const std::string&) { return {}; }
bool GamePauseLayer::setProperty(const std::string&, const std::string&) { return false; }
void GamePauseLayer::disappearance() {}
// False is what TowerPlace and TowerPreview return when their base init fails; neither the scene,
// the result nor the parameters are read or kept.
bool LevelStatisticLayer::init(GameScene*, Result, const FinishLevelParams&) { return false; }
void LevelStatisticLayer::onLoadedCsb(const std::string&) {}
MenuCallback LevelStatisticLayer::get_callback_by_description(const std::string&) { return {}; }
bool LevelStatisticLayer::setProperty(const std::string&, const std::string&) { return false; }
// Neither the reward nor the flag is read, so a call leaves the layer as it was.
void LevelStatisticLayer::setRewards(const LevelParams::LevelReward&, bool) {}
bool Cutscene::init() { return false; }
void Cutscene::onEnter() {}
void Cutscene::onLoadedCsb(const std::string&) {}
// The braces give a value-initialised ClickCallback, whatever the name.
Cutscene::ClickCallback Cutscene::onLocateClickCallback(const std::string&) { return {}; }
void Cutscene::loadData(const std::string&) {}
// clang-format on
