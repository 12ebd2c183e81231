#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Shows a percentage of a sprite's picture: a health bar, a cooldown sweep. The sprite is not a child. It lends its
// picture, which is stretched to the timer's size, and its blend function; both nodes tint it.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    ENGINE_CREATE(ProgressTimer)

    ProgressTimer();

    using Node::init;
    bool init(IntrusivePtr<Sprite> sprite);

    // The timer takes the sprite's size.
    void setSprite(IntrusivePtr<Sprite> sprite);
    Sprite* getSprite() const { return _sprite.get(); }

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }

    // Kept within 0 to 100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }

    // In fractions of the picture: where a bar grows from, or what a sweep turns about.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return _midpoint; }

    // For each axis of a bar: 1 grows from nothing, 0 is always whole.
    void setBarChangeRate(Vec2 rate) { _barChangeRate = rate; }
    Vec2 getBarChangeRate() const { return _barChangeRate; }

    // A sweep starts at twelve o'clock and runs clockwise, unless it is reversed.
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    Rect getBarBox() const;
    void addSweep(const Sprite::Patch& patch, Color4B color, std::vector<Vertex>& triangles) const;

    IntrusivePtr<Sprite> _sprite;
    Type _type = Type::Radial;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverse = false;
};

} // namespace engine
