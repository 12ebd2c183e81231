/*
 * Routes a layer's ordinary children into an inner content node that clips them while it draws,
 * and keeps the unclipped ones directly on the layer. The content node reads the rectangle and the
 * enabled flag from its owner on each visit, so changes to either take effect at the next drawing.
 */
#include "zb/ui/Scissor.h"

#include "engine/render/Renderer.h"

#include <limits>

class Scissor::Content final : public engine::Node {
public:
    explicit Content(const Scissor& owner) : _owner(owner) {}

    void visit(engine::Renderer& renderer, const engine::Affine& ownerToWorld) override {
        if (!_owner.isScissorEnabled()) {
            Node::visit(renderer, ownerToWorld);
            return;
        }
        // The rectangle is in the layer's space, hence the layer's transform. Each push needs its
        // pop, or the clipping would spread to whatever is drawn next.
        renderer.pushScissor(ownerToWorld.apply(_owner.getScissorRect()));
        Node::visit(renderer, ownerToWorld);
        renderer.popScissor();
    }

private:
    void visitChild(Node& child, engine::Renderer& renderer, const engine::Affine& toWorld) override {
        if (!_owner.isScissorEnabled() || !isFarOutside(child)) {
            child.visit(renderer, toWorld);
        }
    }

    // A child may draw beyond its own box, and one without a size anywhere at all. So only those that are a whole
    // view away are skipped here; the renderer drops what is left, quad by quad.
    bool isFarOutside(const Node& child) const {
        const engine::Rect& view = _owner.getScissorRect();
        // A view of 100 by 50 at the origin gives a box from (-100, -50) to (200, 100): a child
        // starting at x 150 is still visited, one starting at 250 is skipped. The comparison
        // relies on the content node having no transform of its own.
        const engine::Rect surroundings(view.origin - view.size.toVec2(), view.size * 3);
        return !child.getContentSize().isEmpty() && !surroundings.intersects(child.getBoundingBox());
    }

    // A plain reference, since the owner holds this node by a counted pointer and a counted one
    // back would keep both alive for ever.
    const Scissor& _owner;
};

Scissor::Scissor() : _content(engine::make<Content>(*this)) {
    // Both nodes must cascade, or a colour or opacity set on the layer would stop at the content
    // node between it and the clipped children.
    for (Node* node : {static_cast<Node*>(this), _content.get()}) {
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    // The highest z keeps the content in front of the layer's own children. The ordinary
    // addChild() would try to put the content node into itself.
    addChildNotScissor(_content, std::numeric_limits<int>::max());
}

void Scissor::addChild(IntrusivePtr<Node> child) {
    _content->addChild(std::move(child));
}

engine::Node* Scissor::getChildByName(std::string_view name) const {
    if (Node* clipped = _content->getChildByName(name)) {
        return clipped;
    }
    for (const auto& child : getOwnChildren()) {
        // The content node is itself one of the layer's own children, but stays hidden from
        // callers.
        if (child != _content && child->getName() == name) {
            return child;
        }
    }
    return nullptr;
}

void Scissor::addChildNotScissor(IntrusivePtr<Node> child) {
    Layer::addChild(std::move(child));
}

void Scissor::addChildNotScissor(IntrusivePtr<Node> child, int z) {
    if (child) {
        // Set before the node is attached, so that it joins the layer with its final order; the
        // check guards only this access.
        child->setLocalZOrder(z);
    }
    addChildNotScissor(std::move(child));
}

void Scissor::addChildNotScissor(IntrusivePtr<Node> child, int z, int tag) {
    if (child) {
        child->setTag(tag);
    }
    addChildNotScissor(std::move(child), z);
}

void Scissor::addChildNotScissor(IntrusivePtr<Node> child, int z, std::string_view name) {
    if (child) {
        child->setName(name);
    }
    addChildNotScissor(std::move(child), z);
}

void Scissor::setScissorRect(const engine::Rect& rect) {
    _scissorRect = rect;
    _content->setContentSize(rect.size);
    // Called last, so an override sees both the new rectangle and the new content size; it runs
    // even when the rectangle is the same as before.
    onScissorRectChanged();
}
