#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Rect.h"
#include "engine/base/WeakPtr.h"

namespace engine {

// Carries a node along a path. Whatever else moves the node meanwhile shifts the rest of the path with it, so
// overlapping moves add up.
class PathAction : public IntervalAction {
public:
    void start(Node* target) override;
    void update(float progress) override;

protected:
    explicit PathAction(float duration) : IntervalAction(duration) {}

    virtual Vec2 pointAt(Vec2 origin, float progress) const = 0;

private:
    Vec2 _origin;
    Vec2 _lastPosition;
    Vec2 _drift;
};

class MoveTo final : public Cloneable<MoveTo, PathAction> {
public:
    MoveTo(float duration, Vec2 destination) : Cloneable(duration), _destination(destination) {}

private:
    Vec2 pointAt(Vec2 origin, float progress) const override;

    Vec2 _destination;
};

class MoveBy final : public Cloneable<MoveBy, PathAction> {
public:
    MoveBy(float duration, Vec2 offset) : Cloneable(duration), _offset(offset) {}

    IntrusivePtr<Action> reverse() const override { return make<MoveBy>(getDuration(), -_offset); }

private:
    Vec2 pointAt(Vec2 origin, float progress) const override { return origin + _offset * progress; }

    Vec2 _offset;
};

// A straight move with that many parabolic hops on top.
class JumpTo final : public Cloneable<JumpTo, PathAction> {
public:
    JumpTo(float duration, Vec2 destination, float height, int jumps)
        : Cloneable(duration), _destination(destination), _height(height), _jumps(jumps) {}

private:
    Vec2 pointAt(Vec2 origin, float progress) const override;

    Vec2 _destination;
    float _height;
    int _jumps;
};

class JumpBy final : public Cloneable<JumpBy, PathAction> {
public:
    JumpBy(float duration, Vec2 offset, float height, int jumps)
        : Cloneable(duration), _offset(offset), _height(height), _jumps(jumps) {}

    IntrusivePtr<Action> reverse() const override { return make<JumpBy>(getDuration(), -_offset, _height, _jumps); }

private:
    Vec2 pointAt(Vec2 origin, float progress) const override;

    Vec2 _offset;
    float _height;
    int _jumps;
};

// A cubic curve from where the node stands. All three points are in the parent's space.
class BezierTo final : public Cloneable<BezierTo, PathAction> {
public:
    BezierTo(float duration, Vec2 firstControl, Vec2 secondControl, Vec2 destination)
        : Cloneable(duration), _firstControl(firstControl), _secondControl(secondControl), _destination(destination) {}

private:
    Vec2 pointAt(Vec2 origin, float progress) const override;

    Vec2 _firstControl;
    Vec2 _secondControl;
    Vec2 _destination;
};

// A camera: run on a layer or scene, it keeps one of its children in the middle of the screen for as long as that
// child lives. With bounds, the view never leaves them; along an axis on which they fit the screen, it is centred.
class Follow final : public Cloneable<Follow, Action> {
public:
    explicit Follow(Node* followed, const Rect& bounds = {});

    void step(float dt) override;
    bool isDone() const override { return !_followed; }

private:
    WeakPtr<Node> _followed;
    Rect _bounds;
};

} // namespace engine
