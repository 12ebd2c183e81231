#pragma once

#include "engine/scene/Layer.h"
#include "zb/IntrusivePtr.h"

// A layer that can clip its children to a rectangle. They live in an inner content node, which addChild() and
// getChildren() stand for; those added with addChildNotScissor() are the layer's own, unclipped and drawn behind them.
class Scissor : public engine::Layer {
public:
    Scissor();

    using Layer::addChild;
    void addChild(IntrusivePtr<Node> child) override;
    const Children& getChildren() const override { return _content->getChildren(); }
    // Looks among the clipped children first, then among the others.
    Node* getChildByName(std::string_view name) const override;

    void addChildNotScissor(IntrusivePtr<Node> child);
    void addChildNotScissor(IntrusivePtr<Node> child, int z);
    void addChildNotScissor(IntrusivePtr<Node> child, int z, int tag);
    void addChildNotScissor(IntrusivePtr<Node> child, int z, std::string_view name);

    // In the layer's own space.
    void setScissorRect(const engine::Rect& rect);
    const engine::Rect& getScissorRect() const { return _scissorRect; }
    void setScissorEnabled(bool enabled) { _scissorEnabled = enabled; }
    bool isScissorEnabled() const { return _scissorEnabled; }

protected:
    Node& getContentNode() const { return *_content; }
    // After the rectangle has changed, as a list's view grows or shrinks.
    virtual void onScissorRectChanged() {}

private:
    class Content;

    IntrusivePtr<Node> _content;
    engine::Rect _scissorRect;
    bool _scissorEnabled = false;
};
