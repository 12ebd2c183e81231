/*
 * Lines children up in a row or a column by their bounding boxes, and can clip them to its own
 * box. Adding a child, changing the type and entering the scene each run lineUpChildren(), which
 * moves the children and returns the length they take. fitToChildren() uses that length to resize
 * the layout.
 */
#include "engine/widgets/Layout.h"

#include "engine/render/Renderer.h"

namespace engine::ui {

Layout::Layout() {
    setAnchorPoint({0, 0});
}

void Layout::setLayoutType(Type type) {
    _type = type;
    doLayout();
}

void Layout::doLayout() {
    lineUpChildren();
}

void Layout::fitToChildren() {
    const float length = lineUpChildren();
    // With no children to line up, or a type that is neither a row nor a column, the size stays as
    // it is.
    if (length <= 0) {
        return;
    }
    if (_type == Type::Horizontal) {
        setContentSize({length, getContentSize().height});
    } else if (_type == Type::Vertical) {
        setContentSize({getContentSize().width, length});
    }
}

float Layout::lineUpChildren() {
    if (_type != Type::Horizontal && _type != Type::Vertical) {
        return 0;
    }
    const float height = getContentSize().height;
    float length = 0;
    // Sorting comes first because the order of the children decides their places.
    sortChildren();
    for (const auto& child : getChildren()) {
        // Hidden children and those with a negative order take no room and are not moved.
        if (!child->isVisible() || child->getLocalZOrder() < 0) {
            continue;
        }
        const Rect box = child->getBoundingBox();
        // A row centers each child vertically. A column fills from the top: at height 100, a child
        // 30 high gets its corner at 70, and the next, 20 high, at 50.
        const Vec2 corner = _type == Type::Horizontal ? Vec2(length, (height - box.size.height) / 2)
                                                      : Vec2(0, height - length - box.size.height);
        // Rounding alone must not keep nudging a child that is laid out every frame.
        if (corner.distanceSquared(box.origin) > 1e-6f) {
            // Shifts by the distance between the corners, so the child's anchor does not matter.
            child->setPosition(child->getPosition() + corner - box.origin);
        }
        length += _type == Type::Horizontal ? box.size.width : box.size.height;
    }
    return length;
}

void Layout::addChild(IntrusivePtr<Node> child) {
    Widget::addChild(std::move(child));
    doLayout();
}

void Layout::onEnter() {
    doLayout();
    Widget::onEnter();
}

void Layout::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!_clipping || !isVisible()) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    const Affine toWorld = parentToWorld * getNodeToParentTransform();
    // The scissor must enclose the whole visit of the contents and be popped after it, or it would
    // clip what is drawn next.
    renderer.pushScissor(toWorld.apply(Rect({}, getContentSize())));
    visitContents(renderer, toWorld);
    renderer.popScissor();
}

} // namespace engine::ui
