/*
 * Sets up the battle's HUD and ties its listeners to the stages of its life. init() makes the menu
 * and the listeners that last as long as the node, onLoaded() finds the parts of the layout,
 * onEnter() subscribes to the cards and onStartGame() adds the touches. Card subscriptions live in
 * _whileOnStage, which is emptied on leaving the stage. The opponent's side stops early in init()
 * and has no menu, so later steps test for it.
 */
#include "battle/hud/GameInterface.h"

#include "battle/board/GameBoard.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/GameLayer.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "engine/input/EventDispatcher.h"
#include "engine/widgets/Menu.h"
#include "playerdata/ScoreCounter.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/ScrollTouchInfo.h"
#include "zb/ui/Scroller.h"

namespace {

// One below the wave icons, which are added at 100 and so are drawn over the menu.
constexpr int kMenuZOrder = 99;

} // namespace

GameInterface::GameInterface() = default;
GameInterface::~GameInterface() {
    forgetRobotSkills();
    forgetHeroCard();
}

bool GameInterface::init(GameLayer* layer, GameScene* scene, bool isOpponentSide) {
    NodeExt_::init();
    setName("interface");
    _layer = layer;
    _scene = scene;
    _menu = nullptr;
    _isOnlyScroll = isOpponentSide;
    // fitMapIntoView() uses both the layer and this scroll state without a test, so an interface
    // made without a layer must not enter the stage.
    if (layer) {
        _scrollInfo = engine::make<ScrollTouchInfo>();
    }
    if (isOpponentSide) {
        return true;
    }

    _menu = engine::Menu::create();
    // The buttons stay dead until onStartGame() or setEnabled(true).
    _menu->setEnabled(false);
    addChild(_menu, kMenuZOrder, "menu");
    createDevMenu();

    const auto keys = engine::make<engine::KeyListener>();
    // Heard from the start, but the back key does nothing until setDispatchKeyboard(true).
    keys->onReleased = [this](engine::KeyEvent& event) { onKeyReleased(event.code); };
    engine::events().add(keys, this);

    // Kept apart from the card subscriptions, so changes in gears are still heard while the node
    // is off the stage.
    _gearChange =
        ScoreCounter::shared().observer(kScore::Gear).subscribe([this](int gears) { onScoreGearChange(gears); });
    return true;
}

void GameInterface::onLoaded() {
    NodeExt::onLoaded();
    _fastButton = getPartByParam<zbMenuItem>("pathto_timerate1");
    _normalButton = getPartByParam<zbMenuItem>("pathto_timerate2");
    _heroesMenu = getPartByParam<ScrollMenu>("pathto_heroes_menu");
    _robotMenu = getPartByParam<engine::Menu>("pathto_robot_menu");
    // The layout may lack either column. Its height is noted now, before the portraits are laid
    // out and move it.
    if (_heroesMenu) {
        _heroesMenuFoot = _heroesMenu->getPositionY();
    }
    if (_robotMenu) {
        _robotMenuLowest = _robotMenu->getPositionY();
    }
    showAutoPlayLock();
}

void GameInterface::onEnter() {
    Node::onEnter();
    // Only the first entry fits the map; coming back to the stage leaves the view where the player
    // had panned it.
    if (std::exchange(_isFirstEnter, false)) {
        fitMapIntoView();
    }
    _whileOnStage.clear();
    // The cards are the player's, and must not be played on the opponent's map as well.
    if (!_isOnlyScroll) {
        subscribeToCards();
    }
}

void GameInterface::onExit() {
    Node::onExit();
    // Only now: a card that was in mid-drag has just reported that it was let go.
    _whileOnStage.clear();
}

void GameInterface::onStartGame() {
    // Call this once, as each call adds another listener. The opponent's side gets touches too,
    // since it scrolls its map by them.
    const auto touches = engine::make<engine::MultiTouchListener>();
    touches->onBegan = [this](const engine::Touches& touches) { onTouchesBegan(touches); };
    touches->onMoved = [this](const engine::Touches& touches) { onTouchesMoved(touches); };
    touches->onEnded = [this](const engine::Touches& touches) { onTouchesEnded(touches); };
    touches->onCancelled = [this](const engine::Touches& touches) { onTouchesCancelled(touches); };
    engine::events().add(touches, this);
    if (_menu) {
        _menu->setEnabled(true);
    }
}

void GameInterface::setEnabled(bool enabled) {
    _enabled = enabled;
    if (_menu) {
        _menu->setEnabled(enabled);
    }
}

GameBoard& GameInterface::getBoard() const {
    return *_layer->getGameBoard();
}

void GameInterface::fitMapIntoView() {
    engine::Node* map = _layer->getScroller();
    const engine::Size size = _layer->getContentSize();
    // The visible size is the layer's content size times its scale: a width of 1000 at scale 1.5
    // gives 1500.
    const engine::Size view(size.width * _layer->getScaleX(), size.height * _layer->getScaleY());
    // fitPosition() is given just a position and the view, so the map must be set here first.
    _scrollInfo->node = map;
    map->setPosition(_scrollInfo->fitPosition(map->getPosition(), view));
}

void GameInterface::subscribeToCards() {
    // Generic because the observers pass different arguments. Storing each subscription in the one
    // list lets onExit() end them together.
    const auto hear = [this](auto& observers, auto callback) {
        _whileOnStage.push_back(observers.subscribe(callback));
    };

    CardsController& cards = CardsController::shared();
    hear(cards.cardTapObserver, [this](UICard* widget) { onCardTap(widget); });
    hear(cards.cardDragBeganObserver, [this](UICard* widget, engine::Vec2) { onCardDragBegan(widget); });
    hear(cards.cardDragEndedObserver, [this](UICard* widget, engine::Vec2 point) { onCardDragEnded(widget, point); });
    hear(cards.cardDragCancelledObserver, [this](UICard* widget) { onCardDragCancelled(widget); });

    // A battle may have no robot. It is looked up on entering, so one that joins later isn't heard
    // until the next entry.
    if (UnitRobot* robot = getBoard().getRobot()) {
        hear(robot->skillActivatedObserver, [this](const std::string& skill) { onRobotSkillActivated(skill); });
        hear(robot->skillCancelledObserver, [this](const std::string& skill) { onRobotSkillCanceled(skill); });
    }
}
