#pragma once

#include "battle/units/Unit.h"
#include "battle/units/effects/ElementBadges.h"

// The ordinary creep: a unit that shows the elements at work on it, by icons, by animations, and by pulsing in their
// colour while it burns, freezes or is shocked.
class UnitWithFadeEffects final : public Unit {
public:
    ENGINE_CREATE(UnitWithFadeEffects)

    using Unit::setProperty;
    bool setProperty(const std::string& name, const std::string& value, Modifier modifier) override;
    void onLoaded() override;
    void update(float dt) override;

private:
    bool isTintedBy(Element element) const;
    void reorderEffectIcons();
    void checkEffectAnimations();
    engine::Color3B advanceTint(float dt);

    ElementBadges _icons;
    ElementBadges _animations;
    int _iconsMaxLine = 10;
    engine::Vec2 _iconsGrid;
    // A whole pulse takes a phase from 0 to 1. Ice and electro share the second.
    float _firePhase = 0;
    float _pulsePhase = 0;
    engine::Color3B _colorFire = engine::kBlack;
    engine::Color3B _colorIce = engine::kBlack;
    engine::Color3B _colorElectro = engine::kBlack;
};
