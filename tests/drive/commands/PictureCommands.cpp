// Checks on where things are on the screen and on what its pixels show.

#include "drive/Command.h"
#include "drive/Failure.h"
#include "drive/Nodes.h"
#include "engine/app/Window.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "zb/text/Conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace drive {
namespace {

using engine::Color4B;
using engine::Vec2;

// A fresh frame, read by design points.
class Screen final {
public:
    Screen() {
        engine::window().drawFrame();
        _image = engine::renderer().readScreen();
    }

    Color4B getColor(Vec2 point) const {
        const engine::Viewport& viewport = engine::renderer().getViewport();
        const Vec2 pixel = point * viewport.getPixelsPerPoint();
        const int x = viewport.area.x + static_cast<int>(pixel.x);
        const int y = _image.getHeight() - 1 - viewport.area.y - static_cast<int>(pixel.y);
        if (x < 0 || x >= _image.getWidth() || y < 0 || y >= _image.getHeight()) {
            fail("{:.0f},{:.0f} is off the screen", point.x, point.y);
        }
        return _image.getPixels()[y * _image.getWidth() + x];
    }

private:
    engine::Image _image;
};

double getTolerance(const Words& arguments, double otherwise) {
    return arguments.size() > 2 ? toNumber(arguments[2]) : otherwise;
}

void expectPlace(Driver&, const Words& arguments) {
    const Vec2 place = getPlace(arguments[0]);
    if (place.distance(getPlace(arguments[1])) > getTolerance(arguments, 1)) {
        fail("{} is at {:.0f},{:.0f}", arguments[0], place.x, place.y);
    }
}

// Whatever the command does, the node stays where it was on the screen: a gesture meant for the hand leaves the map
// where the player put it.
void expectStill(Driver& driver, const Words& arguments) {
    const Vec2 before = getPlace(arguments[0]);
    runCommand(driver, Words(arguments.begin() + 1, arguments.end()));
    if (const Vec2 after = getPlace(arguments[0]); after.distance(before) > 1) {
        fail("{} moved from {:.0f},{:.0f} to {:.0f},{:.0f}", arguments[0], before.x, before.y, after.x, after.y);
    }
}

// Where `mark` last saw each node, by the name that the script gave it.
std::map<std::string, Vec2, std::less<>> marks;

void mark(Driver&, const Words& arguments) {
    marks[arguments[0]] = getPlace(arguments[0]);
}

// Moves the node by so many points on the screen, as a fault in the game's placing would, until the game places it
// again: a check that follows at once shows that it sees such a fault.
void shift(Driver&, const Words& arguments) {
    engine::Node& node = getNode(arguments[0]);
    const engine::Node* parent = node.getParent();
    if (!parent) {
        fail("{} stands on no screen", arguments[0]);
    }
    const Vec2 by = getPlace(arguments[1]);
    node.setPosition(parent->convertToNodeSpace(parent->convertToWorldSpace(node.getPosition()) + by));
}

// How far the node has gone on the screen since it was marked: a node of the field shows how far the view was panned.
void expectMoved(Driver&, const Words& arguments) {
    const auto marked = marks.find(arguments[0]);
    if (marked == marks.end()) {
        fail("{} has not been marked", arguments[0]);
    }
    const Vec2 moved = getPlace(arguments[0]) - marked->second;
    if (moved.distance(getPlace(arguments[1])) > getTolerance(arguments, 1)) {
        fail("{} moved by {:.0f},{:.0f}", arguments[0], moved.x, moved.y);
    }
}

void expectSize(Driver&, const Words& arguments) {
    const engine::Node& node = getNode(arguments[0]);
    const engine::Size size = node.getNodeToWorldTransform().apply(engine::Rect({}, node.getContentSize())).size;
    if (size.toVec2().distance(strToPoint(arguments[1])) > getTolerance(arguments, 1)) {
        fail("{} measures {:.0f}x{:.0f}", arguments[0], size.width, size.height);
    }
}

void expectColor(Driver&, const Words& arguments) {
    const Color4B seen = Screen().getColor(getPlace(arguments[0]));
    const engine::Color3B wanted = strToColor3B(arguments[1]);
    const int error = std::max({std::abs(seen.r - wanted.r), std::abs(seen.g - wanted.g), std::abs(seen.b - wanted.b)});
    if (error > getTolerance(arguments, 12)) {
        fail("the colour there is {:02X}{:02X}{:02X}", seen.r, seen.g, seen.b);
    }
}

// The box on the screen of a node and of all that it holds, such as a badge and its word.
engine::Rect getWholeBox(const engine::Node& node) {
    engine::Rect box = node.getNodeToWorldTransform().apply(engine::Rect({}, node.getContentSize()));
    for (const auto& child : node.getChildren()) {
        if (child->isVisible()) {
            box = box.unite(getWholeBox(*child));
        }
    }
    return box;
}

// With NODE out of sight, nothing under it within PICTURE comes near the colour given, every few points: a mark laid
// on a portrait keeps off the face and the hands of the figure in it.
void expectNotUnder(Driver&, const Words& arguments) {
    constexpr float kStep = 2;
    engine::Node& cover = getNode(arguments[0]);
    const engine::Rect under = getWholeBox(cover).intersection(getWholeBox(getNode(arguments[1])));
    if (under.size.isEmpty()) {
        fail("{} lies nowhere over {}", arguments[0], arguments[1]);
    }
    const engine::Color3B shunned = strToColor3B(arguments[2]);
    const double tolerance = arguments.size() > 3 ? toNumber(arguments[3]) : 12;
    cover.setVisible(false);
    const Screen screen;
    cover.setVisible(true);
    for (float y = under.minY() + kStep / 2; y < under.maxY(); y += kStep) {
        for (float x = under.minX() + kStep / 2; x < under.maxX(); x += kStep) {
            const Color4B seen = screen.getColor({x, y});
            if (std::max({std::abs(seen.r - shunned.r), std::abs(seen.g - shunned.g), std::abs(seen.b - shunned.b)}) <=
                tolerance) {
                fail("under {} at {:.0f},{:.0f} the picture shows {:02X}{:02X}{:02X}", arguments[0], x, y, seen.r,
                     seen.g, seen.b);
            }
        }
    }
}

// Over how many points the brightness changes, across an upright edge at the place.
float measureEdge(const std::string& place) {
    constexpr int kReach = 20;
    constexpr int kLeastContrast = 24;

    const Screen screen;
    const Vec2 middle = getPlace(place);
    const auto getBrightness = [&](int offset) {
        const Color4B color = screen.getColor(middle + Vec2(static_cast<float>(offset), 0));
        return color.r + color.g + color.b;
    };
    const int contrast = std::abs(getBrightness(kReach) - getBrightness(-kReach));
    if (contrast < kLeastContrast) {
        fail("there is no edge to be seen at {}", place);
    }

    int steepest = 0;
    for (int offset = -kReach; offset < kReach; ++offset) {
        steepest = std::max(steepest, std::abs(getBrightness(offset + 1) - getBrightness(offset)));
    }
    return static_cast<float>(contrast) / static_cast<float>(steepest);
}

void expectSharp(Driver&, const Words& arguments) {
    if (const float width = measureEdge(arguments[0]); width > 2) {
        fail("the edge is {:.1f} points wide", width);
    }
}

// A blur grows with each frame that is drawn, so this wants -draw.
void expectBlurred(Driver&, const Words& arguments) {
    if (const float width = measureEdge(arguments[0]); width < 8) {
        fail("the edge is only {:.1f} points wide", width);
    }
}

// Draws a frame of the node alone, with everything else of the screen out of sight, over a colour that no picture of
// the game has; fails where that colour shows. Every few points are looked at.
void expectCovered(Driver&, const Words& arguments) {
    constexpr float kStep = 4;
    constexpr Color4B kBare{255, 0, 255, 255};
    constexpr int kTolerance = 24;

    engine::Node& shown = getNode(arguments[0]);
    std::vector<engine::Node*> hidden;
    const auto hide = [&](engine::Node& node) {
        if (node.isVisible()) {
            node.setVisible(false);
            hidden.push_back(&node);
        }
    };
    for (engine::Node* node = &shown; node->getParent(); node = node->getParent()) {
        for (const auto& sibling : node->getParent()->getChildren()) {
            if (sibling.get() != node) {
                hide(*sibling);
            }
        }
    }
    for (const auto& child : engine::director().getOverlay().getChildren()) {
        hide(*child);
    }
    engine::Node* scene = &shown;
    while (scene->getParent()) {
        scene = scene->getParent();
    }
    const auto under = engine::LayerColor::create(kBare);
    scene->addChild(under, std::numeric_limits<int>::min());
    const Screen screen;
    scene->removeChild(under.get());
    for (engine::Node* node : hidden) {
        node->setVisible(true);
    }

    const engine::Size design = engine::director().getDesignSize();
    int bare = 0;
    engine::Rect where;
    for (float y = kStep / 2; y < design.height; y += kStep) {
        for (float x = kStep / 2; x < design.width; x += kStep) {
            const Color4B color = screen.getColor({x, y});
            if (std::max({std::abs(color.r - kBare.r), std::abs(color.g - kBare.g), std::abs(color.b - kBare.b)}) >
                kTolerance) {
                continue;
            }
            const engine::Rect point(x, y, 0, 0);
            if (bare++ == 0) {
                where = point;
            } else {
                const float left = std::min(where.minX(), x);
                const float bottom = std::min(where.minY(), y);
                where =
                    engine::Rect(left, bottom, std::max(where.maxX(), x) - left, std::max(where.maxY(), y) - bottom);
            }
        }
    }
    if (bare > 0) {
        fail("{} leaves {} points of the screen bare, from {:.0f},{:.0f} to {:.0f},{:.0f}", arguments[0], bare,
             where.minX(), where.minY(), where.maxX(), where.maxY());
    }
}

const CommandTable kCommands{
    {"expect-covered NODE", expectCovered},
    {"expect-place NODE PLACE [TOLERANCE]", expectPlace},
    {"expect-still NODE COMMAND...", expectStill},
    {"mark NODE", mark},
    {"shift NODE DX,DY", shift},
    {"expect-moved NODE DX,DY [TOLERANCE]", expectMoved},
    {"expect-size NODE WxH [TOLERANCE]", expectSize},
    {"expect-color PLACE RRGGBB [TOLERANCE]", expectColor},
    {"expect-not-under NODE PICTURE RRGGBB [TOLERANCE]", expectNotUnder},
    {"expect-sharp PLACE", expectSharp},
    {"expect-blurred PLACE", expectBlurred},
};

} // namespace
} // namespace drive
