#include "battle/scene/UnitInfoIcon.h"

#include <gtest/gtest.h>

#include <map>

// A kind's page gives its armour only when it has some, in a window laid out for the row more.
TEST(UnitInfoIcon, PageShowsArmourOnlyForArmouredKinds) {
    const struct {
        float armor;
        const char* shown;
        const char* figures;
    } cases[] = {{0, "0", "plain"}, {0.4f, "0", "plain"}, {70, "70", "armoured"}, {52.5f, "53", "armoured"}};
    for (const auto& [armor, shown, figures] : cases) {
        const auto pairs = UnitInfoIcon::getPageMacros({.health = 97.5f, .speed = 30, .armor = armor});
        const std::map<std::string, std::string> macros(pairs.begin(), pairs.end());
        EXPECT_EQ(macros.at("unit_health"), "98") << armor;
        EXPECT_EQ(macros.at("unit_speed"), "30") << armor;
        EXPECT_EQ(macros.at("unit_armor"), shown) << armor;
        EXPECT_EQ(macros.at("unit_figures"), figures) << armor;
    }
}
