// Checks and reports on what is on screen.

#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/LayoutCheck.h"
#include "drive/Nodes.h"
#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/Layout.h"
#include "meta/tutorial/SceneLookup.h"
#include "zb/NodeUtils.h"
#include "zb/ui/EvenLines.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/Scroller.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace drive {
namespace {

// A space that may not break reads as a space, in what a node shows and in what a journey expects alike: a journey
// writes what the player sees, with either space.
std::string asSeen(std::string text) {
    constexpr std::string_view kNoBreakSpace = "\u00a0";
    for (std::size_t at = 0; (at = text.find(kNoBreakSpace, at)) != std::string::npos;) {
        text.replace(at, kNoBreakSpace.size(), " ");
    }
    // A line break that a text chooses reads as a blank, as a wrapped line does.
    std::ranges::replace(text, '\n', ' ');
    return text;
}

std::optional<std::string> findShownText(const engine::Node& node) {
    std::optional<std::string> text = findText(node);
    if (text) {
        text = asSeen(std::move(*text));
    }
    return text;
}

void expectText(Driver&, const Words& arguments) {
    const std::optional<std::string> text = findShownText(getNode(arguments[0]));
    if (!text) {
        fail("{} shows no text", arguments[0]);
    }
    if (*text != asSeen(joinWords(arguments, 1))) {
        fail("{} shows \"{}\"", arguments[0], *text);
    }
}

// For a text that a server fills in, which takes real time.
void waitText(Driver& driver, const Words& arguments) {
    constexpr double kPatienceSeconds = 30;
    const std::string wanted = asSeen(joinWords(arguments, 1));
    const auto shows = [&] {
        const engine::Node* node = findNode(arguments[0]);
        return node && findShownText(*node) == wanted;
    };
    if (!driver.stepUntil(shows, kPatienceSeconds)) {
        expectText(driver, arguments);
    }
}

engine::Rect getScreenBox(const engine::Node& node) {
    return node.getNodeToWorldTransform().apply(engine::Rect({}, node.getContentSize()));
}

// How far two boxes overlap on the screen; boxes that only touch at an edge count as apart, so that a row of buttons
// may be laid edge to edge. Only what lies on the screen counts: a ribbon that has stepped off its edge covers nothing
// there.
std::optional<engine::Size> findOverlap(const engine::Rect& first, const engine::Rect& second) {
    const engine::Size screen = engine::director().getDesignSize();
    const float overlapX =
        std::min({first.maxX(), second.maxX(), screen.width}) - std::max({first.minX(), second.minX(), 0.0f});
    const float overlapY =
        std::min({first.maxY(), second.maxY(), screen.height}) - std::max({first.minY(), second.minY(), 0.0f});
    if (overlapX > 0 && overlapY > 0) {
        return engine::Size(overlapX, overlapY);
    }
    return std::nullopt;
}

void failOverlap(const std::string& firstName, const engine::Rect& first, const std::string& secondName,
                 const engine::Rect& second, engine::Size overlap) {
    fail("{} ({:.0f},{:.0f} {:.0f}x{:.0f}) overlaps {} ({:.0f},{:.0f} {:.0f}x{:.0f}) by {:.0f}x{:.0f}", firstName,
         first.minX(), first.minY(), first.size.width, first.size.height, secondName, second.minX(), second.minY(),
         second.size.width, second.size.height, overlap.width, overlap.height);
}

// With a gap, the boxes stand at least that far apart, as a name stands off a panel so as not to seem to run under it.
// Given one name twice, it holds for every two of the nodes that bear it.
void expectApart(Driver&, const Words& arguments) {
    const float gap = arguments.size() > 2 ? static_cast<float>(toNumber(arguments[2])) : 0;
    const auto checkApart = [&](const engine::Node& one, const engine::Node& other) {
        const engine::Rect box = getScreenBox(one);
        const engine::Rect first(box.origin - engine::Vec2(gap, gap),
                                 engine::Size(box.size.width + 2 * gap, box.size.height + 2 * gap));
        const engine::Rect second = getScreenBox(other);
        if (const std::optional<engine::Size> overlap = findOverlap(first, second)) {
            failOverlap(arguments[0], first, arguments[1], second, *overlap);
        }
    };
    if (arguments[0] != arguments[1]) {
        checkApart(getNode(arguments[0]), getNode(arguments[1]));
        return;
    }
    // The same name twice: every two of the nodes that bear it, such as the icons of two waves.
    const std::vector<engine::Node*> nodes = findNodes(arguments[0]);
    for (std::size_t one = 0; one < nodes.size(); ++one) {
        for (std::size_t other = one + 1; other < nodes.size(); ++other) {
            checkApart(*nodes[one], *nodes[other]);
        }
    }
}

// The gap between two nodes' boxes on the screen, nothing where they meet or overlap, is at most MOST points: a
// bubble's tail reaches its speaker, a badge sits by what it marks.
void expectNear(Driver&, const Words& arguments) {
    const engine::Rect first = getScreenBox(getNode(arguments[0]));
    // The second may be a place, for what has gone by then: the wave icon that a tap called.
    const engine::Rect second = arguments[1].find(',') != std::string::npos ? engine::Rect(getPlace(arguments[1]), {})
                                                                            : getScreenBox(getNode(arguments[1]));
    const float gapX = std::max({0.0f, first.minX() - second.maxX(), second.minX() - first.maxX()});
    const float gapY = std::max({0.0f, first.minY() - second.maxY(), second.minY() - first.maxY()});
    if (const float gap = std::hypot(gapX, gapY); gap > static_cast<float>(toNumber(arguments[2]))) {
        fail("{} ({:.0f},{:.0f} {:.0f}x{:.0f}) lies {:.0f} from {} ({:.0f},{:.0f} {:.0f}x{:.0f})", arguments[0],
             first.minX(), first.minY(), first.size.width, first.size.height, gap, arguments[1], second.minX(),
             second.minY(), second.size.width, second.size.height);
    }
}

// What is drawn of the node stands on what is drawn of the unit, by what their pictures show: its foot within MOST
// points of the unit's top, above or into it, and over its middle half. An arrow over a tower's head reads as the
// tower's; farther up it floats off over the field.
void expectOnTop(Driver&, const Words& arguments) {
    const engine::Rect node = getFigureBox(getNode(arguments[0]));
    const engine::Rect unit = getFigureBox(getNode(arguments[1]));
    const float most = static_cast<float>(toNumber(arguments[2]));
    const float rise = node.minY() - unit.maxY();
    const bool overMiddle = std::abs(node.center().x - unit.center().x) <= unit.size.width / 4;
    if (node.size.isEmpty() || unit.size.isEmpty() || std::abs(rise) > most || !overMiddle) {
        fail("{} ({:.0f},{:.0f} {:.0f}x{:.0f}) stands {:.0f} points from the top of what is drawn of {} ({:.0f},{:.0f} "
             "{:.0f}x{:.0f})",
             arguments[0], node.minX(), node.minY(), node.size.width, node.size.height, rise, arguments[1], unit.minX(),
             unit.minY(), unit.size.width, unit.size.height);
    }
}

// A text that a player reads is no smaller than the house's least size once it has shrunk to fit its box.
void expectTextSize(Driver&, const Words& arguments) {
    const std::optional<float> size = findShownFontSize(getNode(arguments[0]));
    if (!size) {
        fail("{} shows no text", arguments[0]);
    }
    // A hundredth of a point covers the rounding of the text's box to whole pixels.
    if (*size < static_cast<float>(toNumber(arguments[1])) - 0.01f) {
        fail("{} shows its text at {:.1f} points", arguments[0], *size);
    }
}

// A text of several lines does not end on a word or two left over, "Deck" alone under a full line.
void expectEvenLines(Driver&, const Words& arguments) {
    const auto* label = dynamic_cast<const engine::Label*>(&getNode(arguments[0]));
    if (!label) {
        fail("{} is no text", arguments[0]);
    }
    if (tutorial::endsOnAShortLine(*label)) {
        fail("{} ends on a short line: \"{}\"", arguments[0], label->getString());
    }
}

// A text of several lines reads as one block: no line before the last is much shorter than the widest, as one that
// stops before a name too long to join it is, and the last is no word or two left over.
void expectBalancedLines(Driver& driver, const Words& arguments) {
    expectEvenLines(driver, arguments);
    if (breaksAShortLine(dynamic_cast<const engine::Label&>(getNode(arguments[0])))) {
        fail("{} breaks a line short of the others: \"{}\"", arguments[0],
             dynamic_cast<const engine::Label&>(getNode(arguments[0])).getString());
    }
}

// A text takes no more lines than it has room for: a bubble too narrow for its words squeezes them into a tall block.
void expectTextLines(Driver&, const Words& arguments) {
    const auto* label = dynamic_cast<const engine::Label*>(&getNode(arguments[0]));
    if (!label) {
        fail("{} is no text", arguments[0]);
    }
    if (const int lines = label->getLayout().lineCount; lines > toNumber(arguments[1])) {
        fail("{} takes {} lines: \"{}\"", arguments[0], lines, label->getString());
    }
}

// What another node shows, a name say, stands whole on one line of a text that quotes it: "Sooty" at the end of one
// line and "Cogwright (bot)" on the next reads as two people. A space that may not break counts as a space.
void expectOneLine(Driver&, const Words& arguments) {
    constexpr float kSameBaseline = 0.5f;
    const auto* label = dynamic_cast<const engine::Label*>(&getNode(arguments[0]));
    const std::optional<std::string> quoted = findText(getNode(arguments[1]));
    if (!label || !quoted || quoted->empty()) {
        fail("{} or {} shows no text", arguments[0], arguments[1]);
    }
    const auto plain = [](std::u32string text) {
        std::ranges::replace(text, U'\u00a0', U' ');
        return text;
    };
    const std::u32string text = engine::utf8::decode(label->getString());
    const std::u32string wanted = plain(engine::utf8::decode(*quoted));
    const std::size_t start = plain(text).find(wanted);
    if (start == std::u32string::npos) {
        fail("{} does not show \"{}\": \"{}\"", arguments[0], *quoted, label->getString());
    }
    // The layout keeps every character but the blanks, in their order.
    const std::vector<engine::TextLayout::Letter>& letters = label->getLayout().letters;
    std::optional<float> baseline;
    std::size_t letter = 0;
    for (std::size_t i = 0; i < start + wanted.size() && letter < letters.size(); ++i) {
        if (text[i] <= U' ') {
            continue;
        }
        if (i >= start) {
            baseline = baseline.value_or(letters[letter].pen.y);
            if (std::abs(letters[letter].pen.y - *baseline) > kSameBaseline) {
                fail("{} breaks \"{}\" across lines", arguments[0], *quoted);
            }
        }
        ++letter;
    }
}

// The boxes of a node and of everything shown inside it, for an arrow or a badge may stand out of its parent's box.
void collectShownBoxes(const engine::Node& node, std::vector<engine::Rect>& boxes) {
    if (const engine::Rect box = getScreenBox(node); box.size.width > 0 && box.size.height > 0) {
        boxes.push_back(box);
    }
    for (const auto& child : node.getOwnChildren()) {
        if (child->isVisible()) {
            collectShownBoxes(*child, boxes);
        }
    }
}

std::vector<engine::Rect> getShownBoxes(const engine::Node& node) {
    std::vector<engine::Rect> boxes;
    collectShownBoxes(node, boxes);
    return boxes;
}

// Stricter than expect-apart: nothing that the first shows touches anything shown by any of the second kind, such
// as every wave icon with its arrow, nor comes within GAP points of it where one follows. Of its own kind, it is held
// clear of all the others.
void checkClear(const Words& arguments) {
    const engine::Node& node = getNode(arguments[0]);
    const float gap = arguments.size() > 2 ? static_cast<float>(toNumber(arguments[2])) : 0;
    std::vector<engine::Rect> firstBoxes = getShownBoxes(node);
    for (engine::Rect& box : firstBoxes) {
        box = engine::Rect(box.origin - engine::Vec2(gap, gap),
                           engine::Size(box.size.width + 2 * gap, box.size.height + 2 * gap));
    }
    for (const engine::Node* other : findNodes(arguments[1])) {
        if (other == &node) {
            continue;
        }
        for (const engine::Rect& second : getShownBoxes(*other)) {
            for (const engine::Rect& first : firstBoxes) {
                if (const std::optional<engine::Size> overlap = findOverlap(first, second)) {
                    failOverlap(arguments[0], first, arguments[1], second, *overlap);
                }
            }
        }
    }
}

void expectClear(Driver&, const Words& arguments) {
    getNode(arguments[1]);
    checkClear(arguments);
}

// The same, where the second kind may show nothing at all: a button that gives way under a menu, say.
void expectClearOfAny(Driver&, const Words& arguments) {
    checkClear(arguments);
}

void expectInFront(Driver&, const Words& arguments) {
    const engine::Node& first = getNode(arguments[0]);
    getNode(arguments[1]);
    for (const engine::Node* other : findNodes(arguments[1])) {
        if (!first.isInFrontOf(*other)) {
            fail("{} is drawn beneath {}", arguments[0], arguments[1]);
        }
    }
}

// What of a box inside the node is left to be seen by the node and its ancestors that clip their children.
engine::Rect clipByAncestors(const engine::Node& node, engine::Rect box) {
    for (const engine::Node* ancestor = &node; ancestor; ancestor = ancestor->getParent()) {
        const auto* scroller = dynamic_cast<const Scroller*>(ancestor);
        const auto* layout = dynamic_cast<const engine::ui::Layout*>(ancestor);
        if ((scroller && scroller->isClipping()) || (layout && layout->isClippingEnabled())) {
            box = box.intersection(getScreenBox(*ancestor));
        }
    }
    return box;
}

// All that is seen of every node of the first kind lies inside the second's box: a unit that comes in from past its
// field's edge, say, shows inside the field's frame only. MARGIN keeps it that many points in from the box's left and
// right sides, clear of a panel's rounded ends.
// A list that scrolls shows whole rows at rest: its view is as tall as a whole number of them, and it stands scrolled
// by whole rows, so that no row shows cut in half at the view's edge.
void expectWholeRows(Driver&, const Words& arguments) {
    const auto* list = dynamic_cast<const ScrollMenu*>(&getNode(arguments[0]));
    if (!list) {
        fail("{} is not a list", arguments[0]);
    }
    const float row = std::abs(list->getGrisSize().height);
    const float view = list->getScissorRect().size.height;
    const int columns = std::max(1, list->getAlignedColums());
    const int rows = (list->getItemsCount() + columns - 1) / columns;
    constexpr float kSlack = 0.5f;
    if (row <= 0 || static_cast<float>(rows) * row <= view + kSlack) {
        fail("{} holds {} rows, all in its view of {:.0f} points: it does not scroll", arguments[0], rows, view);
    }
    const auto offWhole = [row](float length) {
        const float part = std::fmod(std::abs(length), row);
        return std::min(part, row - part);
    };
    if (offWhole(view) > kSlack) {
        fail("{} shows {:.2f} rows of {:.0f} points in its view of {:.0f}: the last one is cut", arguments[0],
             view / row, row, view);
    }
    if (const float scrolled = list->getScrollAreaPos().y; offWhole(scrolled) > kSlack) {
        fail("{} stands scrolled by {:.0f} points, between two rows of {:.0f}", arguments[0], scrolled, row);
    }
}

void expectWithin(Driver&, const Words& arguments) {
    const float margin = arguments.size() > 2 ? static_cast<float>(toNumber(arguments[2])) : 0;
    const engine::Rect outer = getScreenBox(getNode(arguments[1]));
    const engine::Rect bounds(outer.origin + engine::Vec2(margin, 0),
                              engine::Size(outer.size.width - 2 * margin, outer.size.height));
    getNode(arguments[0]);
    constexpr float kSlack = 0.5f;
    for (const engine::Node* node : findNodes(arguments[0])) {
        for (const engine::Rect& shown : getShownBoxes(*node)) {
            const engine::Rect box = clipByAncestors(*node, shown);
            if (box.size.width <= 0 || box.size.height <= 0) {
                continue;
            }
            if (box.minX() < bounds.minX() - kSlack || box.minY() < bounds.minY() - kSlack ||
                box.maxX() > bounds.maxX() + kSlack || box.maxY() > bounds.maxY() + kSlack) {
                fail("{} shows at {:.0f},{:.0f} {:.0f}x{:.0f}, out of {} ({:.0f},{:.0f} {:.0f}x{:.0f})", arguments[0],
                     box.minX(), box.minY(), box.size.width, box.size.height, arguments[1], bounds.minX(),
                     bounds.minY(), bounds.size.width, bounds.size.height);
            }
        }
    }
}

// What is shown of the node lies in the opening of the window frame, clear of its rim and its rounded corners, with
// no more than the slack of a box's rounding to whole pixels.
void expectInOpening(Driver&, const Words& arguments) {
    const engine::Node& frame = getNode(arguments[1]);
    constexpr float kSlack = 0.5f;
    const engine::Rect box = getScreenBox(getNode(arguments[0]));
    const std::optional<std::string> spill = describeFrameOpeningSpill(frame, box, kSlack);
    if (!spill) {
        fail("{} is no window's frame", arguments[1]);
    }
    if (!spill->empty()) {
        fail("{} reaches past {} of the opening of {}", arguments[0], *spill, arguments[1]);
    }
}

// Every hero's portrait keeps its figure clear of this share of its side at each edge, and a card tile's rim covers
// this share of the tile's side.
constexpr float kPortraitClearShare = 8.0f / 256;
constexpr float kTileRimShare = 16.0f / 112;

engine::Rect insetBy(const engine::Rect& box, float share) {
    const engine::Vec2 inset(box.size.width * share, box.size.height * share);
    return engine::Rect(box.origin + inset, engine::Size(box.size.width - 2 * inset.x, box.size.height - 2 * inset.y));
}

// The figure of a portrait, all of the picture but the clear band round its edge, shows inside the opening of the
// card tile that frames it, so that the tile's rim covers no part of the figure: a gun's bell or a spear's tip.
void expectFramed(Driver&, const Words& arguments) {
    const engine::Rect figure = insetBy(getScreenBox(getNode(arguments[0])), kPortraitClearShare);
    const engine::Rect opening = insetBy(getScreenBox(getNode(arguments[1])), kTileRimShare);
    constexpr float kSlack = 0.5f;
    if (figure.minX() < opening.minX() - kSlack || figure.minY() < opening.minY() - kSlack ||
        figure.maxX() > opening.maxX() + kSlack || figure.maxY() > opening.maxY() + kSlack) {
        fail("the figure of {} spans {:.0f},{:.0f} {:.0f}x{:.0f}, past the opening of {} ({:.0f},{:.0f} {:.0f}x{:.0f})",
             arguments[0], figure.minX(), figure.minY(), figure.size.width, figure.size.height, arguments[1],
             opening.minX(), opening.minY(), opening.size.width, opening.size.height);
    }
}

// The first node's box reaches no higher than SHARE of the second's height, counted from its foot: a mark on a
// portrait keeps to the part under the face.
void expectLow(Driver&, const Words& arguments) {
    const engine::Rect low = getScreenBox(getNode(arguments[0]));
    const engine::Rect whole = getScreenBox(getNode(arguments[1]));
    const double share = toNumber(arguments[2]);
    if (whole.size.height <= 0) {
        fail("{} has no height", arguments[1]);
    }
    if (const double reached = (low.maxY() - whole.minY()) / whole.size.height; reached > share) {
        fail("{} reaches {:.2f} of the height of {}", arguments[0], reached, arguments[1]);
    }
}

// The NODEs together span at least SHARE of the PANEL's width and of its height, so that what a panel holds does not
// sit small in a corner of it and leave the rest empty.
// The box that the nodes named from the given argument on span together on the screen.
engine::Rect spreadOf(const Words& arguments, std::size_t first) {
    engine::Rect spread = getScreenBox(getNode(arguments[first]));
    for (std::size_t index = first + 1; index < arguments.size(); ++index) {
        const engine::Rect box = getScreenBox(getNode(arguments[index]));
        const float minX = std::min(spread.minX(), box.minX());
        const float minY = std::min(spread.minY(), box.minY());
        spread = engine::Rect(engine::Vec2(minX, minY), engine::Size(std::max(spread.maxX(), box.maxX()) - minX,
                                                                     std::max(spread.maxY(), box.maxY()) - minY));
    }
    return spread;
}

void expectFilled(Driver&, const Words& arguments) {
    const engine::Rect panel = getScreenBox(getNode(arguments[0]));
    const double share = toNumber(arguments[1]);
    const engine::Rect spread = spreadOf(arguments, 2);
    if (panel.size.width <= 0 || panel.size.height <= 0) {
        fail("{} has no size", arguments[0]);
    }
    const double wide = spread.size.width / panel.size.width;
    const double high = spread.size.height / panel.size.height;
    if (wide < share || high < share) {
        fail("what {} holds spans {:.2f} of its width and {:.2f} of its height, less than {}", arguments[0], wide, high,
             arguments[1]);
    }
}

// What a panel holds stands in its middle, up and down or across: the room left on its two sides differs by no more
// than the points given.
void expectMiddle(const Words& arguments, bool across) {
    const engine::Rect panel = getScreenBox(getNode(arguments[0]));
    const double most = toNumber(arguments[1]);
    const engine::Rect spread = spreadOf(arguments, 2);
    const double before = across ? spread.minX() - panel.minX() : panel.maxY() - spread.maxY();
    const double after = across ? panel.maxX() - spread.maxX() : spread.minY() - panel.minY();
    if (std::abs(before - after) <= most) {
        return;
    }
    if (across) {
        fail("what {} holds leaves {:.0f} points at its left and {:.0f} at its right", arguments[0], before, after);
    }
    fail("what {} holds leaves {:.0f} points above it and {:.0f} below", arguments[0], before, after);
}

void expectCentred(Driver&, const Words& arguments) {
    expectMiddle(arguments, false);
}

void expectCentredAcross(Driver&, const Words& arguments) {
    expectMiddle(arguments, true);
}

// The whole box lies within the design area, where the player can see and reach it.
// With a MARGIN, the node keeps that far from every edge of the screen.
void expectOnScreen(Driver&, const Words& arguments) {
    const engine::Rect box = getScreenBox(getNode(arguments[0]));
    const engine::Size screen = engine::director().getDesignSize();
    const float margin = arguments.size() > 1 ? static_cast<float>(toNumber(arguments[1])) : 0;
    if (box.minX() < margin || box.minY() < margin || box.maxX() > screen.width - margin ||
        box.maxY() > screen.height - margin) {
        fail("{} ({:.0f},{:.0f} {:.0f}x{:.0f}) is not {:.0f} points inside the {:.0f}x{:.0f} screen", arguments[0],
             box.minX(), box.minY(), box.size.width, box.size.height, margin, screen.width, screen.height);
    }
}

// Every node of that name that shows, not only the front-most.
void expectEachOnScreen(Driver&, const Words& arguments) {
    getNode(arguments[0]);
    const engine::Size screen = engine::director().getDesignSize();
    for (const engine::Node* node : findNodes(arguments[0])) {
        const engine::Rect box = getScreenBox(*node);
        if (box.minX() < 0 || box.minY() < 0 || box.maxX() > screen.width || box.maxY() > screen.height) {
            fail("{} ({:.0f},{:.0f} {:.0f}x{:.0f}) is not wholly on the {:.0f}x{:.0f} screen", getNodeFullPath(node),
                 box.minX(), box.minY(), box.size.width, box.size.height, screen.width, screen.height);
        }
    }
}

// Names every fault, so that one run shows all that a screen needs.
void checkLayout(Driver&, const Words&) {
    if (const std::string list = listFaults(findLayoutFaults()); !list.empty()) {
        fail("the layout does not fit:{}", list);
    }
}

void expectRibbonsOffFlags(Driver&, const Words&) {
    if (const std::string list = listFaults(findRibbonsOverFlags()); !list.empty()) {
        fail("a ribbon covers a flag:{}", list);
    }
}

void stats(Driver&, const Words&) {
    engine::window().drawFrame();
    fmt::print("draw_calls={} nodes={} objects={} rss_mib={:.0f}\n", engine::renderer().getStats().drawCalls,
               std::ranges::count(describeTree(), '\n'), engine::Ref::getLiveCount(), getResidentMebibytes());
}

// Draws a frame, as the screen would show it now.
void expectDrawCalls(Driver&, const Words& arguments) {
    engine::window().drawFrame();
    if (const int calls = engine::renderer().getStats().drawCalls; calls > toNumber(arguments[0])) {
        fail("that frame took {} draw calls", calls);
    }
}

const CommandTable kCommands{
    {"expect-text NODE TEXT...", expectText},
    {"wait-text NODE TEXT...", waitText},
    {"expect-apart NODE NODE [GAP]", expectApart},
    {"expect-clear NODE NODE [GAP]", expectClear},
    {"expect-clear-of-any NODE NODE", expectClearOfAny},
    {"expect-in-front NODE NODE", expectInFront},
    {"expect-within NODE NODE [MARGIN]", expectWithin},
    {"expect-whole-rows LIST", expectWholeRows},
    {"expect-framed PICTURE FRAME", expectFramed},
    {"expect-in-opening NODE FRAME", expectInOpening},
    {"expect-low NODE NODE SHARE", expectLow},
    {"expect-near NODE PLACE MOST", expectNear},
    {"expect-on-top NODE UNIT MOST", expectOnTop},
    {"expect-on-screen NODE [MARGIN]", expectOnScreen},
    {"expect-each-on-screen NODE", expectEachOnScreen},
    {"expect-filled PANEL SHARE NODE...", expectFilled},
    {"expect-centred PANEL POINTS NODE...", expectCentred},
    {"expect-centred-across PANEL POINTS NODE...", expectCentredAcross},
    {"expect-text-size NODE LEAST", expectTextSize},
    {"expect-even-lines NODE", expectEvenLines},
    {"expect-balanced-lines NODE", expectBalancedLines},
    {"expect-text-lines NODE MOST", expectTextLines},
    {"expect-one-line NODE OTHER", expectOneLine},
    {"check-layout", checkLayout},
    {"expect-ribbons-off-flags", expectRibbonsOffFlags},
    {"layout-faults", [](Driver&, const Words&) { fmt::print("layout faults:{}\n", listFaults(findLayoutFaults())); }},
    {"tree", [](Driver&, const Words&) { fmt::print("{}", describeTree()); }},
    {"stats", stats},
    {"expect-draw-calls MOST", expectDrawCalls},
    {"shot FILE.png", [](Driver& driver, const Words& arguments) { driver.saveScreenshot(arguments[0]); }},
};

} // namespace
} // namespace drive
