/*
 * Shows the elements at work on a unit. Each frame, after Unit::update, it refreshes the icons and
 * animations and works out a tint, which pulses between white and an element's colour. The phases
 * live on between frames, so a pulse goes on where it stopped.
 */
#include "battle/units/kinds/UnitWithFadeEffects.h"

#include <algorithm>

using engine::Color3B;

namespace {

constexpr float kResistWithoutTint = 0.5f;

// An empty value picks the fallback; a property that is never set leaves its colour black.
Color3B readColor(const std::string& value, std::string_view fallback) {
    return strToColor3B(value.empty() ? fallback : value);
}

// From white to the colour and back, as the phase goes from 0 to 1.
Color3B pulse(Color3B color, float phase) {
    // Phase 0.25 gives a strength of 0.5, which takes a channel of 0 to 127; phase 0.5 gives the
    // full colour. The clamp is for a fire phase that has run past 1.
    const float strength = std::clamp(1 - std::abs(2 * phase - 1), 0.f, 1.f);
    const auto mix = [strength](std::uint8_t channel) {
        return static_cast<std::uint8_t>(255 + static_cast<float>(channel - 255) * strength);
    };
    return {mix(color.r), mix(color.g), mix(color.b)};
}

float wrap(float phase) {
    return phase > 1 ? phase - 1 : phase;
}

} // namespace

bool UnitWithFadeEffects::setProperty(const std::string& name, const std::string& value, Modifier modifier) {
    if (name == "color_fire") {
        _colorFire = readColor(value, "FF0000");
    } else if (name == "color_ice") {
        _colorIce = readColor(value, "00FFFF");
    } else if (name == "color_electro") {
        _colorElectro = readColor(value, "FFFF00");
    } else {
        return Unit::setProperty(name, value, modifier);
    }
    return true;
}

void UnitWithFadeEffects::onLoaded() {
    Unit::onLoaded();
    // The badges are bound before the first refresh below, which works on them.
    _icons.bind(getChildByPath("effect_icons"));
    _animations.bind(getChildByPath("effect_animations"));
    const ParamCollection& params = getParamCollection();
    _iconsMaxLine = strToInt(params.get("effect_icons_maxline", toStr(_iconsMaxLine)));
    _iconsGrid = strToPoint(params.get("effect_icons_grid"));
    // A unit can be drawn before its first frame.
    reorderEffectIcons();
    checkEffectAnimations();
}

void UnitWithFadeEffects::update(float dt) {
    Unit::update(dt);
    reorderEffectIcons();
    checkEffectAnimations();
    if (const Color3B tint = advanceTint(dt); tint != getColor()) {
        setColor(tint);
    }
}

void UnitWithFadeEffects::reorderEffectIcons() {
    _icons.showAsIcons(*this, _iconsMaxLine, _iconsGrid);
}

void UnitWithFadeEffects::checkEffectAnimations() {
    _animations.showAsAnimations(*this);
}

bool UnitWithFadeEffects::isTintedBy(Element element) const {
    // A resistance of 0.5 or more hides the tint, though the effect itself may be running.
    return getEffect().getActive(element).isWorking() && getEffect().positive.of(element).resist < kResistWithoutTint;
}

Color3B UnitWithFadeEffects::advanceTint(float dt) {
    const auto isRunning = [this](Element element) { return getEffect().getActive(element).remaining > 0; };
    if (!isRunning(Element::Fire) && !isRunning(Element::Ice) && !isRunning(Element::Electro)) {
        return engine::kWhite;
    }
    const bool isIcy = isTintedBy(Element::Ice);
    const bool isOtherOn = isIcy || isTintedBy(Element::Electro);
    // Beside another element, fire ends its present pulse and then gives way.
    if (isTintedBy(Element::Fire) && (!isOtherOn || _firePhase < 1)) {
        // Wrapping before the step lets the stored phase stay at 1 or above, which is how the test
        // above knows that the pulse has ended. If ice sets in at phase 0.7, fire goes on for
        // about 0.3 seconds and then yields until no other tint is on.
        _firePhase = wrap(_firePhase) + dt;
        return pulse(_colorFire, _firePhase);
    }
    if (!isOtherOn) {
        return engine::kWhite;
    }
    // Nothing waits for the end of this pulse, so it wraps after the step. Ice wins over electro
    // when both are on.
    _pulsePhase = wrap(_pulsePhase + dt);
    return pulse(isIcy ? _colorIce : _colorElectro, _pulsePhase);
}
