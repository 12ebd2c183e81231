/*
 * Turns a unit's name into a unit, checking the name before it enters a path, and replaces the
 * placeholder for the player's hero with a real name.
 */
#include "battle/board/UnitLoading.h"

#include "battle/heroes/progression/HeroSerializer.h"
#include "battle/units/Unit.h"
#include "zb/Config.h"
#include "zb/xml/XmlLoader.h"

bool isSafeUnitName(std::string_view name) {
    // A NUL would cut the path short of its extension.
    constexpr std::string_view kForbidden("#\\\0", 3);
    // A slash inside the name may stay, so "a/b" passes while "/a" and "../a" do not.
    return !name.empty() && !name.starts_with('/') && name.find("..") == std::string_view::npos &&
           name.find_first_of(kForbidden) == std::string_view::npos;
}

IntrusivePtr<Unit> loadUnit(UnitType folder, const std::string& name) {
    if (!isSafeUnitName(name)) {
        return nullptr;
    }
    // A named local, so that it lives until the unit is loaded.
    const xmlLoader::macros::Temporal macros{{"unit_name", name}};
    return xmlLoader::load_node<Unit>(Unit::getXMLPath(folder, name));
}

std::string resolveUnitName(std::string name) {
    // With the setting off, or no current hero, the placeholder itself is answered.
    if (name == "current_hero" && Config::shared().get<bool>("use_hero_room")) {
        if (auto* hero = HeroSerializer::shared().getPlayer()->getCurrentHero()) {
            return "hero_" + hero->getDescriptor()->getName();
        }
    }
    return name;
}
