#include "meta/tutorial/Tutorial.h"

#include "battle/board/GameBoard.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/UICard.h"
#include "cards/screens/DeckController.h"
#include "engine/actions/Actions.h"
#include "engine/base/WeakPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/HandPlacement.h"
#include "meta/tutorial/SceneLookup.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/DraggableItem.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/Macros.h"
#include "zb/xml/Properties.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

using tutorial::findAllFromRunningScene;
using tutorial::findChargeBar;
using tutorial::findFirstFromRunningScene;
using tutorial::findFromRunningScene;
using tutorial::getFaceBox;
using tutorial::getHandPicture;
using tutorial::getWorldPosition;
using tutorial::splitPaths;

namespace {

// The pictures of windows' frames, and how wide their rims are, brass corners and all, in points from each edge
// (left, right, top, bottom): a hand on a rim seems to poke out of its window, or into it from outside.
struct FrameRim {
    const char* image;
    float left, right, top, bottom;
};
constexpr std::array kFrameRims{
    FrameRim{"images/ui/window.png", 27, 27, 25, 38},
    FrameRim{"images/ui/window_dark.png", 27, 27, 25, 38},
};

void addFrameRims(const engine::Node& node, std::vector<engine::Rect>& rims) {
    if (!node.isVisible() || !node.isRunning() || node.getDisplayedOpacity() == 0) {
        return;
    }
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture()) {
        for (const FrameRim& rim : kFrameRims) {
            if (sprite->getTexture() != engine::textures().find(rim.image)) {
                continue;
            }
            const engine::Size size = node.getContentSize();
            const engine::Affine toScreen = node.getNodeToWorldTransform();
            for (const engine::Rect side : {engine::Rect(0, 0, rim.left, size.height),
                                            engine::Rect(size.width - rim.right, 0, rim.right, size.height),
                                            engine::Rect(0, size.height - rim.top, size.width, rim.top),
                                            engine::Rect(0, 0, size.width, rim.bottom)}) {
                rims.push_back(toScreen.apply(side));
            }
        }
    }
    for (const auto& child : node.getChildren()) {
        addFrameRims(*child, rims);
    }
}

// Room that the hand leaves round a text's letters, in points.
constexpr float kTextRoom = 3;
// The hand's drawn box may reach this far, in points, into the letters of a figure on the rim of what it presses,
// where their cells are mostly air and its soft edge blurs nothing.
constexpr float kFigureMarginAHandMayTouch = 2;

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
// Room that a dragging hand leaves round a button that it passes, in points: nearer, it seems to point at it.
constexpr float kDragButtonRoom = 34;

} // namespace

// The hand of a tutorial page: where it presses, and the card that it drags.

engine::Node* Tutorial::findHand() const {
    auto* page = const_cast<Tutorial*>(this);
    engine::Node* hand = getNodeByPath(page, "content/hand");
    return hand ? hand : getNodeByPath(page, "window/hand");
}

// The node may stand elsewhere than its layout says: a tower menu's button steps aside from a neighbouring tower.
// Without "handon" a hand that presses stays where its page put it, on the target nearest to its fingertip.
void Tutorial::keepHandOn() {
    engine::Node* hand = findHand();
    if (!hand || !hand->getParent() || !handPresses()) {
        return;
    }
    if (!_handOffset) {
        _handOffset = hand->getPosition();
    }
    const engine::Node* button = nullptr;
    if (!_handOn.empty()) {
        button = chooseHandOn(*hand);
        if (!button) {
            return;
        }
        hand->setPosition(hand->getParent()->convertToNodeSpace(getWorldPosition(*button)) + *_handOffset);
    } else {
        hand->setPosition(*_handOffset);
        button = findNearestTarget(hand->getParent()->convertToWorldSpace(*_handOffset));
    }
    // Pressing a card that the player could not play yet, it would seem to say that he can.
    const bool waits = button && tutorial::isCardNotPlayable(*button);
    if (waits != _handWaitsForCard) {
        _handWaitsForCard = waits;
        hand->setVisible(!waits);
    }
    turnHandClear(*hand, button);
}

bool Tutorial::handPresses() const {
    const engine::Node* hand = findHand();
    return hand && (!_handOn.empty() || hand->getTag() == kPressingHand);
}

const engine::Node* Tutorial::findPressed() const {
    const engine::Node* hand = findHand();
    if (!hand || !hand->getParent() || !handPresses()) {
        return nullptr;
    }
    if (!_handOn.empty()) {
        const engine::Node* node = findHandOn();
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

// The paths of "handon" may name several nodes that the hand could press, such as either upgrade of a tower menu: it
// presses the first that it can press hiding nothing, or else the one where it hides least. A button at the screen's
// edge leaves the hand no room on its outer side, where its neighbour leaves some. Once the hand is in full sight the
// choice holds, on that very node, so that it stays on the button that the player pressed, whose tick then stands
// there, and on the tower that it pressed while he builds more of its kind. A node named before the chosen one that
// was there but hidden as the choice held, and comes into sight, such as the tick of the upgrade that the player
// picked where the hand pressed the other, takes the hand at once: it is the next thing to press. One that was not
// there at all, a tower built since, is not.
const engine::Node* Tutorial::chooseHandOn(engine::Node& hand) {
    const std::vector<std::string_view> paths = splitPaths(_handOn);
    const auto isShown = [](const engine::Node* node) { return node && node->isVisibleInTree(); };
    if (_handOnChoice && *_handOnChoice < paths.size() && _handOnHeld) {
        for (const std::size_t index : _handOnUnseenWhenHeld) {
            if (const engine::Node* come = findFromRunningScene(std::string(paths[index])); isShown(come)) {
                _handOnChoice = index;
                holdHandOnChoice(paths);
                return come;
            }
        }
        if (const engine::Node* held = findHeldHandOn(); isShown(held)) {
            return held;
        }
    }
    // Those that the bubble's tail cannot point at come last: the hand presses one of them only where all are so.
    bool anyWithLine = false;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        anyWithLine = anyWithLine || (std::ranges::count(_handOnWithoutLine, index) == 0 &&
                                      isShown(findFromRunningScene(std::string(paths[index]))));
    }
    const engine::Node* chosen = nullptr;
    float leastHidden = std::numeric_limits<float>::max();
    for (std::size_t index = 0; index < paths.size(); ++index) {
        const engine::Node* node = findFromRunningScene(std::string(paths[index]));
        if (!isShown(node) || (anyWithLine && std::ranges::count(_handOnWithoutLine, index) > 0)) {
            continue;
        }
        float hidden = 0;
        hand.setPosition(hand.getParent()->convertToNodeSpace(getWorldPosition(*node)) + *_handOffset);
        findClearPose(hand, node, &hidden);
        if (!chosen || hidden < leastHidden) {
            chosen = node;
            leastHidden = hidden;
            _handOnChoice = index;
        }
        if (hidden == 0) {
            break;
        }
    }
    const engine::Node* content = hand.getParent();
    _handOnHeld = chosen && content && content->getDisplayedOpacity() == 255;
    if (_handOnHeld) {
        holdHandOnChoice(paths);
    }
    return chosen;
}

void Tutorial::holdHandOnChoice(const std::vector<std::string_view>& paths) {
    _handOnHeld = true;
    _handOnUnseenWhenHeld.clear();
    for (std::size_t index = 0; index < *_handOnChoice; ++index) {
        const engine::Node* node = findFromRunningScene(std::string(paths[index]));
        if (node && !node->isVisibleInTree()) {
            _handOnUnseenWhenHeld.push_back(index);
        }
    }
    _handOnNode = findFromRunningScene(std::string(paths[*_handOnChoice]));
}

// Several nodes may answer to the chosen path, such as a field's towers of one kind, and the first of them changes as
// more are built: the hand stays on the one it chose while that stands.
const engine::Node* Tutorial::findHeldHandOn() const {
    if (const engine::Node* held = _handOnNode.get(); held && held->isRunning()) {
        return held;
    }
    const std::vector<std::string_view> paths = splitPaths(_handOn);
    return _handOnChoice && *_handOnChoice < paths.size() ? findFromRunningScene(std::string(paths[*_handOnChoice]))
                                                          : nullptr;
}

const engine::Node* Tutorial::findHandOn() const {
    if (_handOnChoice && _handOnHeld) {
        return findHeldHandOn();
    }
    const std::vector<std::string_view> paths = splitPaths(_handOn);
    if (_handOnChoice && *_handOnChoice < paths.size()) {
        return findFromRunningScene(std::string(paths[*_handOnChoice]));
    }
    return findFirstFromRunningScene(_handOn);
}

HandPose Tutorial::findClearPose(engine::Node& hand, const engine::Node* button, float* hidden) {
    auto* picture = dynamic_cast<engine::Sprite*>(hand.getChildByName("hand"));
    const engine::Node& parent = *hand.getParent();
    if (!picture) {
        return {parent.convertToWorldSpace(hand.getPosition()), 0};
    }
    if (!_handRotation) {
        _handRotation = picture->getRotation();
    }
    // It presses a card where need be, but leaves its words readable.
    const KeptClear keepClear = findWhatTheHandKeepsClearOf(true, button);
    HandPose laidOut{parent.convertToWorldSpace(hand.getPosition()), *_handRotation};
    const engine::Rect face = button ? getFaceBox(*button) : engine::Rect(laidOut.tip, {});
    if (const engine::Node* hint = getNodeByPath(this, "content/hint");
        _handFacesBubble && button && hint && hint->isVisibleInTree()) {
        laidOut = getPoseFacing(face, getShownBox(*hint).center());
    }
    // A flag's picture is mostly air round its pole: the hand presses the pole, and leaves the cloth seen.
    const std::optional<engine::Rect> cloth = button ? tutorial::findFlagCloth(*button) : std::nullopt;
    const engine::Rect seen = cloth ? *cloth : button ? getShownBox(*button) : face;
    const engine::Rect screen({}, engine::director().getDesignSize());
    const std::vector<engine::Rect> labels = button ? tutorial::findLabelBoxes(*button) : std::vector<engine::Rect>();
    const std::vector<engine::Rect> pictures =
        button ? tutorial::findFacePictures(*button) : std::vector<engine::Rect>();
    // The figures that hang on the face's rim, wherever they belong, such as the level and the price of the upgrade
    // whose tick stands in its place, are read with what the hand presses.
    std::vector<engine::Rect> figures;
    if (button) {
        constexpr float kIn = kTextRoom + kFigureMarginAHandMayTouch;
        for (const engine::Rect& text : keepClear.texts) {
            if (text.intersects(face) && text.size.width > 2 * kIn && text.size.height > 2 * kIn) {
                figures.emplace_back(text.minX() + kIn, text.minY() + kIn, text.size.width - 2 * kIn,
                                     text.size.height - 2 * kIn);
            }
        }
    }
    const HandPose pose =
        findClearHandPose(laidOut, getHandPicture(*picture), face, seen, keepClear.things, keepClear.texts, screen,
                          !button || !tutorial::isMapFlag(*button), keepClear.mayMove, labels, pictures, figures);
    if (hidden) {
        *hidden = getHandPoseCover(pose, getHandPicture(*picture), keepClear.things, keepClear.texts, screen,
                                   keepClear.mayMove);
    }
    return pose;
}

void Tutorial::turnHandClear(engine::Node& hand, const engine::Node* button) {
    auto* picture = dynamic_cast<engine::Sprite*>(hand.getChildByName("hand"));
    if (!picture) {
        return;
    }
    const HandPose pose = findClearPose(hand, button);
    hand.setPosition(hand.getParent()->convertToNodeSpace(pose.tip));
    picture->setRotation(pose.rotation);
}

Tutorial::KeptClear Tutorial::findWhatTheHandKeepsClearOf(bool ofTheBubble, const engine::Node* pressed) const {
    KeptClear keepClear;
    for (const Shown& thing : findShownThings()) {
        if (thing.givesWay && (!thing.skullLine || !_dragFrom.empty())) {
            continue;
        }
        if (thing.kind == Shown::Kind::Text) {
            keepClear.texts.emplace_back(
                thing.box.origin - engine::Vec2(kTextRoom, kTextRoom),
                engine::Size(thing.box.size.width + 2 * kTextRoom, thing.box.size.height + 2 * kTextRoom));
        } else if (pressed && (thing.kind != Shown::Kind::Tower || !tutorial::isControl(*pressed)) &&
                   !tutorial::isSameOrWithin(*thing.node, *pressed)) {
            // A hand beside what it presses would seem to press its neighbour as well. A hand that presses a button
            // may lie over a tower, where the words round the button leave it no other way.
            keepClear.things.push_back(thing.box);
        }
    }
    // A hand over a panel that the page keeps clear of would seem to point at it, or hide its edge.
    const std::vector<engine::Rect> avoided = findAvoided(pressed);
    keepClear.things.insert(keepClear.things.end(), avoided.begin(), avoided.end());
    const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(this), "content/hint");
    if (ofTheBubble && hint && hint->isVisibleInTree()) {
        keepClear.mayMove.push_back(getShownBox(*hint));
    }
    // The page's own words but its bubble's, such as those of the window of a question that the hand answers.
    recursiveApply(const_cast<Tutorial*>(this), [&](engine::Node* node) {
        const auto* label = dynamic_cast<const engine::Label*>(node);
        if (!label || !label->isVisibleInTree() || label->getDisplayedOpacity() == 0 ||
            label->getString().find_first_not_of(" \t\r\n") == std::string::npos ||
            (hint && tutorial::isSameOrWithin(*label, *hint))) {
            return;
        }
        if (const engine::Rect letters = engine::getInkBox(label->getLayout()); !letters.size.isEmpty()) {
            const engine::Rect box = label->getNodeToWorldTransform().apply(letters);
            keepClear.texts.emplace_back(box.origin - engine::Vec2(kTextRoom, kTextRoom),
                                         engine::Size(box.size.width + 2 * kTextRoom, box.size.height + 2 * kTextRoom));
        }
    });
    if (const engine::Node* scene = engine::director().getRunningScene()) {
        addFrameRims(*scene, keepClear.things);
    }
    return keepClear;
}

std::vector<engine::Rect> Tutorial::findRoomTaken() const {
    std::vector<engine::Rect> room;
    if (const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(this), "content/hint");
        hint && hint->isVisibleInTree()) {
        room.push_back(getShownBox(*hint));
    }
    const std::vector<engine::Rect> hand = findHandRoom();
    room.insert(room.end(), hand.begin(), hand.end());
    return room;
}

std::vector<engine::Rect> Tutorial::findHandRoom() const {
    constexpr int kDragSteps = 24;
    std::vector<engine::Rect> room;
    const engine::Node* hand = findHand();
    const engine::Node* picture = hand ? hand->getChildByName("hand") : nullptr;
    if (!picture || !picture->isVisibleInTree() || !hand->getParent()) {
        return room;
    }
    const engine::Vec2 tip = hand->getParent()->convertToWorldSpace(hand->getPosition());
    engine::Rect box = getShownBox(*picture);
    // A pressing hand shrinks as it presses: it takes the room of its largest.
    if (const float scale = hand->getScale(); scale > 0 && scale < 1) {
        box = {tip + (box.origin - tip) / scale, engine::Size(box.size.width / scale, box.size.height / scale)};
    }
    if (!_drag) {
        room.push_back(box);
        return room;
    }
    for (int step = 0; step <= kDragSteps; ++step) {
        const engine::Vec2 there = _drag->way.at(static_cast<float>(step) / kDragSteps);
        room.emplace_back(box.origin + (there - tip), box.size);
    }
    return room;
}

// Where the player can drop the card, best first: the raider that the robot's skill of "dropinreach" reaches nearest to
// the card, the node of the paths that the tail points at, and the other nodes of the paths, nearest to the card first.
// Each stands on the screen, out of the hand of cards and the score bar, and not under the page's bubble.
std::vector<Tutorial::DragEnd> Tutorial::findDragEnds(engine::Vec2 from) const {
    const engine::Size screen = engine::director().getDesignSize();
    const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(this), "content/hint");
    const bool showsBubble = hint && hint->isVisibleInTree();
    const engine::Rect bubble = showsBubble ? getShownBox(*hint) : engine::Rect();
    const auto isReachable = [&](engine::Vec2 point) {
        return point.x >= kDragEndMargin && point.x <= screen.width - kDragEndMargin && point.y >= kHandRowHeight &&
               point.y <= screen.height - kScoreBarHeight - kDragEndMargin && !(showsBubble && bubble.contains(point));
    };
    std::vector<DragEnd> ends;
    if (!_dropInReach.empty()) {
        if (const std::optional<engine::Vec2> raider = findRaiderInReach(from); raider && isReachable(*raider)) {
            ends.push_back({*raider, std::nullopt});
        }
    }
    // The hand drops where the tail points, when that is one of its places: the two show one place. Once every slot
    // of the workshop's bench holds a card, it has no more to show.
    const engine::Node* aimed = findTailTarget();
    std::vector<DragEnd> places;
    for (const engine::Node* child : findAllFromRunningScene(_dragTo)) {
        const engine::Vec2 place = getWorldPosition(*child);
        if (!child->isVisibleInTree() || !child->isRunning() || !isReachable(place)) {
            continue;
        }
        const bool onTowerPlace = dynamic_cast<const TowerPlace*>(child) != nullptr;
        const bool slot = !onTowerPlace && !dynamic_cast<const Unit*>(child);
        if (slot && isSlotTaken(place)) {
            continue;
        }
        const DragEnd end{place, onTowerPlace ? std::optional(getShownBox(*child)) : std::nullopt, slot};
        if (child == aimed) {
            ends.push_back(end);
        } else {
            places.push_back(end);
        }
    }
    std::ranges::stable_sort(places, {}, [&](const DragEnd& place) { return (place.point - from).length(); });
    ends.insert(ends.end(), places.begin(), places.end());
    return ends;
}

bool Tutorial::isDragStartTakeable() const {
    const engine::Node* card = findDragStart();
    return _drag && card && card->getName() == _drag->card;
}

bool Tutorial::isSlotTaken(engine::Vec2 slot) const {
    return std::ranges::any_of(findShownThings(), [slot](const Shown& shown) {
        return shown.kind == Shown::Kind::Card && shown.box.contains(slot);
    });
}

// Of the raiders on the field that the robot's skill of "dropinreach" reaches, the one nearest to the card, which a
// drop on the robot itself would miss; those out of the player's reach too are left out.
std::optional<engine::Vec2> Tutorial::findRaiderInReach(engine::Vec2 from) const {
    const GameBoard* board = GameBoard::findFor(const_cast<Tutorial*>(this));
    const UnitRobot* robot = board ? board->getRobot() : nullptr;
    if (!robot) {
        return std::nullopt;
    }
    const engine::Size screen = engine::director().getDesignSize();
    std::optional<engine::Vec2> nearest;
    for (const IntrusivePtr<Unit>& unit : board->getUnits()) {
        if (unit->getType() != UnitType::Creep || !unit->isAlive() || !unit->isVisibleInTree() ||
            !robot->isCanActivateSkill(_dropInReach, unit->getPosition())) {
            continue;
        }
        const engine::Vec2 place = getWorldPosition(*unit);
        const bool onScreen = place.x >= kDragEndMargin && place.x <= screen.width - kDragEndMargin &&
                              place.y >= kHandRowHeight && place.y <= screen.height - kScoreBarHeight - kDragEndMargin;
        if (onScreen && (!nearest || (place - from).length() < (*nearest - from).length())) {
            nearest = place;
        }
    }
    return nearest;
}

namespace {

// A copy for the row of copies being merged, such as the workshop's bench, makes a pair with every copy that lies
// there: any other would put those back, and one that lies there already is not taken to it again.
bool makesPairOnItsBench(const engine::Node& node) {
    const auto* copy = dynamic_cast<const UICard*>(&node);
    const auto* bench = copy ? dynamic_cast<const DeckController*>(copy->getParent()) : nullptr;
    return !bench || bench->getMode() != DeckController::Mode::Upgrade ||
           std::ranges::all_of(bench->getDeck(), [copy](const IntrusivePtr<UICard>& laid) {
               return laid.get() != copy && *laid == *copy;
           });
}

} // namespace

// Of the nodes of the paths, those that the player could take now, those on the screen before those scrolled aside; a
// card greyed out, such as a copy on the workshop's shelf with no pair to merge or a tower short of gears in the
// battle's hand, is none, nor a copy that makes no pair with the one on the workshop's bench: the hand shows no drag
// that would not work.
std::vector<const engine::Node*> Tutorial::findDragStarts() const {
    const engine::Rect screen({}, engine::director().getDesignSize());
    std::vector<const engine::Node*> shown;
    std::vector<const engine::Node*> aside;
    for (const engine::Node* child : findAllFromRunningScene(_dragFrom)) {
        const auto* item = dynamic_cast<const DraggableItem*>(child);
        if (!child->isVisibleInTree() || !child->isRunning() || (item && !item->isEnabled()) ||
            tutorial::isCardNotPlayable(*child) || !makesPairOnItsBench(*child)) {
            continue;
        }
        (screen.contains(getWorldPosition(*child)) ? shown : aside).push_back(child);
    }
    shown.insert(shown.end(), aside.begin(), aside.end());
    return shown;
}

const engine::Node* Tutorial::findDragStart() const {
    const std::vector<const engine::Node*> cards = findDragStarts();
    if (_drag) {
        for (const engine::Node* card : cards) {
            if (card->getName() == _drag->card) {
                return card;
            }
        }
    }
    return cards.empty() ? nullptr : cards.front();
}

// The buttons of the screen that the hand passes on its way with the card but may not mean, such as a raider's bubble,
// the skull or the pause.
std::vector<engine::Rect> Tutorial::findButtonsBesideTheDrag(const engine::Node& card) const {
    std::vector<engine::Rect> buttons;
    for (const Shown& thing : findShownThings()) {
        if (thing.kind == Shown::Kind::Button && !thing.givesWay && !tutorial::isSameOrWithin(*thing.node, card) &&
            !tutorial::isSameOrWithin(card, *thing.node)) {
            buttons.push_back(thing.box);
        }
    }
    return buttons;
}

// Of the places for the card, the first to which the hand keeps off every button on its way, by one of a few ways out
// of the row of cards that hide no more than the first; else the way that passes least near them, and how near.
std::optional<std::pair<Tutorial::Drag, float>> Tutorial::planDrag(const engine::Node& card,
                                                                   const engine::Rect& handPicture) const {
    const std::vector<DragEnd> ends = findDragEnds(getWorldPosition(card));
    if (ends.empty()) {
        return std::nullopt;
    }
    const HandPose laidOut{getWorldPosition(card), *_handRotation};
    // The row of cards is too tight for the whole of the hand's box to pass by every card's counter: a dragging hand
    // leaves the letters seen, not the air round its fingers.
    KeptClear keepClear = findWhatTheHandKeepsClearOf(false);
    keepClear.things.insert(keepClear.things.end(), keepClear.texts.begin(), keepClear.texts.end());
    // It takes the card by its edge, leaving its picture seen, by which the player knows it, and the bar that tells
    // him when it may be played.
    if (const std::optional<engine::Rect> picture = tutorial::findCardPicture(card)) {
        keepClear.things.push_back(*picture);
    }
    if (const std::optional<engine::Rect> bar = findChargeBar(card)) {
        keepClear.things.push_back(*bar);
    }
    const std::vector<engine::Rect> buttons = findButtonsBesideTheDrag(card);
    const engine::Rect face = getFaceBox(card);
    const engine::Rect screen({}, engine::director().getDesignSize());
    std::optional<std::pair<Drag, float>> best;
    for (const auto& [end, place, slot] : ends) {
        // What it drops the card on it means, and one right over the card it passes as it takes the card; the rest it
        // keeps its distance from, so as not to seem to point at them.
        std::vector<engine::Rect> passed;
        for (const engine::Rect& button : buttons) {
            if (!button.contains(end) && !standsOverTheCard(button, face, handPicture)) {
                passed.push_back(getPassingRoom(button, *_handRotation, kDragButtonRoom));
            }
        }
        // It leaves the row of cards first: up out of the battle's hand, or down out of a shelf above the place; or,
        // where that passes a button, it goes along the row to the place's side first, or up to its height first.
        const float leaveRow = end.y < face.minY() ? face.minY() - kDragLiftRoom : kHandRowHeight + kDragLiftRoom;
        std::optional<float> laidOutHides;
        for (const auto& [liftTo, alongFirst] :
             {std::pair(leaveRow, false), std::pair(leaveRow, true), std::pair(end.y, false)}) {
            const HandPose start = findClearDragPose(laidOut, handPicture, face, getShownBox(card), end, liftTo,
                                                     keepClear.things, {}, screen, passed, alongFirst);
            // On a stone pad it presses the rim, the way it comes, and leaves the pad to be seen.
            const engine::Vec2 drop = place ? getDropAtRim(*place, start.rotation) : end;
            const DragWay way = getDragWay(start.tip, drop, liftTo, alongFirst);
            // Another way may pass fewer buttons, but lie over no more than the first of what must stay seen.
            const float hides = getDragWayCover(way, start.rotation, handPicture, {}, keepClear.things);
            if (laidOutHides && hides > *laidOutHides) {
                continue;
            }
            laidOutHides = laidOutHides.value_or(hides);
            const float cover = getDragWayCover(way, start.rotation, handPicture, face, passed);
            if (!best || cover < best->second) {
                best = {Drag{start.rotation, way, card.getName(), slot ? std::optional(end) : std::nullopt}, cover};
            }
            if (cover == 0) {
                return best;
            }
        }
    }
    return best;
}

void Tutorial::startDrag() {
    engine::Node* hand = findHand();
    auto* picture = hand ? dynamic_cast<engine::Sprite*>(hand->getChildByName("hand")) : nullptr;
    if (!picture || !hand->getParent()) {
        return;
    }
    if (!_handRotation) {
        _handRotation = picture->getRotation();
    }
    hand->stopAllActions();
    // The first card whose way passes no button, or else the one whose way passes least of them.
    std::optional<std::pair<Drag, float>> best;
    for (const engine::Node* card : findDragStarts()) {
        if (!card->isVisibleInTree()) {
            continue;
        }
        if (const std::optional<std::pair<Drag, float>> plan = planDrag(*card, getHandPicture(*picture));
            plan && (!best || plan->second < best->second)) {
            best = plan;
        }
        if (best && best->second == 0) {
            break;
        }
    }
    if (!best) {
        // Nothing to take, or nowhere to drop it yet: the hand waits out of sight and looks again.
        _drag.reset();
        hand->setVisible(false);
        hand->setOpacity(0);
        hand->runAction(engine::sequence(engine::make<engine::DelayTime>(kDragRest),
                                         engine::make<engine::CallFunc>([this] { _dragOver = true; })));
        return;
    }
    const engine::Node& parent = *hand->getParent();
    _drag = best->first;
    const DragWay way = _drag->way;
    picture->setRotation(_drag->rotation);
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
