#include "meta/tutorial/Tutorial.h"

#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "meta/tutorial/HintPlacement.h"
#include "meta/tutorial/SceneLookup.h"
#include "meta/tutorial/TutorialBubbleShared.h"
#include "zb/NodeUtils.h"
#include "zb/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

using tutorial_bubble::kFarFromAim;
using tutorial_bubble::kLineSearchPause;
using tutorial_bubble::kTailCornerRoom;
using tutorial_bubble::kTailRoom;
using tutorial_bubble::kTooFarForTheTail;

namespace {

// Points that a bubble's words keep from its cross where it stands beside their lines: it laps in over the bubble's
// rim, farther than the margin that a layout leaves at the right of its widest line may be.
constexpr float kCrossRoom = 6;

// Points by which what a bubble keeps clear of may sway and still stand where it stood: a robot at rest rocks by
// about one, a button that throbs to be noticed by about two, and a bubble's search leaves them room.
constexpr float kSway = 3;

bool isSameBox(const engine::Rect& one, const engine::Rect& other) {
    return std::abs(one.minX() - other.minX()) < kSway && std::abs(one.maxX() - other.maxX()) < kSway &&
           std::abs(one.minY() - other.minY()) < kSway && std::abs(one.maxY() - other.maxY()) < kSway;
}

bool isSameBoxes(std::span<const engine::Rect> one, std::span<const engine::Rect> other) {
    return std::ranges::equal(one, other, isSameBox);
}

} // namespace

// The words of a tutorial page's bubble: wrapped evenly, the bubble fitted round them, and, where it finds no place
// near what it points at, laid out in another shape and later given its own back.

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
    // The cross moves with the bubble's right side: beside the lines, it keeps its room from the last letters.
    float roomRight = marginRight;
    if (close && laidOut.close && !letters.size.isEmpty()) {
        const engine::Rect cross = close->getBoundingBox();
        const engine::Vec2 crossFrom = cross.origin - close->getPosition();
        const float crossBottom = laidOut.close->y + grownUp / 2 + crossFrom.y;
        const float wordsBottom =
            textY + (letters.minY() - text.getAnchorPoint().y * text.getContentSize().height) * text.getScaleY();
        const float wordsTop = wordsBottom + letters.size.height * text.getScaleY();
        if (crossBottom < wordsTop && crossBottom + cross.size.height > wordsBottom) {
            roomRight = std::max(roomRight, laidRight - (laidOut.close->x + crossFrom.x) + kCrossRoom);
        }
    }
    float fitLeft = wordsLeft - marginLeft;
    float fitRight = wordsLeft + letters.size.width * text.getScaleX() + roomRight;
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

std::optional<engine::Rect> Tutorial::findNearPlaceInLineInAnyShape(engine::Node& hint, const engine::Rect& aim,
                                                                    std::span<const engine::Rect> keepClear,
                                                                    const engine::Rect& reached) {
    // The widths tried for the words, as shares of the layout's, the nearest to its own shape first.
    constexpr std::array kShapes{1.f, 0.85f, 1.2f, 0.75f, 1.4f, 0.65f, 1.6f};
    // Shapes that differ by less than this, in points, are one.
    constexpr float kSameShape = 2;
    const auto findNear = [&](engine::Size size) {
        const std::optional<engine::Rect> place = findNearPlaceInLine(size, aim, keepClear, reached, kFarFromAim);
        return place && !pointsNearerAnother(hint, *place, aim, reached) ? place : std::nullopt;
    };
    std::vector<engine::Size> tried{measureWithoutTail(hint).size};
    if (std::optional<engine::Rect> place = findNear(tried.front()); place || !_bubbleLaidOut) {
        return place;
    }
    ShapeSearch search = describeShapeSearch(tried.front(), aim, reached);
    if (_shapeSearchInVain && isSameSearch(*_shapeSearchInVain, search)) {
        return std::nullopt;
    }
    _shapeSearchInVain.reset();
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
    _shapeSearchInVain = std::move(search);
    return std::nullopt;
}

bool Tutorial::isSameSearch(const ShapeSearch& one, const ShapeSearch& other) {
    return one.words == other.words && one.screen == other.screen && one.stillFrom == other.stillFrom &&
           isSameBox({{}, one.size}, {{}, other.size}) && isSameBox(one.aim, other.aim) &&
           isSameBox(one.reached, other.reached) && isSameBoxes(one.keptClear, other.keptClear) &&
           isSameBoxes(one.places, other.places);
}

Tutorial::ShapeSearch Tutorial::describeShapeSearch(engine::Size size, const engine::Rect& aim,
                                                    const engine::Rect& reached) const {
    ShapeSearch search;
    search.size = size;
    if (const auto* text = getNodeByPath<Text>(const_cast<Tutorial*>(this), "content/hint/text")) {
        search.words = text->getString();
    }
    search.keptClear = findWhatTheBubbleKeepsClearOf(search.stillFrom, true);
    search.places = findFreeTowerPlaces();
    search.aim = aim;
    search.reached = reached;
    search.screen = engine::director().getDesignSize();
    return search;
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
    if (isClearPlaceInLine(own, aim, reach, keepClear, screen) && own.distanceTo(reached) <= kTooFarForTheTail &&
        !pointsNearerAnother(hint, own, aim, reached)) {
        moveTo(laidOut, own);
        return true;
    }
    const std::vector<engine::Rect> roomy = withLineSlack(keepClear, stillFrom);
    if (const std::optional<engine::Rect> place =
            findNearPlaceInLine(laidOut.size, aim, roomy, reached, kTooFarForTheTail);
        place && !pointsNearerAnother(hint, *place, aim, reached)) {
        moveTo(laidOut, *place);
        return true;
    }
    // Or in line with the hand that presses the target, as the layout's shape may stand.
    if (reached != aim) {
        if (const std::optional<engine::Rect> place =
                findNearPlaceInLine(laidOut.size, reached, roomy, reached, kFarFromAim);
            place && !pointsNearerAnother(hint, *place, reached, reached)) {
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
