#include "meta/tutorial/Tutorial.h"

#include "battle/scene/FieldCaptions.h"
#include "cards/UICard.h"
#include "engine/actions/Actions.h"
#include "engine/base/WeakPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/HintPlacement.h"
#include "meta/tutorial/SceneLookup.h"
#include "meta/tutorial/TutorialBubbleShared.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"
#include "zb/xml/Macros.h"
#include "zb/xml/Properties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

using tutorial::findFromRunningScene;
using tutorial::splitPaths;
using tutorial_bubble::kFarFromAim;
using tutorial_bubble::kLineSearchPause;
using tutorial_bubble::kTailCornerRoom;
using tutorial_bubble::kTailRoom;
using tutorial_bubble::kTooFarForTheTail;

namespace {

// How far, in points, the tail's root laps over the bubble's rim, so that the two join without a seam.
constexpr float kTailOverlap = 10;
// Room, in points, that a bubble moved in line with its target leaves beside and below what it keeps clear of, beyond
// the gap that it always leaves: a flag on the map bobs, growing down from its top by up to a tenth.
constexpr engine::Vec2 kLineSlack{4, 12};

// The box moved straight towards the aim, along the axis on which the two stand apart, until the tail's room is all
// that lies between them.
engine::Rect moveAgainst(const engine::Rect& box, const engine::Rect& aim) {
    const auto shift = [](float boxMin, float boxMax, float aimMin, float aimMax) {
        if (boxMax + kTailRoom <= aimMin) {
            return aimMin - kTailRoom - boxMax;
        }
        if (boxMin - kTailRoom >= aimMax) {
            return aimMax + kTailRoom - boxMin;
        }
        return 0.f;
    };
    return {box.origin + engine::Vec2(shift(box.minX(), box.maxX(), aim.minX(), aim.maxX()),
                                      shift(box.minY(), box.maxY(), aim.minY(), aim.maxY())),
            box.size};
}

} // namespace

// The bubble of a tutorial page: where it stands, clear of what the page points at, and where its tail aims.

namespace {

// Under a finger the bubble holds still, or the press would end beside its cross and close nothing.
bool isPressed(const engine::Node& node) {
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node); item && item->isSelected()) {
        return true;
    }
    return std::ranges::any_of(node.getOwnChildren(), [](const auto& child) { return isPressed(*child); });
}

} // namespace

std::vector<engine::Rect> Tutorial::findWhatTheBubbleKeepsClearOf(std::size_t& stillFrom, bool atRest) const {
    std::vector<engine::Rect> keepClear;
    const std::vector<engine::Node*> targets = findTargets();
    for (const engine::Node* target : targets) {
        keepClear.push_back(getShownBox(*target));
    }
    if (const engine::Node* hand = getNodeByPath(const_cast<Tutorial*>(this), "content/hand");
        hand && hand->isVisible()) {
        keepClear.push_back(getHandBoxAtRest(*hand));
    }
    for (const Shown& thing : findShownThings()) {
        if (thing.underBubble || (thing.givesWay && !thing.skullLine)) {
            continue;
        }
        // The skull stays where it stands as a hint opens: a tail's tip beside it would seem to point at it, so the
        // bubble, tail and all, keeps a tail's length off it unless it is what the page points at.
        const engine::Rect skull = getWaveIconRoom(*thing.node);
        const bool isTarget = std::ranges::any_of(
            targets, [&](const engine::Node* target) { return tutorial::isSameOrWithin(*thing.node, *target); });
        if (!skull.size.isEmpty() && !isTarget) {
            keepClear.emplace_back(skull.minX() - kTailRoom, skull.minY() - kTailRoom, skull.size.width + 2 * kTailRoom,
                                   skull.size.height + 2 * kTailRoom);
        } else {
            keepClear.push_back(atRest && tutorial::isMapFlag(*thing.node) ? tutorial::getShownBoxAtRest(*thing.node)
                                                                           : thing.box);
        }
    }
    // What the screen draws in front of the page, such as the map's ribbons, would hide the bubble; a panel of its
    // own, such as the daily reward's, would be hidden by it.
    const std::vector<engine::Rect> avoided = findAvoided();
    keepClear.insert(keepClear.end(), avoided.begin(), avoided.end());
    // Over a battle, the free tower places and the road, where the player builds and follows the raiders. They keep
    // still, so that a bubble may stand against them without room to spare.
    const std::vector<engine::Rect> ground = findPlayGround();
    stillFrom = keepClear.size();
    keepClear.insert(keepClear.end(), ground.begin(), ground.end());
    // Over the world map, the ways between its flags, which show where the player goes on. They keep still too.
    const std::vector<engine::Rect> ways = findMapWays();
    keepClear.insert(keepClear.end(), ways.begin(), ways.end());
    return keepClear;
}

std::vector<engine::Rect> Tutorial::findAvoided(const engine::Node* pressed) const {
    std::vector<engine::Rect> boxes;
    for (const std::string_view path : splitPaths(_avoid)) {
        const engine::Node* node = findFromRunningScene(std::string(path));
        if (!node || !node->isVisibleInTree() || (pressed && tutorial::isSameOrWithin(*pressed, *node))) {
            continue;
        }
        if (const engine::Rect box = getShownBox(*node); !box.size.isEmpty()) {
            boxes.push_back(box);
        }
    }
    // In a duel the small view of the rival's field is drawn in front of every page over the player's own, wherever
    // it comes to stand: what of a bubble or a hand lay under it could not be seen.
    if (const std::optional<engine::Rect> view = findRivalView(pressed)) {
        boxes.push_back(*view);
    }
    return boxes;
}

void Tutorial::keepHintClear() {
    engine::Node* hint = getNodeByPath(this, "content/hint");
    if (!hint || !hint->isVisibleInTree() || !hint->getParent() || isPressed(*hint)) {
        return;
    }
    standBeside(*hint);
    std::size_t still = 0;
    const std::vector<engine::Rect> keepClear = findWhatTheBubbleKeepsClearOf(still);
    const engine::Rect screen({}, engine::director().getDesignSize());
    const engine::Rect bubble = getShownBox(*hint);
    engine::Node* aimed = findTailTarget();
    if (aimed && keepHintInLine(*hint, *aimed, keepClear, still, findFreeTowerPlaces())) {
        aimTail(*hint, *aimed);
        // Pointing on through the hand, the tip may end nearer another of the targets than the one that the hand
        // presses, such as a tower standing between the bubble and its neighbour that the hand presses from the far
        // side: the tail would seem to point at that one. The hand goes on to another while it may, and the bubble
        // looks afresh for a place in line with that one alone.
        if (_aimsWithHand && isTipNearerAnotherTarget(*hint, *aimed) && letHandGoOn(*aimed)) {
            _aimsWithHand = false;
            _handFacesBubble = false;
        }
        return;
    }
    if (aimed) {
        letHandGoOn(*aimed);
    }
    const engine::Node& parent = *hint->getParent();
    const auto moveTo = [&](const engine::Rect& place) {
        hint->setPosition(hint->getPosition() + parent.convertToNodeSpace(place.origin) -
                          parent.convertToNodeSpace(bubble.origin));
    };
    const bool clearHere = isClearPlace(bubble, keepClear, screen);
    if (aimed && !_tailDown && !bubble.size.isEmpty()) {
        // A bubble laid out without a tail, which speaks of what it points at by standing beside it, takes the clear
        // place nearest to where its layout puts it, not to where it stands: stepping on from each place to the
        // nearest as what it keeps clear of comes and goes, such as the map's flags and ways as the map scrolls, it
        // would wander far from what it speaks of.
        if (!_hintLaidOut) {
            _hintLaidOut = hint->getPosition();
        }
        const engine::Rect laidOut(bubble.origin + parent.convertToWorldSpace(*_hintLaidOut) -
                                       parent.convertToWorldSpace(hint->getPosition()),
                                   bubble.size);
        if (!clearHere || (_lineSearchWait <= 0 && laidOut.origin != bubble.origin)) {
            const engine::Rect place = findClearPlace(laidOut, keepClear, screen);
            const auto away = [&](const engine::Rect& box) { return (box.origin - laidOut.origin).length(); };
            if (!clearHere || away(place) < away(bubble) - kLineSlack.x) {
                moveTo(place);
            }
            _lineSearchWait = kLineSearchPause;
        }
    } else if (!bubble.size.isEmpty() && !clearHere) {
        moveTo(findClearPlace(bubble, keepClear, screen));
    }
    if (aimed) {
        aimTail(*hint, *aimed);
    }
}

// A hand that may press any of several, such as the towers of a field, and has not settled yet, goes on to another
// when the tail finds no place to point at this one from: the two show the player the same one.
bool Tutorial::letHandGoOn(const engine::Node& aimed) {
    const engine::Node* pressed = findPressed();
    if (!_tailDown || _handOnHeld || !_handOnChoice || !pressed || !tutorial::isSameOrWithin(*pressed, aimed) ||
        std::ranges::count(_handOnWithoutLine, *_handOnChoice) > 0) {
        return false;
    }
    _handOnWithoutLine.push_back(*_handOnChoice);
    _handOnChoice.reset();
    _lineSearchWait = 0;
    return true;
}

bool Tutorial::isTipNearerAnotherTarget(const engine::Node& hint, const engine::Node& aimed) const {
    const engine::Node* tail = const_cast<engine::Node&>(hint).getChildByName("tail");
    if (!tail || !tail->isVisible()) {
        return false;
    }
    const engine::Rect tip(tail->convertToWorldSpace(engine::Vec2(tail->getContentSize().width / 2, 0)), {});
    const float gap = getShownBox(aimed).distanceTo(tip);
    return std::ranges::any_of(findTargets(), [&](const engine::Node* other) {
        return !tutorial::isSameOrWithin(*other, aimed) && getShownBox(*other).distanceTo(tip) < gap;
    });
}

bool Tutorial::keepHintInLine(engine::Node& hint, const engine::Node& target, std::span<const engine::Rect> keepClear,
                              std::size_t stillFrom, std::span<const engine::Rect> mayCover) {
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
    const engine::Rect targetBox = getShownBox(target);
    const engine::Rect aim = findTailAim(targetBox);
    const engine::Rect screen({}, engine::director().getDesignSize());
    const TailReach reach{kTailRoom, kTailCornerRoom};
    if (body.size.isEmpty() || aim.size.isEmpty()) {
        return false;
    }
    const engine::Node& parent = *hint.getParent();
    if (!_hintLaidOut) {
        _hintLaidOut = hint.getPosition();
    }
    // A place found while the screen was still opening, or before the target moved, may be in line but far off. The
    // hand that presses the target stands between them, where it lies on it.
    const bool clearOfAllButPlaces = isClearPlaceInLine(body, aim, reach, keepClear, screen);
    const int placesCovered = countCoveredInLine(body, aim, reach, mayCover);
    const bool clearHere = clearOfAllButPlaces && placesCovered == 0;
    const engine::Rect reached = findReached(targetBox);
    const bool near = body.distanceTo(reached) <= kFarFromAim && !pointsNearerAnother(hint, body, aim, reached);
    // Where every place in line lies over a free tower place, one that lies over as few as any stays.
    const bool coversLeast = clearOfAllButPlaces && _fewestPlacesInLine && placesCovered <= *_fewestPlacesInLine;
    if ((clearHere || coversLeast) && near) {
        // A bubble that took another shape, as what stood round its target was on its way, such as a panel sliding
        // in, takes its layout's own again once that too stands near in line with the target.
        if (clearHere) {
            takeBackLaidOutShape(hint, aim, keepClear, stillFrom, reached);
        }
        return true;
    }
    if (_lineSearchWait > 0) {
        return clearHere || coversLeast;
    }
    const std::vector<engine::Rect> roomy = withLineSlack(keepClear, stillFrom);
    std::vector<engine::Rect> roomyWithPlaces = roomy;
    roomyWithPlaces.insert(roomyWithPlaces.end(), mayCover.begin(), mayCover.end());
    // The nearest to where it stands; or, where it stands far off, to where the layout puts it, beside the target
    // as the screen stands once open.
    const engine::Vec2 toLaidOut =
        parent.convertToWorldSpace(*_hintLaidOut) - parent.convertToWorldSpace(hint.getPosition());
    const engine::Rect from = clearHere ? engine::Rect(body.origin + toLaidOut, body.size) : body;
    std::vector<engine::Rect> all(keepClear.begin(), keepClear.end());
    all.insert(all.end(), mayCover.begin(), mayCover.end());
    // The layout's own place, where it is clear, is taken as it is: it may have been chosen to fit a gap exactly.
    std::optional<engine::Rect> place = clearHere && isClearPlaceInLine(from, aim, reach, all, screen)
                                            ? std::optional(from)
                                            : findClearPlaceInLine(from, aim, reach, roomyWithPlaces, screen);
    // A clear place far from the aim, such as the layout's where a button beside the target it was laid out for is
    // recharging, gives way to the nearest clear one that stands against the aim.
    if (place && place->distanceTo(reached) > kFarFromAim) {
        if (const std::optional<engine::Rect> nearer =
                findClearPlaceInLine(moveAgainst(*place, reached), aim, reach, roomyWithPlaces, screen);
            nearer && nearer->distanceTo(reached) < place->distanceTo(reached)) {
            place = nearer;
        }
    }
    if (place) {
        _fewestPlacesInLine.reset();
    } else if ((place =
                    findLeastCoveringPlaceInLine(from, aim, reach, roomy, mayCover, screen, {reached, kFarFromAim}))) {
        _fewestPlacesInLine = countCoveredInLine(*place, aim, reach, mayCover);
    }
    // Where nothing near is in line with the target, the bubble may point at the hand that presses it, which leads on
    // to it, from near: the hand stands beside the target, often where the bubble finds room.
    if (!_aimsWithHand && reached != aim && (!place || place->distanceTo(reached) > kFarFromAim)) {
        std::optional<engine::Rect> withHand = findClearPlaceInLine(from, reached, reach, roomyWithPlaces, screen);
        // The nearest to where the bubble stands may be far off, such as one beyond a tower place that the field's
        // opening scroll moved it past: the nearest against the hand is looked for then.
        if (withHand && withHand->distanceTo(reached) > kFarFromAim) {
            withHand = findClearPlaceInLine(moveAgainst(*withHand, reached), reached, reach, roomyWithPlaces, screen);
        }
        if (withHand && withHand->distanceTo(reached) <= kFarFromAim) {
            _aimsWithHand = true;
            _fewestPlacesInLine.reset();
            place = withHand;
        }
    }
    // Where the bubble as it is shaped would stand in line with the target, or with the hand, only so far off that the
    // tail's tip would stand far from them, or nearer something else that the page does not point at, or nowhere, it
    // tries the target's other sides and its other shapes before it settles there.
    engine::Rect shaped = body;
    const bool staysHere = clearHere && (!place || place->distanceTo(reached) >= body.distanceTo(reached));
    const std::optional<engine::Rect> settled = staysHere ? std::optional(body) : place;
    if (!settled || settled->distanceTo(reached) > kTooFarForTheTail ||
        pointsNearerAnother(hint, *settled, aim, reached)) {
        if (const std::optional<engine::Rect> reshaped =
                findNearPlaceInLineInAnyShape(hint, findTailAim(targetBox), roomyWithPlaces, reached)) {
            place = reshaped;
            shaped = measureWithoutTail(hint);
            _fewestPlacesInLine.reset();
        }
    }
    if (!place || clearHere) {
        // The search is long where the screen is full: it waits a little before it looks again.
        _lineSearchWait = kLineSearchPause;
    }
    // One so far off that it leaves the tail's tip far from the target loses to a clear place near what the page
    // shows, where the bubble stands without its tail in line, as where none is in line at all.
    if (place && !clearHere && place->distanceTo(reached) > kTooFarForTheTail) {
        if (const engine::Rect nearby = findClearPlace(body, keepClear, screen);
            isClearPlace(nearby, keepClear, screen) && nearby.distanceTo(reached) <= kFarFromAim) {
            return false;
        }
    }
    if (!place || (clearHere && place->distanceTo(reached) >= shaped.distanceTo(reached))) {
        return clearHere;
    }
    hint.setPosition(hint.getPosition() + parent.convertToNodeSpace(place->origin) -
                     parent.convertToNodeSpace(shaped.origin));
    return true;
}

std::optional<engine::Rect> Tutorial::findNearPlaceInLine(engine::Size size, const engine::Rect& aim,
                                                          std::span<const engine::Rect> keepClear,
                                                          const engine::Rect& reached, float farthest) {
    const engine::Rect screen({}, engine::director().getDesignSize());
    const TailReach reach{kTailRoom, kTailCornerRoom};
    // Looked for from over the target's middle, so that each of its sides counts alike.
    const engine::Rect from(reached.center() - engine::Vec2(size.width, size.height) / 2, size);
    std::optional<engine::Rect> place = findClearPlaceInLine(from, aim, reach, keepClear, screen);
    if (place && place->distanceTo(reached) > kFarFromAim) {
        if (const std::optional<engine::Rect> nearer =
                findClearPlaceInLine(moveAgainst(*place, reached), aim, reach, keepClear, screen);
            nearer && nearer->distanceTo(reached) < place->distanceTo(reached)) {
            place = nearer;
        }
    }
    return place && place->distanceTo(reached) <= farthest ? place : std::nullopt;
}

bool Tutorial::pointsNearerAnother(engine::Node& hint, const engine::Rect& place, const engine::Rect& aim,
                                   const engine::Rect& reached) const {
    const engine::Node* tail = hint.getChildByName("tail");
    if (!tail) {
        return false;
    }
    // The tip, about: as far out from the edge that faces the aim as the tail reaches past the rim, across from the
    // middle of what of the aim that edge faces, out of the corners.
    const float out = tail->getContentSize().height * std::abs(tail->getScaleY()) - kTailOverlap;
    const engine::Vec2 faced = findFacedMiddle(place, aim);
    const auto along = [](float at, float from, float to, float room) {
        return std::clamp(at, from + room, std::max(from + room, to - room));
    };
    engine::Vec2 tip;
    if (place.minY() >= aim.maxY() || place.maxY() <= aim.minY()) {
        const bool above = place.minY() >= aim.maxY();
        tip = {along(faced.x, place.minX(), place.maxX(), kTailCornerRoom),
               above ? place.minY() - out : place.maxY() + out};
    } else if (place.minX() >= aim.maxX() || place.maxX() <= aim.minX()) {
        const bool right = place.minX() >= aim.maxX();
        tip = {right ? place.minX() - out : place.maxX() + out,
               along(faced.y, place.minY(), place.maxY(), kTailCornerRoom / 2)};
    } else {
        return false;
    }
    // Its tip nearer a card, a button or a tower beside the target than the target, the tail would seem to point at
    // that.
    const engine::Rect point(tip, {});
    const float gap = reached.distanceTo(point);
    const std::vector<engine::Node*> targets = findTargets();
    return std::ranges::any_of(findShownThings(), [&](const Shown& thing) {
        return thing.kind != Shown::Kind::Text && thing.box.distanceTo(point) < gap &&
               std::ranges::none_of(
                   targets, [&](const engine::Node* target) { return tutorial::isSameOrWithin(*thing.node, *target); });
    });
}

engine::Rect Tutorial::measureWithoutTail(engine::Node& hint) {
    engine::Node* tail = hint.getChildByName("tail");
    const bool shown = tail && tail->isVisible();
    if (tail) {
        tail->setVisible(false);
    }
    const engine::Rect box = getShownBox(hint);
    if (tail) {
        tail->setVisible(shown);
    }
    return box;
}

engine::Rect Tutorial::findReached(const engine::Rect& target) const {
    const engine::Node* hand = getNodeByPath(const_cast<Tutorial*>(this), "content/hand");
    if (!hand || !hand->isVisible() || !hand->getParent()) {
        return target;
    }
    const engine::Rect handBox = getHandBoxAtRest(*hand);
    const engine::Rect reached = target.unite(handBox);
    if (!handBox.intersects(target)) {
        return target;
    }
    // Another of the targets within that reach, such as the tower beside the one that the hand presses, would be what
    // the tail seems to point at.
    for (const engine::Node* other : findTargets()) {
        if (const engine::Rect box = getShownBox(*other); !box.intersects(target) && box.intersects(reached)) {
            return target;
        }
    }
    return reached;
}

// A hand that drags a card is measured where it holds the card on its place, wherever it is on its way: the bubble
// stands beside it there, clear of it, and neither steps aside as the hand comes to rest there nor goes looking for
// another place each time the hand goes back. A hand that presses is measured at the full size of its press, whatever
// the size that it shrinks to on the way: a bubble clear of it then stays clear, and does not leap off as it grows.
engine::Rect Tutorial::getHandBoxAtRest(const engine::Node& hand) const {
    engine::Rect box = getShownBox(hand);
    if (const float pulse = hand.getScaleX(); pulse > 0 && pulse < 1 && hand.getParent()) {
        const engine::Vec2 tip = hand.getParent()->convertToWorldSpace(hand.getPosition());
        box = engine::Rect(tip + (box.origin - tip) / pulse,
                           engine::Size(box.size.width / pulse, box.size.height / pulse));
    }
    if (_drag && hand.getParent()) {
        box.origin += _drag->way.end - hand.getParent()->convertToWorldSpace(hand.getPosition());
    }
    return box;
}

engine::Node* Tutorial::findTailTarget() const {
    const std::vector<engine::Node*> targets = findTargets();
    if (targets.empty()) {
        return nullptr;
    }
    if (const engine::Node* pressed = findPressed()) {
        for (engine::Node* target : targets) {
            if (tutorial::isSameOrWithin(*pressed, *target)) {
                return target;
            }
        }
    }
    return targets.front();
}

engine::Rect Tutorial::findTailAim(const engine::Rect& target) const {
    return _aimsWithHand ? findReached(target) : target;
}

std::vector<engine::Rect> Tutorial::withLineSlack(std::span<const engine::Rect> keepClear, std::size_t stillFrom) {
    // A new place leaves room round what it keeps clear of, so that what bobs or sways, such as a flag, stays clear;
    // not round what keeps still, from `stillFrom` on.
    std::vector<engine::Rect> roomy(keepClear.begin() + static_cast<std::ptrdiff_t>(stillFrom), keepClear.end());
    for (const engine::Rect& box : keepClear.first(stillFrom)) {
        roomy.emplace_back(box.minX() - kLineSlack.x, box.minY() - kLineSlack.y, box.size.width + 2 * kLineSlack.x,
                           box.size.height + kLineSlack.y);
    }
    return roomy;
}

std::optional<Tutorial::PlacesCovered> Tutorial::countPlacesCoveredInLine() const {
    const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(this), "content/hint");
    const engine::Node* tail = hint ? hint->getChildByName("tail") : nullptr;
    const engine::Node* aimed = findTailTarget();
    if (!tail || !tail->isVisible() || !aimed) {
        return std::nullopt;
    }
    std::size_t still = 0;
    const std::vector<engine::Rect> keepClear = findWhatTheBubbleKeepsClearOf(still);
    const std::vector<engine::Rect> places = findFreeTowerPlaces();
    const engine::Rect targetBox = getShownBox(*aimed);
    const engine::Rect aim = findTailAim(targetBox);
    const TailReach reach{kTailRoom, kTailCornerRoom};
    const engine::Rect reached = findReached(targetBox);
    // The bubble without its tail, as the placement measures it.
    const_cast<engine::Node*>(tail)->setVisible(false);
    const engine::Rect body = getShownBox(*hint);
    const_cast<engine::Node*>(tail)->setVisible(true);
    const std::optional<engine::Rect> place =
        findLeastCoveringPlaceInLine(body, aim, reach, withLineSlack(keepClear, still), places,
                                     engine::Rect({}, engine::director().getDesignSize()), {reached, kFarFromAim});
    return PlacesCovered{countCoveredInLine(body, aim, reach, places),
                         place ? std::optional(countCoveredInLine(*place, aim, reach, places)) : std::nullopt};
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
    const engine::Rect aim = findTailAim(getShownBox(target));
    const engine::Rect shown = getShownBox(*body);
    const engine::Vec2 middle = body->getPosition();
    const float halfWidth = body->getContentSize().width * body->getScaleX() / 2;
    const float halfHeight = body->getContentSize().height * body->getScaleY() / 2;
    // How far beyond the bubble's edge the tail's middle stands: its root laps over the rim, and the rest stands out,
    // whatever size a page gives its bubble.
    const float beyond = tail->getContentSize().height * std::abs(tail->getScaleY()) / 2 - kTailOverlap;
    const engine::Vec2 aimHere = hint.convertToNodeSpace(findFacedMiddle(shown, aim)) - middle;
    const bool acrossX = aim.maxX() >= shown.minX() && aim.minX() <= shown.maxX();
    const bool acrossY = aim.maxY() >= shown.minY() && aim.minY() <= shown.maxY();
    tail->setVisible(true);
    // Kept off by what lies between, such as the road: the hand that presses the target turns to press it from the
    // bubble's side, and so leads the eye on from the tail's tip; nearer places then open up, and the bubble looks
    // again at once.
    if (!_handFacesBubble && (acrossX || acrossY) &&
        shown.distanceTo(findReached(getShownBox(target))) > kTooFarForTheTail) {
        _handFacesBubble = true;
        _lineSearchWait = 0;
    }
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
