#pragma once

#include "engine/actions/Animate.h"
#include "engine/render/Sprite.h"
#include "zb/IntrusivePtr.h"

// The shot effects that play once where they are put, and then remove themselves.

// The dust that a stray round kicks up on the ground.
class ShootsEffectsBullet final : public engine::Sprite {
public:
    ENGINE_CREATE(ShootsEffectsBullet)
    static IntrusivePtr<engine::Animation> loadAnimation();

    bool init(IntrusivePtr<engine::Animation> animation, engine::Vec2 position, float delay);
};

// The flash of a round that strikes the body.
class ShootsEffectsSplash final : public engine::Sprite {
public:
    ENGINE_CREATE(ShootsEffectsSplash)
    static IntrusivePtr<engine::Animation> loadAnimation();

    bool init(IntrusivePtr<engine::Animation> animation, engine::Vec2 position, float delay);
};

class ShootsEffectLaser final : public engine::Sprite {
public:
    ENGINE_CREATE(ShootsEffectLaser)

    bool init(engine::Vec2 start, engine::Vec2 end, float halfWidth, engine::Color3B color);
};

// A sparkle that rises from a healed unit.
class ShootsEffectHealing final : public engine::Sprite {
public:
    ENGINE_CREATE(ShootsEffectHealing)

    // The frames are `animation` followed by "01.png" to "19.png". Either name may be empty.
    bool init(engine::Vec2 position, const std::string& image, const std::string& animation);
};
