#pragma once

#include "battle/units/effects/ElementBadges.h"
#include "engine/base/WeakPtr.h"
#include "engine/text/Label.h"
#include "zb/nodes/NodeExt_.h"

// A unit's child that shows the elements at work on it: icons over the health bar, animations on the body, and once a
// second the damage that they have dealt.
class UnitVisualEffects final : public NodeExt_ {
public:
    ENGINE_CREATE(UnitVisualEffects)

    bool init() override;
    using NodeExt::setProperty;
    bool setProperty(const std::string& name, const std::string& value) override;
    void onLoaded() override;
    void update(float dt) override;

    void setUnit(Unit* unit);
    // The unit calls it every frame.
    void refresh();

private:
    static constexpr float kNumberInterval = 1;

    void reorderEffectIcons();
    void checkEffectAnimations();
    void showAccumulatedDamage();

    engine::WeakPtr<Unit> _unit;
    ElementBadges _icons;
    ElementBadges _animations;
    int _iconsPerRow = 1;
    engine::Vec2 _iconsGrid;
    engine::Vec2 _iconsPosition;
    engine::Vec2 _animationsPosition;
    IntrusivePtr<engine::Label> _damageLabel;
    float _accumulatedDamage = 0;
    float _numberTimer = kNumberInterval;
};
