#include "cards/Card.h"

#include "battle/units/Unit.h"
#include "cards/CardsController.h"
#include "cards/UICard.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <tuple>

bool Card::CompareCardPriority::operator()(const Card* a, const Card* b) const {
    return std::tie(a->priority, a->name) < std::tie(b->priority, b->name);
}

Card::Card(Type type, std::string name, int rarity, Target target, bool fake)
    : type(type), name(std::move(name)), rarity(rarity), target(target), _fake(fake) {}

std::string Card::getTypeName() const {
    return toStr(type);
}

int Card::getCopies(int level) const {
    const auto found = _collected.find(level);
    return found != _collected.end() ? found->second : 0;
}

int Card::getMaxCollectedLevel() const {
    return _collected.empty() ? 0 : _collected.rbegin()->first;
}

int Card::getCollectedCount(bool plain) const {
    // A damaged save may hold any level: the sum saturates.
    double total = 0;
    for (const auto& [level, copies] : _collected) {
        total += plain ? copies : std::ldexp(copies, std::max(level, 1) - 1);
    }
    return static_cast<int>(std::clamp<double>(total, 0, std::numeric_limits<int>::max()));
}

int Card::getExperianceDivisions() const {
    const int total = getCollectedCount(false);
    return total > 0 ? static_cast<int>(std::bit_floor(static_cast<unsigned>(total))) : 2;
}

int Card::getExperianceDivisionsFill() const {
    return getCollectedCount(false) % getExperianceDivisions();
}

float Card::getExperience() const {
    return static_cast<float>(getExperianceDivisionsFill()) / static_cast<float>(getExperianceDivisions());
}

int Card::getSellPrice() const {
    return std::max(rarity, 0) + 1;
}

std::string Card::getBackground() const {
    return _background.empty() ? getTypeName() : _background;
}

std::string Card::getUnitXMLPath(Type type, const std::string& name) {
    const UnitType unitType = type == Type::Hero    ? UnitType::Hero
                              : type == Type::Tower ? UnitType::Tower
                                                    : UnitType::Undefined;
    return Unit::getXMLPath(unitType, name);
}

IntrusivePtr<Unit> Card::getUnit() const {
    return intersects(type, kBattleTypes) ? xmlLoader::load_node<Unit>(getUnitXMLPath()) : nullptr;
}

IntrusivePtr<UICard> Card::createUICard(int level, Face face) const {
    if (level < 1) {
        level = getMaxCollectedLevel();
    }
    // The counter a player reads: how many copies of the shown level he owns, as they stand once a running merge is
    // collected, written out in words, since a grid or a shelf shows each copy as a card of its own and a bare "2/2"
    // on each of three reads as ready three times over. Its bar fills at the pair that a merge takes, and not by
    // halves: half a bar ended under the counter's first figure.
    const int copies = std::max(CardsController::shared().getCopiesOnceMerged(*this, level), 0);
    // Copies that all lie on the workshop's bench are not none: until collected, the counter says where they are.
    const bool isAllMerging = copies == 0 && getCopies(level) > 0;
    const Language& language = Language::shared();
    const bool isPair = copies >= CardsController::kCopiesToMerge;
    const xmlLoader::macros::Temporal macros{
        {"card_type", getTypeName()},
        {"card_name", name},
        {"card_level", toStr(level)},
        {"card_rarity", toStr(rarity)},
        {"card_experience_percent", toStr(getExperience() * 100)},
        {"card_experience_cur", toStr(getExperianceDivisionsFill())},
        {"card_experience_max", toStr(getExperianceDivisions())},
        {"card_copies", toStr(copies)},
        {"card_copies_owned", isAllMerging ? language.string("card_copies_merging")
                                           : formatText(language.string("card_copies_owned"), copies)},
        {"card_copies_to_merge", toStr(CardsController::kCopiesToMerge)},
        {"card_merge_percent", isPair ? "100" : "0"},
        {"card_background", getBackground()},
        // The icon at the foot of a hand card; a robot's skill, drawn as a tower, sets its own.
        {"card_kind", getTypeName()},
        {"card_face", face == Face::Hand    ? "hand"
                      : face == Face::Small ? "small"
                                            : "full"},
        // For layouts, which can neither compare nor read a card's parameters.
        {"card_owned", toStr(level > 0)},
        {"card_not_owned", toStr(level < 1)},
        {"card_cost", toStr(getParameter<int>("cost"))},
        {"card_has_cost", toStr(getParameter<int>("cost") > 0)},
    };
    IntrusivePtr<UICard> widget = xmlLoader::load_node<UICard>("ini/cards/card_" + getTypeName() + ".xml");
    if (!widget) {
        widget = UICard::create();
    }
    widget->setCard(this);
    widget->setCardLevel(level);
    widget->setName(name);
    return widget;
}

template <>
Card::Type strTo(std::string_view text) {
    for (const Card::Type type : {Card::Type::Ability, Card::Type::Hero, Card::Type::Hangar}) {
        if (text == toStr(type)) {
            return type;
        }
    }
    return text == "other" ? Card::Type::Other : Card::Type::Tower;
}

template <>
std::string toStr(const Card::Type& type) {
    switch (type) {
    case Card::Type::Hero: return "hero";
    case Card::Type::Ability: return "ability";
    case Card::Type::Hangar: return "hangar";
    default: return "tower";
    }
}

template <>
Card::Target strTo(std::string_view text) {
    return text == "no" ? Card::Target::No : text == "tower_place" ? Card::Target::TowerPlace : Card::Target::Road;
}

template <>
std::string toStr(const Card::Target& target) {
    return target == Card::Target::No ? "no" : target == Card::Target::TowerPlace ? "tower_place" : "road";
}
