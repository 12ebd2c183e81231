#pragma once

#include "zb/Singlton.h"

#include <set>
#include <string>

// The marks on cards that the player has won and not yet looked at. A part of the robot has a second one, for the
// hangar. Every change is saved at once.
class NewCardsCollection final : public Singlton<NewCardsCollection> {
public:
    // A change writes the whole lists, so the saved marks must be here before the first one.
    void onCreate() override { load(); }

    // Adds the saved marks to those in memory.
    void load();
    void save() const;

    void addNewCard(const std::string& name);

    bool isCardNew(const std::string& name) const { return _newCards.contains(name); }
    bool isNewCardsEmpty() const { return _newCards.empty(); }
    int getNewCardsCount() const { return static_cast<int>(_newCards.size()); }
    void newCardViewed(const std::string& name);
    void clearNewCards();

    bool isHangarCardNew(const std::string& name) const { return _newHangarCards.contains(name); }
    bool isNewHangarCardsEmpty() const { return _newHangarCards.empty(); }
    int getNewHangarCardsCount() const { return static_cast<int>(_newHangarCards.size()); }
    void newHangarCardViewed(const std::string& name);
    void clearNewHangarCards();

private:
    std::set<std::string> _newCards;
    std::set<std::string> _newHangarCards;
};
