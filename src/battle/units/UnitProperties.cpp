// The properties through which descriptions, upgrades and event commands shape a unit.

#include "battle/units/Unit.h"
#include "engine/actions/Animate.h"
#include "engine/base/StringMap.h"
#include "zb/text/Strings.h"
#include "zb/xml/Macros.h"

#include <algorithm>

namespace {

using Value = const std::string&;

// The setters of the table below that do no more than store a value.
template <auto kMember>
void assign(Unit& unit, Value value, Modifier) {
    // Converts the text to the member's own type. The modifier is ignored, so "addmaxlevel" stores
    // its value just as "maxlevel" does.
    unit.*kMember = strTo<std::remove_reference_t<decltype(unit.*kMember)>>(value);
}

// Combines the member's present value with the given one. Floating point members take the result
// directly, whole-number ones go by way of a wider type.
template <auto kMember>
void modify(Unit& unit, Value value, Modifier modifier) {
    auto& number = unit.*kMember;
    using Number = std::remove_reference_t<decltype(number)>;
    if constexpr (std::is_floating_point_v<Number>) {
        number = modifier(number, strToFloat(value));
    } else {
        // The sum is made in 64 bits and then raised to the lowest value of the member's type, so
        // that an unsigned member cannot wrap round: 3 with -5 added gives -2, which is stored as
        // 0.
        const auto lowest = static_cast<std::int64_t>(std::numeric_limits<Number>::lowest());
        number = static_cast<Number>(std::max(modifier(static_cast<std::int64_t>(number), strToInt(value)), lowest));
    }
}

// For values whose setter does more than store. Setting "firedelay" this way also retimes the
// firing animations, which a direct write to the member would miss.
template <auto kGet, auto kSet>
void modifyThrough(Unit& unit, Value value, Modifier modifier) {
    (unit.*kSet)(modifier((unit.*kGet)(), strToFloat(value)));
}

// Adds the parsed items to the mask it is given, so the caller decides what is kept: "targettypes"
// passes the unit's present mask and widens it, while "allowtargets" passes an empty one and so
// replaces the old.
template <class Mask>
Mask addToMask(Mask mask, std::string_view list, Mask (*parse)(std::string_view)) {
    std::vector<std::string_view> items;
    split(items, list);
    for (const std::string_view item : items) {
        mask = mask | parse(item);
    }
    return mask;
}

// Prefixes that turn a plain property name into a change of its value: "addradius" with "10" makes
// a radius of 90 into 100.
constexpr std::pair<std::string_view, Modifier> kPrefixes[] = {{"add", Modifier::Add}, {"mul", Modifier::Mul}};

} // namespace

// The table is built on the first call and shared by all units, so its entries hold no state and
// get the unit as an argument. An unknown name gives null, which setProperty() takes as a sign to
// ask elsewhere.
Unit::PropertySetter Unit::findPropertySetter(std::string_view name) {
    static const engine::StringMap<PropertySetter> setters = {
        {"radius", &modify<&Unit::_radius>},
        {"health", &modifyThrough<&Unit::getDefaultHealth, &Unit::setDefaultHealth>},
        {"currenthealth",
         [](Unit& unit, Value value, Modifier modifier) {
             // Kept from before the change, since showHealthGain() needs the old health to compare
             // with. Only an addition is shown; setting or multiplying the health is silent.
             const float before = unit.getCurrentHealth();
             modifyThrough<&Unit::getCurrentHealth, &Unit::setCurrentHealth>(unit, value, modifier);
             if (modifier == Modifier::Add) {
                 unit.showHealthGain(before);
             }
         }},
        {"maxtargets", &modify<&Unit::_maxTargets>},
        {"maxtargetable", &modify<&Unit::_maxTargetable>},
        {"exp", &modify<&Unit::_exp>},
        {"critical_probability",
         &modifyThrough<&Unit::getCriticalShootProbability, &Unit::setCriticalShootProbability>},
        {"critical_multiplier", &modifyThrough<&Unit::getCriticalShootMultiplier, &Unit::setCriticalShootMultiplier>},
        {"shoot_through_radius", &modify<&Unit::_shootThroughRadius>},
        {"firedelay", &modifyThrough<&Unit::getFireDelay, &Unit::setFireDelay>},
        {"charging", &modifyThrough<&Unit::getChargingDuration, &Unit::setChargingDuration>},
        {"generate_gears_count", &modify<&Unit::_generateGears>},

        {"effect_on_shoot", &assign<&Unit::_effectOnShoot>},
        {"maxlevel", &assign<&Unit::_maxLevel>},
        {"damagebysector", &assign<&Unit::_damageBySector>},
        {"sectorangle", &assign<&Unit::_damageBySectorAngle>},
        {"lifecost", &assign<&Unit::_lifeCost>},
        {"bullet", &assign<&Unit::_bulletName>},
        {"turnonattack", &assign<&Unit::_turnOnAttack>},
        {"phisics_damping", &assign<&Unit::_phisicsDamping>},
        {"phisics_bodyradius", &assign<&Unit::_phisicsBodyRadius>},
        {"cardname", &assign<&Unit::_cardName>},
        {"randomtarget", &assign<&Unit::_isRandomTarget>},
        {"regeneration_health", &assign<&Unit::_regenerationHealth>},
        {"custom_shoot_event", &assign<&Unit::_customShootEvent>},

        {"velocity",
         [](Unit& unit, Value value, Modifier modifier) {
             // The velocity is kept by the mover, so the old value is read there, while the new
             // one goes through the unit's setter.
             unit.setVelocity(modifier(unit._mover.getVelocity(), strToFloat(value)));
         }},
        {"firevolume",
         [](Unit& unit, Value value, Modifier modifier) {
             // The charge and its maximum get the same number, so the volume counts as full
             // afterwards.
             unit._chargeVolume = unit._chargeVolumeMax = modifier(unit._chargeVolume, strToInt(value));
         }},
        {"unittype", [](Unit& unit, Value value, Modifier) { unit._type = strToUnitType(value); }},
        {"targettypes", [](Unit& unit, Value value,
                           Modifier) { unit._targetTypes = addToMask(unit._targetTypes, value, &strToUnitType); }},
        {"unitlayer", [](Unit& unit, Value value,
                         Modifier) { unit._unitLayer = value.empty() ? UnitLayer::Any : strToUnitLayer(value); }},
        {"allowtargets", [](Unit& unit, Value value,
                            Modifier) { unit._allowTargets = addToMask(UnitLayer{}, value, &strToUnitLayer); }},
        {"additionalzorder",
         [](Unit& unit, Value value, Modifier) {
             unit._additionalZorder = strToInt(value);
             // Without this the new offset would be stored but not yet applied to the drawing
             // order.
             unit.refreshZOrder();
         }},
        {"sound_onmove", [](Unit& unit, Value value, Modifier) { unit._soundMove = xmlLoader::macros::parse(value); }},
        {"bullet_params", [](Unit& unit, Value value, Modifier) { parseBulletParams(value, unit._bulletParams); }},
        {"allowmenu", [](Unit& unit, Value value, Modifier) { unit.getParamCollection().set("showmenu", value); }},
        {"generate_gears", [](Unit& unit, Value, Modifier) { unit.generateGears(); }},
        {"watch_units", [](Unit& unit, Value value, Modifier) { unit.setWatchUnits(strToBool(value)); }},
    };
    const auto entry = setters.find(name);
    return entry != setters.end() ? entry->second : nullptr;
}

bool Unit::setProperty(const std::string& name, const std::string& value) {
    return setProperty(name, value, Modifier::Set);
}

// A prefix is tried first, and the rest of the name is then looked up with the prefix's meaning.
// If nobody takes the rest, the loop goes on and the whole name is tried. That is how
// "additionalzorder" works: "itionalzorder" finds no setter, and the full name then does.
bool Unit::setProperty(const std::string& name, const std::string& value, Modifier modifier) {
    // Prefixes are looked for only in a plain set, so at most one is stripped: "addmulradius"
    // becomes an addition to "mulradius", and that name is not taken apart again.
    if (modifier == Modifier::Set) {
        for (const auto& [prefix, meaning] : kPrefixes) {
            if (name.starts_with(prefix) && setProperty(name.substr(prefix.size()), value, meaning)) {
                return true;
            }
        }
    }
    if (const PropertySetter set = findPropertySetter(name)) {
        set(*this, value, modifier);
        return true;
    }
    // The unit's own table goes first, then the effect, then NodeExt, so a name known to several
    // belongs to the first of them. NodeExt is not told of the modifier.
    return _effect.setProperty(name, value, modifier) || NodeExt::setProperty(name, value);
}

// The firing animations are stretched or squeezed to last as long as the delay. The charging
// duration does the same with the idle ones.
void Unit::setFireDelay(float seconds) {
    _fireDelay = seconds;
    retimeAnimations("animate_fire", seconds);
}

void Unit::setChargingDuration(float seconds) {
    _chargingDuration = seconds;
    retimeAnimations("animate_idle", seconds);
}

// Spreads the duration evenly over the frames of each facing's animation: 0.6 seconds over 12
// frames gives 0.05 seconds a frame. The action is replaced under its old name, such as
// "animate_fire045", by a new one with the same frames.
void Unit::retimeAnimations(std::string_view stem, float duration) {
    for (const char* facing : {"045", "135", "225", "315"}) {
        const std::string name = std::string(stem) + facing;
        const auto animate = engine::dynamicCast<engine::Animate>(getAction(name));
        // A facing without such an action, or with an action of another kind, is left as it is. An
        // empty animation is skipped too, as the duration is divided by the number of frames.
        if (!animate || animate->getAnimation()->getFrames().empty()) {
            continue;
        }
        const engine::Animation::Frames& frames = animate->getAnimation()->getFrames();
        const float secondsPerFrame = duration / static_cast<float>(frames.size());
        setAction(name, engine::make<engine::Animate>(engine::make<engine::Animation>(frames, secondsPerFrame)));
    }
}
