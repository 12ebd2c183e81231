#pragma once

#include "zb/IntrusivePtr.h"
#include "zb/ParamCollection.h"
#include "zb/text/Conversions.h"

#include <map>
#include <string>

class UICard;
class Unit;

// One card of the game: what it is, as "ini/cards/cards.xml" says, and what the player has of it. CardsController owns
// them all for the life of the process; everyone else holds pointers or references.
class Card final {
public:
    // Bits of a mask. Hangar cards are the robot's parts, Other cards its skills.
    enum class Type { Tower = 1, Hero = 2, Ability = 4, Hangar = 8, Other = 16 };
    // Where the card is played.
    enum class Target { No = 1, Road = 2, TowerPlace = 4 };
    // The whole card; the whole card with larger words, for rows that show it at about two thirds of its size; or the
    // small one of the battle hand.
    enum class Face { Full, Small, Hand };

    // Masks: the kinds of the battle hand, and those with the robot's parts.
    static constexpr Type kBattleTypes{1 | 2 | 4};
    static constexpr Type kCollectibleTypes{1 | 2 | 4 | 8};

    // Copies by level. A level stays, with a count of 0, after its copies are gone.
    using Copies = std::map<int, int>;

    // By priority, then by name.
    struct CompareCardPriority {
        bool operator()(const Card* a, const Card* b) const;
    };

    Card(Type type, std::string name, int rarity, Target target, bool fake);
    // A copy has the identity only, never the data or the player's state, and assignment changes nothing.
    Card(const Card& other) : Card(other.type, other.name, other.rarity, other.target, other._fake) {}
    Card& operator=(const Card&) { return *this; }

    std::string getTypeName() const;

    bool isInDeck() const { return _inDeck; }
    // Stores nothing: see CardsController::saveCards().
    void setInDeck(bool inDeck) { _inDeck = inDeck; }

    // Whether the player has ever had a copy.
    bool isCollected() const { return !_collected.empty(); }
    Copies& getCollected() { return _collected; }
    const Copies& getCollected() const { return _collected; }
    int getCopies(int level) const;
    // 0 for a card that is not collected.
    int getMaxCollectedLevel() const;
    void collect(int level, int copies) { _collected[level] += copies; }
    // Plain counts copies; otherwise each counts as the copies of level 1 that it was merged from.
    int getCollectedCount(bool plain) const;

    // The way to the next level that merging all copies would reach: fill out of divisions, and that as a fraction.
    int getExperianceDivisions() const;
    int getExperianceDivisionsFill() const;
    float getExperience() const;

    // In gold, for one copy.
    int getCost() const { return _cost; }
    void setCost(int cost) { _cost = cost; }
    int getSellPrice() const;

    // A fake card is only ever shown, never collected.
    bool getIsFake() const { return _fake; }
    void setIsFake(bool fake) { _fake = fake; }

    // Empty for the usual one.
    const std::string& getCustomBackground() const { return _background; }
    void setCustomBackground(std::string background) { _background = std::move(background); }
    // What layouts get as "card_background": the custom one, or else the type name.
    std::string getBackground() const;

    // A missing key reads as the empty text: 0, or false.
    template <class T>
    T getParameter(std::string_view key) const {
        return strTo<T>(params.get(key));
    }

    static std::string getUnitXMLPath(Type type, const std::string& name);
    std::string getUnitXMLPath() const { return getUnitXMLPath(type, name); }
    // A new unit; null for the robot's parts and skills.
    IntrusivePtr<Unit> getUnit() const;

    // A new widget; a level below 1 means the highest owned. A broken layout gives a blank widget, never null.
    IntrusivePtr<UICard> createUICard(int level, Face face = Face::Full) const;

    const Type type;
    const std::string name;
    const int rarity;
    // Rarities run from common to legendary.
    static constexpr int kLowestRarity = 0;
    static constexpr int kTopRarity = 3;
    const Target target;
    ParamCollection params;
    // How many copies a pack opening shows for it; 0 shows one. Never saved.
    int count = 0;
    // A new player owns one copy.
    bool early = false;
    // In a battle a tap plays it at once, without a place.
    bool createUnitByTap = false;
    // Played onto raiders on the road: over a road with none in its reach, its line in a battle waits.
    bool thrownAtRaiders = false;
    // Whether random rewards may give it, and from how many passed levels on.
    bool availabled = true;
    int afterGameLevel = 0;
    int priority = 0;

private:
    Copies _collected;
    std::string _background;
    int _cost = 0;
    bool _inDeck = false;
    bool _fake;
};

constexpr Card::Type operator|(Card::Type a, Card::Type b) {
    return static_cast<Card::Type>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool intersects(Card::Type a, Card::Type b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

// An unknown text reads as Tower and as Road. Other is written "tower", so a robot's skill has a tower's layout.
template <>
Card::Type strTo(std::string_view text);
template <>
std::string toStr(const Card::Type& type);
template <>
Card::Target strTo(std::string_view text);
template <>
std::string toStr(const Card::Target& target);
