/*
 * Gathers what a card's unit gains from card levels and from upgrades bought in battle, in one map
 * by card name. reload() empties the map, reads the upgrade lines from the unit files of the
 * battle cards, and then adds the level sets from the card list. Each level becomes a collection
 * of property names and values, with the placeholders in its description already filled in. Units
 * then ask by card name and get either the card's data or a shared empty record.
 */
#include "battle/units/UnitUpgrader.h"

#include "cards/CardsController.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Elements.h"

namespace {

// If an attribute occurs twice, the later value stays.
ParamCollection readAttributes(pugi::xml_node element) {
    ParamCollection properties;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        properties[attribute.name()] = attribute.value();
    }
    return properties;
}

// Replaces each "@name" by the level's property of that name, and looks on inside what it put there.
std::string fillPlaceholders(std::string text, const ParamCollection& level) {
    // An '@' ends a name too, so "@a@b" is read as two placeholders.
    constexpr std::string_view kNameEnds = " .,;\n\t'@";
    // Properties that name each other would never come to an end.
    constexpr int kMaxReplacements = 64;

    int replacements = 0;
    for (auto at = text.find('@'); at != std::string::npos && replacements < kMaxReplacements;
         at = text.find('@', at + 1)) {
        // A name at the very end of the text has no end character, so the text's size stands in
        // for it.
        const std::size_t end = std::min(text.find_first_of(kNameEnds, at + 1), text.size());
        const auto property = level.find(std::string_view(text).substr(at + 1, end - at - 1));
        // The description must not be put into itself, as it would bring its own placeholders
        // along again. An unknown name stays in the text as written. With damage "5", "Deals
        // @damage." becomes "Deals 5."
        if (property != level.end() && property->first != "desc") {
            text.replace(at, end - at, property->second);
            ++replacements;
        }
    }
    return text;
}

} // namespace

// The order of the elements gives the level: the first one is level 1.
void UnitUpgradeInfo::loadCardLevels(pugi::xml_node element) {
    forEachElement(element, [this](pugi::xml_node level) { cardLevels.push_back(readAttributes(level)); });
}

void UnitUpgradeInfo::loadUnitUpgrades(pugi::xml_node element) {
    forEachElement(element, [this](pugi::xml_node lineElement) {
        Info& line = upgrades.emplace_back();
        forEachElement(lineElement, [&line](pugi::xml_node levelElement) {
            ParamCollection& level = line.levels.emplace_back(readAttributes(levelElement));
            if (const auto description = level.find("desc"); description != level.end()) {
                description->second = fillPlaceholders(description->second, level);
            }
            // Each level overwrites the last, so the final one decides: levels asking for 1, 2 and
            // 4 leave 4.
            line.lastCardLevel = strToInt(level.get("cardlevel"));
        });
    });
}

const ParamCollection* UnitUpgradeInfo::findCardLevel(int level) const {
    // Level 1 is at index 0. Level 0 and a level past the end both give null.
    return level >= 1 && level <= std::ssize(cardLevels) ? &cardLevels[static_cast<std::size_t>(level) - 1] : nullptr;
}

void UnitUpgrader::reload() {
    // Needed because both loads append: without it a second reload would double every line and
    // level.
    _infos.clear();
    for (const auto& [name, card] : CardsController::shared().getCards(Card::kBattleTypes)) {
        const xmlLoader::Document unit = xmlLoader::loadDoc(card.getUnitXMLPath());
        // The entry is made even if the unit has no upgrades, so isExist() is true for each battle
        // card.
        _infos[name].loadUnitUpgrades(unit->document_element().child("upgrades"));
    }
    const xmlLoader::Document cards = xmlLoader::loadDoc("ini/cards/cards.xml");
    forEachElement(cards->document_element().child("cards"), [this](pugi::xml_node card) {
        _infos[card.attribute("name").value()].loadCardLevels(card.child("cardlevels"));
    });
}

// A search that does not insert, so asking for an unknown name leaves isExist() false for it.
const UnitUpgradeInfo& UnitUpgrader::getInfo(std::string_view name) const {
    static const UnitUpgradeInfo none;
    const auto entry = _infos.find(name);
    return entry != _infos.end() ? entry->second : none;
}
