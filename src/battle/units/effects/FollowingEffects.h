#pragma once

#include "battle/units/Unit.h"
#include "engine/render/Sprite.h"

// The shot effects that keep to their units, frame by frame.

// A bolt that stretches from the shooter to the target for a set time.
class ShootsEffectsLighting final : public engine::Sprite {
public:
    ENGINE_CREATE(ShootsEffectsLighting)

    // `offset` is from the owner and `aim` from the target. An empty path gives the usual animation.
    bool init(Unit* owner, Node* target, engine::Vec2 offset, engine::Vec2 aim, const std::string& animationPath,
              float lifetime);
    void update(float dt) override;

private:
    IntrusivePtr<Unit> _owner;
    IntrusivePtr<Node> _target;
    engine::Vec2 _offset;
    engine::Vec2 _aim;
    float _lifetime = 0;
};

// Sparks on a unit for as long as it is electrified; also the base of the effects of other lasting states.
class ShootsEffectsElectro : public engine::Sprite {
public:
    ENGINE_CREATE(ShootsEffectsElectro)

    // Fails on anything but a unit in that state.
    bool init(Node* target, engine::Vec2 offset, float scale, const std::string& animationPath);
    void update(float dt) override;

protected:
    virtual void initWithAnimation(const std::string& path);
    // True when there is nothing left to show.
    virtual bool checkClean() const;
    bool isTargetGone() const { return !_target->isRunning() || !_target->isAlive(); }
    bool isTargetFreeOf(Element element) const;

    IntrusivePtr<Unit> _target;

private:
    engine::Vec2 _offset;
};

// Flames behind a burning unit.
class ShootsEffectsFire final : public ShootsEffectsElectro {
public:
    ENGINE_CREATE(ShootsEffectsFire)

    void update(float dt) override;

private:
    void initWithAnimation(const std::string& path) override;
    bool checkClean() const override;
};

// A block of ice over a slowed unit, which meanwhile shows its child "freezing_skin".
class ShootsEffectsFreezing final : public ShootsEffectsElectro {
public:
    ENGINE_CREATE(ShootsEffectsFreezing)
    ~ShootsEffectsFreezing() override;

    bool init(Node* target, engine::Vec2 offset, engine::Vec2 anchor, float scale, bool hideUnit, int zOffset);
    void update(float dt) override;

private:
    void initWithAnimation(const std::string& path) override;
    bool checkClean() const override;
    void showChildOfTarget(std::string_view name, bool isVisible) const;

    int _zOffset = 0;
    bool _hasFrozenTarget = false;
};
