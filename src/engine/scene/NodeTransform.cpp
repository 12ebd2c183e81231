/*
 * Turns place, scale, rotation, skew, anchor and size into transforms. The setters only store a
 * value and mark the matrix stale; it is rebuilt when next asked for, so several changes cost one
 * rebuild. World transforms are not stored but multiplied up the chain of parents at each call.
 */
#include "engine/scene/Node.h"

namespace engine {

void Node::setPosition(Vec2 position) {
    _position = position;
    _transformStale = true;
}

void Node::setScale(float x, float y) {
    _scale = {x, y};
    _transformStale = true;
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    _transformStale = true;
}

void Node::setSkew(Vec2 degrees) {
    _skew = degrees;
    _transformStale = true;
}

void Node::setAnchorPoint(Vec2 anchor) {
    _anchor = anchor;
    _transformStale = true;
}

void Node::setIgnoreAnchorForPosition(bool ignore) {
    _ignoreAnchorForPosition = ignore;
    _transformStale = true;
}

void Node::setContentSize(Size size) {
    _contentSize = size;
    _transformStale = true;
}

const Affine& Node::getNodeToParentTransform() const {
    // Asked first: a node that works its size out lazily makes the transform stale as it does so.
    const Size size = getContentSize();
    if (!_transformStale) {
        return _transform;
    }
    _transformStale = false;

    _transform = Affine::scaling(_scale.x, _scale.y);
    if (_rotation != 0) {
        const float sine = std::sin(toRadians(_rotation));
        const float cosine = std::cos(toRadians(_rotation));
        // Rotation applied after scaling, written out. At 90 degrees and scale 1 the x axis points
        // down, which makes the angle clockwise.
        _transform = {cosine * _scale.x, -sine * _scale.x, sine * _scale.y, cosine * _scale.y, 0, 0};
    }
    if (_skew != Vec2()) {
        _transform = _transform * Affine{1, std::tan(toRadians(_skew.y)), std::tan(toRadians(_skew.x)), 1, 0, 0};
    }

    const Vec2 anchor(_anchor.x * size.width, _anchor.y * size.height);
    // Shifts the node so that its anchor stays put under scale and rotation. With size 100x50, a
    // middle anchor, position (200, 100) and scale 2, the origin is (100, 50), or (150, 75) when
    // the anchor is ignored for the position.
    const Vec2 origin = _position + (_ignoreAnchorForPosition ? anchor : Vec2()) - _transform.applyToVector(anchor);
    _transform.tx = origin.x;
    _transform.ty = origin.y;
    return _transform;
}

Affine Node::getNodeToWorldTransform() const {
    Affine toWorld = getNodeToParentTransform();
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->_parent) {
        // The ancestor goes on the left, so that the child's own transform applies first.
        toWorld = ancestor->getNodeToParentTransform() * toWorld;
    }
    return toWorld;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect({}, getContentSize()));
}

} // namespace engine
