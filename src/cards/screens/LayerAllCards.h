#pragma once

#include "zb/ObServer.h"
#include "zb/ui/BlurredLayer.h"

class Card;
class ScrollMenu;
class UICard;
class UICardInfo;

// The player's collection, the type "layerallcards". It shows one of two grids: every card of the game, one widget
// each, greyed while not owned; or the owned copies, one widget each, side by side. Each is one grid with no empty
// cell, the kinds in a fixed order. A tap shows the card in the info panel and, when the layout has a buy button, its
// price: the button buys one more copy for gold. A switch of grids keeps the tapped card in the panel only when the new
// grid shows it. New cards wear their mark until tapped, and the first grid opens on the row of the last of them; all
// marks are gone once the screen is.
//
// Layout parameters: "pathto_cardinfo" (a child's name), "pathto_cardsmenu_all", "pathto_cardsmenu_collected" (the
// two grids), "scroll_time_per_row" (seconds), and "details_on_open": when true, a grid that leaves the panel empty
// shows its new card, or else its first, there. The optional button is "buy_card", with its price at
// "normal/layout/price".
class LayerAllCards final : public BlurredLayer {
public:
    ENGINE_CREATE(LayerAllCards)

    ~LayerAllCards() override;

    bool init() override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    // Adds "show_all", "show_collected" and "buy".
    MenuCallback get_callback_by_description(const std::string& description) override;

    // Builds one grid afresh: the owned copies, or every card.
    void showCards(bool collected);
    bool isCollectedView() const { return _collectedView; }
    ScrollMenu* getMenu(bool collected);
    // Buys a copy of the card tapped last; with too little gold, offers the shop instead.
    void buy();

    void onCardTap(UICard* widget);
    const Card* getSelectedCard() const { return _selectedCard; }

private:
    void addCard(ScrollMenu& menu, const Card& card, bool collected);
    void addToAllCards(ScrollMenu& menu, const Card& card);
    void addCopies(ScrollMenu& menu, const Card& card);
    void scrollToNewCard();
    void showPrice(const Card& card);
    void hidePrice();
    void keepSelectionInView(const ScrollMenu& menu);
    void showFirstDetails(const ScrollMenu& menu);
    // Fills the panel and the price with the widget's card, and marks it in its grid.
    void showDetails(UICard* widget);
    // After a purchase in the grid of every card, the tapped widget takes the look of an owned card.
    void refreshSelectedWidget();
    bool isOwnWidget(const UICard* widget);
    // Null takes the mark away.
    void select(UICard* widget);

    IntrusivePtr<UICardInfo> _cardInfo;
    IntrusivePtr<UICard> _newCardWidget;
    const Card* _selectedCard = nullptr;
    IntrusivePtr<UICard> _selectedWidget;
    bool _collectedView = false;
    bool _isLoaded = false;
    Subscription _onTap;
};
