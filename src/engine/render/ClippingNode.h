#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil is. The stencil is placed as a child would be and runs while this node
// does, but it is never seen. With no stencil, nothing is clipped.
class ClippingNode : public Node {
public:
    ENGINE_CREATE(ClippingNode)

    using Node::init;
    bool init(IntrusivePtr<Node> stencil);

    void setStencil(IntrusivePtr<Node> stencil);
    Node* getStencil() const { return _stencil.get(); }

    // Only the stencil's pixels with a greater alpha count. At 1, the default, its whole shape does.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

private:
    IntrusivePtr<Node> _stencil;
    float _alphaThreshold = 1;
};

} // namespace engine
