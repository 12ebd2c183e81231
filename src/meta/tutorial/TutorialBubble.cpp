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
#include "engine/text/InkBox.h"
#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/HintPlacement.h"
#include "meta/tutorial/SceneLookup.h"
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
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

using tutorial::findFromRunningScene;
using tutorial::splitPaths;

namespace {

// The tail hangs below the bubble's middle and points down, or turned stands above it or to a side; it stays this far
// from the bubble's rounded corners.
constexpr float kTailCornerRoom = 34;
// How far, in points, the tail's root laps over the bubble's rim, so that the two join without a seam.
constexpr float kTailOverlap = 10;
// Between a bubble and the node that it stands beside: the tail's length and a little air.
constexpr float kTailRoom = 26;
// Seconds between two searches for a place in line with the target, while there is none.
constexpr float kLineSearchPause = 0.5f;
// Room, in points, that a bubble moved in line with its target leaves beside and below what it keeps clear of, beyond
// the gap that it always leaves: a flag on the map bobs, growing down from its top by up to a tenth.
constexpr engine::Vec2 kLineSlack{4, 12};

// A bubble in line with its target farther than this from it, in points, looks for a nearer place: its tail would
// seem to point at what lies between.
constexpr float kFarFromAim = 60;
// A bubble farther than this from its target, with the hand on it, in points, leaves its tail's tip far from them.
constexpr float kTooFarForTheTail = 100;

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

void Tutorial::balanceHintText() {
    auto* text = getNodeByPath<Text>(this, "content/hint/text");
    if (!text || text->getString() == _balancedText) {
        return;
    }
    if (_hintTextWidth == 0) {
        _hintTextWidth = text->getWidth();
    }
    _balancedText = text->getString();
    // New words, in another language say, take the layout's own shape, and may look for another one from there.
    if (_bubbleLaidOut) {
        _hintTextWidth = _bubbleLaidOut->textWidth;
        _hintGrowth = {};
        text->setStretch(_bubbleLaidOut->stretch);
    }
    if (_hintTextWidth != 0) {
        tutorial::wrapEvenly(*text, _hintTextWidth);
        if (_bubbleLaidOut) {
            _bubbleLaidOut->textHeight = text->getLayout().lines.size.height * std::abs(text->getScaleY());
            _bubbleLaidOut->textScale = std::abs(text->getScaleY());
        }
        fitBubbleToText(*text);
    }
}

namespace {

// Narrows the box that the text wraps in to its widest line, with the same lines, so that the box lies within the
// bubble fitted round them: a wide box would stand out of it, where the bubble's place is looked for.
void hugLines(Text& text) {
    // Points beyond the widest line that the box keeps, for rounding.
    constexpr float kRoom = 1;
    constexpr float kSameScale = 0.001f;
    const int lines = text.getLayout().lineCount;
    const float scale = text.getScaleX();
    const float width = text.getWidth();
    const float hugging = std::ceil(text.getLayout().lines.size.width * scale) + kRoom;
    if (lines == 0 || hugging >= width) {
        return;
    }
    text.setWidth(hugging);
    if (text.getLayout().lineCount != lines || std::abs(text.getScaleX() - scale) >= kSameScale) {
        text.setWidth(width);
    }
}

} // namespace

void Tutorial::fitBubbleToText(const Text& text) {
    engine::Node* hint = text.getParent();
    engine::Node* body = hint ? hint->getChildByName("bubble") : nullptr;
    if (!body || hint != getNodeByPath(this, "content/hint") || body->getScaleX() <= 0) {
        return;
    }
    engine::Node* close = getNodeByPath(hint, "menu/close");
    const engine::Node* tail = hint->getChildByName("tail");
    if (!_bubbleLaidOut) {
        _bubbleLaidOut = BubbleLaidOut{
            .width = body->getContentSize().width,
            .height = body->getContentSize().height,
            .body = body->getPosition(),
            .text = text.getPosition(),
            .close = close ? std::optional(close->getPosition()) : std::nullopt,
            .tailX = tail && tail->isVisible() ? std::optional(tail->getPosition().x) : std::nullopt,
            .textWidth = _hintTextWidth,
            .textHeight = text.getLayout().lines.size.height * std::abs(text.getScaleY()),
            .textScale = std::abs(text.getScaleY()),
            .stretch = text.getStretch(),
        };
    }
    const BubbleLaidOut& laidOut = *_bubbleLaidOut;
    // In the hint's space: the bubble's sides as laid out, grown round its middle to its shape, and the margins that
    // the layout leaves between them and the width that its text wraps at.
    const float scale = body->getScaleX();
    const float anchor = body->getAnchorPoint().x;
    const float laidRight = laidOut.body.x + (1 - anchor) * laidOut.width * scale;
    const float left = laidOut.body.x - anchor * laidOut.width * scale - _hintGrowth.x / 2;
    const float right = laidRight + _hintGrowth.x / 2;
    const float textLeft = laidOut.text.x - text.getAnchorPoint().x * _hintTextWidth;
    const float marginLeft = textLeft - left;
    const float marginRight = right - (textLeft + _hintTextWidth);
    // Taller or shorter, round the same middle: the words stay in it, and the cross rises or sinks with the top.
    const float grownUp = _hintGrowth.y;
    const float bodyY = laidOut.body.y - (0.5f - body->getAnchorPoint().y) * grownUp;
    const float textY = laidOut.text.y - (0.5f - text.getAnchorPoint().y) * grownUp;
    const float height = laidOut.height + grownUp / (body->getScaleY() > 0 ? body->getScaleY() : 1);
    // The bubble from `from` to `to`, its text moved along by `textShift`.
    const auto place = [&](float from, float to, float textShift) {
        body->setContentSize({(to - from) / scale, height});
        body->setPosition({from + anchor * (to - from), bodyY});
        const_cast<Text&>(text).setPosition({laidOut.text.x + textShift, textY});
        if (close && laidOut.close) {
            close->setPosition(*laidOut.close + engine::Vec2(to - laidRight, grownUp / 2));
        }
    };
    hugLines(const_cast<Text&>(text));
    const engine::Rect letters = engine::getInkBox(text.getLayout());
    const float wordsLeft =
        laidOut.text.x + (letters.minX() - text.getAnchorPoint().x * text.getContentSize().width) * text.getScaleX();
    float fitLeft = wordsLeft - marginLeft;
    float fitRight = wordsLeft + letters.size.width * text.getScaleX() + marginRight;
    if (letters.size.isEmpty() || fitRight - fitLeft >= right - left) {
        place(left, right, 0);
        return;
    }
    if (const float missing = std::min(kLeastBubbleWidth, right - left) - (fitRight - fitLeft); missing > 0) {
        fitLeft -= missing / 2;
        fitRight += missing / 2;
    }
    // Where what the page points at, or its tail as the layout has it, lies beyond the narrower bubble's corners, the
    // bubble keeps its side on that side where the layout has it: so it stays as near to what it points at, with its
    // tail or without one.
    std::optional<float> aim = laidOut.tailX;
    if (const engine::Node* aimed = findTailTarget()) {
        aim = hint->convertToNodeSpace(getShownBox(*aimed).center()).x;
    }
    float shift = 0;
    if (aim && (*aim < fitLeft + kTailCornerRoom || *aim > fitRight - kTailCornerRoom)) {
        shift = *aim < (fitLeft + fitRight) / 2 ? left - fitLeft : right - fitRight;
    }
    place(fitLeft + shift, fitRight + shift, shift);
}

bool Tutorial::shapeHint(float width) {
    // Taller than any screen: the words' box grows with their lines, which the bubble then holds.
    constexpr float kTallest = 10000;
    constexpr float kSameScale = 0.001f;
    auto* text = getNodeByPath<Text>(this, "content/hint/text");
    if (!text || !_bubbleLaidOut || _bubbleLaidOut->textWidth <= 0) {
        return false;
    }
    const BubbleLaidOut& laidOut = *_bubbleLaidOut;
    const float wider = width - laidOut.textWidth;
    const auto apply = [&](float wrap, const Strech& rule) {
        _hintTextWidth = wrap;
        text->setStretch(rule);
        tutorial::wrapEvenly(*text, wrap);
    };
    const float wasWidth = _hintTextWidth;
    const Strech wasRule = text->getStretch();
    const engine::Vec2 wasGrowth = _hintGrowth;
    Strech rule = laidOut.stretch;
    if (std::abs(wider) >= 1 && rule.mode != Strech::Mode::None) {
        rule.size = {rule.size.width + wider, kTallest};
        rule.maxX = rule.maxY = laidOut.textScale;
    }
    apply(width, rule);
    if (std::abs(std::abs(text->getScaleY()) - laidOut.textScale) >= kSameScale) {
        apply(wasWidth, wasRule);
        _hintGrowth = wasGrowth;
        fitBubbleToText(*text);
        return false;
    }
    const float taller = text->getLayout().lines.size.height * std::abs(text->getScaleY()) - laidOut.textHeight;
    if (std::abs(wider) >= 1 && rule.mode != Strech::Mode::None) {
        rule.size.height = laidOut.stretch.size.height + taller;
        text->setStretch(rule);
    }
    _hintGrowth = std::abs(wider) >= 1 ? engine::Vec2(wider, taller) : engine::Vec2();
    _balancedText = text->getString();
    fitBubbleToText(*text);
    return true;
}

std::vector<engine::Rect> Tutorial::findWhatTheBubbleKeepsClearOf(std::size_t& stillFrom) const {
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
            keepClear.push_back(thing.box);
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
    if (!bubble.size.isEmpty() && !isClearPlace(bubble, keepClear, screen)) {
        const engine::Rect place = findClearPlace(bubble, keepClear, screen);
        const engine::Node& parent = *hint->getParent();
        hint->setPosition(hint->getPosition() + parent.convertToNodeSpace(place.origin) -
                          parent.convertToNodeSpace(bubble.origin));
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
    const bool near = body.distanceTo(reached) <= kFarFromAim;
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
    // tail's tip would stand far from them, or nowhere, it tries the target's other sides and its other shapes before
    // it settles there.
    engine::Rect shaped = body;
    const bool staysHere = clearHere && (!place || place->distanceTo(reached) >= body.distanceTo(reached));
    const std::optional<engine::Rect> settled = staysHere ? std::optional(body) : place;
    if (!settled || settled->distanceTo(reached) > kTooFarForTheTail) {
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

std::optional<engine::Rect> Tutorial::findNearPlaceInLineInAnyShape(engine::Node& hint, const engine::Rect& aim,
                                                                    std::span<const engine::Rect> keepClear,
                                                                    const engine::Rect& reached) {
    // The widths tried for the words, as shares of the layout's, the nearest to its own shape first.
    constexpr std::array kShapes{1.f, 0.85f, 1.2f, 0.75f, 1.4f, 0.65f, 1.6f};
    // Shapes that differ by less than this, in points, are one.
    constexpr float kSameShape = 2;
    const auto findNear = [&](engine::Size size) {
        return findNearPlaceInLine(size, aim, keepClear, reached, kFarFromAim);
    };
    std::vector<engine::Size> tried{measureWithoutTail(hint).size};
    if (std::optional<engine::Rect> place = findNear(tried.front()); place || !_bubbleLaidOut) {
        return place;
    }
    const float wrapsAt = _hintTextWidth;
    for (const float share : kShapes) {
        const float width = _bubbleLaidOut->textWidth * share;
        if (std::abs(width - wrapsAt) < 1 || !shapeHint(width)) {
            continue;
        }
        const engine::Size size = measureWithoutTail(hint).size;
        if (std::ranges::any_of(tried, [&](engine::Size other) {
                return std::abs(other.width - size.width) < kSameShape &&
                       std::abs(other.height - size.height) < kSameShape;
            })) {
            continue;
        }
        tried.push_back(size);
        if (std::optional<engine::Rect> place = findNear(size)) {
            return place;
        }
    }
    shapeHint(wrapsAt);
    return std::nullopt;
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

bool Tutorial::takeBackLaidOutShape(engine::Node& hint, const engine::Rect& aim,
                                    std::span<const engine::Rect> keepClear, std::size_t stillFrom,
                                    const engine::Rect& reached) {
    if (!_bubbleLaidOut || !_hintLaidOut || _hintGrowth == engine::Vec2() || _lineSearchWait > 0) {
        return false;
    }
    _lineSearchWait = kLineSearchPause;
    const float wrapsAt = _hintTextWidth;
    const engine::Rect was = measureWithoutTail(hint);
    if (!shapeHint(_bubbleLaidOut->textWidth)) {
        return false;
    }
    const engine::Node& parent = *hint.getParent();
    const engine::Rect laidOut = measureWithoutTail(hint);
    const auto moveTo = [&](const engine::Rect& from, const engine::Rect& to) {
        hint.setPosition(hint.getPosition() + parent.convertToNodeSpace(to.origin) -
                         parent.convertToNodeSpace(from.origin));
    };
    // Where the layout puts it, as the page's own place is taken, or as near as that would have stood.
    const engine::Rect own(laidOut.origin + parent.convertToWorldSpace(*_hintLaidOut) -
                               parent.convertToWorldSpace(hint.getPosition()),
                           laidOut.size);
    const TailReach reach{kTailRoom, kTailCornerRoom};
    const engine::Rect screen({}, engine::director().getDesignSize());
    if (isClearPlaceInLine(own, aim, reach, keepClear, screen) && own.distanceTo(reached) <= kTooFarForTheTail) {
        moveTo(laidOut, own);
        return true;
    }
    const std::vector<engine::Rect> roomy = withLineSlack(keepClear, stillFrom);
    if (const std::optional<engine::Rect> place =
            findNearPlaceInLine(laidOut.size, aim, roomy, reached, kTooFarForTheTail)) {
        moveTo(laidOut, *place);
        return true;
    }
    // Or in line with the hand that presses the target, as the layout's shape may stand.
    if (reached != aim) {
        if (const std::optional<engine::Rect> place =
                findNearPlaceInLine(laidOut.size, reached, roomy, reached, kFarFromAim)) {
            _aimsWithHand = true;
            moveTo(laidOut, *place);
            return true;
        }
    }
    shapeHint(wrapsAt);
    // Wrapped again as it was, the bubble stands where it stood.
    moveTo(measureWithoutTail(hint), was);
    return false;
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
// another place each time the hand goes back.
engine::Rect Tutorial::getHandBoxAtRest(const engine::Node& hand) const {
    engine::Rect box = getShownBox(hand);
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
