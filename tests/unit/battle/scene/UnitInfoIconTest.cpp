#include "battle/scene/UnitInfoIcon.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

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

// The faces of new kinds stay where the player saw them while he aims at one: a face read, or a row that stops being
// clear, moves only the face that it concerns, and one that comes takes a free row or that of the oldest shown.
TEST(UnitInfoIcon, FacesKeepTheirRowsAsOthersComeAndGo) {
    using Seat = UnitInfoIcon::Seat;
    const std::optional<int> none;
    const struct {
        const char* what;
        std::vector<Seat> seats;
        std::vector<int> rows;
        std::vector<std::optional<int>> seated;
    } cases[] = {
        {"the first takes the highest row", {{none, false}}, {0, 4}, {0}},
        {"the second the next", {{0, true}, {none, false}}, {0, 4}, {0, 4}},
        {"a third takes the oldest's row, and the second stays",
         {{0, true}, {4, true}, {none, false}},
         {0, 4},
         {none, 4, 0}},
        {"the lower one read, the one that waited comes into its row", {{none, true}, {0, true}}, {0, 4}, {4, 0}},
        {"the upper one read, likewise", {{none, true}, {4, true}}, {0, 4}, {0, 4}},
        {"of those that wait, the newest comes back", {{none, true}, {none, true}, {0, true}}, {0, 4}, {none, 4, 0}},
        {"a row no longer clear moves its face alone", {{0, true}, {4, true}}, {4, 8}, {8, 4}},
        {"two come at once where one row is clear", {{none, false}, {none, false}}, {2}, {none, 2}},
        {"one in a row no longer clear waits where none is free", {{0, true}, {4, true}}, {4}, {none, 4}},
    };
    for (const auto& [what, seats, rows, seated] : cases) {
        EXPECT_EQ(UnitInfoIcon::seatInRows(seats, rows), seated) << what;
    }
}
