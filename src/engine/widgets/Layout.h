#pragma once

#include "engine/widgets/Widget.h"

namespace engine::ui {

// A container, anchored at its lower left, that can line its children up and clip them to its box.
class Layout : public Widget {
public:
    // A column runs down from the top, along the left edge; a row runs from the left, along the middle. Hidden
    // children and those of a negative z are passed over. The other two types leave children where they were put.
    enum class Type { Absolute, Vertical, Horizontal, Relative };

    ENGINE_CREATE(Layout)

    Layout();

    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return _type; }

    // This happens by itself when the layout enters the stage, when a child is added, and when the layout or a
    // widget in it changes size.
    virtual void doLayout();
    // Makes a row as wide, or a column as tall, as its children together. With none to line up it keeps its size.
    void fitToChildren();

    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }

    using Widget::addChild;
    void addChild(IntrusivePtr<Node> child) override;
    void onEnter() override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

protected:
    void onSizeChanged() override { doLayout(); }
    void onChildResized() override { doLayout(); }
    bool clipsAway(Vec2 worldPoint) const override { return _clipping && !hitTest(worldPoint); }

private:
    // Returns the length of the row or column.
    float lineUpChildren();

    Type _type = Type::Absolute;
    bool _clipping = false;
};

} // namespace engine::ui
