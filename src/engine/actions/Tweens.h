#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <cstdint>

// Actions that change one property of a node over time, from whatever value it has when they start. Those that go
// "by" an amount can be reversed; those that go "to" a value cannot.
namespace engine {

class DelayTime final : public Cloneable<DelayTime, IntervalAction> {
public:
    explicit DelayTime(float duration) : Cloneable(duration) {}

    IntrusivePtr<Action> reverse() const override { return clone(); }
    void update(float) override {}
};

class ScaleTo final : public Cloneable<ScaleTo, IntervalAction> {
public:
    ScaleTo(float duration, float x, float y) : Cloneable(duration), _to(x, y) {}
    ScaleTo(float duration, float scale) : ScaleTo(duration, scale, scale) {}

    void start(Node* target) override;
    void update(float progress) override;

private:
    Vec2 _from;
    Vec2 _to;
};

// Multiplies the scale. A factor of 0 cannot be undone.
class ScaleBy final : public Cloneable<ScaleBy, IntervalAction> {
public:
    ScaleBy(float duration, float x, float y) : Cloneable(duration), _factor(x, y) {}
    ScaleBy(float duration, float factor) : ScaleBy(duration, factor, factor) {}

    IntrusivePtr<Action> reverse() const override;
    void start(Node* target) override;
    void update(float progress) override;

private:
    Vec2 _from;
    Vec2 _factor;
};

class SkewTo final : public Cloneable<SkewTo, IntervalAction> {
public:
    SkewTo(float duration, float x, float y) : Cloneable(duration), _to(x, y) {}

    void start(Node* target) override;
    void update(float progress) override;

private:
    Vec2 _from;
    Vec2 _to;
};

class SkewBy final : public Cloneable<SkewBy, IntervalAction> {
public:
    SkewBy(float duration, float x, float y) : Cloneable(duration), _change(x, y) {}

    IntrusivePtr<Action> reverse() const override { return make<SkewBy>(getDuration(), -_change.x, -_change.y); }
    void start(Node* target) override;
    void update(float progress) override;

private:
    Vec2 _from;
    Vec2 _change;
};

// Turns the short way round; for whole turns, use RotateBy.
class RotateTo final : public Cloneable<RotateTo, IntervalAction> {
public:
    RotateTo(float duration, float degrees) : Cloneable(duration), _to(degrees) {}

    void start(Node* target) override;
    void update(float progress) override;

private:
    float _turn = 0;
    float _to;
};

class RotateBy final : public Cloneable<RotateBy, IntervalAction> {
public:
    RotateBy(float duration, float degrees) : Cloneable(duration), _turn(degrees) {}

    IntrusivePtr<Action> reverse() const override { return make<RotateBy>(getDuration(), -_turn); }
    void start(Node* target) override;
    void update(float progress) override;

private:
    float _from = 0;
    float _turn;
};

class FadeTo : public Cloneable<FadeTo, IntervalAction> {
public:
    FadeTo(float duration, std::uint8_t opacity) : Cloneable(duration), _to(opacity) {}

    void start(Node* target) override;
    void update(float progress) override;

private:
    std::uint8_t _from = 0;
    std::uint8_t _to;
};

// Starts from the present opacity: set that to 0 first. FadeIn and FadeOut reverse each other.
class FadeIn final : public Cloneable<FadeIn, FadeTo> {
public:
    explicit FadeIn(float duration) : Cloneable<FadeIn, FadeTo>(duration, kOpaque) {}

    IntrusivePtr<Action> reverse() const override;
};

class FadeOut final : public Cloneable<FadeOut, FadeTo> {
public:
    explicit FadeOut(float duration) : Cloneable<FadeOut, FadeTo>(duration, 0) {}

    IntrusivePtr<Action> reverse() const override;
};

class TintTo final : public Cloneable<TintTo, IntervalAction> {
public:
    TintTo(float duration, Color3B color) : Cloneable(duration), _to(color) {}

    void start(Node* target) override;
    void update(float progress) override;

private:
    Color3B _from;
    Color3B _to;
};

// Each channel stops at 0 and at 255.
class TintBy final : public Cloneable<TintBy, IntervalAction> {
public:
    TintBy(float duration, int red, int green, int blue) : Cloneable(duration), _red(red), _green(green), _blue(blue) {}

    IntrusivePtr<Action> reverse() const override { return make<TintBy>(getDuration(), -_red, -_green, -_blue); }
    void start(Node* target) override;
    void update(float progress) override;

private:
    Color3B _from;
    int _red;
    int _green;
    int _blue;
};

// Hides and shows the node that many times. However it ends, the node is left as visible as it was found.
class Blink final : public Cloneable<Blink, IntervalAction> {
public:
    Blink(float duration, int times) : Cloneable(duration), _times(times) {}

    IntrusivePtr<Action> reverse() const override { return clone(); }
    void start(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    int _times;
    bool _wasVisible = true;
};

// The two progress actions change nothing on a node that is not a ProgressTimer.
class ProgressTo final : public Cloneable<ProgressTo, IntervalAction> {
public:
    ProgressTo(float duration, float percentage) : Cloneable(duration), _to(percentage) {}

    void start(Node* target) override;
    void update(float progress) override;

private:
    float _from = 0;
    float _to;
};

class ProgressFromTo final : public Cloneable<ProgressFromTo, IntervalAction> {
public:
    ProgressFromTo(float duration, float from, float to) : Cloneable(duration), _from(from), _to(to) {}

    IntrusivePtr<Action> reverse() const override { return make<ProgressFromTo>(getDuration(), _to, _from); }
    void update(float progress) override;

private:
    float _from;
    float _to;
};

} // namespace engine
