#include "meta/tutorial/Tutorial.h"

#include "engine/base/WeakPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/HintPlacement.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/Macros.h"
#include "zb/xml/Properties.h"

#include <algorithm>

namespace {

engine::Node* findFromRunningScene(const std::string& path) {
    engine::Scene* scene = engine::director().getRunningScene();
    return scene ? getNodeByPath(scene, path) : nullptr;
}

// The paths written one after another with "|" between them.
std::vector<std::string_view> splitPaths(std::string_view paths) {
    std::vector<std::string_view> list;
    while (!paths.empty()) {
        list.push_back(paths.substr(0, paths.find('|')));
        paths.remove_prefix(std::min(list.back().size() + 1, paths.size()));
    }
    return list;
}

// The first node found of such paths, so that a page can stand on whichever of several nodes the player made.
engine::Node* findFirstFromRunningScene(std::string_view paths) {
    for (const std::string_view path : splitPaths(paths)) {
        if (engine::Node* node = findFromRunningScene(std::string(path))) {
            return node;
        }
    }
    return nullptr;
}

engine::Vec2 getWorldPosition(const engine::Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

// The tail hangs below the bubble's middle and points down; it stays this far from the bubble's rounded corners.
constexpr float kTailCornerRoom = 50;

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
    runEvent("onenter");
    if (!_targets.empty() || !_handOn.empty()) {
        keepHandOn();
        keepHintClear();
        // Targets come and move: a tower menu opens, a hero walks under the bubble.
        scheduleUpdate();
    }
}

std::vector<engine::Node*> Tutorial::findTargets() const {
    std::vector<engine::Node*> targets;
    for (const std::string_view path : splitPaths(_targets)) {
        engine::Node* node = findFromRunningScene(std::string(path));
        if (node && node->isVisibleInTree() && !getShownBox(*node).size.isEmpty()) {
            targets.push_back(node);
        }
    }
    return targets;
}

void Tutorial::update(float) {
    keepHandOn();
    keepHintClear();
}

// The node may stand elsewhere than its layout says: a tower menu's button steps aside from a neighbouring tower.
void Tutorial::keepHandOn() {
    engine::Node* hand = getNodeByPath(this, "content/hand");
    const engine::Node* node = _handOn.empty() ? nullptr : findFirstFromRunningScene(_handOn);
    if (!hand || !hand->getParent() || !node || !node->isVisibleInTree()) {
        return;
    }
    if (!_handOffset) {
        _handOffset = hand->getPosition();
    }
    hand->setPosition(hand->getParent()->convertToNodeSpace(getWorldPosition(*node)) + *_handOffset);
}

void Tutorial::keepHintClear() {
    engine::Node* hint = getNodeByPath(this, "content/hint");
    if (!hint || !hint->isVisibleInTree() || !hint->getParent()) {
        return;
    }
    const std::vector<engine::Node*> targets = findTargets();
    std::vector<engine::Rect> keepClear;
    for (const engine::Node* target : targets) {
        keepClear.push_back(getShownBox(*target));
    }
    if (const engine::Node* hand = getNodeByPath(this, "content/hand"); hand && hand->isVisible()) {
        keepClear.push_back(getShownBox(*hand));
    }
    // What the screen draws in front of the page, such as the map's ribbons, would hide the bubble.
    for (const std::string_view path : splitPaths(_avoid)) {
        if (const engine::Node* node = findFromRunningScene(std::string(path)); node && node->isVisibleInTree()) {
            if (const engine::Rect box = getShownBox(*node); !box.size.isEmpty()) {
                keepClear.push_back(box);
            }
        }
    }
    const engine::Rect screen({}, engine::director().getDesignSize());
    const engine::Rect bubble = getShownBox(*hint);
    if (bubble.size.isEmpty() || isClearPlace(bubble, keepClear, screen)) {
        return;
    }
    const engine::Rect place = findClearPlace(bubble, keepClear, screen);
    const engine::Node& parent = *hint->getParent();
    hint->setPosition(hint->getPosition() + parent.convertToNodeSpace(place.origin) -
                      parent.convertToNodeSpace(bubble.origin));

    engine::Node* tail = hint->getChildByName("tail");
    const engine::Node* body = hint->getChildByName("bubble");
    if (!tail || !tail->isVisible() || !body || targets.empty()) {
        return;
    }
    // The tail points down, so it stays only where the first target lies below the bubble.
    const engine::Rect aim = getShownBox(*targets.front());
    const engine::Rect shown = getShownBox(*body);
    if (aim.maxY() > shown.minY() || aim.maxX() < shown.minX() || aim.minX() > shown.maxX()) {
        tail->setVisible(false);
        return;
    }
    const float reach = std::max(0.f, body->getContentSize().width * body->getScaleX() / 2 - kTailCornerRoom);
    const float x = hint->convertToNodeSpace(aim.center()).x - body->getPositionX();
    tail->setPositionX(body->getPositionX() + std::clamp(x, -reach, reach));
}

void Tutorial::exit() {
    runEvent("onexit");
}

void Tutorial::listenTouches() {
    // A touch counts wherever it lands: the page stands in front of its screen and claims each touch without
    // swallowing it, so that a card's drag, which hides its touch from whatever lies behind the card, counts too.
    const auto listener = engine::make<engine::TouchListener>();
    listener->onBegan = [](engine::Touch&) { return true; };
    listener->onEnded = [this](engine::Touch&) { onTouchEnded(); };
    engine::events().add(listener, this);
}

void Tutorial::unlistenTouches() {
    engine::events().removeAll(this);
}

void Tutorial::onTouchEnded() {
    if (--_tapsLeft == 0) {
        closeThroughManager();
    }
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
    if (name == "target") {
        _targets = value;
        return true;
    }
    if (name == "avoid") {
        _avoid = value;
        return true;
    }
    if (name == "handon") {
        _handOn = value;
        return true;
    }
    if (name == "setmingears") {
        const int least = strToInt(xmlLoader::macros::parse(value));
        ScoreCounter& score = ScoreCounter::shared();
        if (score.getMoney(kScore::Gear) < least) {
            score.setMoney(kScore::Gear, least, false);
        }
        return true;
    }
    return LayerExt::setProperty(name, value);
}
