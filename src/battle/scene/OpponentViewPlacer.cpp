#include "battle/scene/OpponentViewPlacer.h"

#include "battle/board/GameBoard.h"
#include "battle/board/Routes.h"
#include "battle/hud/GameInterface.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/OpeningView.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/CardsStack.h"
#include "engine/base/Affine.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/Tutorial.h"
#include "zb/ui/DraggableItem.h"
#include "zb/ui/Scroller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// How far before a gate, in map points, the raiders that are about to reach it walk.
constexpr float kGateApproach = 120;
// Where the player's side leaves the room, the view is drawn large enough that the opponent's raiders and towers can
// be told apart.
constexpr float kLargestScale = 0.4f;
// The name plate reads as large as the bar's texts at this scale of the view, and is drawn at that size however small
// the view is.
constexpr float kNameScale = 0.3f;
constexpr float kSmallestScale = 0.18f;
constexpr float kScaleStep = 0.02f;
constexpr float kMargin = 8;
// Square points of cover that rounding may make of the same overlap at two corners.
constexpr float kCoverTolerance = 1;
// Half the road's width, in map points.
constexpr float kRoadHalfWidth = 30;
// The distance between two tested points of a road.
constexpr float kRoadStep = 16;
// How far a tower's menu reaches from its place, in map points: its upgrades above and to the sides, its sale below.
constexpr float kMenuLeft = 120;
constexpr float kMenuRight = 120;
constexpr float kMenuBelow = 95;
constexpr float kMenuAbove = 140;
// The menu is drawn no smaller than this on the screen however far the field is zoomed out.
constexpr float kLeastMenuScale = 0.88f;
// An empty place opens no menu: only the place itself, and the tower that a card sets on it, stay clear.
constexpr float kPlaceSide = 50;
constexpr float kPlaceBelow = 30;
constexpr float kPlaceAbove = 90;
// How many looks in a row a better place must stay the best one before the view goes there. What the view must not
// cover for a moment, as a bubble or a flash, does not make it hop.
constexpr int kSteadyLooks = 5;

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::min(a.minX(), b.minX());
    const float bottom = std::min(a.minY(), b.minY());
    return {left, bottom, std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - bottom};
}

// The screen box of all that is seen of a node and its children. A node as large as the screen, a menu say, only
// holds the things that are seen. A card that the player drags counts where it rests in his hand: it comes back there,
// or goes onto the field, and the view does not make way for it on its path.
std::optional<engine::Rect> seenBox(const engine::Node& node, engine::Vec2 shift = {}) {
    if (!node.isVisible()) {
        return std::nullopt;
    }
    if (const auto* item = dynamic_cast<const DraggableItem*>(&node); item && item->getParent()) {
        if (const std::optional<engine::Vec2> from = item->getRestingPlace()) {
            const engine::Node& parent = *item->getParent();
            shift += parent.convertToWorldSpace(*from) - parent.convertToWorldSpace(item->getPosition());
        }
    }
    std::optional<engine::Rect> box;
    const engine::Size screen = engine::director().getDesignSize();
    if (const engine::Size size = node.getContentSize();
        size.width > 0 && size.height > 0 && (size.width < screen.width || size.height < screen.height)) {
        box = node.getNodeToWorldTransform().apply(engine::Rect({}, size));
        box->origin += shift;
    }
    for (const auto& child : node.getChildren()) {
        if (const std::optional<engine::Rect> inner = seenBox(*child, shift)) {
            box = box ? unite(*box, *inner) : *inner;
        }
    }
    return box;
}

// A map box around a point, on the screen.
engine::Rect aroundOnScreen(const engine::Node& map, engine::Vec2 point, float left, float right, float below,
                            float above) {
    const engine::Vec2 low = map.convertToWorldSpace({point.x - left, point.y - below});
    const engine::Vec2 high = map.convertToWorldSpace({point.x + right, point.y + above});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

void addRoad(const engine::Node& map, const Route& lane, std::vector<engine::Rect>& keepClear) {
    for (std::size_t index = 0; index + 1 < lane.size(); ++index) {
        const engine::Vec2 from = lane[index];
        const engine::Vec2 to = lane[index + 1];
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / kRoadStep)));
        for (int step = 0; step <= steps; ++step) {
            const float part = static_cast<float>(step) / static_cast<float>(steps);
            const engine::Vec2 point{from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part};
            keepClear.push_back(
                aroundOnScreen(map, point, kRoadHalfWidth, kRoadHalfWidth, kRoadHalfWidth, kRoadHalfWidth));
        }
    }
}

float coveredBy(const engine::Rect& box, const std::vector<engine::Rect>& keepClear) {
    float covered = 0;
    for (const engine::Rect& rect : keepClear) {
        const engine::Rect common = box.intersection(rect);
        covered += common.size.width * common.size.height;
    }
    return covered;
}

// How much of the box lies off the screen.
float offScreen(const engine::Rect& box, engine::Size screen) {
    const engine::Rect common = box.intersection(engine::Rect({}, screen));
    return std::max(0.f, box.size.width * box.size.height - common.size.width * common.size.height);
}

} // namespace

void OpponentViewPlacer::keepNameReadable(engine::Node& view, float scale) {
    if (engine::Node* plate = view.getChildByName("nameplate"); plate && scale > 0) {
        plate->setScale(kNameScale / scale);
    }
}

OpponentViewPlacer::Placement OpponentViewPlacer::choose(engine::Size screen, const engine::Rect& viewInLayer,
                                                         float topLimit, const std::vector<engine::Rect>& keepClear,
                                                         std::optional<engine::Size> bubble) {
    const engine::Vec2 middle{screen.width / 2, screen.height / 2};
    Placement best;
    best.covered = std::numeric_limits<float>::max();
    // Larger first; at each size the corners by the player's own habit of looking: the right, then the left.
    for (float scale = kLargestScale; scale >= kSmallestScale - 0.001f; scale -= kScaleStep) {
        const engine::Size size{viewInLayer.size.width * scale, viewInLayer.size.height * scale};
        const float right = screen.width - kMargin - size.width;
        const float top = topLimit - size.height;
        const engine::Vec2 corners[] = {{right, top}, {right, kMargin}, {kMargin, top}, {kMargin, kMargin}};
        for (const engine::Vec2 corner : corners) {
            Placement placement;
            placement.scale = scale;
            placement.box = {corner, size};
            // A point p of the layer lies at position + middle + scale * (p - middle) on the screen.
            placement.position = {corner.x - middle.x - scale * (viewInLayer.minX() - middle.x),
                                  corner.y - middle.y - scale * (viewInLayer.minY() - middle.y)};
            placement.covered = coveredBy(placement.box, keepClear);
            if (bubble) {
                // The bubble that tells of the view goes whichever way, up or down or sideways, covers less.
                float least = std::numeric_limits<float>::max();
                for (const bool sideways : {false, true}) {
                    const Tutorial::BesidePlace beside =
                        Tutorial::placeBeside(placement.box, *bubble, screen, sideways);
                    const float covered = coveredBy(beside.bubble, keepClear) + coveredBy(beside.tail, keepClear) +
                                          offScreen(beside.bubble, screen) * 100;
                    if (covered < least) {
                        least = covered;
                        placement.sideways = sideways;
                    }
                }
                placement.covered += least;
            }
            if (placement.covered <= 0) {
                return placement;
            }
            // A rounding's worth less is no less: of two corners that cover as much, the first in order is kept.
            if (placement.covered < best.covered - kCoverTolerance) {
                best = placement;
            }
        }
    }
    return best;
}

OpponentViewPlacer::Placement OpponentViewPlacer::Steady::settle(engine::Size screen, const engine::Rect& viewInLayer,
                                                                 float topLimit,
                                                                 const std::vector<engine::Rect>& keepClear,
                                                                 std::optional<engine::Size> bubble) {
    if (!bubble) {
        bubble = _room;
    }
    const Placement best = choose(screen, viewInLayer, topLimit, keepClear, bubble);
    const auto same = [](const Placement& a, const Placement& b) {
        return std::abs(a.scale - b.scale) < 0.001f && a.box.origin.distanceSquared(b.box.origin) < 1;
    };
    // A hint's bubble that comes to stand beside the view, or goes, is part of it: the two move together at once.
    const bool bubbled = bubble.has_value() != _bubble.has_value() ||
                         (bubble && (bubble->width != _bubble->width || bubble->height != _bubble->height));
    const bool reshaped = !_current || _screen.width != screen.width || _screen.height != screen.height || bubbled;
    // Where it stands now, it must cover nothing that it need not: then it goes at once.
    const bool inTheWay = _current && coveredBy(_current->box, keepClear) > best.covered + kCoverTolerance;
    if (reshaped || inTheWay) {
        _current = best;
        _screen = screen;
        _bubble = bubble;
        _looks = 0;
        return best;
    }
    if (same(*_current, best)) {
        _looks = 0;
        _current->sideways = best.sideways;
        return *_current;
    }
    _looks = _candidate && same(*_candidate, best) ? _looks + 1 : 1;
    _candidate = best;
    if (_looks >= kSteadyLooks) {
        _current = best;
        _looks = 0;
    }
    return *_current;
}

std::vector<engine::Rect> OpponentViewPlacer::ownGates(const GameLayer& own) {
    std::vector<engine::Rect> gates;
    const engine::Node* map = own.getObjectsNode();
    if (!map || !own.getGameBoard()) {
        return gates;
    }
    for (const TripleRoute& road : own.getGameBoard()->getCreepsRoutes()) {
        if (const std::optional<engine::Rect> gate = getGateBox(road.main)) {
            gates.push_back(aroundOnScreen(*map, gate->origin, kGateApproach, gate->size.width + kGateApproach,
                                           kGateApproach, gate->size.height + kGateApproach));
        }
    }
    return gates;
}

float OpponentViewPlacer::coverOf(const engine::Rect& box, const std::vector<engine::Rect>& keepClear) {
    return coveredBy(box, keepClear);
}

std::vector<engine::Rect> OpponentViewPlacer::ownField(const GameLayer& own) {
    std::vector<engine::Rect> keepClear = ownGround(own);
    if (const engine::Node* interface = own.getInterface()) {
        for (const auto& child : interface->getChildren()) {
            if (dynamic_cast<const Tutorial*>(child.get())) {
                continue;
            }
            if (const std::optional<engine::Rect> box = seenBox(*child)) {
                keepClear.push_back(*box);
            }
        }
    }
    return keepClear;
}

std::vector<engine::Rect> OpponentViewPlacer::ownHand(const GameLayer& own) {
    std::vector<engine::Rect> hand;
    if (const engine::Node* interface = own.getInterface()) {
        for (const auto& child : interface->getChildren()) {
            if (dynamic_cast<const CardsStack*>(child.get())) {
                if (const std::optional<engine::Rect> box = seenBox(*child)) {
                    hand.push_back(*box);
                }
            }
        }
    }
    return hand;
}

std::vector<engine::Rect> OpponentViewPlacer::ownGround(const GameLayer& own) {
    std::vector<engine::Rect> keepClear;
    const engine::Node* map = own.getObjectsNode();
    if (!map) {
        return keepClear;
    }
    float menuScale = 1;
    if (const Scroller* scroller = own.getScroller(); scroller && scroller->getScale() > 0) {
        menuScale = std::max(1.f, kLeastMenuScale / scroller->getScale());
    }
    if (const GameBoard* board = own.getGameBoard()) {
        for (const TripleRoute& road : board->getCreepsRoutes()) {
            for (const Route* lane : {&road.main, &road.left, &road.right}) {
                addRoad(*map, *lane, keepClear);
            }
            if (const std::optional<engine::Rect> gate = getGateBox(road.main)) {
                keepClear.push_back(aroundOnScreen(*map, gate->origin, 0, gate->size.width, 0, gate->size.height));
            }
        }
        for (const auto& unit : board->getUnits()) {
            if (unit->getType() == UnitType::Tower) {
                keepClear.push_back(aroundOnScreen(*map, unit->getPosition(), kMenuLeft * menuScale,
                                                   kMenuRight * menuScale, kMenuBelow * menuScale,
                                                   kMenuAbove * menuScale));
            }
        }
    }
    for (const auto& place : own.getTowerPlaces()) {
        keepClear.push_back(
            aroundOnScreen(*map, place->getPosition(), kPlaceSide, kPlaceSide, kPlaceBelow, kPlaceAbove));
    }
    return keepClear;
}

std::optional<engine::Rect> OpponentViewPlacer::shownBox(const GameLayer& view) {
    const engine::Node* frame = view.isVisible() ? view.getChildByName("border") : nullptr;
    if (!frame || !frame->isVisible()) {
        return std::nullopt;
    }
    engine::Rect box = frame->getNodeToWorldTransform().apply(engine::Rect({}, frame->getContentSize()));
    if (const engine::Node* plate = view.getChildByName("nameplate"); plate && plate->isVisible()) {
        if (const std::optional<engine::Rect> seen = seenBox(*plate)) {
            box = unite(box, *seen);
        }
    }
    return box;
}

bool OpponentViewPlacer::place(engine::Node& view, const GameLayer& own, Steady& steady) {
    std::optional<engine::Rect> frame;
    // The name plate's origin is its top right corner, which the frame must hold: the plate grows from it to the left
    // and down, inside the border.
    for (const char* name : {"border", "nameplate"}) {
        if (const engine::Node* part = view.getChildByName(name)) {
            const engine::Rect box = part->getBoundingBox();
            frame = frame ? unite(*frame, box) : box;
        }
    }
    if (!frame) {
        return false;
    }
    const engine::Size screen = engine::director().getDesignSize();
    float topLimit = screen.height - kMargin;
    if (const GameInterface* interface = own.getInterface()) {
        if (const engine::Node* bar = interface->getChildByName("scorenode")) {
            if (const std::optional<engine::Rect> box = seenBox(*bar)) {
                topLimit = std::min(topLimit, box->minY() - kMargin);
            }
        }
    }
    std::optional<engine::Size> bubble;
    if (const GameInterface* interface = own.getInterface()) {
        for (const auto& child : interface->getChildren()) {
            if (const auto* page = dynamic_cast<const Tutorial*>(child.get()); page && !bubble) {
                bubble = page->getBubbleBesideSize();
            }
        }
    }
    const Placement placement = steady.settle(screen, *frame, topLimit, ownField(own), bubble);
    if (bubble) {
        for (const auto& child : own.getInterface()->getChildren()) {
            if (auto* page = dynamic_cast<Tutorial*>(child.get())) {
                page->setBesideSideways(placement.sideways);
            }
        }
    }
    const bool rescaled = std::abs(view.getScale() - placement.scale) > 0.001f;
    view.setScale(placement.scale);
    view.setPosition(placement.position);
    keepNameReadable(view, placement.scale);
    return rescaled;
}
