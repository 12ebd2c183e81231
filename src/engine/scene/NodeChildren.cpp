/*
 * Keeps the family tree: adding, removing, finding and ordering children. The list of children
 * owns them, while the way back up is a plain pointer that addChild() sets and detach() clears.
 * Removal ends in detach(), which runs the exit before it unlinks the child. Sorting is put off: a
 * change of order only sets a flag and queues the parent, and the next sortAllPending() or visit
 * does the work.
 */
#include "engine/scene/Node.h"

#include "engine/base/Immortal.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Weak handles, since a queued node may die before the next sort.
struct UnsortedNodes {
    std::vector<WeakPtr<Node>> nodes;
};

// Raised before each use, so the first child added gets 1 and 0 is left to nodes that never had a
// parent.
std::uint64_t lastArrival = 0;

int depthOf(const Node* node) {
    int depth = 0;
    while ((node = node->getParent())) {
        ++depth;
    }
    return depth;
}

} // namespace

void Node::addChild(IntrusivePtr<Node> child) {
    if (!child) {
        return;
    }
    // Without cleanup, so actions and timers survive the move. A child added again to the same
    // parent goes to the end of its z.
    child->removeFromParent(false);
    // Unless already marked, the list is sorted, so the last child is the only one to compare
    // with. After children at 0 and 5, a new one at 3 needs a sort; one at 5 does not, as it
    // arrived later.
    if (!_children.empty() && child->_localZ < _children.back()->_localZ) {
        markChildrenUnsorted();
    }
    child->_parent = this;
    child->_arrival = ++lastArrival;
    _children.push_back(child);
    // What it is drawn with depends on the parent, so this must follow the setting of _parent.
    child->refreshDisplayedColor();
    child->refreshDisplayedOpacity();
    if (_running && !child->_running) {
        child->onEnter();
    }
}

void Node::addChild(IntrusivePtr<Node> child, int z) {
    if (child) {
        // Set before the child is added, because addChild() compares this z with the last
        // sibling's.
        child->setLocalZOrder(z);
    }
    addChild(std::move(child));
}

void Node::addChild(IntrusivePtr<Node> child, int z, int tag) {
    if (child) {
        child->setTag(tag);
    }
    addChild(std::move(child), z);
}

void Node::addChild(IntrusivePtr<Node> child, int z, std::string_view name) {
    if (child) {
        child->setName(name);
    }
    addChild(std::move(child), z);
}

void Node::removeFromParent(bool withCleanup) {
    if (_parent) {
        _parent->detach(*this, withCleanup);
    }
}

void Node::removeChild(Node* child, bool withCleanup) {
    // The second test covers containers whose getChildren() lists the content of an inner node.
    // The child then leaves its actual parent.
    if (child && (child->_parent == this || std::ranges::count(getChildren(), child, &IntrusivePtr<Node>::get) > 0)) {
        child->removeFromParent(withCleanup);
    }
}

void Node::removeChildByName(std::string_view name, bool withCleanup) {
    removeChild(getChildByName(name), withCleanup);
}

void Node::removeAllChildren(bool withCleanup) {
    const IntrusivePtr<Node> keepAlive(this);
    // Each removal erases from the list, hence the copy.
    for (const auto& child : Children(getChildren())) {
        removeChild(child, withCleanup);
    }
}

void Node::detach(Node& child, bool withCleanup) {
    const IntrusivePtr<Node> keepParent(this);
    // The erase below may drop the last other reference, and cleanup() still needs the child after
    // it.
    const IntrusivePtr<Node> keepChild(&child);

    // Its exit may ask for its removal once more, or hand it to another parent.
    if ((_running || child._running) && !child._leavingParent) {
        child._leavingParent = true;
        child.onExit();
        child._leavingParent = false;
    }
    // A removal from within onExit() has already unlinked the child. It is no longer in the list,
    // and erasing what find() returns would be undefined.
    if (child._parent != this) {
        return;
    }
    child._parent = nullptr;
    _children.erase(std::ranges::find(_children, &child, &IntrusivePtr<Node>::get));
    if (withCleanup) {
        child.cleanup();
    }
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& child : getChildren()) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : getChildren()) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Scene* Node::getScene() const {
    Node* root = const_cast<Node*>(this);
    while (root->_parent) {
        root = root->_parent;
    }
    return dynamic_cast<Scene*>(root);
}

void Node::setLocalZOrder(int z) {
    if (std::exchange(_localZ, z) != z && _parent) {
        _parent->markChildrenUnsorted();
    }
}

// Follows the drawing order: global z first, then the place in the tree. A node is not in front of
// itself.
bool Node::isInFrontOf(const Node& other) const {
    if (_globalZ != other._globalZ) {
        return _globalZ > other._globalZ;
    }
    // Climb to the level where the two are siblings, noting through which child each line came up.
    const Node* mine = this;
    const Node* theirs = &other;
    const Node* cameThrough = nullptr;
    const int extraDepth = depthOf(mine) - depthOf(theirs);
    // A reference to whichever pointer starts lower, so one loop can lift either side. With depths
    // 5 and 3, mine climbs two levels.
    const Node*& deeper = extraDepth > 0 ? mine : theirs;
    for (int climb = std::abs(extraDepth); climb > 0; --climb) {
        cameThrough = std::exchange(deeper, deeper->_parent);
    }
    if (mine == theirs) {
        // One node is an ancestor of the other. The descendant is in front if its branch has z 0
        // or more, since branches below 0 are drawn before the ancestor; the same test answers the
        // reverse for the ancestor.
        return cameThrough && (cameThrough->_localZ >= 0) == (extraDepth > 0);
    }
    // Both are at equal depth now, so nodes of separate trees reach their roots together, where
    // both parents are null.
    while (mine->_parent != theirs->_parent) {
        mine = mine->_parent;
        theirs = theirs->_parent;
    }
    // The id decides between roots that were never added, whose arrivals are both 0.
    return std::tuple(mine->_localZ, mine->_arrival, mine->getId()) >
           std::tuple(theirs->_localZ, theirs->_arrival, theirs->getId());
}

void Node::markChildrenUnsorted() {
    // Queues the node only when the flag goes up, so many changes between two sorts cost one
    // entry.
    if (!std::exchange(_childrenUnsorted, true)) {
        immortal<UnsortedNodes>().nodes.emplace_back(this);
    }
}

void Node::sortChildren() {
    if (std::exchange(_childrenUnsorted, false)) {
        // No two siblings share an arrival number, so the order is fully determined although this
        // sort is not stable.
        std::ranges::sort(_children, {}, [](const auto& child) { return std::pair(child->_localZ, child->_arrival); });
    }
}

void Node::sortAllPending() {
    auto& nodes = immortal<UnsortedNodes>().nodes;
    for (const WeakPtr<Node>& handle : nodes) {
        if (Node* node = handle.get()) {
            // Does nothing for a node that a visit has sorted meanwhile, as its flag is down.
            node->sortChildren();
        }
    }
    nodes.clear();
}

} // namespace engine
