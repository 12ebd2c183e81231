/*
 * Draws a node's contents through a mask that a second node, the stencil, paints. The stencil is
 * held apart from the children, so entering, leaving, cleanup and drawing are each passed on to it
 * here.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

bool ClippingNode::init(IntrusivePtr<Node> stencil) {
    setStencil(std::move(stencil));
    return true;
}

void ClippingNode::setStencil(IntrusivePtr<Node> stencil) {
    if (_stencil && _stencil->isRunning()) {
        _stencil->onExit();
    }
    _stencil = std::move(stencil);
    if (_stencil && isRunning()) {
        _stencil->onEnter();
    }
}

void ClippingNode::onEnter() {
    // Callbacks run while entering may drop the last outside reference to this node.
    const IntrusivePtr<Node> keepAlive(this);
    Node::onEnter();
    // By now the node may have been stopped again, or setStencil may have started a new stencil,
    // so both are checked.
    if (_stencil && isRunning() && !_stencil->isRunning()) {
        _stencil->onEnter();
    }
}

void ClippingNode::onExit() {
    const IntrusivePtr<Node> keepAlive(this);
    if (_stencil && _stencil->isRunning()) {
        _stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) {
        _stencil->cleanup();
    }
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!_stencil || !isVisible()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    const Affine toWorld = parentToWorld * getNodeToParentTransform();
    renderer.setGlobalZ(getGlobalZOrder());
    renderer.drawMasked([&] { _stencil->visit(renderer, toWorld); }, _alphaThreshold,
                        [&] { visitContents(renderer, toWorld); });
}

} // namespace engine
