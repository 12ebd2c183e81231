#pragma once

#include "engine/widgets/Layout.h"

namespace engine::ui {

// A clipped window on a larger inner container, which is dragged, flung or turned with the mouse wheel. Children
// that are added to the view go into the container, and the view answers for the container's children.
class ScrollView : public Layout {
public:
    enum class Direction { Vertical, Horizontal, Both };

    ENGINE_CREATE(ScrollView)

    ScrollView();

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _inner.get(); }
    // The container is never smaller than the view. A new size shows its top left.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return _inner->getContentSize(); }
    // Of the container's lower left corner; this stops any fling.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const { return _inner->getPosition(); }

    // On at first.
    void setInertiaScrollEnabled(bool enabled) { _inertia = enabled; }
    bool isInertiaScrollEnabled() const { return _inertia; }
    // Lets the container be pulled past its ends, to spring back. Off at first.
    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }

    void setScrollBarWidth(float width) { _barWidth = width; }
    float getScrollBarWidth() const { return _barWidth; }
    void setScrollBarColor(Color3B color) { _barColor = color; }
    Color3B getScrollBarColor() const { return _barColor; }
    void setScrollBarOpacity(std::uint8_t opacity) { _barOpacity = opacity; }
    std::uint8_t getScrollBarOpacity() const { return _barOpacity; }
    // On at first: the bars show only while the view scrolls.
    void setScrollBarAutoHideEnabled(bool enabled) { _barAutoHide = enabled; }
    bool isScrollBarAutoHideEnabled() const { return _barAutoHide; }

    // These go to the inner container.
    void setLayoutType(Type type) override { _inner->setLayoutType(type); }
    Type getLayoutType() const override { return _inner->getLayoutType(); }
    void doLayout() override { _inner->doLayout(); }
    using Layout::addChild;
    void addChild(IntrusivePtr<Node> child) override { _inner->addChild(std::move(child)); }
    const Children& getChildren() const override { return _inner->getChildren(); }

    void update(float dt) override;
    void onExit() override;

private:
    void visitChild(Node& child, Renderer& renderer, const Affine& toWorld) override;
    void onSizeChanged() override { setInnerContainerSize(_wantedInnerSize); }
    void onTouch(TouchEventType type, const Touch& touch) override { interceptTouch(type, touch); }
    bool interceptTouch(TouchEventType type, const Touch& touch) override;

    void drag(Vec2 delta);
    void glide(float dt);
    void turnWheel(MouseEvent& event);
    void moveInner(Vec2 position);
    Vec2 alongDirection(Vec2 vector) const;
    Vec2 withinEnds(Vec2 position) const;
    void drawScrollBars(Renderer& renderer, const Affine& toWorld) const;

    IntrusivePtr<Layout> _inner;
    Size _wantedInnerSize;
    Direction _direction = Direction::Vertical;
    bool _inertia = true;
    bool _bounce = false;

    bool _held = false;
    bool _dragging = false;
    Vec2 _lastTouch;
    Vec2 _draggedThisFrame;
    Vec2 _velocity;

    float _barWidth = 6;
    Color3B _barColor{52, 65, 87};
    std::uint8_t _barOpacity = 160;
    bool _barAutoHide = true;
    float _barSecondsLeft = 0;
};

} // namespace engine::ui
