#pragma once

#include "cards/CardPool.h"
#include "cards/SameCards.h"
#include "zb/ui/BlurredLayer.h"

#include <optional>
#include <string>
#include <vector>

// A card pack's description, "ini/shop/descriptions/PACK.xml". As it opens it draws the very cards that buying will
// give: its parameter "cards" says how many of each rarity ("common:4,rare:1"; also "uncommon" and "epic"), and the
// player's progress which cards may come. The shop defines the macro "gemscost" while the file loads; its buy button
// calls "cardpack_for_gems:PACK", which the shop answers. The shop finds it on the scene by its name.
class ProductDescriptionLayer final : public BlurredLayer {
public:
    static constexpr char kName[] = "product_description_layer";

    ENGINE_CREATE(ProductDescriptionLayer)

    using BlurredLayer::init;
    bool init(const std::string& pack);

    const std::vector<SameCards>& getCards() const { return _cards; }
    int getCost() const;

private:
    // The cards that may come, once, before any is drawn.
    void loadCards();
    void generateCards(int rarity, int count);

    std::vector<SameCards> _cards;
    // Holds the collection's own cards, which live as long as the game.
    std::optional<CardPool> _candidates;
};

// Opens the cards of a purchase, one by one, and closes after the last.
class ShowProductLayer final : public LayerExt {
public:
    ENGINE_CREATE(ShowProductLayer)

    using LayerExt::init;
    // A product whose id ends in "1" comes in a green pack, any other in a gold one.
    bool init(const std::string& product, std::vector<SameCards> cards);
};
