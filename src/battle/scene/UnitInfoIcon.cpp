#include "battle/scene/UnitInfoIcon.h"

#include "battle/board/GameBoard.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/EvenLines.h"
#include "zb/ui/Scroller.h"
#include "zb/ui/Text.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The rows at the edge that the raiders come in by, from the top: a button with its badge and a gap apart, down to the
// hand.
constexpr float kFirstRowBelowTop = 190;
constexpr float kRowStep = 84;
constexpr int kRows = 5;
// Where none of the rows is clear, it tries places between them too, this many to a row's step.
constexpr int kStepsToRow = 4;
constexpr int kPlaces = (kRows - 1) * kStepsToRow + 1;
// From the edge, in either.
constexpr float kEdgeX = 40;
// The button with its badge, around its centre.
constexpr float kHalfSize = 50;
// How far from a road's entry the button keeps, and from a road's end, where the gate stands.
constexpr float kRoadMargin = 30;
constexpr float kGateMargin = 110;
// A gate hidden weighs more than a stretch of road.
constexpr int kGateWeight = 10;
// Where a road comes into sight the raiders walk in under the button unseen: that weighs more than all but a menu.
constexpr int kEntryWeight = 40;
constexpr float kEntryStart = 100;
// An open tower menu weighs most: the player has it open to tap it, and a button over it would take those taps.
constexpr int kMenuWeight = 100;
// Round its centre, the ring of a tower place, or the foot of the tower on it, which the player taps to build and to
// upgrade; the button's own box, its badge taken in, leaves room round it.
constexpr float kPadHalfWidth = 38;
constexpr float kPadHalfHeight = 12;
// Of each road, the stretch after it comes into sight, where a wave walks in.
constexpr float kEntryLength = 320;
constexpr float kSampleStep = 16;

// Where a page about the kind stands: its middle this far in from the edge and below the button.
constexpr int kHintIn = 330;
constexpr float kHintBelow = 0;

constexpr float kCheckSeconds = 0.25f;
constexpr float kMoveSeconds = 0.2f;
constexpr float kSlide = 126;

// The places from the top, a row's step apart every kStepsToRow of them.
float getRowY(int place) {
    return engine::director().getDesignSize().height - kFirstRowBelowTop -
           kRowStep / kStepsToRow * static_cast<float>(place);
}

// Where waves come in and where they head, on the screen.
struct KeepClear {
    std::vector<engine::Vec2> entries;
    // The first point of each road that is seen, where it comes in.
    std::vector<engine::Vec2> firstSeen;
    // The first of that stretch, which the player watches for what comes.
    std::vector<engine::Vec2> entryStarts;
    std::vector<engine::Vec2> gates;
    std::vector<engine::Vec2> pads;
    // The HUD's own buttons, a portrait at the right edge say.
    std::vector<engine::Rect> controls;
    // The raiders' way-marks where the roads come in.
    std::vector<engine::Rect> marks;
    // An open tower menu's buttons with their prices and words.
    std::vector<engine::Rect> menu;
};

engine::Vec2 toScreen(const engine::Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

KeepClear findKeepClear(GameLayer& layer) {
    KeepClear points;
    const Scroller* map = layer.getScroller();
    const engine::Rect screen({}, engine::director().getDesignSize());
    for (const TripleRoute& route : layer.getGameBoard()->getCreepsRoutes()) {
        if (route.main.empty()) {
            continue;
        }
        points.gates.push_back(map->convertToWorldSpace(route.main.back()));
        float seen = 0;
        for (std::size_t index = 1; index < route.main.size() && seen < kEntryLength; ++index) {
            const engine::Vec2 from = route.main[index - 1];
            const engine::Vec2 to = route.main[index];
            const float length = std::hypot(to.x - from.x, to.y - from.y);
            const int steps = std::max(1, static_cast<int>(length / kSampleStep));
            for (int step = 0; step < steps && seen < kEntryLength; ++step) {
                const float part = static_cast<float>(step) / static_cast<float>(steps);
                const engine::Vec2 point = map->convertToWorldSpace(from + (to - from) * part);
                if (screen.contains(point)) {
                    if (seen == 0) {
                        points.firstSeen.push_back(point);
                    }
                    points.entries.push_back(point);
                    if (seen < kEntryStart) {
                        points.entryStarts.push_back(point);
                    }
                    seen += length / static_cast<float>(steps);
                }
            }
        }
    }
    for (const engine::Rect& mark : layer.getWayMarks()) {
        const engine::Vec2 low = map->convertToWorldSpace(mark.origin);
        const engine::Vec2 high = map->convertToWorldSpace({mark.maxX(), mark.maxY()});
        points.marks.emplace_back(low, engine::Size(high.x - low.x, high.y - low.y));
    }
    points.menu = layer.getTowerMenuBoxes();
    for (const auto& place : layer.getTowerPlaces()) {
        points.pads.push_back(toScreen(*place));
    }
    for (const auto& unit : layer.getGameBoard()->getUnits()) {
        if (unit->getType() == UnitType::Tower) {
            points.pads.push_back(toScreen(*unit));
        }
    }
    if (engine::Node* interface = layer.getInterfaceNode()) {
        for (const auto& child : interface->getOwnChildren()) {
            if (dynamic_cast<const UnitInfoIcon*>(child.get()) || dynamic_cast<const WaveIcon*>(child.get()) ||
                !child->isVisible()) {
                continue;
            }
            recursiveApply(child.get(), [&](engine::Node* node) {
                if (dynamic_cast<const engine::MenuItem*>(node) && node->isVisibleInTree()) {
                    if (const engine::Rect box = getShownBox(*node); !box.size.isEmpty()) {
                        points.controls.push_back(box);
                    }
                }
            });
        }
    }
    return points;
}

int countIn(const std::vector<engine::Vec2>& points, float x, float y, float margin) {
    const float half = kHalfSize + margin;
    return static_cast<int>(std::ranges::count_if(
        points, [&](engine::Vec2 point) { return std::abs(point.x - x) <= half && std::abs(point.y - y) <= half; }));
}

int countControlsIn(const std::vector<engine::Rect>& controls, float x, float y) {
    const engine::Rect button(x - kHalfSize, y - kHalfSize, 2 * kHalfSize, 2 * kHalfSize);
    return static_cast<int>(
        std::ranges::count_if(controls, [&](const engine::Rect& control) { return control.intersects(button); }));
}

int countPadsIn(const std::vector<engine::Vec2>& pads, float x, float y) {
    return static_cast<int>(std::ranges::count_if(pads, [&](engine::Vec2 pad) {
        return std::abs(pad.x - x) < kHalfSize + kPadHalfWidth && std::abs(pad.y - y) < kHalfSize + kPadHalfHeight;
    }));
}

// How much each place at that edge covers of what must be seen.
std::vector<int> findCovered(const KeepClear& points, float x) {
    std::vector<int> covered(kPlaces);
    for (int row = 0; row < kPlaces; ++row) {
        covered[row] = countIn(points.entries, x, getRowY(row), kRoadMargin) +
                       kEntryWeight * countIn(points.entryStarts, x, getRowY(row), 0) +
                       kGateWeight * countIn(points.gates, x, getRowY(row), kGateMargin) +
                       countPadsIn(points.pads, x, getRowY(row)) +
                       kGateWeight * countControlsIn(points.controls, x, getRowY(row)) +
                       kGateWeight * countControlsIn(points.marks, x, getRowY(row)) +
                       kMenuWeight * countControlsIn(points.menu, x, getRowY(row));
    }
    return covered;
}

} // namespace

std::string UnitInfoIcon::getPagePath(const std::string& unitName) {
    return "ini/tutorial/units/" + unitName + ".xml";
}

std::string UnitInfoIcon::getReadKey(const std::string& unitName) {
    return "showunitinfo_" + unitName;
}

std::vector<std::pair<std::string, std::string>> UnitInfoIcon::getPageMacros(const Stats& stats) {
    // An armoured kind's page has a row more, for its armour, and is laid out for it.
    const long armor = std::lround(stats.armor);
    return {{"unit_health", toStr(std::lround(stats.health))},
            {"unit_speed", toStr(std::lround(stats.speed))},
            {"unit_armor", toStr(armor)},
            {"unit_figures", armor > 0 ? "armoured" : "plain"}};
}

bool UnitInfoIcon::init(const std::string& unitName, Stats stats) {
    if (!MenuExt::init()) {
        return false;
    }
    _unitName = unitName;
    _stats = stats;
    _pagePath = getPagePath(unitName);
    const xmlLoader::macros::Temporal macros{{"unit_name", unitName}};
    load("ini/tutorial/units/unitinfoicon.xml");
    runEvent("oninit");
    return true;
}

MenuCallback UnitInfoIcon::get_callback_by_description(const std::string& description) {
    if (description == "showinfo") {
        return [this](engine::Ref*) { cb_click(); };
    }
    return {};
}

void UnitInfoIcon::placeIn(engine::Node& interface, GameLayer& layer) {
    _layer = &layer;
    interface.addChild(this);
    // The button stands by the edge that more of the roads come in by, where the player looks for what comes, when a
    // row there is clear; else by the other, when one is clear there.
    // A tower menu open for a moment does not choose the side for good.
    KeepClear points = findKeepClear(layer);
    points.menu.clear();
    const float width = engine::director().getDesignSize().width;
    const auto byRight =
        std::ranges::count_if(points.firstSeen, [width](engine::Vec2 point) { return point.x > width / 2; });
    _isOnRight = 2 * byRight > static_cast<std::ptrdiff_t>(points.firstSeen.size());
    const auto hasClearRow = [&](bool right) {
        const std::vector<int> covered = findCovered(points, right ? width - kEdgeX : kEdgeX);
        for (int row = 0; row < kPlaces; row += kStepsToRow) {
            if (covered[row] == 0) {
                return true;
            }
        }
        return false;
    };
    if (!hasClearRow(_isOnRight) && hasClearRow(!_isOnRight)) {
        _isOnRight = !_isOnRight;
    }
    if (_isOnRight) {
        // Its layout brings it in from the left.
        stopAllActions();
        setPosition(width - kEdgeX + kSlide, getPosition().y);
        runAction(engine::make<engine::EaseBackOut>(engine::make<engine::MoveBy>(0.4f, engine::Vec2(-kSlide, 0))));
    }
    takeRow(true);
    // The page that tells of a kind stands beside its button, a little below it, at the edge it keeps to.
    const int hintY = static_cast<int>(getRowY(_row) - kHintBelow);
    xmlLoader::macros::set("unitinfo_hint_pos", (_isOnRight ? "right:-" : "") + toStr(kHintIn) + "x" + toStr(hintY));
    // And points at this button, not at one of an earlier kind that stands before it.
    xmlLoader::macros::set("unitinfo_unit", _unitName);
    scheduleUpdate();
}

void UnitInfoIcon::update(float dt) {
    if (!_layer) {
        return;
    }
    if ((_sinceCheck += dt) >= kCheckSeconds) {
        _sinceCheck = 0;
        takeRow(false);
    }
}

std::vector<std::optional<int>> UnitInfoIcon::seatInRows(std::span<const Seat> seats, std::span<const int> rows) {
    std::vector<std::optional<int>> seated(seats.size());
    std::vector<bool> isTaken(rows.size(), false);
    const auto findRow = [&](int row) { return static_cast<std::size_t>(std::ranges::find(rows, row) - rows.begin()); };
    // Those standing in a row that is still clear stay there, the first that came first should two share one.
    std::vector<std::size_t> staying;
    for (std::size_t index = 0; index < seats.size(); ++index) {
        if (!seats[index].row) {
            continue;
        }
        if (const std::size_t at = findRow(*seats[index].row); at < rows.size() && !isTaken[at]) {
            isTaken[at] = true;
            seated[index] = seats[index].row;
            staying.push_back(index);
        }
    }
    // The newest that have not shown yet show, as many as there are rows; the oldest staying give them room.
    std::vector<std::size_t> coming;
    for (std::size_t index = seats.size(); index-- > 0 && coming.size() < rows.size();) {
        if (!seats[index].hasShown) {
            coming.push_back(index);
        }
    }
    for (std::size_t give = 0; give < staying.size() && staying.size() - give + coming.size() > rows.size(); ++give) {
        isTaken[findRow(*seated[staying[give]])] = false;
        seated[staying[give]].reset();
    }
    // Rows left over go to the newest of those that wait.
    std::size_t free = static_cast<std::size_t>(std::ranges::count(isTaken, false)) - coming.size();
    for (std::size_t index = seats.size(); index-- > 0 && free > 0;) {
        if (seats[index].hasShown && !seated[index]) {
            coming.push_back(index);
            --free;
        }
    }
    // Each takes the highest free row, in the order they came.
    std::ranges::sort(coming);
    std::size_t next = 0;
    for (const std::size_t index : coming) {
        while (isTaken[next]) {
            ++next;
        }
        isTaken[next] = true;
        seated[index] = rows[next];
    }
    return seated;
}

// The rows that keep clear of where the roads come in and their way-marks, of the gates, of the tower places and of an
// open tower menu, from the top; when none is, the clearest alone. The buttons are seated in them so that the older
// ones wait unseen until the newer are read, and the buttons never pile up over the field. One whose row an open tower
// menu reaches into gives way under it until it closes.
void UnitInfoIcon::takeRow(bool isAtOnce) {
    const KeepClear points = findKeepClear(*_layer);
    const std::vector<int> covered = findCovered(points, getEdgeX());
    std::vector<int> rows;
    for (int row = 0; row < kPlaces; row += kStepsToRow) {
        if (covered[row] == 0) {
            rows.push_back(row);
        }
    }
    // Where no row is clear, the least covered of the places between them too.
    if (rows.empty()) {
        rows.push_back(static_cast<int>(std::ranges::min_element(covered) - covered.begin()));
    }
    std::vector<UnitInfoIcon*> column;
    std::vector<Seat> seats;
    for (const auto& child : getParent()->getOwnChildren()) {
        if (auto* icon = dynamic_cast<UnitInfoIcon*>(child.get()); icon && icon->_isOnRight == _isOnRight) {
            column.push_back(icon);
            seats.push_back({.row = icon->_hasShown && icon->isVisible() ? std::optional(icon->_row) : std::nullopt,
                             .hasShown = icon->_hasShown});
        }
    }
    const std::vector<std::optional<int>> seated = seatInRows(seats, rows);
    for (std::size_t index = 0; index < column.size(); ++index) {
        UnitInfoIcon& icon = *column[index];
        const bool isUnderMenu =
            seated[index] && countControlsIn(points.menu, icon.getEdgeX(), getRowY(*seated[index])) > 0;
        icon.standIn(seated[index], isAtOnce && &icon == this, isUnderMenu);
    }
}

void UnitInfoIcon::standIn(std::optional<int> seat, bool isAtOnce, bool isUnderMenu) {
    const bool isShown = seat && !isUnderMenu;
    const bool wasShown = _hasShown && isVisible();
    setVisible(isShown);
    setEnabled(isShown);
    if (!isShown) {
        return;
    }
    const bool isFirstShown = !std::exchange(_hasShown, true);
    const int row = *seat;
    if (row == _row) {
        return;
    }
    const engine::Vec2 shift(0, getRowY(row) - getRowY(_row));
    _row = row;
    if (isAtOnce || isFirstShown) {
        // Its layout stood it in the highest row, and may be bringing it in from the edge.
        setPosition(getPosition() + shift);
    } else if (!wasShown) {
        // One that waited unseen stands in its row at once, its slide in long done.
        stopAllActions();
        setPosition(getEdgeX(), getRowY(row));
    } else {
        runAction(engine::make<engine::EaseSineInOut>(engine::make<engine::MoveBy>(kMoveSeconds, shift)));
    }
}

float UnitInfoIcon::getEdgeX() const {
    return _isOnRight ? engine::director().getDesignSize().width - kEdgeX : kEdgeX;
}

void UnitInfoIcon::cb_click() {
    const IntrusivePtr<UnitInfoIcon> keepAlive(this);
    UserData::shared().write(getReadKey(_unitName), true);
    // A hint that asked for this face to be opened is done with.
    TutorialManager::shared().dispatch("level_unit_page_" + _unitName, nullptr);
    {
        const xmlLoader::macros::Temporal macros(getPageMacros(_stats));
        if (const auto page = Tutorial::create(_pagePath, false)) {
            // Its words wrap as a dialog's do, so that none is left alone under a full line.
            recursiveApply(page.get(), [](engine::Node* node) {
                if (auto* text = dynamic_cast<Text*>(node); text && text->getWidth() > 0) {
                    wrapEvenly(*text, text->getWidth());
                }
            });
            page->enter();
        }
    }
    // The buttons below move up into the row that this one leaves, at their next look.
    removeFromParent();
}
