#pragma once

#include "cards/CardPool.h"
#include "cards/SameCards.h"
#include "playerdata/ScoreLayer.h"
#include "zb/ui/BlurredLayer.h"

#include <optional>
#include <string>
#include <vector>

class SmartScene;

// The description of something sold for gold, "ini/shop/descriptions/PRODUCT.xml": the question that a purchase asks
// first, with the price on its buy button. A card pack draws, as it opens, the very cards that buying will give: its
// parameter "cards" says how many of each rarity ("common:4,rare:1"; also "uncommon" and "epic"), and the player's
// progress which cards may come; a product without it has none. The price is the macro "gemscost" while the file
// loads; the buy button's callback comes from whoever opened it. It is found on the scene by its name.
class ProductDescriptionLayer final : public BlurredLayer {
public:
    static constexpr char kName[] = "product_description_layer";

    ENGINE_CREATE(ProductDescriptionLayer)

    // Pushes the description of `product` on `scene`; `seller` answers its buttons. With a `currencyBar` layout the
    // description shows that bar above itself, so that the gold is in sight while the player decides.
    static void open(SmartScene* scene, const std::string& product, const std::string& price, NodeExt* seller,
                     const std::string& currencyBar = {});
    static ProductDescriptionLayer* findOpen(SmartScene* scene);
    // Takes the open description away at once and gives its cards; nothing when none is open, so that a second tap on
    // its buy button buys nothing twice. What follows it, a question or the opening of the pack, is the one window
    // then.
    static std::optional<std::vector<SameCards>> closeOpen(SmartScene* scene);

    using BlurredLayer::init;
    bool init(const std::string& pack);

    const std::vector<SameCards>& getCards() const { return _cards; }
    int getCost() const;

    void onEnter() override;
    void onExit() override;

private:
    void showWhetherGoldCovers();
    // The cards that may come, once, before any is drawn.
    void loadCards();
    void generateCards(int rarity, int count);

    std::vector<SameCards> _cards;
    // Holds the collection's own cards, which live as long as the game.
    std::optional<CardPool> _candidates;
    std::string _currencyBarLayout;
    IntrusivePtr<ScoreLayer> _currencyBar;
};

// Opens the cards of a purchase, one by one, and closes after the last.
class ShowProductLayer final : public LayerExt {
public:
    ENGINE_CREATE(ShowProductLayer)

    using LayerExt::init;
    // A product whose id ends in "1" comes in a green pack, any other in a gold one.
    bool init(const std::string& product, std::vector<SameCards> cards);
};
