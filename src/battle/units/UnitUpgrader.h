#pragma once

#include "zb/ParamCollection.h"
#include "zb/Singlton.h"

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

// The unit properties that go with one card: a set for each level of the card, and the lines of upgrades that can be
// bought during a battle.
struct UnitUpgradeInfo {
    // One line. A unit holds its own copy, in which it counts its progress.
    struct Info {
        std::vector<ParamCollection> levels;
        std::size_t currentLevel = 0;
        int lastCardLevel = 0; // the card level that unlocks the whole line
        std::size_t unlockedLevels = 0;
    };

    // Both append.
    void loadCardLevels(pugi::xml_node element);
    void loadUnitUpgrades(pugi::xml_node element);

    // The set of a card level, counted from 1; null for a level that has none.
    const ParamCollection* findCardLevel(int level) const;

    std::vector<ParamCollection> cardLevels;
    std::vector<Info> upgrades;
};

// The upgrade data of all cards, read on first use from their units' files and from the card list.
class UnitUpgrader final : public Singlton<UnitUpgrader> {
public:
    void onCreate() override { reload(); }
    void reload();

    bool isExist(std::string_view name) const { return _infos.contains(name); }
    // Empty for an unknown name. Good until the next reload().
    const UnitUpgradeInfo& getInfo(std::string_view name) const;

private:
    std::map<std::string, UnitUpgradeInfo, std::less<>> _infos;
};
