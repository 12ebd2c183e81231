#include "meta/tutorial/Tutorial.h"

#include "cards/UICard.h"
#include "engine/actions/Actions.h"
#include "engine/base/WeakPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"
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
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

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

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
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

// The box of the button's face, its words and marks beside it left out.
engine::Rect getFaceBox(const engine::Node& button) {
    const engine::Size size = button.getContentSize();
    return size.isEmpty() ? getShownBox(button) : button.getNodeToWorldTransform().apply(engine::Rect({}, size));
}

// The hand's picture pointing up, around its fingertip, in the points of the hand's parent.
engine::Rect getHandPicture(const engine::Sprite& picture) {
    const engine::Size size = picture.getContentSize();
    const engine::Rect trimmed =
        picture.getSpriteFrame() ? picture.getSpriteFrame()->getTrimmedBox(size) : engine::Rect({}, size);
    const engine::Vec2 tip(picture.getAnchorPoint().x * size.width, picture.getAnchorPoint().y * size.height);
    const float scaleX = std::abs(picture.getScaleX());
    const float scaleY = std::abs(picture.getScaleY());
    return {(trimmed.minX() - tip.x) * scaleX, (trimmed.minY() - tip.y) * scaleY, trimmed.size.width * scaleX,
            trimmed.size.height * scaleY};
}

// Room that the hand leaves round a text's letters, in points.
constexpr float kTextRoom = 3;

// The tail hangs below the bubble's middle and points down, or turned stands above it or to a side; it stays this far
// from the bubble's rounded corners.
constexpr float kTailCornerRoom = 50;
// Between a bubble and the node that it stands beside: the tail's length and a little air.
constexpr float kTailRoom = 26;
// Seconds between two searches for a place in line with the target, while there is none.
constexpr float kLineSearchPause = 0.5f;
// Room, in points, that a bubble moved in line with its target leaves beside and below what it keeps clear of, beyond
// the gap that it always leaves: a flag on the map bobs, growing down from its top by up to a tenth.
constexpr engine::Vec2 kLineSlack{4, 12};

// A drag, in seconds: the hand comes into sight on the card, holds it, carries it, holds it there, goes, and rests.
constexpr float kDragFadeIn = 0.2f;
constexpr float kDragHold = 0.4f;
constexpr float kDragMove = 1.3f;
constexpr float kDragFadeOut = 0.3f;
constexpr float kDragRest = 0.5f;
// A drag ends no nearer than this to the screen's edges, in points, and above the hand of cards.
constexpr float kDragEndMargin = 40;
constexpr float kHandRowHeight = 150;
constexpr float kScoreBarHeight = 60;
// How far above the row of cards a dragged card rises before it goes on to its place.
constexpr float kDragLiftRoom = 20;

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
    if (!_targets.empty() || !_handOn.empty() || !_dragFrom.empty()) {
        keepHandOn();
        keepHintClear();
        // Targets come and move: a tower menu opens, a hero walks under the bubble.
        scheduleUpdate();
    }
    // Once the bubble has found its place, which the drag's end keeps out from under.
    if (!_dragFrom.empty()) {
        startDrag();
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
    const auto visit = [&](auto& self, const engine::Node& node, bool underBubble) -> void {
        if (&node == this || !node.isVisible() || !node.isRunning()) {
            return;
        }
        underBubble = underBubble || std::ranges::count(over, &node) > 0;
        // A text fading in or out, or waiting to, is not there to be read.
        const bool seen = node.getDisplayedOpacity() > 0;
        if (const auto* label = dynamic_cast<const engine::Label*>(&node);
            seen && label && !isBlank(label->getString())) {
            if (const engine::Rect letters = engine::getInkBox(label->getLayout()); !letters.size.isEmpty()) {
                shown.push_back({&node, node.getNodeToWorldTransform().apply(letters), Shown::Kind::Text, underBubble});
            }
        }
        const bool isCard = dynamic_cast<const UICard*>(&node) != nullptr;
        if (seen && (isCard || dynamic_cast<const engine::MenuItem*>(&node))) {
            if (const engine::Rect box = getShownBox(node); !box.size.isEmpty()) {
                shown.push_back({&node, box, isCard ? Shown::Kind::Card : Shown::Kind::Button, underBubble});
            }
        }
        for (const auto& child : node.getChildren()) {
            self(self, *child, underBubble);
        }
    };
    visit(visit, *screen, false);
    return shown;
}

void Tutorial::update(float dt) {
    _lineSearchWait = std::max(0.f, _lineSearchWait - dt);
    if (std::exchange(_dragOver, false)) {
        startDrag();
    }
    keepHandOn();
    keepHintClear();
}

// The node may stand elsewhere than its layout says: a tower menu's button steps aside from a neighbouring tower.
// Without "handon" a hand that presses stays where its page put it, on the target nearest to its fingertip.
void Tutorial::keepHandOn() {
    engine::Node* hand = getNodeByPath(this, "content/hand");
    if (!hand || !hand->getParent() || !handPresses()) {
        return;
    }
    if (!_handOffset) {
        _handOffset = hand->getPosition();
    }
    const engine::Node* button = nullptr;
    if (!_handOn.empty()) {
        button = findFirstFromRunningScene(_handOn);
        if (!button || !button->isVisibleInTree()) {
            return;
        }
        hand->setPosition(hand->getParent()->convertToNodeSpace(getWorldPosition(*button)) + *_handOffset);
    } else {
        hand->setPosition(*_handOffset);
        button = findNearestTarget(hand->getParent()->convertToWorldSpace(*_handOffset));
    }
    turnHandClear(*hand, button);
}

bool Tutorial::handPresses() const {
    const engine::Node* hand = getNodeByPath(const_cast<Tutorial*>(this), "content/hand");
    return hand && (!_handOn.empty() || hand->getTag() == kPressingHand);
}

const engine::Node* Tutorial::findPressed() const {
    const engine::Node* hand = getNodeByPath(const_cast<Tutorial*>(this), "content/hand");
    if (!hand || !hand->getParent() || !handPresses()) {
        return nullptr;
    }
    if (!_handOn.empty()) {
        const engine::Node* node = findFirstFromRunningScene(_handOn);
        return node && node->isVisibleInTree() ? node : nullptr;
    }
    return findNearestTarget(hand->getParent()->convertToWorldSpace(_handOffset.value_or(hand->getPosition())));
}

const engine::Node* Tutorial::findNearestTarget(engine::Vec2 point) const {
    const engine::Node* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const engine::Node* target : findTargets()) {
        const engine::Rect face = getFaceBox(*target);
        const float dx = std::max({face.minX() - point.x, 0.f, point.x - face.maxX()});
        const float dy = std::max({face.minY() - point.y, 0.f, point.y - face.maxY()});
        if (dx * dx + dy * dy < nearestDistance) {
            nearest = target;
            nearestDistance = dx * dx + dy * dy;
        }
    }
    return nearest;
}

void Tutorial::turnHandClear(engine::Node& hand, const engine::Node* button) {
    auto* picture = dynamic_cast<engine::Sprite*>(hand.getChildByName("hand"));
    if (!picture) {
        return;
    }
    if (!_handRotation) {
        _handRotation = picture->getRotation();
    }
    // It presses a card where need be, but leaves its words readable.
    const std::vector<engine::Rect> keepClear = findWhatTheHandKeepsClearOf(true);
    const engine::Node& parent = *hand.getParent();
    const HandPose laidOut{parent.convertToWorldSpace(hand.getPosition()), *_handRotation};
    const engine::Rect face = button ? getFaceBox(*button) : engine::Rect(laidOut.tip, {});
    const engine::Rect seen = button ? getShownBox(*button) : face;
    const HandPose pose = findClearHandPose(laidOut, getHandPicture(*picture), face, seen, keepClear,
                                            engine::Rect({}, engine::director().getDesignSize()));
    hand.setPosition(parent.convertToNodeSpace(pose.tip));
    picture->setRotation(pose.rotation);
}

std::vector<engine::Rect> Tutorial::findWhatTheHandKeepsClearOf(bool ofTheBubble) const {
    std::vector<engine::Rect> keepClear;
    for (const Shown& thing : findShownThings()) {
        if (thing.kind == Shown::Kind::Text) {
            keepClear.emplace_back(
                thing.box.origin - engine::Vec2(kTextRoom, kTextRoom),
                engine::Size(thing.box.size.width + 2 * kTextRoom, thing.box.size.height + 2 * kTextRoom));
        }
    }
    if (const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(this), "content/hint");
        ofTheBubble && hint && hint->isVisibleInTree()) {
        keepClear.push_back(getShownBox(*hint));
    }
    return keepClear;
}

// Of the nodes of the paths, such as the raiders of a wave, the one nearest to the card that stands where the player
// can drop it: on the screen, out of the hand of cards and the score bar, and not under the page's bubble.
std::optional<engine::Vec2> Tutorial::findDragEnd(engine::Vec2 from) const {
    const engine::Size screen = engine::director().getDesignSize();
    const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(this), "content/hint");
    const bool showsBubble = hint && hint->isVisibleInTree();
    const engine::Rect bubble = showsBubble ? getShownBox(*hint) : engine::Rect();
    const auto isReachable = [&](engine::Vec2 point) {
        return point.x >= kDragEndMargin && point.x <= screen.width - kDragEndMargin && point.y >= kHandRowHeight &&
               point.y <= screen.height - kScoreBarHeight - kDragEndMargin && !(showsBubble && bubble.contains(point));
    };
    std::optional<engine::Vec2> nearest;
    for (const std::string_view path : splitPaths(_dragTo)) {
        const std::size_t slash = path.rfind('/');
        const engine::Node* parent = slash == std::string_view::npos
                                         ? engine::director().getRunningScene()
                                         : findFromRunningScene(std::string(path.substr(0, slash)));
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!parent) {
            continue;
        }
        for (const auto& child : parent->getChildren()) {
            const engine::Vec2 place = getWorldPosition(*child);
            if (child->getName() == name && child->isVisibleInTree() && child->isRunning() && isReachable(place) &&
                (!nearest || (place - from).length() < (*nearest - from).length())) {
                nearest = place;
            }
        }
    }
    return nearest;
}

void Tutorial::startDrag() {
    engine::Node* hand = getNodeByPath(this, "content/hand");
    auto* picture = hand ? dynamic_cast<engine::Sprite*>(hand->getChildByName("hand")) : nullptr;
    const engine::Node* card = findFirstFromRunningScene(_dragFrom);
    if (!picture || !hand->getParent()) {
        return;
    }
    if (!_handRotation) {
        _handRotation = picture->getRotation();
    }
    hand->stopAllActions();
    const std::optional<engine::Vec2> end =
        card && card->isVisibleInTree() ? findDragEnd(getWorldPosition(*card)) : std::nullopt;
    if (!end) {
        // Nothing to take, or nowhere to drop it yet: the hand waits out of sight and looks again.
        _drag.reset();
        hand->setVisible(false);
        hand->setOpacity(0);
        hand->runAction(engine::sequence(engine::make<engine::DelayTime>(kDragRest),
                                         engine::make<engine::CallFunc>([this] { _dragOver = true; })));
        return;
    }
    const engine::Node& parent = *hand->getParent();
    const HandPose laidOut{getWorldPosition(*card), *_handRotation};
    const HandPose start = findClearDragPose(laidOut, getHandPicture(*picture), getFaceBox(*card), getShownBox(*card),
                                             *end, kHandRowHeight + kDragLiftRoom, findWhatTheHandKeepsClearOf(false),
                                             engine::Rect({}, engine::director().getDesignSize()));
    const DragWay way = getDragWay(start.tip, *end, kHandRowHeight + kDragLiftRoom);
    _drag = Drag{start.rotation, way};
    picture->setRotation(start.rotation);
    hand->setVisible(true);
    hand->setOpacity(0);
    hand->setPosition(parent.convertToNodeSpace(way.start));
    // Up out of the row, then on to the place, at one pace.
    const float up = (way.lift - way.start).length();
    const float whole = std::max(up + (way.end - way.lift).length(), 1.f);
    hand->runAction(engine::sequence(
        engine::make<engine::FadeIn>(kDragFadeIn), engine::make<engine::DelayTime>(kDragHold),
        engine::make<engine::EaseSineIn>(
            engine::make<engine::MoveTo>(kDragMove * up / whole, parent.convertToNodeSpace(way.lift))),
        engine::make<engine::EaseSineOut>(
            engine::make<engine::MoveTo>(kDragMove * (1 - up / whole), parent.convertToNodeSpace(way.end))),
        engine::make<engine::DelayTime>(kDragHold), engine::make<engine::FadeOut>(kDragFadeOut),
        engine::make<engine::DelayTime>(kDragRest), engine::make<engine::CallFunc>([this] { _dragOver = true; })));
}

void Tutorial::keepHintClear() {
    engine::Node* hint = getNodeByPath(this, "content/hint");
    if (!hint || !hint->isVisibleInTree() || !hint->getParent()) {
        return;
    }
    standBeside(*hint);
    const std::vector<engine::Node*> targets = findTargets();
    std::vector<engine::Rect> keepClear;
    for (const engine::Node* target : targets) {
        keepClear.push_back(getShownBox(*target));
    }
    if (const engine::Node* hand = getNodeByPath(this, "content/hand"); hand && hand->isVisible()) {
        keepClear.push_back(getShownBox(*hand));
    }
    for (const Shown& thing : findShownThings()) {
        if (!thing.underBubble) {
            keepClear.push_back(thing.box);
        }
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
    if (!targets.empty() && keepHintInLine(*hint, *targets.front(), keepClear)) {
        aimTail(*hint, *targets.front());
        return;
    }
    if (!bubble.size.isEmpty() && !isClearPlace(bubble, keepClear, screen)) {
        const engine::Rect place = findClearPlace(bubble, keepClear, screen);
        const engine::Node& parent = *hint->getParent();
        hint->setPosition(hint->getPosition() + parent.convertToNodeSpace(place.origin) -
                          parent.convertToNodeSpace(bubble.origin));
    }
    if (!targets.empty()) {
        aimTail(*hint, *targets.front());
    }
}

bool Tutorial::keepHintInLine(engine::Node& hint, const engine::Node& target, std::span<const engine::Rect> keepClear) {
    engine::Node* tail = hint.getChildByName("tail");
    if (!tail || !hint.getParent()) {
        return false;
    }
    if (!std::exchange(_tailLooked, true) && tail->isVisible()) {
        _tailDown = tail->getPosition();
    }
    if (!_tailDown) {
        return false;
    }
    // The bubble without its tail, which turns to wherever the target lies.
    const bool tailShown = tail->isVisible();
    tail->setVisible(false);
    const engine::Rect body = getShownBox(hint);
    tail->setVisible(tailShown);
    const engine::Rect aim = getShownBox(target);
    const engine::Rect screen({}, engine::director().getDesignSize());
    const TailReach reach{kTailRoom, kTailCornerRoom};
    if (body.size.isEmpty() || aim.size.isEmpty()) {
        return false;
    }
    if (isClearPlaceInLine(body, aim, reach, keepClear, screen)) {
        return true;
    }
    if (_lineSearchWait > 0) {
        return false;
    }
    // A new place leaves room round what it keeps clear of, so that what bobs or sways, such as a flag, stays clear.
    std::vector<engine::Rect> roomy;
    for (const engine::Rect& box : keepClear) {
        roomy.emplace_back(box.minX() - kLineSlack.x, box.minY() - kLineSlack.y, box.size.width + 2 * kLineSlack.x,
                           box.size.height + kLineSlack.y);
    }
    const std::optional<engine::Rect> place = findClearPlaceInLine(body, aim, reach, roomy, screen);
    if (!place) {
        // The search is long where the screen is full: it waits a little before it looks again.
        _lineSearchWait = kLineSearchPause;
        return false;
    }
    const engine::Node& parent = *hint.getParent();
    hint.setPosition(hint.getPosition() + parent.convertToNodeSpace(place->origin) -
                     parent.convertToNodeSpace(body.origin));
    return true;
}

bool Tutorial::hidesItsTail() const {
    const engine::Node* tail = getNodeByPath(const_cast<Tutorial*>(this), "content/hint/tail");
    return _tailDown && tail && !tail->isVisible();
}

// All that is shown of the nodes that the bubble stands beside, together.
std::optional<engine::Rect> Tutorial::findBeside() const {
    std::optional<engine::Rect> box;
    for (const std::string_view path : splitPaths(_beside)) {
        const engine::Node* node = findFromRunningScene(std::string(path));
        if (!node || !node->isVisibleInTree()) {
            continue;
        }
        const engine::Rect part = getShownBox(*node);
        if (!box) {
            box = part;
            continue;
        }
        const float left = std::min(box->minX(), part.minX());
        const float bottom = std::min(box->minY(), part.minY());
        box = engine::Rect(left, bottom, std::max(box->maxX(), part.maxX()) - left,
                           std::max(box->maxY(), part.maxY()) - bottom);
    }
    return box;
}

std::optional<engine::Size> Tutorial::getBubbleBesideSize() const {
    const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(this), "content/hint");
    const engine::Node* body = hint ? hint->getChildByName("bubble") : nullptr;
    if (_beside.empty() || !body || !hint->isVisibleInTree()) {
        return std::nullopt;
    }
    return getShownBox(*body).size;
}

Tutorial::BesidePlace Tutorial::placeBeside(const engine::Rect& beside, engine::Size bubble, engine::Size screen,
                                            bool sideways) {
    const bool right = beside.center().x > screen.width / 2;
    const bool low = beside.center().y < screen.height / 2;
    if (sideways) {
        const float left = right ? beside.minX() - kTailRoom - bubble.width : beside.maxX() + kTailRoom;
        const float bottom = low ? beside.minY() : beside.maxY() - bubble.height;
        return {{left, bottom, bubble.width, bubble.height},
                {right ? beside.minX() - kTailRoom : beside.maxX(), bottom, kTailRoom, bubble.height}};
    }
    const float left = right ? beside.maxX() - bubble.width : beside.minX();
    const float bottom = low ? beside.maxY() + kTailRoom : beside.minY() - kTailRoom - bubble.height;
    return {{left, bottom, bubble.width, bubble.height},
            {left, low ? beside.maxY() : beside.minY() - kTailRoom, bubble.width, kTailRoom}};
}

void Tutorial::standBeside(engine::Node& hint) {
    const std::optional<engine::Rect> beside = _beside.empty() ? std::nullopt : findBeside();
    const engine::Node* body = hint.getChildByName("bubble");
    if (!beside || !body) {
        return;
    }
    const engine::Rect shown = getShownBox(*body);
    const engine::Rect place = placeBeside(*beside, shown.size, engine::director().getDesignSize(), _sideways).bubble;
    const engine::Node& parent = *hint.getParent();
    hint.setPosition(hint.getPosition() + parent.convertToNodeSpace(place.origin) -
                     parent.convertToNodeSpace(shown.origin));
}

void Tutorial::aimTail(engine::Node& hint, const engine::Node& target) {
    engine::Node* tail = hint.getChildByName("tail");
    const engine::Node* body = hint.getChildByName("bubble");
    if (!tail || !body) {
        return;
    }
    if (!std::exchange(_tailLooked, true) && tail->isVisible()) {
        _tailDown = tail->getPosition();
    }
    if (!_tailDown) {
        return;
    }
    const engine::Rect aim = getShownBox(target);
    const engine::Rect shown = getShownBox(*body);
    const engine::Vec2 middle = body->getPosition();
    const float halfWidth = body->getContentSize().width * body->getScaleX() / 2;
    const float halfHeight = body->getContentSize().height * body->getScaleY() / 2;
    // How far beyond the bubble's edge the tail's middle stands.
    const float beyond = middle.y - _tailDown->y - halfHeight;
    const engine::Vec2 aimHere = hint.convertToNodeSpace(aim.center()) - middle;
    const bool acrossX = aim.maxX() >= shown.minX() && aim.minX() <= shown.maxX();
    const bool acrossY = aim.maxY() >= shown.minY() && aim.minY() <= shown.maxY();
    tail->setVisible(true);
    if (acrossX && (aim.maxY() <= shown.minY() || aim.minY() >= shown.maxY())) {
        // Down at it, or turned over, up.
        const bool below = aim.maxY() <= shown.minY();
        const float reach = std::max(0.f, halfWidth - kTailCornerRoom);
        tail->setRotation(below ? 0.f : 180.f);
        tail->setPosition(middle.x + std::clamp(aimHere.x, -reach, reach),
                          middle.y + (below ? -1.f : 1.f) * (halfHeight + beyond));
    } else if (acrossY && (aim.maxX() <= shown.minX() || aim.minX() >= shown.maxX())) {
        // To the side, turned a quarter: clockwise it points to the left.
        const bool left = aim.maxX() <= shown.minX();
        const float reach = std::max(0.f, halfHeight - kTailCornerRoom / 2);
        tail->setRotation(left ? 90.f : -90.f);
        tail->setPosition(middle.x + (left ? -1.f : 1.f) * (halfWidth + beyond),
                          middle.y + std::clamp(aimHere.y, -reach, reach));
    } else {
        tail->setVisible(false);
    }
}

void Tutorial::exit() {
    runEvent("onexit");
}

void Tutorial::onEnter() {
    LayerExt::onEnter();
    // Its screen is back from under another.
    TutorialManager::shared().resume(this);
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
    // The page's attributes that are kept as written, to be read once its targets are on the screen.
    static constexpr std::pair<std::string_view, std::string Tutorial::*> kKeptAsWritten[] = {
        {"target", &Tutorial::_targets}, {"avoid", &Tutorial::_avoid},   {"over", &Tutorial::_over},
        {"beside", &Tutorial::_beside},  {"handon", &Tutorial::_handOn}, {"dragfrom", &Tutorial::_dragFrom},
        {"dragto", &Tutorial::_dragTo},
    };
    for (const auto& [attribute, member] : kKeptAsWritten) {
        if (name == attribute) {
            this->*member = value;
            return true;
        }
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
