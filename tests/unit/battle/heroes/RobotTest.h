#pragma once

#include "battle/heroes/UnitRobot.h"
#include "cards/CardsController.h"
#include "unit/battle/units/UnitTest.h"

#include <map>
#include <string>
#include <vector>

// The fixture robot of fixtures/board/ on a started battle, with the hangar cards that a test fits.
class RobotTest : public UnitTest {
protected:
    // Collects each card at its level (0 leaves it uncollected) and makes exactly these the hangar deck.
    static void fit(const std::map<std::string, int>& levels) {
        CardsController& cards = CardsController::shared();
        std::vector<std::string> names;
        for (const auto& [name, level] : levels) {
            if (level > 0) {
                cards.getCard(name)->collect(level, 1);
            }
            names.push_back(name);
        }
        cards.setDeck(names, Card::Type::Hangar);
    }

    IntrusivePtr<UnitRobot> addRobot(const std::string& attributes = "", const std::string& children = "",
                                     engine::Vec2 position = {300, 0}) {
        return add<UnitRobot>(R"(<unit template="ini/units/robot.xml" )" + attributes + ">" + children + "</unit>",
                              position);
    }
};
