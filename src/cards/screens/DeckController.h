#pragma once

#include "cards/Card.h"
#include "cards/UICard.h"
#include "engine/base/Rect.h"
#include "engine/input/Listeners.h"
#include "zb/ObServer.h"
#include "zb/nodes/NodeExt_.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The drag-and-drop deck of the card screens, the type "deckcontroller": the collection in rows ("places") and the
// deck in a row of slots. A card dragged into the deck rectangle joins the deck, one dragged out of it leaves, and one
// dropped onto a card of a full deck takes its place; after every drop the cards glide back into sorted rows.
//
// In deck mode the deck is the player's deck of the kinds that have a place: each change is the deck at once, on disk
// too, so that a crash with the screen open loses none. In upgrade mode ("mode" = "upgrade") the collection shows
// every copy and the deck row the copies being merged. Owners change the behaviour through the hooks; the controller
// never knows which screen holds it.
//
// The layout gives the places in a "places" element: children with a "type" (deck, tower, hero, ability, hangar, or
// all for one row of every kind) and a "rect". A collection place's height is also how far its cards tilt, in
// degrees, so keep it small.
class DeckController : public NodeExt_ {
public:
    // By object id, so that the order is the same in every run.
    struct CompareById {
        bool operator()(const IntrusivePtr<UICard>& a, const IntrusivePtr<UICard>& b) const {
            return a->getId() < b->getId();
        }
    };
    using Widgets = std::set<IntrusivePtr<UICard>, CompareById>;

    // One place of the collection.
    struct CardsList {
        bool dirty = false; // its row must be laid out again
        engine::Rect rect;
        engine::Vec2 start; // where the row begins; scrolling moves it
    };

    enum class Mode { Deck, Upgrade };

    using ArrangeFunction = std::function<void(bool immediately)>;
    using WidgetFunction = std::function<void(const IntrusivePtr<UICard>& widget)>;
    // A card dropped in the deck row that neither found a free slot nor a card to swap with, at that point of the
    // screen in world space; the card then goes back to its row.
    using RefusedDropFunction = std::function<void(engine::Vec2 worldPoint)>;
    using PositionFunction = std::function<engine::Vec2(const std::string& cardName)>;
    using RotationFunction = std::function<float(const std::string& cardName)>;
    // The row under a point of the screen, in world space, by its place's name ("all" or a card type's), or empty.
    using RowUnderFunction = std::function<std::string(engine::Vec2 worldPoint)>;
    // A row's arrows towards its start and its end, by its place's name; either may be null.
    using RowArrowsFunction = std::function<std::pair<engine::Node*, engine::Node*>(const std::string& row)>;

    // The tag of a card's glide into its row.
    static constexpr int kArrangeActionTag = 44497;
    // The key of the one place that holds every kind.
    static constexpr Card::Type kAllPlace = Card::kCollectibleTypes;
    // A notch of the wheel turns a row on by about one card.
    static constexpr float kWheelShare = 0.17f;

    ENGINE_CREATE(DeckController)

    bool init() override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Adds card_x_dist, deck_count, max_deck_slots, shake_time, shake_bezier, mode, scrollable, upgrade_max_level,
    // upgrade_except_types and card_face ("full", or "small" for a controller scaled to about two thirds).
    bool setProperty(const std::string& name, const std::string& value) override;
    using NodeExt::setProperty;
    // Reads "places".
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;

    // Throws every widget away and builds both groups again from the cards, laid out at once.
    void compileCollection();
    void clearCollection();

    const Widgets& getDeck() const { return _deck; }
    // Empty for a kind without widgets.
    const Widgets& getCollection(Card::Type type) const;
    Card::Type getDeckTypes() const { return _deckTypes; }
    Mode getMode() const { return _mode; }
    Card::Face getFace() const { return _face; }

    // The slots of the deck row, in this node's space: a slot's width, and the centres of the first and the last.
    float getDeckDeltaX() const;
    engine::Vec2 getDeckFirstPos() const;
    engine::Vec2 getDeckLastPos() const;
    // With one place for all kinds, that place whatever the type.
    CardsList& getPlace(Card::Type type);

    // Slots shown, and slots that may hold a card. Setting either arranges nothing.
    virtual int getDeckSlots() const { return _deckSlots; }
    virtual void setDeckSlots(int slots) { _deckSlots = slots; }
    virtual int getMaxDeckSlots() const { return _maxDeckSlots; }
    virtual void setMaxDeckSlots(int slots) { _maxDeckSlots = slots; }

    // These move no widget: the caller arranges. In deck mode each saves the deck.
    void addCardToDeck(const IntrusivePtr<UICard>& widget);
    void removeCardFromDeck(const IntrusivePtr<UICard>& widget);
    // Past the add-to-deck hook. Nothing happens when the collection has no such card.
    void addCardToDeckByName(const std::string& name);
    // Marks exactly the cards of the deck row as the deck of this controller's kinds, and saves. A drop's hooks save
    // once, together.
    void saveDeck();

    // The default layouts.
    void arrangeCollection(bool immediately);
    void arrangeDeck(bool immediately);
    // Through the hooks; every layout inside goes through these.
    void _arrangeCollection(bool immediately) { _arrangeCollectionHook(immediately); }
    void _arrangeDeck(bool immediately) { _arrangeDeckHook(immediately); }

    // Moves a row by a share of the cards in view, in whole cards and one at least, never past its ends: a share of 1
    // turns a page, and the row ends with the page that shows its last card. A positive share moves towards the start.
    // The name is a card type's, or "all".
    void scrollCollection(const std::string& placeName, float fraction, bool& atStart, bool& atEnd);
    // A button's "scroll:PLACE:SHARE" turns that row as scrollCollection does, by a share of 1 a whole view; the row's
    // arrows, as the screen names them, then show only on a side where the row goes on past its place. A share of 0
    // turns nothing and only shows them. Any other description leaves both arrows shown.
    void turnRow(const std::string& description);
    // What the screen that holds the controller tells it of its rows, so that they turn alike on every screen: the
    // wheel turns the row under the pointer by a notch's share, a sideways sweep of a card turns its row with the
    // finger, and each turn shows the row's arrows. Until it is told, neither the wheel nor a sweep turns a row.
    void setRowFunctions(RowUnderFunction rowUnder, RowArrowsFunction arrows);
    // Hides the collection's widgets that have left their place, unless they are on the move.
    void hideCollectionOutsideRects();

    // An empty function puts back the default. An owner's add or remove hook does its own bookkeeping and then
    // normally calls addCardToDeck() or removeCardFromDeck() itself.
    void setArrangeCollectionFunction(ArrangeFunction function);
    void setArrangeDeckFunction(ArrangeFunction function);
    void setAddToDeckFunction(WidgetFunction function);
    void setRemoveFromDeckFunction(WidgetFunction function);
    void setRefusedDropFunction(RefusedDropFunction function) { _refusedDrop = std::move(function); }
    // Empty: the row decides.
    void setFunctionGetCardPositionInDeck(PositionFunction function) { _cardPosition = std::move(function); }
    void setFunctionGetCardRotationInDeck(RotationFunction function) { _cardRotation = std::move(function); }

    // Whether the first goes before the second.
    static bool compareUICardX(const IntrusivePtr<UICard>& a, const IntrusivePtr<UICard>& b);
    // As a battle deals the deck into the hand: towers, heroes, then abilities, each by rarity, then by name.
    static bool compareUICardAsDealt(const IntrusivePtr<UICard>& a, const IntrusivePtr<UICard>& b);
    // Cards with copies to merge first, then more copies, then by name, then by level, then by x.
    static bool compareUICardGrouped(const IntrusivePtr<UICard>& a, const IntrusivePtr<UICard>& b);

    void onCardDragBegan(UICard* widget, engine::Vec2 point);
    void onCardDragEnded(UICard* widget, engine::Vec2 point);

    bool isMoving(const UICard* widget) const { return _moving.contains(widget->getId()); }
    const std::map<Card::Type, CardsList>& getPlaces() const { return _places; }
    // What the cards of that kind's row cover once they stand in it, upright, in this controller's space; empty while
    // the row has none.
    engine::Rect getPlaceCover(Card::Type key);
    const engine::Rect& getDeckRect() const { return _deckRect; }

private:
    void fillCollectionWithDeck();
    void fillCollectionWithUpgrades();
    void addWidget(const IntrusivePtr<UICard>& widget, bool intoDeck);
    void arrangePlace(Card::Type key, CardsList& place, bool immediately);
    // Each copy says which of its card's copies at that level it is, those laid on the bench first. A pair that is
    // merging has gone into the card that it makes, and counts no more.
    void numberCopies();
    // Upgrade mode: the copies laid on the bench while no merge runs, in their row's order.
    std::vector<IntrusivePtr<UICard>> getStagedCopies() const;
    float getPlaceStep(const CardsList& place, std::size_t count) const;
    std::vector<IntrusivePtr<UICard>> getPlaceWidgets(Card::Type key);
    // The card glides to its place in its row, or stands there at once, and takes `zOrder` there: a card that the
    // player held is drawn over every other card until it is home.
    void placeWidget(UICard& widget, engine::Vec2 target, float rotation, int zOrder, bool immediately, bool endsMove);
    void settleWidget(UICard& widget, int zOrder);
    bool isOwnWidget(const UICard* widget) const;
    void onCardDragCancelled(UICard* widget);
    void stopScrollUpdates();

    // A row of the collection as it stands: its place, its cards, how many they are, and how many are in view.
    struct Row {
        Card::Type key{0};
        CardsList* place = nullptr;
        std::vector<IntrusivePtr<UICard>> widgets;
        int total = 0;
        int inView = 0;
    };
    Row getRow(const std::string& placeName);
    std::string getRowName(Card::Type type) const;
    // How far the row's start may go towards its end: until its last card stands at the end of the view.
    float getLeastStart(const Row& row) const;
    void onWheel(const engine::MouseEvent& event);
    // A card's sweep; only a card of a row that runs past its place sweeps it.
    bool sweepRow(UICard& widget, DraggableItem::Sweep phase, engine::Vec2 offset);

    bool _perTypePlaces = true;
    std::map<Card::Type, CardsList> _places;
    Card::Type _deckTypes{0};
    engine::Rect _deckRect;
    float _cardXDist = 50;
    int _deckSlots = 10;
    int _maxDeckSlots = 10;
    float _shakeTime = 0.5f;
    std::array<float, 4> _shakeBezier{0, 0.1f, 0.9f, 1.0f};
    std::map<Card::Type, Widgets> _collection;
    Widgets _deck;
    Mode _mode = Mode::Deck;
    bool _scrollable = false;
    Card::Face _face = Card::Face::Full;
    int _upgradeMaxLevel = 9;
    Card::Type _upgradeExceptTypes{0};
    std::set<int> _moving; // widget ids: from a drag's start until its glide into a collection row ends
    std::set<int> _lifted; // widget ids: from a drag's start until the card is home, drawn over the others

    ArrangeFunction _arrangeCollectionHook;
    ArrangeFunction _arrangeDeckHook;
    WidgetFunction _addToDeckHook;
    WidgetFunction _removeFromDeckHook;
    RefusedDropFunction _refusedDrop;
    PositionFunction _cardPosition;
    RotationFunction _cardRotation;
    RowUnderFunction _rowUnder;
    RowArrowsFunction _rowArrows;
    IntrusivePtr<engine::MouseListener> _wheelListener;
    // The row that a finger sweeps, and where it started as the sweep began.
    std::string _sweptRow;
    float _sweepFrom = 0;

    std::vector<Subscription> _whileRunning;
};
