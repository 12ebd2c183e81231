// PENDING: the bodies of the battle's interface.
#include "battle/hud/GameInterface.h"
#include "battle/hud/MenuTowerUpgrade.h"
#include "battle/hud/ScoreNode.h"
#include "battle/hud/WaveIcon.h"
#include "battle/units/Unit.h"
#include "cards/CardsController.h"
#include "engine/widgets/Menu.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/ScrollTouchInfo.h"
#include "zb/ui/zbMenuItem.h"

// clang-format off
class CardsStack : public engine::Node {};
GameInterface::GameInterface() = default;
GameInterface::~GameInterface() = default;
// Layer and scene are stored as passed, with no check for null, and the third argument is not
// read. The result is true whatever comes in, so it tells the caller nothing about either pointer.
bool GameInterface::init(GameLayer* layer, GameScene* scene, bool) { setName("interface"); _layer = layer; _scene = scene; return true; }
void GameInterface::onLoaded() {}
// The base call has to stay in whatever is added here, and likewise in onExit, since an override
// replaces Node's own handling of entering and leaving.
void GameInterface::onEnter() { Node::onEnter(); }
void GameInterface::onExit() { Node::onExit(); }
void GameInterface::onStartGame() {}
void GameInterface::setEnabled(bool) {}
void GameInterface::createDeckMenu() {}
void GameInterface::createCard(const std::string&, int) {}
void GameInterface::decCard(const std::string&) {}
void GameInterface::onStartWave(const WaveInfo&) {}
void GameInterface::onHeroDead(Hero*) {}
void GameInterface::onHeroResurrected(Hero*) {}
bool GameInterface::setProperty(int, const std::string&) { return false; }
bool GameInterface::setProperty(const std::string&, const std::string&) { return false; }
// The callback returned is empty for every description, so a caller has to test it before calling
// it.
MenuCallback GameInterface::get_callback_by_description(const std::string&) { return {}; }
void GameInterface::connectStatus(bool) {}
void GameInterface::createIconForWave(const std::vector<engine::Vec2>&, const WaveInfo&, UnitLayer, const std::list<std::string>&, float) {}
void GameInterface::removeIconsForWave() {}
void GameInterface::showWaveIcons() {}
bool ScoreNode::init(GameLayer*, const std::string&, GameMode) { return true; }
void ScoreNode::update(float) {}
void ScoreNode::displayName(const std::string&, bool) {}
MenuTowerUpgrade::MenuTowerUpgrade() = default;
// Defaulted here rather than in the header, which only forward-declares Unit: releasing _tower is
// compiled where Unit.h is included.
MenuTowerUpgrade::~MenuTowerUpgrade() = default;
bool MenuTowerUpgrade::init() { return true; }
// False for every name, "autoclose" included, so _autoclose keeps its initial true.
bool MenuTowerUpgrade::setProperty(const std::string&, const std::string&) { return false; }
MenuCallback MenuTowerUpgrade::get_callback_by_description(const std::string&) { return {}; }
// _tower stays null after this call, so whatever reads it must allow for that.
void MenuTowerUpgrade::setUnit(IntrusivePtr<Unit>) {}
void MenuTowerUpgrade::disappearance() {}
void WaveIcon::update(float) {}
bool WaveIcon::setProperty(const std::string&, const std::string&) { return false; }
// clang-format on
