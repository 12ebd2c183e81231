/*
 * Looks up nodes by the end of their path and prints the node tree, by walking the running scene
 * and then the overlay with a visitor. findNode() keeps the front-most match, and getNode() builds
 * on it, walking again only to say why there was none. getPlace() turns a word into a point,
 * through getNode() when it is no pair of numbers. Nothing is kept between calls, so a search sees
 * the tree as it stands at that moment.
 */
#include "drive/Nodes.h"

#include "drive/Failure.h"
#include "drive/Words.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/TextInterface.h"
#include "engine/widgets/Text.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

namespace drive {
namespace {

using engine::Node;
using Visitor = std::function<void(Node& node, int depth)>;

// Parents come before their children. The visitor must not add or remove nodes, as the loops over
// the ancestors' children are still under way.
void visitSubtree(Node& node, int depth, const Visitor& visit) {
    visit(node, depth);
    for (const auto& child : node.getOwnChildren()) {
        visitSubtree(*child, depth + 1, visit);
    }
}

// Between scenes there may be none running, and then the overlay alone is walked.
void visitAll(const Visitor& visit) {
    if (Node* scene = engine::director().getRunningScene()) {
        visitSubtree(*scene, 0, visit);
    }
    visitSubtree(engine::director().getOverlay(), 0, visit);
}

// A cheap test of the node's own name comes first, so that the path is built for few nodes.
// Unnamed ancestors add nothing: "start" in an unnamed node in "menu" gives "/menu/start". The
// slash before the tail makes names match whole: "/restart" does not end with "/start".
bool hasPathEnding(const Node& node, const std::string& tail) {
    if (node.getName().empty() || !tail.ends_with(node.getName())) {
        return false;
    }
    std::string path;
    for (const Node* step = &node; step; step = step->getParent()) {
        if (!step->getName().empty()) {
            path.insert(0, "/" + step->getName());
        }
    }
    return path.ends_with("/" + tail);
}

// The demangler allocates its result with malloc, so it is released with free, once the returned
// string has copied it.
std::string getTypeName(const Node& node) {
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    return name.get();
}

// A line break becomes \n, which keeps a node to one line of the tree. These are the escapes that
// splitWords() undoes, so a quoted text can go into a script as it is.
std::string quote(const std::string& text) {
    std::string quoted = "\"";
    for (const char letter : text) {
        if (letter == '\n' || letter == '"' || letter == '\\') {
            quoted += '\\';
        }
        quoted += letter == '\n' ? 'n' : letter;
    }
    return quoted + '"';
}

// Measured along the text's own upright, so that a text turned on a slant reads at its size, where the height of its
// box on the screen grows with the turn.
std::optional<float> getShownFontSize(const Node& node) {
    // A text with no height shows nothing, so it has no size to report.
    if (node.getContentSize().height <= 0) {
        return std::nullopt;
    }
    // The length of the transformed unit vector is the scale, whatever the turn: at half scale and
    // turned by 30 degrees it is about (-0.25, 0.43), of length 0.5, and a 24 point font reads as
    // 12.
    const engine::Vec2 upright = node.getNodeToWorldTransform().applyToVector({0, 1});
    const float scale = std::hypot(upright.x, upright.y);
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        return label->getFormat().fontSize * scale;
    }
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(&node)) {
        return text->getFontSize() * scale;
    }
    return std::nullopt;
}

std::string describe(const Node& node) {
    const engine::Rect box = node.getNodeToWorldTransform().apply(engine::Rect({}, node.getContentSize()));
    std::string line = fmt::format("{} ({}) {:.0f},{:.0f} {:.0f}x{:.0f}", node.getName().empty() ? "-" : node.getName(),
                                   getTypeName(node), box.minX(), box.minY(), box.size.width, box.size.height);
    if (const auto* text = dynamic_cast<const engine::TextInterface*>(&node)) {
        line += " " + quote(text->getString());
    }
    // The size that the text shows at, after any shrinking to fit its box: the tree is how we find text too small.
    if (const std::optional<float> size = getShownFontSize(node)) {
        line += fmt::format(" {:.0f}pt", *size);
    }
    // This is the node's own flag: a child of a hidden node is not marked, so look up the tree for
    // that.
    if (!node.isVisible()) {
        line += " hidden";
    }
    if (!node.isRunning()) {
        line += " exited";
    }
    return line;
}

} // namespace

Node* findNode(const std::string& path) {
    Node* front = nullptr;
    visitAll([&](Node& node, int) {
        // Only matches are compared for depth, and the first one found stays until another is in
        // front of it.
        if (node.isRunning() && hasPathEnding(node, path) && node.isVisibleInTree() &&
            (!front || node.isInFrontOf(*front))) {
            front = &node;
        }
    });
    return front;
}

std::vector<Node*> findNodes(const std::string& path) {
    std::vector<Node*> found;
    visitAll([&](Node& node, int) {
        if (node.isRunning() && hasPathEnding(node, path) && node.isVisibleInTree()) {
            found.push_back(&node);
        }
    });
    return found;
}

Node& getNode(const std::string& path) {
    if (Node* node = findNode(path)) {
        return *node;
    }
    // A match that is visible here must have stopped running, or findNode() would have returned
    // it. The first match in walking order decides the message.
    visitAll([&](Node& node, int) {
        if (hasPathEnding(node, path)) {
            fail("{} is {}", path, node.isVisibleInTree() ? "not running: something covers or pauses it" : "hidden");
        }
    });
    fail("there is no node {}", path);
}

engine::Vec2 getPlace(const std::string& place) {
    // A comma always means coordinates, so a node with one in its name cannot be named here.
    // "100,200" is a point, but "100, 200" fails, as toNumber() takes no blanks.
    if (const std::size_t comma = place.find(','); comma != std::string::npos) {
        return engine::Vec2(toNumber(place.substr(0, comma)), toNumber(place.substr(comma + 1)));
    }
    const Node& node = getNode(place);
    return node.convertToWorldSpace(node.getContentSize().center());
}

// Depth first, in the order of the children. An empty text still counts as found and ends the
// search. The visibility of the node itself is not asked about, only that of those below it.
std::optional<std::string> findText(const Node& node) {
    if (const auto* text = dynamic_cast<const engine::TextInterface*>(&node)) {
        return text->getString();
    }
    for (const auto& child : node.getOwnChildren()) {
        if (auto text = child->isVisible() ? findText(*child) : std::nullopt) {
            return text;
        }
    }
    return std::nullopt;
}

std::string describeTree() {
    std::string tree;
    visitAll([&](Node& node, int depth) { tree += std::string(2 * depth, ' ') + describe(node) + '\n'; });
    return tree;
}

std::optional<float> findShownFontSize(const Node& node) {
    return getShownFontSize(node);
}

} // namespace drive
