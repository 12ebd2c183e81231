/*
 * Gives tests of the cards a fixture that writes the card file, reaches the shared controller,
 * store and gold, and reads results back.
 */
#pragma once

#include "cards/CardsController.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"

#include <fstream>
#include <sstream>

// A game whose card file the test writes.
class CardsTest : public GameTest {
protected:
    void writeCards(const std::string& cards, const std::string& rest = "") {
        write("ini/cards/cards.xml", "<root><cards>" + cards + "</cards>" + rest + "</root>");
    }

    static CardsController& cards() { return CardsController::shared(); }
    // The name must be a known card, as a null result would be dereferenced.
    static Card& card(const std::string& name) { return *cards().getCard(name); }
    static UserData& store() { return UserData::shared(); }
    static int gold() { return ScoreCounter::shared().getMoney(kScore::Gold); }

    static std::vector<std::string> names(const CardsController::CardList& list) {
        std::vector<std::string> result;
        for (const auto& [name, card] : list) {
            result.push_back(name);
        }
        return result;
    }

    // Reads from the disk and not from the store, so it shows just what has been saved so far.
    std::string readSaveFile() const { return (std::stringstream() << std::ifstream(getSavePath()).rdbuf()).str(); }
};
