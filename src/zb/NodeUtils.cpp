/*
 * Finds nodes by path, walks subtrees, measures where a node shows on the screen, and scales nodes
 * to a size. Both path searches choose a start node and share one walker that uses up the path
 * step by step. The box functions go down the visible tree, measure each node in its own space and
 * move that box to the screen before joining it. Scaling computes a scale from the rule's mode,
 * then limits it, then restores the node's signs.
 */
#include "zb/NodeUtils.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeletal/SkeletonNode.h"
#include "engine/text/Label.h"
#include "zb/IntrusivePtr.h"
#include "zb/ui/Text.h"

#include <algorithm>
#include <cmath>

using engine::Node;
using engine::Vec2;

namespace {

// The ratio is the wanted size over the content size, one per axis. With a ratio of (3, 2), Min
// gives (2, 2), Max gives (3, 3), and X gives 3 beside the current y scale.
Vec2 strechedScale(Vec2 current, Vec2 ratio, Strech::Mode mode) {
    const auto uniform = [](float scale) { return Vec2(scale, scale); };
    switch (mode) {
    case Strech::Mode::Min: return uniform(std::min(ratio.x, ratio.y));
    case Strech::Mode::Max: return uniform(std::max(ratio.x, ratio.y));
    case Strech::Mode::X: return {ratio.x, current.y};
    case Strech::Mode::Y: return {current.x, ratio.y};
    case Strech::Mode::XY: return ratio;
    case Strech::Mode::None: break;
    }
    return current;
}

// The upper limit comes first, so the lower one wins when they cross: 5 with lowest 2 and highest
// 1 goes to 1 and then to 2.
float limited(float scale, float lowest, float highest) {
    if (highest != Strech::kNoLimit) {
        scale = std::min(scale, highest);
    }
    return lowest != Strech::kNoLimit ? std::max(scale, lowest) : scale;
}

bool hasNoArea(engine::Size size) {
    return size.width == 0 || size.height == 0;
}

// The leading slash only picks the start and stays in the path, where followPath() skips it as an
// empty step. A null node stays null even then.
Node* startPath(Node* node, std::string_view path) {
    return node && path.starts_with('/') ? (node->getScene() ? node->getScene() : engine::director().getRunningScene())
                                         : node;
}

Node* followPath(Node* node, std::string_view path, bool throughEach) {
    while (node && !path.empty()) {
        const std::string_view step = path.substr(0, path.find('/'));
        // Drops the step and its slash. The last step has no slash, hence the cap: "a/b" loses two
        // characters, then the one left.
        path.remove_prefix(std::min(step.size() + 1, path.size()));
        if (step == "..") {
            node = node->getParent();
        } else if (step.empty() || step == ".") {
            continue;
        } else if (!throughEach) {
            node = node->getChildByName(step);
        } else {
            for (const auto& child : node->getChildren()) {
                // Each child of that name is tried with the whole rest of the path, and a dead end
                // below it moves on to the next sibling.
                if (Node* found = child->getName() == step ? followPath(child.get(), path, true) : nullptr) {
                    return found;
                }
            }
            return nullptr;
        }
    }
    return node;
}

} // namespace

Node* getNodeByPath(Node* node, std::string_view path) {
    return followPath(startPath(node, path), path, false);
}

Node* findNodeByPathThroughEach(Node* node, std::string_view path) {
    return followPath(startPath(node, path), path, true);
}

Node* getNodeByTagsPath(Node* node, const std::vector<int>& tags) {
    for (const int tag : tags) {
        node = node ? node->getChildByTag(tag) : nullptr;
    }
    return node;
}

std::string getNodeFullPath(const Node* node) {
    // The null above the root ends the recursion, so a child "b" of a root "a" gives "a/b/".
    return node ? getNodeFullPath(node->getParent()) + node->getName() + '/' : std::string();
}

void recursiveApply(Node* node, const std::function<void(Node*)>& function) {
    if (!node) {
        return;
    }
    Node::Children queue{node};
    // The queue grows while it is read, so the loop goes by index: an insert may move the elements
    // and would invalidate an iterator.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Node* current = queue[i].get();
        function(current);
        queue.insert(queue.end(), current->getChildren().begin(), current->getChildren().end());
    }
}

bool checkPointInNode(const Node* node, Vec2 point) {
    return node && node->isVisibleInTree() && node->getBoundingBox().containsStrictly(point);
}

namespace {

engine::Rect getOwnShownBox(const Node& node) {
    const engine::Size size = node.getContentSize();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getSpriteFrame()) {
        const bool sliced = sprite->getCenterRectNormalized() != engine::Rect(0, 0, 1, 1);
        return sliced ? engine::Rect({}, size) : sprite->getSpriteFrame()->getTrimmedBox(size);
    }
    if (dynamic_cast<const engine::Label*>(&node)) {
        return {{}, size};
    }
    if (const auto* figure = dynamic_cast<const engine::SkeletonNode*>(&node)) {
        return figure->getPictureBox();
    }
    return {};
}

engine::Rect getOwnFigureBox(const Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite && sprite->getSpriteFrame() && sprite->getCenterRectNormalized() == engine::Rect(0, 0, 1, 1)) {
        const engine::Size size = node.getContentSize();
        engine::Rect box = sprite->getSpriteFrame()->getSolidBox(size).value_or(getOwnShownBox(node));
        if (sprite->isFlippedX()) {
            // Mirrors the box within the content: in a width of 100, a box from 10 to 40 comes to
            // lie from 60 to 90.
            box.origin.x = size.width - box.maxX();
        }
        if (sprite->isFlippedY()) {
            box.origin.y = size.height - box.maxY();
        }
        return box;
    }
    if (const auto* figure = dynamic_cast<const engine::SkeletonNode*>(&node)) {
        return figure->getSolidPictureBox();
    }
    return getOwnShownBox(node);
}

// An empty box is passed over, because its position would otherwise stretch the result without
// anything being shown there.
engine::Rect unite(const engine::Rect& first, const engine::Rect& second) {
    if (first.size.isEmpty()) {
        return second;
    }
    if (second.size.isEmpty()) {
        return first;
    }
    const float left = std::min(first.minX(), second.minX());
    const float bottom = std::min(first.minY(), second.minY());
    return {left, bottom, std::max(first.maxX(), second.maxX()) - left, std::max(first.maxY(), second.maxY()) - bottom};
}

// The upright box on the screen round what `ownBox` measures of the node and of each of its visible descendants, each
// in its own space.
engine::Rect uniteOnScreen(const Node& node, engine::Rect (*ownBox)(const Node&)) {
    // A hidden node hides its whole subtree, so its children are not asked.
    if (!node.isVisible()) {
        return {};
    }
    engine::Rect box;
    if (const engine::Rect own = ownBox(node); !own.size.isEmpty()) {
        box = node.getNodeToWorldTransform().apply(own);
    }
    for (const auto& child : node.getOwnChildren()) {
        box = unite(box, uniteOnScreen(*child, ownBox));
    }
    return box;
}

} // namespace

engine::Rect getShownBox(const Node& node) {
    return uniteOnScreen(node, getOwnShownBox);
}

engine::Rect getFigureBox(const Node& node) {
    return uniteOnScreen(node, getOwnFigureBox);
}

// The same walk as uniteOnScreen() without the joining: the node's own box first, then those of
// each child's subtree in turn.
std::vector<engine::Rect> getShownPartBoxes(const Node& node) {
    std::vector<engine::Rect> boxes;
    if (!node.isVisible()) {
        return boxes;
    }
    if (const engine::Rect own = getOwnShownBox(node); !own.size.isEmpty()) {
        boxes.push_back(node.getNodeToWorldTransform().apply(own));
    }
    for (const auto& child : node.getOwnChildren()) {
        const std::vector<engine::Rect> parts = getShownPartBoxes(*child);
        boxes.insert(boxes.end(), parts.begin(), parts.end());
    }
    return boxes;
}

std::optional<Vec2> strechedScale(engine::Size content, Vec2 current, const Strech& rule) {
    if (hasNoArea(rule.size) || hasNoArea(content)) {
        return std::nullopt;
    }
    const Vec2 ratio(rule.size.width / content.width, rule.size.height / content.height);
    const Vec2 scale = strechedScale(current, ratio, rule.mode);
    // The limits work on each axis alone, also on one that the mode left as it was. A 300x80 rule
    // in Min mode on 100x40 content has the ratios 3 and 2, so both scales are 2; with maxX and
    // maxY at 1, both become 1.
    return Vec2(limited(scale.x, rule.minX, rule.maxX), limited(scale.y, rule.minY, rule.maxY));
}

void strechNode(Node* node, const Strech& rule) {
    if (!node || hasNoArea(rule.size)) {
        return;
    }
    if (auto* label = dynamic_cast<Text*>(node)) {
        label->setStretch(rule);
        label->fitToStretch();
        return;
    }
    // The rule is about sizes, so it works on the scale without its signs.
    const Vec2 old(node->getScaleX(), node->getScaleY());
    if (const std::optional<Vec2> scale =
            strechedScale(node->getContentSize(), {std::abs(old.x), std::abs(old.y)}, rule)) {
        // An old x scale of -2 and a computed one of 0.5 give -0.5.
        node->setScale(scale->x * std::copysign(1.f, old.x), scale->y * std::copysign(1.f, old.y));
    }
}
