#include "meta/tutorial/Tutorial.h"

#include "battle/board/GameBoard.h"
#include "battle/heroes/ActiveAbilityLayer.h"
#include "battle/hud/ScoreNode.h"
#include "battle/scene/FieldCaptions.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/OpponentViewPlacer.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/UICard.h"
#include "cards/screens/DeckController.h"
#include "engine/actions/Actions.h"
#include "engine/base/Scheduler.h"
#include "engine/base/WeakPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/SceneLookup.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "playerdata/rewards/UIReward.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/ui/Scroller.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/Macros.h"
#include "zb/xml/Properties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

using tutorial::findFirstFromRunningScene;
using tutorial::findFromRunningScene;
using tutorial::getWorldPosition;
using tutorial::splitPaths;

namespace {

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The front-most button shown under the point, in world space, of those below the node and outside the page.
engine::MenuItem* findButtonUnder(engine::Node& node, engine::Vec2 point, const engine::Node& page) {
    if (&node == &page || !node.isVisible()) {
        return nullptr;
    }
    const auto& children = node.getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (engine::MenuItem* button = findButtonUnder(**child, point, page)) {
            return button;
        }
    }
    auto* button = dynamic_cast<engine::MenuItem*>(&node);
    return button && button->hitTest(point) ? button : nullptr;
}

// The layer of the running scene that holds the node: the screen it is part of.
const engine::Node* findScreenOf(const engine::Node& node) {
    const engine::Node* scene = engine::director().getRunningScene();
    const engine::Node* screen = &node;
    while (screen->getParent() && screen->getParent() != scene) {
        screen = screen->getParent();
    }
    return screen->getParent() == scene ? screen : nullptr;
}

// How far from what a page points at, in points, the field is its neighbourhood: what the player looks at as he
// reads. Farther, a bubble may have to stand over the field on a crowded screen.
constexpr float kNeighbourhood = 160;
// Points by which what holds a button may move under a touch, as a row that throbs does, and the button still be
// pressed by it.
constexpr float kCarriedButton = 20;

constexpr const char* kGearsGiftSuffix = "_gift";
constexpr const char* kSaidSuffix = "_said";

// How a layout names an icon that says what a well or a panel holds.
constexpr std::string_view kIconName = "icon_";

bool isMapFlagButton(const engine::Node& node) {
    return dynamic_cast<const engine::MenuItem*>(&node) && tutorial::isMapFlag(node);
}

} // namespace

bool Tutorial::init(const std::string& file, bool flag) {
    if (!LayerExt::init()) {
        return false;
    }
    _flag = flag;
    NodeExt::load(file);
    return true;
}

void Tutorial::enter() {
    // It may open, after its wait, on a screen that a window has stopped since.
    waitUnderWindow();
    keepSize();
    runEvent("onenter");
    balanceHintText();
    _followsTargets = !namesNoTarget() || getNodeByPath(this, "content/hint");
    const bool waits = waitForField();
    if (_followsTargets && !waits) {
        keepHandOn();
        keepHintClear();
    }
    // Targets come and move: a tower menu opens, a hero walks under the bubble. A text changes with the language.
    scheduleUpdate();
    shieldWhatTheBubbleHides();
    // Once the bubble has found its place, which the drag's end keeps out from under.
    if (!_dragFrom.empty() && waits) {
        _dragOver = true;
    } else if (!_dragFrom.empty()) {
        startDrag();
        // The bubble stands clear of the hand where it will hold the card before it is first drawn, rather than step
        // aside once the hand comes to rest there.
        if (_followsTargets && _drag) {
            _lineSearchWait = 0;
            keepHintClear();
        }
    }
}

std::vector<engine::Node*> Tutorial::findTargets() const {
    std::vector<engine::Node*> targets;
    for (const std::string_view path : splitPaths(_targets)) {
        engine::Node* node = findFromRunningScene(std::string(path));
        if (node && node->isVisibleInTree() && !getShownBox(*node).size.isEmpty()) {
            targets.push_back(node);
            if (_firstTargetOnly) {
                break;
            }
        }
    }
    return targets;
}

bool Tutorial::mayLieOver(const engine::Node& node) const {
    return std::ranges::any_of(splitPaths(_over), [&](std::string_view path) {
        const engine::Node* over = findFromRunningScene(std::string(path));
        return over && tutorial::isSameOrWithin(node, *over);
    });
}

std::vector<Tutorial::Shown> Tutorial::findShownThings() const {
    std::vector<Shown> shown;
    const engine::Node* screen = findScreenOf(*this);
    if (!screen || screen == this) {
        return shown;
    }
    std::vector<const engine::Node*> over;
    for (const std::string_view path : splitPaths(_over)) {
        if (const engine::Node* node = findFromRunningScene(std::string(path))) {
            over.push_back(node);
        }
    }
    const auto visit = [&](auto& self, const engine::Node& node, bool underBubble, bool givesWay,
                           bool skullLine) -> void {
        if (&node == this || !node.isVisible() || !node.isRunning()) {
            return;
        }
        // A flag of the map, with its number and the stars that tell how its level went, is read from afar: no
        // bubble lies over it, whatever the page lets it lie over.
        underBubble = !isMapFlagButton(node) && (underBubble || std::ranges::count(over, &node) > 0);
        givesWay = givesWay || isFieldCaption(node);
        skullLine = skullLine || isWaveCaption(node);
        // A text fading in or out, or waiting to, is not there to be read.
        const bool seen = node.getDisplayedOpacity() > 0;
        if (const auto* label = dynamic_cast<const engine::Label*>(&node);
            seen && label && !isBlank(label->getString())) {
            if (const engine::Rect letters = engine::getInkBox(label->getLayout()); !letters.size.isEmpty()) {
                shown.push_back({&node, node.getNodeToWorldTransform().apply(letters), Shown::Kind::Text, underBubble,
                                 givesWay, skullLine});
            }
        }
        const bool isCard = dynamic_cast<const UICard*>(&node) != nullptr;
        const auto* unit = dynamic_cast<const Unit*>(&node);
        const bool isTower = unit && unit->getType() == UnitType::Tower;
        if (seen && (isCard || isTower || dynamic_cast<const engine::MenuItem*>(&node))) {
            if (const engine::Rect box = isCard ? tutorial::getCardShownBox(node) : getShownBox(node);
                !box.size.isEmpty()) {
                const Shown::Kind kind = isCard    ? Shown::Kind::Card
                                         : isTower ? Shown::Kind::Tower
                                                   : Shown::Kind::Button;
                shown.push_back({&node, box, kind, underBubble, givesWay, skullLine});
            }
        }
        // A reward is known by its picture and what is written on it, its look; the rays that turn round it are only
        // a flourish.
        if (dynamic_cast<const UIReward*>(&node) && seen) {
            const engine::Node* look = getNodeByPath(const_cast<engine::Node*>(&node), "content/look");
            if (const engine::Rect box = getShownBox(look ? *look : node); !box.size.isEmpty()) {
                shown.push_back({&node, box, Shown::Kind::Reward, underBubble, givesWay, skullLine});
            }
        }
        if (seen && node.getName().starts_with(kIconName) && dynamic_cast<const engine::Sprite*>(&node)) {
            if (const engine::Rect box = getShownBox(node); !box.size.isEmpty()) {
                shown.push_back({&node, box, Shown::Kind::Icon, underBubble, givesWay, skullLine});
            }
        }
        // A hero's skill that recharges hides its button, and the dial that fills where it stood is what the player
        // watches for it. It sweeps round over a darkened copy of the skill's icon, whose box it has.
        if (const auto* skill = dynamic_cast<const ActiveAbilityLayer*>(&node);
            seen && skill && skill->getTimer() && skill->getTimer()->isRunning()) {
            const engine::Node* dial = skill->getChildByName("progress");
            const engine::Node* under = skill->getChildByName("progress_background");
            if (const engine::Rect box = under ? getShownBox(*under) : engine::Rect();
                dial && dial->isVisible() && !box.size.isEmpty()) {
                shown.push_back({dial, box, Shown::Kind::Dial, underBubble, givesWay, skullLine});
            }
        }
        for (const auto& child : node.getChildren()) {
            self(self, *child, underBubble, givesWay, skullLine);
        }
    };
    visit(visit, *screen, false, false, false);
    return shown;
}

std::vector<engine::Rect> Tutorial::findFreeTowerPlaces() const {
    std::vector<engine::Rect> places;
    const auto* layer = dynamic_cast<const GameLayer*>(findScreenOf(*this));
    const engine::Node* map = layer ? layer->getScroller() : nullptr;
    if (!map || !map->isVisible()) {
        return places;
    }
    const engine::Rect screen({}, engine::director().getDesignSize());
    std::vector<engine::Rect> onTargets;
    for (const engine::Node* target : findTargets()) {
        onTargets.push_back(getShownBox(*target));
    }
    for (const IntrusivePtr<TowerPlace>& place : layer->getFreeTowerPlaces()) {
        if (!place->getActive() || !place->isVisible()) {
            continue;
        }
        const engine::Rect box = getShownBox(*place);
        if (box.intersects(screen) &&
            std::ranges::none_of(onTargets, [&](const engine::Rect& target) { return target.intersects(box); })) {
            places.push_back(box.intersection(screen));
        }
    }
    return places;
}

std::optional<engine::Rect> Tutorial::findRivalView(const engine::Node* pressed) const {
    const auto* layer = dynamic_cast<const GameLayer*>(findScreenOf(*this));
    const GameScene* scene = layer ? layer->getGameScene() : nullptr;
    const GameLayer* rival = scene ? scene->getOpponentLayer() : nullptr;
    if (!rival || rival == layer || (pressed && tutorial::isSameOrWithin(*pressed, *rival))) {
        return std::nullopt;
    }
    return OpponentViewPlacer::shownBox(*rival);
}

std::vector<engine::Rect> Tutorial::findMapWays() const {
    const engine::Node* screen = findScreenOf(*this);
    if (!screen || screen == this) {
        return {};
    }
    std::vector<engine::Rect> onTargets;
    for (const engine::Node* target : findTargets()) {
        onTargets.push_back(getShownBox(*target));
    }
    std::vector<engine::Rect> ways = tutorial::findMapWays(*screen);
    std::erase_if(ways, [&](const engine::Rect& piece) {
        return std::ranges::any_of(onTargets, [&](const engine::Rect& target) { return target.intersects(piece); });
    });
    return ways;
}

std::vector<engine::Rect> Tutorial::findPlayGround() const {
    std::vector<engine::Rect> ground;
    const auto* layer = dynamic_cast<const GameLayer*>(findScreenOf(*this));
    const GameBoard* board = layer ? layer->getGameBoard() : nullptr;
    const engine::Node* map = layer ? layer->getScroller() : nullptr;
    if (!board || !map || !map->isVisible()) {
        return ground;
    }
    const engine::Rect screen({}, engine::director().getDesignSize());
    std::vector<engine::Rect> onTargets;
    for (const engine::Node* target : findTargets()) {
        onTargets.push_back(getShownBox(*target));
    }
    const auto isNear = [&](const engine::Rect& piece) {
        return std::ranges::any_of(
            onTargets, [&](const engine::Rect& target) { return target.distanceTo(piece) <= kNeighbourhood; });
    };
    // Flyers pass over anything: only the roads on the ground are played on.
    for (const engine::Rect& piece : findGroundRoadOnScreen(*board, *map, screen)) {
        if (isNear(piece)) {
            ground.push_back(piece);
        }
    }
    const std::vector<engine::Rect> entry = findGroundRoadEntryOnScreen(*board, *map, screen, kRoadFirstStretch);
    ground.insert(ground.end(), entry.begin(), entry.end());
    const std::vector<engine::Rect> places = findFreeTowerPlaces();
    ground.insert(ground.end(), places.begin(), places.end());
    std::erase_if(ground, [&](const engine::Rect& piece) {
        return piece.size.isEmpty() ||
               std::ranges::any_of(onTargets, [&](const engine::Rect& target) { return target.intersects(piece); });
    });
    // While the player's next tap goes on the field, all of the road is where it may go.
    if (layer->isAwaitingFieldTap()) {
        for (const engine::Rect& piece : findGroundRoadOnScreen(*board, *map, screen)) {
            if (!piece.size.isEmpty()) {
                ground.push_back(piece);
            }
        }
    }
    return ground;
}

void Tutorial::update(float dt) {
    // Where the screen goes on under a window, so does the page.
    waitUnderWindow();
    keepSize();
    balanceHintText();
    const bool waits = waitForField();
    // In the player's time: a battle played fast runs the game's clock faster than his eye.
    const float scale = engine::scheduler().getTimeScale();
    _inSight = isVisible() ? _inSight + (scale > 0 ? dt / scale : dt) : 0;
    if (waits || !_followsTargets || closeOnceTargetsGone()) {
        return;
    }
    _lineSearchWait = std::max(0.f, _lineSearchWait - dt);
    // A card laid in the slot that the hand is on its way to, by the player as he follows it, takes that slot: the
    // hand shows the next, or no more. One laid in another slot may leave the hand's card no pair to make there: it
    // takes one that makes it, or none.
    if (std::exchange(_dragOver, false) ||
        (_drag && _drag->slot && (isSlotTaken(*_drag->slot) || !isDragStartTakeable()))) {
        startDrag();
    }
    keepHandOn();
    keepHintClear();
}

bool Tutorial::closeOnceTargetsGone() {
    if (_targets.empty()) {
        return false;
    }
    if (findFirstFromRunningScene(_targets)) {
        _targetsMet = true;
        return false;
    }
    if (!_targetsMet) {
        return false;
    }
    closeThroughManager();
    return true;
}

void Tutorial::keepSize() {
    const engine::Node* parent = getParent();
    if (!_keepsSize || !parent) {
        return;
    }
    const float zoom = parent->convertToWorldSpace({1, 0}).distance(parent->convertToWorldSpace({0, 0}));
    if (zoom > 0) {
        setScale(1 / zoom);
    }
}

void Tutorial::exit() {
    runEvent("onexit");
}

void Tutorial::onEnter() {
    LayerExt::onEnter();
    waitUnderWindow();
    // Its screen is back from under another.
    TutorialManager::shared().resume(this);
}

void Tutorial::onExit() {
    // Its screen stops under a window, or leaves.
    waitUnderWindow();
    LayerExt::onExit();
}

void Tutorial::waitUnderWindow() {
    const SmartScene* scene = SmartScene::getRunning();
    const engine::Node* screen = findScreenOf(*this);
    const bool under = scene && screen && scene->isUnderWindow(*screen);
    if (under != std::exchange(_underWindow, under)) {
        setVisible(!under && !_waitsForField);
        _inSight = 0;
    }
}

bool Tutorial::waitForField() {
    const auto* field = dynamic_cast<const Scroller*>(getParent());
    const bool waits = (field && field->movesByItself()) || (_waitsTargetsInSight && areTargetsOutOfSight());
    if (waits != std::exchange(_waitsForField, waits)) {
        setVisible(!waits && !_underWindow);
        _inSight = 0;
    }
    return waits;
}

bool Tutorial::areTargetsOutOfSight() const {
    const std::vector<engine::Node*> targets = tutorial::findAllFromRunningScene(_targets);
    const engine::Rect screen({}, engine::director().getDesignSize());
    return !targets.empty() && std::ranges::none_of(targets, [&screen](const engine::Node* target) {
        return getShownBox(*target).intersects(screen);
    });
}

void Tutorial::listenTouches() {
    // A touch counts wherever it lands: the page stands in front of its screen and claims each touch without
    // swallowing it, so that a card's drag, which hides its touch from whatever lies behind the card, counts too.
    const auto listener = engine::make<engine::TouchListener>();
    listener->onBegan = [this](engine::Touch& touch) {
        const engine::Vec2 point = touch.getLocation();
        const bool onBubble = isOnBubble(point);
        engine::MenuItem* button = onBubble ? nullptr : findOtherButtonUnder(point);
        _touchAim =
            TouchAim{button, findWhereItsHolderStands(button), isTowerMenuShown(), !onBubble && !isOnATarget(point)};
        return hasHadAFirstLook();
    };
    listener->onEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    engine::events().add(listener, this);
}

engine::Vec2 Tutorial::findWhereItsHolderStands(const engine::MenuItem* button) {
    const engine::Node* holder = button ? button->getParent() : nullptr;
    return holder ? holder->convertToWorldSpace({}) : engine::Vec2();
}

engine::MenuItem* Tutorial::findOtherButtonUnder(engine::Vec2 point) const {
    engine::Scene* scene = engine::director().getRunningScene();
    engine::MenuItem* button = scene ? findButtonUnder(*scene, point, *this) : nullptr;
    if (!button) {
        return nullptr;
    }
    for (const std::string* paths : {&_targets, &_handOn}) {
        if (std::ranges::any_of(tutorial::findAllFromRunningScene(*paths), [button](const engine::Node* node) {
                return tutorial::isSameOrWithin(*node, *button);
            })) {
            return nullptr;
        }
    }
    return button;
}

void Tutorial::unlistenTouches() {
    engine::events().removeAll(this);
}

void Tutorial::onTouchEnded(const engine::Touch& touch) {
    // A page the player cannot see is not what he tapped at: under a window, or hidden while its field glides, it
    // waits for a tap made once it shows, so that a tap on the moving field does not close it unread.
    if (_underWindow || _waitsForField) {
        return;
    }
    // The button that the touch began on answers after the page: whether the touch ended on it too, and so pressed
    // it, is looked at now, as the player saw it. A card that it carried into a deck's row, such as the workshop's
    // bench, wherever it let go, is laid there once the card has answered: that is what the player did it for too.
    // A button whose holder the touch moved, such as a flag on the map that a drag scrolls, was not pressed, though
    // the touch ends on it: the drag was meant for what holds it. A card that follows the finger itself is its own.
    const auto button = std::exchange(_touchAim.button, nullptr).lock();
    const bool pressedButton = button && button->isVisibleInTree() && button->hitTest(touch.getLocation()) &&
                               findWhereItsHolderStands(button.get()).distance(_touchAim.holderAt) <= kCarriedButton;
    // The page stands in front of what the tap may also press, which hears of it after the page.
    engine::scheduler().runOnMainThread([weakSelf = engine::WeakPtr(this),
                                         weakButton = engine::WeakPtr<engine::MenuItem>(button.get()), pressedButton] {
        const auto self = weakSelf.lock();
        const auto carried = weakButton.lock();
        if (self) {
            self->countTap(pressedButton || (carried && isLaidInARow(*carried)));
        }
    });
}

bool Tutorial::isLaidInARow(const engine::MenuItem& button) {
    const auto* card = dynamic_cast<const UICard*>(&button);
    const auto* deck = card ? dynamic_cast<const DeckController*>(card->getParent()) : nullptr;
    return deck && std::ranges::any_of(deck->getDeck(), [card](const auto& laid) { return laid.get() == card; });
}

void Tutorial::countTap(bool pressedButton) {
    waitUnderWindow();
    if (!isRunning() || _underWindow || _waitsForField || isTapMeantElsewhere(pressedButton)) {
        return;
    }
    if (--_tapsLeft == 0) {
        closeThroughManager();
    }
}

bool Tutorial::isTapMeantElsewhere(bool pressedButton) {
    return pressedButton ||
           (_touchAim.offTargets && (std::exchange(_touchAim.towerMenuOpen, false) || isTowerMenuShown()));
}

bool Tutorial::isOnATarget(engine::Vec2 point) const {
    return std::ranges::any_of(tutorial::findAllFromRunningScene(_targets), [point](const engine::Node* target) {
        const engine::Vec2 local = target->convertToNodeSpace(point);
        const engine::Size size = target->getContentSize();
        return target->isVisibleInTree() && local.x >= 0 && local.y >= 0 && local.x <= size.width &&
               local.y <= size.height;
    });
}

bool Tutorial::isOnBubble(engine::Vec2 point) const {
    const engine::Node* bubble = getNodeByPath(const_cast<Tutorial*>(this), "content/hint/bubble");
    return bubble && isVisible() && hasHadAFirstLook() && bubble->isVisibleInTree() &&
           getShownBox(*bubble).contains(point);
}

void Tutorial::shieldWhatTheBubbleHides() {
    if (!getNodeByPath(this, "content/hint/bubble")) {
        return;
    }
    // Added after the page's own listeners, which hear the touch first. Where no button lies under the bubble, a
    // touch on it goes on to what lies below: the field, which a drag begun there moves.
    const auto shield = engine::make<engine::TouchListener>();
    shield->swallowsTouches = true;
    shield->onBegan = [this](engine::Touch& touch) {
        engine::Scene* scene = engine::director().getRunningScene();
        return isOnBubble(touch.getLocation()) && scene && findButtonUnder(*scene, touch.getLocation(), *this);
    };
    engine::events().add(shield, this);
}

bool Tutorial::isTowerMenuShown() {
    const engine::Node* menu = findFromRunningScene(kTowerMenu);
    return menu && menu->isVisibleInTree();
}

void Tutorial::closeThroughManager() {
    // The manager lets go of the page, which may be its last owner.
    const IntrusivePtr<Tutorial> keepAlive(this);
    TutorialManager::shared().close(this, false);
}

void Tutorial::cb_confirmTutorial(bool yes) {
    UserData::shared().write("usetutorial", toStr(yes));
    UserData::shared().save();
    closeThroughManager();
}

MenuCallback Tutorial::get_callback_by_description(const std::string& description) {
    const auto bound = [weakSelf = engine::WeakPtr(this)](auto action) {
        return [weakSelf, action](engine::Ref*) {
            if (const auto self = weakSelf.lock()) {
                action(*self);
            }
        };
    };
    if (description == "confirm_tutorial_yes") {
        return bound([](Tutorial& self) { self.cb_confirmTutorial(true); });
    }
    if (description == "confirm_tutorial_no") {
        return bound([](Tutorial& self) { self.cb_confirmTutorial(false); });
    }
    if (description == "close") {
        return bound([](Tutorial& self) { self.closeThroughManager(); });
    }
    return {};
}

void Tutorial::attachTo(const std::string& path) {
    const IntrusivePtr<Tutorial> keepAlive(this);
    if (getParent()) {
        removeFromParent();
    }
    if (engine::Node* parent = findFromRunningScene(path)) {
        parent->addChild(this);
    }
}

void Tutorial::pushAsBlocking() {
    if (SmartScene* scene = SmartScene::getRunning()) {
        scene->pushLayer(this, true, false, false);
    }
}

bool Tutorial::setProperty(int id, const std::string& value) {
    switch (id) {
    case xmlLoader::kPos: setPosition(getPosition() + strToPoint(value)); return true;
    case kAutoPos:
        // The node's place on the screen: the field under it may be scrolled or zoomed.
        if (const engine::Node* target = findFirstFromRunningScene(value)) {
            const engine::Vec2 world = getWorldPosition(*target);
            setPosition(getPosition() + (getParent() ? getParent()->convertToNodeSpace(world) : world));
        } else {
            setPosition(engine::director().getDesignSize().center());
        }
        return true;
    case kParent: attachTo(value); return true;
    case kAsBlockingLayer:
        if (strToBool(value)) {
            pushAsBlocking();
        }
        return true;
    case kCloseByTap: strToBool(value) ? listenTouches() : unlistenTouches(); return true;
    case kCountTapForClose:
        _tapsLeft = strToInt(value);
        _tapsLeft == 0 ? unlistenTouches() : listenTouches();
        return true;
    case kNextTutorial: _next = value; return true;
    case kShopGift: UserData::shared().write("shopgift", value); return true;
    case kSetLevelsScore: ScoreCounter::shared().setMoney(kScore::Gear, strToInt(value), false); return true;
    case kSelectHero: UserData::shared().hero_select(static_cast<unsigned>(std::max(0, strToInt(value)))); return true;
    case kResetHeroSkills:
    case kHeroMinLevel: return true;
    default: return LayerExt::setProperty(id, value);
    }
}

bool Tutorial::setProperty(const std::string& name, const std::string& value) {
    // The page's paths, kept to be looked up once its targets are on the screen; a macro in one names a node that
    // the screen that opens the page set up.
    static constexpr std::pair<std::string_view, std::string Tutorial::*> kKeptAsWritten[] = {
        {"target", &Tutorial::_targets}, {"avoid", &Tutorial::_avoid},
        {"over", &Tutorial::_over},      {"beside", &Tutorial::_beside},
        {"handon", &Tutorial::_handOn},  {"dragfrom", &Tutorial::_dragFrom},
        {"dragto", &Tutorial::_dragTo},  {"dropinreach", &Tutorial::_dropInReach},
    };
    for (const auto& [attribute, member] : kKeptAsWritten) {
        if (name == attribute) {
            this->*member = xmlLoader::macros::parse(value);
            return true;
        }
    }
    if (name == "waitsinsight") {
        _waitsTargetsInSight = strToBool(value);
        return true;
    }
    if (name == "firsttarget") {
        _firstTargetOnly = strToBool(value);
        return true;
    }
    if (name == "keepsize") {
        _keepsSize = strToBool(value);
        keepSize();
        return true;
    }
    if (name == "saidby") {
        // Seen in this game, or saved as seen: a page that has no group is saved as it is seen, and its view in this
        // game is forgotten as the next page that has none opens.
        const std::string said = xmlLoader::macros::parse(value);
        const TutorStore& store = TutorialManager::shared().getStore();
        xmlLoader::macros::set(kSaidByMacro,
                               store.getVisTutor(said) > 0 || store.isPassedGroup(said) ? kSaidSuffix : "");
        return true;
    }
    if (name == "setmingears") {
        const int least = strToInt(xmlLoader::macros::parse(value));
        ScoreCounter& score = ScoreCounter::shared();
        const int have = score.getMoney(kScore::Gear);
        // The page's words, read after this, can say what was given: "gears_given" counts it, and "gears_gift" is
        // "_gift" where some were, with the ending of the count's form, to end the key of a line that says so.
        const int given = std::max(least - have, 0);
        xmlLoader::macros::set(kGearsGivenMacro, toStr(given));
        xmlLoader::macros::set(kGearsGiftMacro,
                               given > 0 ? kGearsGiftSuffix + std::string(Language::shared().pluralEnding(given)) : "");
        if (have < least) {
            score.setMoney(kScore::Gear, least, false);
            // Gears out of nowhere would teach a new player something untrue of where they come from.
            if (auto* battle = dynamic_cast<GameScene*>(engine::director().getRunningScene());
                battle && battle->getScoreNode()) {
                battle->getScoreNode()->showGearsGiven(least - have);
            }
        }
        return true;
    }
    return LayerExt::setProperty(name, value);
}
