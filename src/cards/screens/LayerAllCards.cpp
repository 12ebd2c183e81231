#include "cards/screens/LayerAllCards.h"

#include "cards/CardsController.h"
#include "cards/NewCardsCollection.h"
#include "cards/UICard.h"
#include "cards/UICardInfo.h"
#include "cards/screens/WaitingMerge.h"
#include "engine/widgets/Text.h"
#include "platform/Analytics.h"
#include "playerdata/ScoreCounter.h"
#include "shop/ShopLayer2.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/Properties.h"

#include <algorithm>
#include <array>

namespace {

const std::string kShortOfGold = "ini/dialogs/cards_no_gold.xml";
constexpr std::array kShownTypes{Card::Type::Hangar, Card::Type::Hero, Card::Type::Ability, Card::Type::Tower};
// Both grids show their cards at about two thirds of a card's size, where the full face's words would be too small.
constexpr Card::Face kGridFace = Card::Face::Small;

// The first item of each row that has one, top down.
std::vector<engine::Node*> getRowHeads(const ScrollMenu& menu) {
    std::vector<engine::Node*> heads;
    for (const ScrollMenu::Row& row : menu.getRows()) {
        if (!row.empty()) {
            heads.push_back(row.front().get());
        }
    }
    return heads;
}

int getHeadIndex(const std::vector<engine::Node*>& heads, const ScrollMenu& menu, const engine::Node& item) {
    const auto& rows = menu.getRows();
    const int row = menu.getItemRowIndex(&item);
    if (row < 0) {
        return -1;
    }
    const auto found = std::ranges::find(heads, rows[row].front().get());
    return static_cast<int>(found - heads.begin());
}

// The copies of a merge under way stay in the collection until it is collected, but lie on the workshop's bench.
int countOnBench(const Card& card, int level) {
    CardsController& cards = CardsController::shared();
    if (!cards.isCardUpgrading()) {
        return 0;
    }
    const auto [benchLevel, name] = cards.getCardToUpgrade();
    return name == card.name && benchLevel == level ? CardsController::kCopiesToMerge : 0;
}

void setHighlighted(UICard* widget, bool highlighted) {
    if (widget) {
        widget->runEvent(highlighted ? "highlight" : "unhighlight");
    }
}

bool isItemOf(const ScrollMenu& menu, const engine::Node* item) {
    return std::ranges::find(menu.getItems(), item, &ScrollMenu::NodePtr::get) != menu.getItems().end();
}

} // namespace

LayerAllCards::~LayerAllCards() {
    NewCardsCollection::shared().clearNewCards();
}

bool LayerAllCards::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    setDisapparanceOnBackButton(true);
    return true;
}

void LayerAllCards::onLoaded() {
    BlurredLayer::onLoaded();
    // A layout that includes this screen may load it more than once.
    if (std::exchange(_isLoaded, true)) {
        return;
    }
    _cardInfo = IntrusivePtr<UICardInfo>(getPartByParam<UICardInfo>("pathto_cardinfo"));
    hidePrice();
    showCards(false);
}

void LayerAllCards::onEnter() {
    BlurredLayer::onEnter();
    _onTap = CardsController::shared().cardTapObserver.subscribe([this](UICard* widget) { onCardTap(widget); });
}

void LayerAllCards::onExit() {
    _onTap.reset();
    BlurredLayer::onExit();
}

MenuCallback LayerAllCards::get_callback_by_description(const std::string& description) {
    if (description == "show_all" || description == "show_collected") {
        return [this, collected = description == "show_collected"](engine::Ref*) { showCards(collected); };
    }
    if (description == "buy") {
        return [this](engine::Ref*) { buy(); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

ScrollMenu* LayerAllCards::getMenu(bool collected) {
    return getPartByParam<ScrollMenu>(collected ? "pathto_cardsmenu_collected" : "pathto_cardsmenu_all");
}

void LayerAllCards::showCards(bool collected) {
    _collectedView = collected;
    ScrollMenu* menu = getMenu(collected);
    if (!menu) {
        return;
    }
    menu->removeAllItems();
    menu->clearDivide();
    // The kinds follow each other in one unbroken grid, in both views: a row cut short at the end of a kind would
    // read as cards missing. Each card's own frame says its kind.
    CardsController& cards = CardsController::shared();
    for (const Card::Type type : kShownTypes) {
        for (const auto& [name, card] : cards.getCards(type)) {
            addCard(*menu, card, collected);
        }
    }
    menu->align(menu->getAlignedColums());

    if (const std::vector<engine::Node*> heads = getRowHeads(*menu); heads.size() >= 2) {
        menu->setMouseScrollEnabled(true);
        menu->setMouseScrollSpeed(std::abs(heads[0]->getPositionY() - heads[1]->getPositionY()) / 2);
        scrollToNewCard();
    }
    runEvent(collected ? "show_collected_cards" : "show_all_card");
    keepSelectionInView(*menu);
    if (!_selectedCard && strTo<bool>(getParamCollection().get("details_on_open"))) {
        showFirstDetails(*menu);
    }
}

// The panel beside the grid opens on the new card that the grid scrolls to, or else on the grid's first card, rather
// than standing empty until a tap. Only a tap takes a card's new mark.
void LayerAllCards::showFirstDetails(const ScrollMenu& menu) {
    UICard* widget = _newCardWidget && isItemOf(menu, _newCardWidget.get()) ? _newCardWidget.get() : nullptr;
    for (auto item = menu.getItems().begin(); !widget && item != menu.getItems().end(); ++item) {
        widget = dynamic_cast<UICard*>(item->get());
    }
    if (widget && widget->getCard() && (widget->getCard()->isCollected() || getChildByPath("buy_card"))) {
        showDetails(widget);
    }
}

// The panel shows a card of the grid in view: a card that the other grid holds too stays, at that grid's widget of
// it; any other leaves the panel empty, so that no price is offered for a card that is not on the screen.
void LayerAllCards::keepSelectionInView(const ScrollMenu& menu) {
    if (!_selectedCard) {
        return;
    }
    if (_selectedWidget && isItemOf(menu, _selectedWidget.get())) {
        return;
    }
    for (const auto& item : menu.getItems()) {
        if (auto* widget = dynamic_cast<UICard*>(item.get()); widget && widget->getCard() == _selectedCard) {
            select(widget);
            return;
        }
    }
    _selectedCard = nullptr;
    select(nullptr);
    if (_cardInfo) {
        _cardInfo->clear();
    }
    hidePrice();
    runEvent("card_info_hide");
}

void LayerAllCards::addCard(ScrollMenu& menu, const Card& card, bool collected) {
    if (collected) {
        addCopies(menu, card);
    } else {
        addToAllCards(menu, card);
    }
}

void LayerAllCards::addToAllCards(ScrollMenu& menu, const Card& card) {
    const IntrusivePtr<UICard> widget = card.createUICard(-1, kGridFace);
    widget->setDragEnabled(false);
    widget->setEnabled(false, !card.isCollected());
    widget->runEvent("context_all_cards");
    // The grid shows the card at the level the player has; a better copy still in the workshop says so on it.
    if (const int merged = findBetterCopyMerging(card); merged > 0 && card.isCollected()) {
        widget->showBetterCopyWaits(merged, false);
    }
    if (NewCardsCollection::shared().isCardNew(card.name)) {
        widget->setNewVisible();
        _newCardWidget = widget;
    }
    // The order of the grid, which a widget replaced after a purchase keeps.
    widget->setLocalZOrder(menu.getItemsCount() + 1);
    menu.addItem(widget);
}

// One widget per owned copy, each card's copies side by side in the grid's order, with no empty cell between cards:
// a gap would read as a card missing. The pair of a merge under way comes first among its level's copies, marked as
// on the bench.
void LayerAllCards::addCopies(ScrollMenu& menu, const Card& card) {
    const bool isNew = NewCardsCollection::shared().isCardNew(card.name);
    for (const auto& [level, copies] : card.getCollected()) {
        const int onBench = countOnBench(card, level);
        for (int copy = 0; copy < copies; ++copy) {
            const IntrusivePtr<UICard> widget = card.createUICard(level, kGridFace);
            widget->setDragEnabled(false);
            widget->setEnabled(false, false);
            if (isNew) {
                widget->setNewVisible();
            }
            if (copy < onBench) {
                widget->runEvent("on_bench");
            } else {
                widget->showCopyNumber(copy - onBench + 1, copies - onBench);
            }
            widget->setLocalZOrder(menu.getItemsCount() + 1);
            menu.addItem(widget);
        }
    }
}

// The row of the new card becomes the last one in view, at a steady pace per row.
void LayerAllCards::scrollToNewCard() {
    ScrollMenu* menu = getMenu(false);
    if (!_newCardWidget || !menu) {
        return;
    }
    const std::vector<engine::Node*> heads = getRowHeads(*menu);
    const int rows = static_cast<int>(heads.size());
    const int row = getHeadIndex(heads, *menu, *_newCardWidget);
    const int visible = menu->getVisibleRowsCount();
    if (row < 0 || row >= rows || visible == 0 || visible - 1 >= rows) {
        return;
    }
    const float secondsPerRow = strTo<float>(getParamCollection().get("scroll_time_per_row"));
    const float distance = heads[visible - 1]->getPositionY() - heads[row]->getPositionY();
    menu->scrollMoved({0, distance}, true, secondsPerRow * static_cast<float>(std::max(row - (visible - 1), 0)));
}

bool LayerAllCards::isOwnWidget(const UICard* widget) {
    const auto holds = [widget](const ScrollMenu* menu) { return menu && isItemOf(*menu, widget); };
    return widget && (holds(getMenu(false)) || holds(getMenu(true)));
}

void LayerAllCards::onCardTap(UICard* widget) {
    if (!isOwnWidget(widget) || !widget->getCard()) {
        return;
    }
    // Marked once its flash as a new card, if it is one, has begun: the mark outlasts the flash.
    select(nullptr);
    _selectedWidget = widget;
    _selectedCard = widget->getCard();
    const Card& card = *_selectedCard;
    auto* buyButton = getChildByPath("buy_card");

    if (!card.isCollected() && !buyButton) {
        if (_cardInfo) {
            _cardInfo->clear();
        }
        return;
    }
    if (NewCardsCollection::shared().isCardNew(card.name)) {
        widget->runNewAnimation();
        NewCardsCollection::shared().newCardViewed(card.name);
    }
    showDetails(widget);
}

void LayerAllCards::showDetails(UICard* widget) {
    _selectedCard = widget->getCard();
    const Card& card = *_selectedCard;
    select(widget);
    if (_cardInfo) {
        _cardInfo->setCardName(card.name);
        _cardInfo->setCardLevel(std::max(widget->getCardLevel(), 1));
        _cardInfo->build();
    }
    runEvent("card_info_show");
    showPrice(card);
}

// A placeholder card is only ever shown, so it has no price.
void LayerAllCards::showPrice(const Card& card) {
    engine::Node* button = getChildByPath("buy_card");
    if (!button) {
        return;
    }
    button->setVisible(!card.getIsFake());
    if (auto* price = getChildByPath<engine::ui::Text>("buy_card/normal/layout/price")) {
        price->setString(Language::shared().number(card.getCost()));
    }
    if (engine::Node* layout = getChildByPath("buy_card/normal/layout")) {
        xmlLoader::setProperty(layout, "do_layout", "auto_size");
    }
}

void LayerAllCards::hidePrice() {
    if (engine::Node* button = getChildByPath("buy_card")) {
        button->setVisible(false);
    }
}

void LayerAllCards::buy() {
    if (!_selectedCard || _selectedCard->getIsFake()) {
        return;
    }
    const Card& card = *_selectedCard;
    if (ScoreCounter::shared().getMoney(kScore::Gold) < card.getCost()) {
        ShopLayer2::askToShopForMore(kShortOfGold, card.getCost(), "shop_gold_missing_card");
        return;
    }
    const int copiesBefore = card.getCollectedCount(true);
    CardsController::shared().buyCard(card.name);
    if (card.getCollectedCount(true) == copiesBefore) {
        return;
    }
    if (_collectedView) {
        showCards(true);
    } else {
        refreshSelectedWidget();
    }
    analytics::send({{analytics::paramEventName, "buy_cards"}, {"card", card.name}});
}

// A widget's look is made when it is built, so the tapped one gives way to a new one in the same cell.
void LayerAllCards::refreshSelectedWidget() {
    ScrollMenu* menu = getMenu(false);
    if (!menu || !_selectedWidget || !isItemOf(*menu, _selectedWidget.get())) {
        return;
    }
    const IntrusivePtr<UICard> widget = _selectedCard->createUICard(-1, kGridFace);
    widget->setDragEnabled(false);
    widget->setEnabled(false, false);
    widget->runEvent("context_all_cards");
    widget->setLocalZOrder(_selectedWidget->getLocalZOrder());
    if (_newCardWidget == _selectedWidget) {
        _newCardWidget = widget;
    }
    if (NewCardsCollection::shared().isCardNew(_selectedCard->name)) {
        widget->setNewVisible();
    }
    menu->removeItem(_selectedWidget);
    menu->addItem(widget);
    menu->align(menu->getAlignedColums());
    select(widget);
}

// The tapped card stands out in its grid, so that the panel beside it is seen to be about it.
void LayerAllCards::select(UICard* widget) {
    if (_selectedWidget.get() != widget) {
        setHighlighted(_selectedWidget.get(), false);
    }
    _selectedWidget = widget;
    setHighlighted(widget, true);
}
