#pragma once

#include <optional>
#include <string>
#include <vector>

class Card;

// One group of special offers from "ini/map/notifications/special_offers_list.xml": the root's children of the group's
// name, of which one is current (by the saved "specialoffer_num_" + group). It reads that offer's price, name, limit
// and items, and counts how often it was bought (by its sysname).
//
// An item is gold, a named card, or a random card, which is drawn once for the offer number and then kept under
// "SpecialOffer_cache_random" + number. An item whose card is unknown, or for which no card can be drawn, is left out.
class SpecialOfferContainer final {
public:
    static constexpr char CURRENT_NUM[] = "specialoffer_num_";
    static constexpr char pathSpecialOffersList[] = "ini/map/notifications/special_offers_list.xml";
    static constexpr char defaultOfferType[] = "offer";
    static constexpr char TYPE_GOLD[] = "gold";
    static constexpr char TYPE_CARD[] = "card";
    static constexpr char TYPE_RANDOM_CARD[] = "random_card";
    static constexpr int kUnlimited = 2147483647;
    // The save's key, before the offer number, of the card that a random item drew.
    static constexpr char kRandomCardKey[] = "SpecialOffer_cache_random";

    // One prepared item.
    struct SpecialOffer {
        std::string type;
        std::string sysname; // the card, for cards
        std::string text;    // the gold's text, or the card's name key
        std::string image;
        std::string background;
        int count = 0;
    };

    explicit SpecialOfferContainer(std::string group);

    // With `next`, the group first moves on to its next offer.
    void load(bool next);
    int getCurrentNum() const;
    void incCurrentNum() const;
    void prepareItems();
    void clear() { _items.clear(); }

    const std::vector<SpecialOffer>& get() const { return _items; }
    const std::string& getName() const { return _name; }
    const std::string& getSysName() const { return _sysname; }
    const std::string& getCost() const { return _cost; }
    const std::string& getGroup() const { return _group; }
    int getQuantity() const { return _quantity; }
    int getBoughtCount() const;
    void incBoughtCount() const;
    // What the items would cost bought one by one: each card at its price in the collection, gold at its face value.
    // Nothing when an item has no such price, or the offer holds no card: gold alone has nothing to compare with.
    std::optional<int> getWorthOneByOne() const;

    // Null when no card of the rarity (-1: any) exists at all.
    static const Card* generateRandomCard(int countlevels, int rarity);

private:
    int _count = 0;
    std::vector<SpecialOffer> _items;
    std::string _cost;
    std::string _sysname;
    std::string _name;
    std::string _group;
    int _quantity = kUnlimited;
};
