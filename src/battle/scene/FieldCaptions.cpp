#include "battle/scene/FieldCaptions.h"

#include "battle/board/GameBoard.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/CardsStack.h"
#include "cards/UICard.h"
#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "zb/NodeUtils.h"
#include "zb/ui/Scroller.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

// Between a line and its owner, and between two steps out.
constexpr float kGap = 4;
// Rounding: touching is not covering.
constexpr float kTolerance = 1;
// Half the road's width, and the length of a piece of it, in map points.
constexpr float kRoadHalfWidth = 30;
constexpr float kRoadPiece = 40;

bool covers(const engine::Rect& first, const engine::Rect& second) {
    return first.overlaps(second, kTolerance);
}

bool isOnScreen(const engine::Rect& box, const engine::Rect& screen) {
    return box.liesWithin(screen, kTolerance);
}

// The sides of the owner: above in the middle, above leaning right and left (for an owner at the screen's edge),
// beside, below in the middle and leaning, and beside level with the owner's top or foot, where the road or a place
// takes the rest; each a step farther out, and farther, up to the line's reach, so that a hero standing by the road's
// edge finds the grass beside it. The corners above and below come only after all of those, and only near.
constexpr int kPlaces = 16;
constexpr int kSteps = 4;
constexpr int kSides = kPlaces * kSteps;

constexpr bool isCorner(int side) {
    const int place = side % kPlaces;
    return place == 8 || place == 9 || place == 14 || place == 15;
}

// Every side, in the order it is tried.
constexpr std::array<int, kSides> kSideOrder = [] {
    std::array<int, kSides> order{};
    std::size_t next = 0;
    for (const bool corners : {false, true}) {
        for (int side = 0; side < kSides; ++side) {
            if (isCorner(side) == corners) {
                order[next++] = side;
            }
        }
    }
    return order;
}();

engine::Rect getSide(const engine::Rect& owner, engine::Size size, int side) {
    const float stepLength = std::max(getCaptionReach(size) - kGap, 0.f) / (kSteps - 1);
    const float step = static_cast<float>(side / kPlaces) * stepLength;
    const float above = owner.maxY() + kGap + step;
    const float below = owner.minY() - kGap - size.height - step;
    const float right = owner.maxX() + kGap + step;
    const float left = owner.minX() - kGap - size.width - step;
    const float middleY = owner.center().y - size.height / 2;
    const float middleX = owner.center().x - size.width / 2;
    engine::Vec2 origin;
    switch (side % kPlaces) {
    case 0: origin = {middleX, above}; break;
    case 1: origin = {owner.minX(), above}; break;
    case 2: origin = {owner.maxX() - size.width, above}; break;
    case 3: origin = {right, middleY}; break;
    case 4: origin = {left, middleY}; break;
    case 5: origin = {middleX, below}; break;
    case 6: origin = {owner.minX(), below}; break;
    case 7: origin = {owner.maxX() - size.width, below}; break;
    case 8: origin = {owner.maxX(), above}; break;
    case 9: origin = {owner.minX() - size.width, above}; break;
    case 10: origin = {right, owner.maxY() - size.height}; break;
    case 11: origin = {left, owner.maxY() - size.height}; break;
    case 12: origin = {right, owner.minY()}; break;
    case 13: origin = {left, owner.minY()}; break;
    case 14: origin = {owner.maxX(), below}; break;
    default: origin = {owner.minX() - size.width, below}; break;
    }
    return {origin, size};
}

// From the lane's start, as far as `reach` points of it on the screen, counted from where it first comes on to it; each
// piece reaches `rise` points above the lane, or half the road's width where that is more.
void addRoadPieces(const Route& lane, const engine::Node& map, const engine::Rect& screen,
                   std::vector<engine::Rect>& pieces, float reach = std::numeric_limits<float>::max(),
                   float rise = kRoadHalfWidth) {
    std::optional<engine::Vec2> last; // where on the screen the last piece on it stood
    float walked = 0;
    const auto addAround = [&](engine::Vec2 point) {
        const engine::Vec2 low = map.convertToWorldSpace(point - engine::Vec2(kRoadHalfWidth, kRoadHalfWidth));
        const engine::Vec2 high =
            map.convertToWorldSpace(point + engine::Vec2(kRoadHalfWidth, std::max(kRoadHalfWidth, rise)));
        const engine::Rect piece(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                                 std::abs(high.y - low.y));
        if (!piece.intersects(screen) && !last) {
            return true;
        }
        const engine::Vec2 here = map.convertToWorldSpace(point);
        walked += last ? here.distance(*last) : 0;
        last = here;
        if (walked > reach) {
            return false;
        }
        if (piece.intersects(screen)) {
            pieces.push_back(piece.intersection(screen));
        }
        return true;
    };
    for (std::size_t index = 0; index + 1 < lane.size(); ++index) {
        const engine::Vec2 leg = lane[index + 1] - lane[index];
        const int steps = std::max(1, static_cast<int>(std::ceil(leg.length() / kRoadPiece)));
        for (int step = 0; step < steps; ++step) {
            if (!addAround(lane[index] + leg * (static_cast<float>(step) / static_cast<float>(steps)))) {
                return;
            }
        }
    }
    if (!lane.empty()) {
        addAround(lane.back());
    }
}

// The letters of the node, where it is a text that is seen.
void addLetters(const engine::Node& node, std::vector<engine::Rect>& boxes) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node);
        label && label->getString().find_first_not_of(" \t\r\n") != std::string::npos &&
        node.getDisplayedOpacity() > 0) {
        if (const engine::Rect letters = engine::getInkBox(label->getLayout()); !letters.size.isEmpty()) {
            boxes.push_back(node.getNodeToWorldTransform().apply(letters));
        }
    }
}

// The letters of the texts under the node that are seen.
void addWords(const engine::Node& node, std::vector<engine::Rect>& boxes) {
    if (!node.isVisible()) {
        return;
    }
    addLetters(node, boxes);
    for (const auto& child : node.getOwnChildren()) {
        addWords(*child, boxes);
    }
}

// The buttons, cards and texts under the node that are seen, a button or a card as a whole, and the words that a card
// says over itself apart. A hint's page is kept clear of as a whole, apart.
void addShown(engine::Node& node, std::span<const engine::Node* const> captions, std::vector<engine::Rect>& boxes) {
    if (!node.isVisible() || std::ranges::count(captions, &node) > 0 || dynamic_cast<const Tutorial*>(&node)) {
        return;
    }
    if (dynamic_cast<const engine::MenuItem*>(&node) || dynamic_cast<const UICard*>(&node)) {
        if (const engine::Rect box = getRestingBox(node); !box.size.isEmpty()) {
            boxes.push_back(box);
        }
        if (dynamic_cast<const UICard*>(&node)) {
            addWords(node, boxes);
        }
        return;
    }
    addLetters(node, boxes);
    for (const auto& child : node.getOwnChildren()) {
        addShown(*child, captions, boxes);
    }
}

// Whether the node is a text, asked of its type once: a cast for every node would cost more than the rest of the
// summary. Types are told apart by the address of their record, which costs nothing to compare; a type whose record a
// library has a copy of is asked once more.
bool isLabel(const engine::Node& node) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    // Most nodes in a row are of one type.
    static std::pair<const std::type_info*, bool> last{nullptr, false};
    const std::type_info* type = &typeid(node);
    if (type == last.first) {
        return last.second;
    }
    const auto found = std::ranges::find(known, type, [](const auto& seen) { return seen.first; });
    last =
        found != known.end() ? *found : known.emplace_back(type, dynamic_cast<const engine::Label*>(&node) != nullptr);
    return last.second;
}

} // namespace

void FieldHash::addTree(const engine::Node& node) {
    // Two values a fold, and the node's address, which is even, with whether it shows: a summary is asked for every
    // frame, of every node of the HUD.
    const bool visible = node.isVisible();
    add(reinterpret_cast<std::uintptr_t>(&node) | static_cast<std::uintptr_t>(visible));
    if (!visible) {
        return;
    }
    const engine::Vec2 position = node.getPosition();
    const engine::Size size = node.getContentSize();
    add(position.x, position.y);
    add(node.getScaleX(), node.getScaleY());
    add(size.width, size.height);
    add(node.getRotation(), node.getDisplayedOpacity() > 0 ? 1.f : 0.f);
    if (isLabel(node)) {
        add(std::hash<std::string>{}(static_cast<const engine::Label&>(node).getString()));
    }
    for (const auto& child : node.getOwnChildren()) {
        addTree(*child);
    }
}

bool isFieldCaption(const engine::Node& node) {
    return node.getName() == kUseCaptionName || isWaveCaption(node);
}

bool isWaveCaption(const engine::Node& node) {
    const auto* icon = dynamic_cast<const WaveIcon*>(node.getParent());
    return icon && icon->getCaption() == &node;
}

engine::Rect getWaveIconRoom(const engine::Node& node) {
    const auto* icon = dynamic_cast<const WaveIcon*>(node.getParent());
    return icon && icon->getChildByName("icon") == &node ? icon->getButtonRoom() : engine::Rect();
}

bool isWithinReach(const engine::Rect& line, const engine::Rect& owner) {
    const bool sharesColumns = line.minX() < owner.maxX() && owner.minX() < line.maxX();
    const bool sharesRows = line.minY() < owner.maxY() && owner.minY() < line.maxY();
    const float reach = getCaptionReach(line.size);
    return line.distanceTo(owner) <= (sharesColumns || sharesRows ? reach : reach / 2) + kTolerance;
}

namespace {

// The columns of the middle half of a box, which a line over its neighbour keeps off.
float getMiddleHalfLeft(const engine::Rect& box) {
    return box.minX() + box.size.width / 4;
}

float getMiddleHalfRight(const engine::Rect& box) {
    return box.maxX() - box.size.width / 4;
}

} // namespace

bool standsOverItsOwner(const engine::Rect& line, const engine::Rect& owner, std::span<const engine::Rect> others) {
    const float middle = line.center().x;
    return middle >= owner.minX() - kTolerance && middle <= owner.maxX() + kTolerance &&
           std::ranges::none_of(others, [&](const engine::Rect& other) {
               return line.minX() < getMiddleHalfRight(other) - kTolerance &&
                      line.maxX() > getMiddleHalfLeft(other) + kTolerance;
           });
}

float getRoomOverOwner(const engine::Rect& owner, std::span<const engine::Rect> others, const engine::Rect& screen) {
    float left = screen.minX();
    float right = screen.maxX();
    for (const engine::Rect& other : others) {
        if (other.center().x < owner.center().x) {
            left = std::max(left, getMiddleHalfRight(other));
        } else {
            right = std::min(right, getMiddleHalfLeft(other));
        }
    }
    const float middle = owner.center().x;
    const float centred = 2 * std::min(middle - left, right - middle);
    // From an edge, its middle stays over the owner while it is at most twice as wide.
    const float fromLeft = owner.minX() >= left ? std::min(2 * owner.size.width, right - owner.minX()) : 0;
    const float fromRight = owner.maxX() <= right ? std::min(2 * owner.size.width, owner.maxX() - left) : 0;
    return std::max({centred, fromLeft, fromRight, 0.f});
}

engine::Rect getOwnerBox(const engine::Node& owner) {
    if (dynamic_cast<const Unit*>(&owner)) {
        return getFigureBox(owner);
    }
    // A card that the player drags out of its stack counts where it rests: it comes back there, or goes onto the field;
    // springing back, it counts there too.
    if (dynamic_cast<const CardsStack*>(&owner)) {
        engine::Rect box;
        if (owner.isVisible()) {
            for (const auto& part : owner.getOwnChildren()) {
                box = box.unite(getRestingBox(*part));
            }
        }
        return box;
    }
    return getShownBox(owner);
}

namespace {

bool holdsWords(const engine::Node& node) {
    if (!node.isVisible()) {
        return false;
    }
    if (dynamic_cast<const engine::Label*>(&node)) {
        return true;
    }
    return std::ranges::any_of(node.getOwnChildren(), [](const auto& child) { return holdsWords(*child); });
}

// What the node shows but its texts.
engine::Rect getShownBoxWithoutWords(const engine::Node& node) {
    if (!holdsWords(node)) {
        return getShownBox(node);
    }
    if (dynamic_cast<const engine::Label*>(&node)) {
        return {};
    }
    engine::Rect box;
    if (!node.getContentSize().isEmpty()) {
        box = node.getNodeToWorldTransform().apply(engine::Rect({}, node.getContentSize()));
    }
    for (const auto& child : node.getOwnChildren()) {
        box = box.unite(getShownBoxWithoutWords(*child));
    }
    return box;
}

} // namespace

engine::Rect getRestingBox(const engine::Node& node) {
    const auto* card = dynamic_cast<const UICard*>(&node);
    // A card's words over itself for a moment ("Not enough gears", "Only on a free place") reach far past it: they
    // count as the texts they are, not as the card.
    engine::Rect box = card ? getShownBoxWithoutWords(node) : getShownBox(node);
    if (card && card->getParent()) {
        if (const std::optional<engine::Vec2> from = card->getRestingPlace()) {
            const engine::Node& parent = *card->getParent();
            box.origin += parent.convertToWorldSpace(*from) - parent.convertToWorldSpace(card->getPosition());
        }
    }
    return box;
}

namespace {

// How much of the boxes a line there would cover, each counted apart.
float getAreaCovered(const engine::Rect& line, std::span<const engine::Rect> boxes) {
    float area = 0;
    for (const engine::Rect& box : boxes) {
        if (covers(line, box)) {
            const engine::Rect shared = line.intersection(box);
            area += shared.size.width * shared.size.height;
        }
    }
    return area;
}

} // namespace

std::vector<std::optional<CaptionPlace>> placeCaptions(std::span<const CaptionAsk> asks,
                                                       std::span<const engine::Rect> keepClear,
                                                       const engine::Rect& screen,
                                                       std::span<const engine::Rect> field) {
    // What a crowded line may cover, as little as it can: the field, and the owners.
    std::vector<engine::Rect> coverable(field.begin(), field.end());
    // Held to its owner's side, a line would otherwise settle over its neighbour's owner.
    for (const CaptionAsk& ask : asks) {
        coverable.push_back(ask.owner);
    }
    std::vector<engine::Rect> taken(keepClear.begin(), keepClear.end());
    taken.insert(taken.end(), coverable.begin(), coverable.end());
    // A crowded line still keeps off the rest, and the lines: over one another, neither reads.
    std::vector<engine::Rect> lines;
    std::vector<std::optional<CaptionPlace>> places;
    for (const CaptionAsk& ask : asks) {
        const auto isFree = [&](const engine::Rect& box) {
            const auto coversBox = [&](const engine::Rect& other) { return covers(box, other); };
            return isOnScreen(box, screen) && std::ranges::none_of(lines, coversBox) &&
                   std::ranges::none_of(keepClear, coversBox) &&
                   (!ask.alsoClear || std::ranges::none_of(*ask.alsoClear, coversBox));
        };
        const auto isNearestOwn = [&](const engine::Rect& box) {
            const float own = box.distanceTo(ask.owner) + getCaptionReach(ask.size);
            return ask.group == 0 || std::ranges::none_of(asks, [&](const CaptionAsk& other) {
                       return &other != &ask && other.group == ask.group && !other.owner.size.isEmpty() &&
                              box.distanceTo(other.owner) < own;
                   });
        };
        // Where the line may stand at all, clear or not.
        const auto mayStand = [&](int side) {
            const engine::Rect box = getSide(ask.owner, ask.size, side);
            return isWithinReach(box, ask.reachFrom.size.isEmpty() ? ask.owner : ask.reachFrom) && isFree(box) &&
                   isNearestOwn(box) && (!ask.likeOwner || standsOverItsOwner(box, ask.owner, *ask.likeOwner));
        };
        const auto fits = [&](int side) {
            const engine::Rect box = getSide(ask.owner, ask.size, side);
            return mayStand(side) &&
                   std::ranges::none_of(taken, [&](const engine::Rect& other) { return covers(box, other); });
        };
        std::optional<CaptionPlace> place;
        if (ask.lastSide >= 0 && ask.lastSide < kSides && fits(ask.lastSide)) {
            place = CaptionPlace{ask.lastSide, getSide(ask.owner, ask.size, ask.lastSide)};
        }
        for (const int side : kSideOrder) {
            if (place) {
                break;
            }
            if (fits(side)) {
                place = CaptionPlace{side, getSide(ask.owner, ask.size, side)};
            }
        }
        if (!place && ask.neverWaits) {
            float least = std::numeric_limits<float>::max();
            const auto weigh = [&](int side) {
                if (side < 0 || side >= kSides || !mayStand(side)) {
                    return;
                }
                const engine::Rect box = getSide(ask.owner, ask.size, side);
                if (const float area = getAreaCovered(box, coverable); area < least) {
                    least = area;
                    place = CaptionPlace{side, box, true};
                }
            };
            weigh(ask.lastSide);
            for (const int side : kSideOrder) {
                weigh(side);
            }
        }
        if (place) {
            taken.push_back(place->box);
            lines.push_back(place->box);
        }
        places.push_back(place);
    }
    return places;
}

std::vector<engine::Rect> findGroundRoadOnScreen(const GameBoard& board, const engine::Node& map,
                                                 const engine::Rect& screen) {
    std::vector<engine::Rect> pieces;
    for (const TripleRoute& route : board.getCreepsRoutes()) {
        if (route.type != UnitLayer::Sky) {
            addRoadPieces(route.main, map, screen, pieces);
        }
    }
    return pieces;
}

std::vector<engine::Rect> findGroundRoadEntryOnScreen(const GameBoard& board, const engine::Node& map,
                                                      const engine::Rect& screen, float length) {
    std::vector<engine::Rect> pieces;
    for (const TripleRoute& route : board.getCreepsRoutes()) {
        if (route.type != UnitLayer::Sky) {
            addRoadPieces(route.main, map, screen, pieces, length, kTallestRaider);
        }
    }
    return pieces;
}

std::vector<engine::Rect> findCaptionKeepClear(GameLayer& layer, engine::Node* interface,
                                               std::span<const engine::Node* const> captions, bool withHint,
                                               std::vector<engine::Rect>* field) {
    const engine::Rect screen({}, engine::director().getDesignSize());
    std::vector<engine::Rect> boxes;
    std::vector<engine::Rect>& fieldBoxes = field ? *field : boxes;
    const GameBoard* board = layer.getGameBoard();
    const Scroller* map = layer.getScroller();
    if (board && map) {
        const std::vector<engine::Rect> road = findGroundRoadOnScreen(*board, *map, screen);
        fieldBoxes.insert(fieldBoxes.end(), road.begin(), road.end());
        for (const auto& unit : board->getUnits()) {
            if (unit->getType() == UnitType::Tower && unit->isVisible()) {
                if (const engine::Rect box = getOwnerBox(*unit); !box.size.isEmpty()) {
                    fieldBoxes.push_back(box);
                }
            }
        }
        if (engine::Node* menu = map->getChildByName("towermenu")) {
            addShown(*menu, captions, boxes);
        }
    }
    for (const IntrusivePtr<TowerPlace>& place : layer.getFreeTowerPlaces()) {
        if (place->getActive() && place->isVisible()) {
            if (const engine::Rect box = getShownBox(*place); !box.size.isEmpty()) {
                fieldBoxes.push_back(box);
            }
        }
    }
    if (interface) {
        addShown(*interface, captions, boxes);
    }
    if (const Tutorial* page = withHint ? TutorialManager::shared().getCurrent() : nullptr;
        page && page->isVisibleInTree() && page->isRunning()) {
        const std::vector<engine::Rect> room = page->findRoomTaken();
        boxes.insert(boxes.end(), room.begin(), room.end());
    }
    const auto isOff = [&](const engine::Rect& box) { return box.size.isEmpty() || !box.intersects(screen); };
    std::erase_if(boxes, isOff);
    if (field) {
        std::erase_if(*field, isOff);
    }
    return boxes;
}

std::vector<engine::Rect> findWaveCaptionKeepClear(GameLayer& layer, engine::Node* interface,
                                                   std::span<const engine::Node* const> captions) {
    const engine::Rect screen({}, engine::director().getDesignSize());
    std::vector<engine::Rect> boxes;
    if (const GameBoard* board = layer.getGameBoard(); board && layer.getScroller()) {
        boxes = findGroundRoadOnScreen(*board, *layer.getScroller(), screen);
    }
    for (const std::vector<engine::Rect>& more : {layer.getBoxesForIconsToClear(), layer.getWayMarkBoxes()}) {
        boxes.insert(boxes.end(), more.begin(), more.end());
    }
    if (interface) {
        addShown(*interface, captions, boxes);
    }
    std::erase_if(boxes, [&](const engine::Rect& box) { return box.size.isEmpty() || !box.intersects(screen); });
    return boxes;
}

std::size_t getFieldFingerprint(GameLayer& layer, const engine::Node* interface) {
    FieldHash fingerprint;
    if (const Scroller* map = layer.getScroller()) {
        fingerprint.add(map->getPosition().x);
        fingerprint.add(map->getPosition().y);
        fingerprint.add(map->getScaleX());
        fingerprint.add(map->getScaleY());
        if (const engine::Node* menu = map->getChildByName("towermenu")) {
            fingerprint.addTree(*menu);
        }
    }
    if (const GameBoard* board = layer.getGameBoard()) {
        for (const auto& unit : board->getUnits()) {
            if (unit->getType() == UnitType::Tower) {
                fingerprint.add(unit.get());
                fingerprint.add(static_cast<std::size_t>(unit->isVisible()));
                fingerprint.add(unit->getPosition().x);
                fingerprint.add(unit->getPosition().y);
            }
        }
    }
    for (const IntrusivePtr<TowerPlace>& place : layer.getTowerPlaces()) {
        fingerprint.add(static_cast<std::size_t>(place->getActive()));
        fingerprint.addTree(*place);
    }
    // The skulls and the lines over the cards are placed after, and by, the rest.
    if (interface) {
        for (const auto& child : interface->getOwnChildren()) {
            if (typeid(*child) != typeid(WaveIcon) && child->getName() != kUseCaptionName) {
                fingerprint.addTree(*child);
            }
        }
    }
    if (const Tutorial* page = TutorialManager::shared().getCurrent()) {
        fingerprint.add(static_cast<std::size_t>(page->isVisibleInTree() && page->isRunning()));
        fingerprint.addTree(*page);
    }
    return fingerprint.get();
}
