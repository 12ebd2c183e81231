// The deck selector before a battle: its set-up and buttons, the wells of the collection and the notes over them, and
// the way into the battle. Its locked slots are in DeckSelectorSlots.cpp.

#include "cards/screens/DeckSelector.h"

#include "battle/board/BattleEnums.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/LevelSummaryLayer.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "cards/NewCardsCollection.h"
#include "cards/UICard.h"
#include "cards/screens/CardInfoWindow.h"
#include "cards/screens/DeckController.h"
#include "cards/screens/HangarLayer.h"
#include "cards/screens/WaitingMerge.h"
#include "engine/actions/Actions.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/SceneLookup.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/FuelManager.h"
#include "playerdata/UserData.h"
#include "shop/AdsTheaterLayer.h"
#include "zb/NodeUtils.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <optional>

#include <algorithm>
#include <array>
#include <limits>
#include <ranges>
#include <utility>

namespace {

const std::string kLayout = "ini/deckSelector/deck_selector.xml";
const std::string kEmptyDeckMessage = "ini/dialogs/emptydeck.xml";
constexpr std::string_view kBuySlot = "deck_slot_for_gold";
constexpr std::string_view kShelfHeroMacro = "shelf_hero_card";
constexpr std::string_view kDeckNote = "deck_note";
constexpr char kHintWatch[] = "hint_watch";
// How often, in seconds, the note looks whether a hint has come or gone.
constexpr float kHintWatchInterval = 0.1f;
constexpr std::size_t kNameEvery = std::numeric_limits<std::size_t>::max();
// Each well of the collection, and the row of cards that it holds.
constexpr struct {
    const char* well;
    Card::Type type;
} kWells[] = {
    {"well_towers", Card::Type::Tower}, {"well_heroes", Card::Type::Hero}, {"well_abilities", Card::Type::Ability}};

// The layout fits a note to its box by shrinking it: one that had to is smaller than its layout's least size of text.
bool isShrunk(const Text& note) {
    constexpr float kFullSize = 0.999f;
    return note.getScaleX() < kFullSize;
}
// The battle deck's cards in the order the player put them in, the latest last, so that the card he put into an extra
// slot is the one that leaves the deck as the slot ends, whatever order the deck row shows them in.
constexpr std::string_view kJoinedKey = "deck_joined_order";

std::vector<std::string> joinedOrder() {
    std::vector<std::string> names;
    const std::string stored = UserData::shared().get_string(kJoinedKey);
    std::string_view text = stored;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        names.emplace_back(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return names;
}

void recordJoined(const std::string& name) {
    std::vector<std::string> names = joinedOrder();
    std::erase(names, name);
    names.push_back(name);
    std::string text;
    for (const std::string& each : names) {
        text += (text.empty() ? "" : ",") + each;
    }
    UserData::shared().write_string(kJoinedKey, text);
}

// The deck card that joined last; a card the record does not know counts as older than all it knows, and among
// those the row's first goes, as before the record was kept.
IntrusivePtr<UICard> lastJoined(const DeckController::Widgets& deck) {
    const std::vector<std::string> names = joinedOrder();
    IntrusivePtr<UICard> latest = *deck.begin();
    std::ptrdiff_t latestPlace = -1;
    for (const IntrusivePtr<UICard>& widget : deck) {
        const auto found = std::ranges::find(names, widget->getCard()->name);
        const std::ptrdiff_t place = found == names.end() ? -1 : found - names.begin();
        if (place > latestPlace) {
            latest = widget;
            latestPlace = place;
        }
    }
    return latest;
}
// The notes that wrap into even lines.
constexpr std::string_view kNotes[] = {"empty_towers", "empty_heroes", "empty_abilities", kDeckNote};

template <class T>
T* findByName(engine::Node* root, const std::string& name) {
    T* found = nullptr;
    recursiveApply(root, [&](engine::Node* node) {
        if (!found && node->getName() == name) {
            found = dynamic_cast<T*>(node);
        }
    });
    return found;
}
} // namespace

bool DeckSelector::init(GameScene* scene) {
    _scene = scene;
    if (!BlurredLayer::init()) {
        return false;
    }
    initBlockLayer("other::loading.png");
    setDisapparanceOnBackButton(true);
    load(kLayout);
    for (const std::string_view name : kNotes) {
        if (const auto* note = findByName<Text>(this, std::string(name))) {
            _noteWidths.emplace(name, note->getWidth());
        }
    }

    _deckController = IntrusivePtr<DeckController>(findByName<DeckController>(this, "deckcontroller"));
    if (!_deckController) {
        return false;
    }
    CardsController& cards = CardsController::shared();
    const int allowed = cards.getMaxDeckSize();
    _deckController->setMaxDeckSlots(std::min(_deckController->getMaxDeckSlots(), allowed));
    _deckController->setAddToDeckFunction([this](const IntrusivePtr<UICard>& widget) { addCardToDeck(widget); });
    _deckController->setRefusedDropFunction([this](engine::Vec2 point) { refuseDropOnLock(point); });
    _deckController->setRowFunctions([this](engine::Vec2 point) { return findWellUnder(point); },
                                     [this](const std::string& row) {
                                         return std::pair(findByName<engine::Node>(this, "scroll_" + row + "_left"),
                                                          findByName<engine::Node>(this, "scroll_" + row + "_right"));
                                     });
    _deckController->setArrangeCollectionFunction([this](bool immediately) {
        _deckController->arrangeCollection(immediately);
        showScrollArrows();
        showEmptyWells();
        nameWaitingHero();
        showUseInBattleOnCards();
        showWaitingMergeOnCards(*_deckController, {});
        showDeckNote();
        showEmptySlotNote();
    });
    arrangeLocks();
    // A deck saved with more cards than the stars now allow, as an extra slot of the last battle left it, loses the
    // cards put in last; the note says which cards went.
    while (std::ssize(_deckController->getDeck()) > allowed) {
        const IntrusivePtr<UICard> surplus = lastJoined(_deckController->getDeck());
        _putOutOfDeck.push_back(surplus->getCard()->name);
        _deckController->removeCardFromDeck(surplus);
    }
    _deckController->compileCollection();
    // Cards won since the player last looked at his collection, that wait outside the deck as it opens; one that he
    // takes out himself is not news.
    for (const Card::Type type : {Card::Type::Tower, Card::Type::Hero, Card::Type::Ability}) {
        for (const IntrusivePtr<UICard>& widget : _deckController->getCollection(type)) {
            if (NewCardsCollection::shared().isCardNew(widget->getCard()->name)) {
                _wonOutsideDeck.push_back(widget->getCard()->name);
            }
        }
    }
    showDeckNote();
    showEmptySlotNote();

    const std::string opened =
        "deckselector_opened_" + (_scene ? TutorialManager::levelText(_scene->getLevel()) : std::string());
    // A part to fit is what the way to the hangar is for.
    const bool hasSparePart = !findSparePart().empty();
    runAction(engine::make<engine::CallFunc>([opened, hasSparePart] {
        TutorialManager::shared().dispatch(opened);
        if (hasSparePart) {
            TutorialManager::shared().dispatch("deckselector_spare_part");
        }
    }));
    return true;
}

void DeckSelector::onEnter() {
    _onTap = CardsController::shared().cardTapObserver.subscribe([this](UICard* widget) { onCardTapped(widget); });
    BlurredLayer::onEnter();
    // Back from the hangar, or after a wait: the merge may have finished meanwhile.
    showDeckNote();
    // A hint that comes names its card in its bubble, and the note gives way; when it goes, the note names it again.
    schedule(kHintWatch, kHintWatchInterval, [this](float) {
        if (std::string hinted = findHintedCard(); hinted != _hintedCard) {
            _hintedCard = std::move(hinted);
            showDeckNote();
        }
    });
}

// Only on leaving: a window pushed over the deck, such as the hangar or a hint's page, calls onExit too, and hides the
// note unread.
void DeckSelector::disappearance() {
    for (const std::string& name : _toldAsNew) {
        NewCardsCollection::shared().newCardViewed(name);
    }
    BlurredLayer::disappearance();
}

void DeckSelector::onExit() {
    xmlLoader::macros::erase(kShelfHeroMacro);
    stopWatchingMerge(*this);
    unschedule(kHintWatch);
    _onTap.reset();
    BlurredLayer::onExit();
}

MenuCallback DeckSelector::get_callback_by_description(const std::string& description) {
    static const std::map<std::string_view, void (DeckSelector::*)()> kButtons{
        {"cancel", nullptr},
        {"level_summary", &DeckSelector::openLevelScout},
        {"hangar", &DeckSelector::openHangar},
        {"start", &DeckSelector::start},
    };
    // The slot description's buy button, which lives on the scene beside the selector.
    if (description == kBuySlot) {
        return [selector = engine::WeakPtr<DeckSelector>(this)](engine::Ref*) {
            if (const auto alive = selector.lock()) {
                alive->buySlotForGold();
            }
        };
    }
    if (description.starts_with("scroll:")) {
        return [this, description](engine::Ref*) { applyScroll(description); };
    }
    const auto button = kButtons.find(description);
    if (button == kButtons.end()) {
        return BlurredLayer::get_callback_by_description(description);
    }
    if (!button->second) {
        return [this](engine::Ref*) {
            _isCanceled = true;
            disappearance();
        };
    }
    return [this, press = button->second](engine::Ref*) { (this->*press)(); };
}

void DeckSelector::addCardToDeck(const IntrusivePtr<UICard>& widget) {
    TutorialManager::shared().dispatch("deckselector_card_added_to_deck");
    recordJoined(widget->getCard()->name);
    // A card the player has chosen for his deck is no longer news to him, nor one he has looked at here.
    NewCardsCollection::shared().newCardViewed(widget->getCard()->name);
    _deckController->addCardToDeck(widget);
}

void DeckSelector::onCardTapped(UICard* widget) {
    const Card* card = widget ? widget->getCard() : nullptr;
    if (card) {
        NewCardsCollection::shared().newCardViewed(card->name);
        CardInfoWindow::open(card->name, card->getMaxCollectedLevel());
    }
}

engine::Vec2 DeckSelector::toOwnSpace(engine::Vec2 slot) const {
    return convertToNodeSpace(_deckController->convertToWorldSpace(slot));
}

std::string DeckSelector::findWellUnder(engine::Vec2 point) {
    for (const auto& [name, type] : kWells) {
        const auto* well = findByName<engine::Node>(this, name);
        if (well && well->getParent() &&
            well->getBoundingBox().contains(well->getParent()->convertToNodeSpace(point))) {
            return toStr(type);
        }
    }
    return {};
}

void DeckSelector::applyScroll(const std::string& description) {
    _deckController->turnRow(description);
}

void DeckSelector::showScrollArrows() {
    // Turning a row arranges the collection again, which comes back here.
    if (std::exchange(_showingArrows, true)) {
        return;
    }
    for (const auto& well : kWells) {
        applyScroll(formatText("scroll:%s:0", toStr(well.type)));
    }
    _showingArrows = false;
}

void DeckSelector::showEmptyWells() {
    struct Well {
        Card::Type type;
        const char* note;
        const char* text;
        // Said in place of the note while every card of the kind the player owns lies in the deck; none where the
        // note holds either way.
        const char* allInDeck;
    };
    static constexpr Well kWells[] = {
        {Card::Type::Tower, "empty_towers", "deck_shelf_empty_towers", nullptr},
        {Card::Type::Ability, "empty_abilities", "deck_shelf_empty_abilities", "deck_shelf_all_in_deck_abilities"},
        {Card::Type::Hero, "empty_heroes", "deck_shelf_empty_heroes", "deck_shelf_all_in_deck_heroes"}};
    // An empty well says what goes there and where such cards come from, or that the player's cards of its kind are
    // all in the deck; cards would cover the note. Its name stands above it, clear of any row, and always shows.
    const DeckController::Widgets& deck = _deckController->getDeck();
    for (const Well& well : kWells) {
        const bool isEmpty = _deckController->getCollection(well.type).empty();
        if (auto* note = findByName<engine::Node>(this, well.note)) {
            note->setVisible(isEmpty);
        }
        if (!well.allInDeck || !isEmpty) {
            continue;
        }
        const bool inDeck = std::ranges::any_of(
            deck, [&](const IntrusivePtr<UICard>& widget) { return widget->getCard()->type == well.type; });
        if (auto* note = findByName<Text>(this, well.note)) {
            note->setString(inDeck ? well.allInDeck : well.text);
        }
    }
    for (const Well& well : kWells) {
        if (auto* note = findByName<Text>(this, well.note); note && note->isVisible()) {
            wrapNote(*note);
        }
    }
}

void DeckSelector::wrapNote(Text& note) const {
    if (const auto width = _noteWidths.find(note.getName()); width != _noteWidths.end() && width->second > 0) {
        tutorial::wrapEvenly(note, width->second);
    }
}

void DeckSelector::showUseInBattleOnCards() const {
    const Language& language = Language::shared();
    const auto useOf = [&language](const Card& card) -> std::optional<std::string> {
        switch (card.type) {
        case Card::Type::Tower:
            return formatText(language.string("card_builds_per_battle"), CardsStack::getStartingCount(card));
        case Card::Type::Hero:
            return formatText(language.string("card_calls_per_battle"), CardsStack::getStartingCount(card));
        case Card::Type::Ability: return language.string("card_reusable_in_battle");
        default: return std::nullopt;
        }
    };
    // In the well a card whose better copy is merging keeps the counter that says where its copies are; in the deck
    // its copy goes into battle, and says what it does there as every other card does.
    const auto show = [&useOf](const DeckController::Widgets& widgets, bool inDeck) {
        for (const IntrusivePtr<UICard>& widget : widgets) {
            const Card* card = widget->getCard();
            if (const auto use = card && (inDeck || findBetterCopyMerging(*card) == 0) ? useOf(*card) : std::nullopt) {
                widget->showUseInBattle(*use);
            }
        }
    };
    show(_deckController->getDeck(), true);
    for (const Card::Type type : {Card::Type::Tower, Card::Type::Hero, Card::Type::Ability}) {
        show(_deckController->getCollection(type), false);
    }
}

void DeckSelector::nameWaitingHero() const {
    const DeckController::Widgets& shelf = _deckController->getCollection(Card::Type::Hero);
    // Of several, the one that the collection lists first: by rarity, then by name.
    const auto first = std::ranges::min_element(shelf, [](const auto& one, const auto& other) {
        return CardsController::CompareCard()(one->getCard()->name, other->getCard()->name);
    });
    if (first == shelf.end()) {
        xmlLoader::macros::erase(kShelfHeroMacro);
    } else {
        xmlLoader::macros::set(kShelfHeroMacro, (*first)->getCard()->name);
    }
}

// The note stands where the deck's heading does, which the row of cards below names well enough without it.
void DeckSelector::showDeckNote() {
    if (!_deckController) {
        return;
    }
    auto* note = findByName<Text>(this, std::string(kDeckNote));
    // A refused drop's word on what opens the slot holds the place for a while, before all else.
    if (note && !_opensLockedSlot.empty()) {
        showInHeadingsPlace(note, findByName<engine::Node>(this, "deck_heading"), _opensLockedSlot);
        wrapNote(*note);
        markToldAsNew({});
        return;
    }
    // A layout without the note has nowhere to name the cards.
    const std::size_t outside = note ? findCardsOutside(false).names.size() : 0;
    const bool brief = outside > 0 && !describeWaitingMerge(_deckController->getDeckTypes()).empty();
    const std::string merge = describeWaitingMerge(_deckController->getDeckTypes(), brief);
    const auto compose = [&](std::size_t named) {
        const std::string cards = outside > 0 ? describeCardsOutside(named, brief) : std::string();
        return merge.empty() ? cards : cards.empty() ? merge : merge + " " + cards;
    };
    const std::string text = compose(kNameEvery);
    showInHeadingsPlace(note, findByName<engine::Node>(this, "deck_heading"), text);
    markToldAsNew(outside > 0 ? findCardsOutside(brief) : CardsOutside{});
    if (note && !text.empty()) {
        wrapNote(*note);
    }
    // Cards won many at once would shrink the note below a size that reads: it names as many as fit, and counts the
    // rest.
    for (std::size_t named = outside; named > 1 && isShrunk(*note);) {
        note->setVerbatim(compose(--named));
        wrapNote(*note);
    }
    watchWaitingMerge(*this, [this] { showDeckNote(); });
}

// A card the note calls new is news once: the player has been shown it, and the next visit, like the collection, no
// longer calls it new. It counts as shown by the note as it stands when he leaves: a hint that comes as the deck opens
// takes the note's place at once, and the cards that it named in the meantime were never read. This visit goes on
// naming them, from the list made as it opened.
void DeckSelector::markToldAsNew(const CardsOutside& told) {
    _toldAsNew.clear();
    if (told.isNews) {
        _toldAsNew.insert(told.names.begin(), told.names.end());
    }
}

std::string DeckSelector::findHintedCard() {
    const Tutorial* page = TutorialManager::shared().getCurrent();
    if (!page || !page->isRunning() || !page->isVisibleInTree()) {
        return {};
    }
    const auto* widget = dynamic_cast<const UICard*>(page->findPressed());
    return widget && widget->getCard() ? widget->getCard()->name : std::string();
}

void DeckSelector::showEmptySlotNote() {
    auto* note = findByName<engine::Node>(this, "slot_empty_note");
    if (!note) {
        return;
    }
    const bool cardWaits =
        std::ranges::any_of(std::array{Card::Type::Tower, Card::Type::Hero, Card::Type::Ability},
                            [this](Card::Type type) { return !_deckController->getCollection(type).empty(); });
    note->setVisible(hasFreeSlot() && cardWaits);
}

bool DeckSelector::hasFreeSlot() const {
    return std::ssize(_deckController->getDeck()) < _deckController->getMaxDeckSlots();
}

DeckSelector::CardsOutside DeckSelector::findCardsOutside(bool brief) const {
    const bool isFree = hasFreeSlot();
    const auto texts = [brief](const char* one, const char* several, const char* briefOne, const char* briefSeveral) {
        return brief ? CardsOutside{{}, briefOne, briefSeveral} : CardsOutside{{}, one, several};
    };
    CardsOutside ended =
        texts("deck_slot_ended", "deck_slots_ended", "deck_slot_ended_brief", "deck_slots_ended_brief");
    // A full deck takes a card only in exchange for one of its own, dropped on it.
    CardsOutside won = isFree ? texts("deck_card_won_waits", "deck_cards_won_wait", "deck_card_won_waits_brief",
                                      "deck_cards_won_wait_brief")
                              : texts("deck_card_won_swap", "deck_cards_won_swap", "deck_card_won_swap_brief",
                                      "deck_cards_won_swap_brief");
    won.isNews = true;
    CardsOutside spare =
        texts("deck_slot_free_card", "deck_slot_free_cards", "deck_slot_free_card_brief", "deck_slot_free_cards_brief");
    // The card that a hint asks for goes into the last free slot: another card sent there would ask the player for
    // two things that cannot both be done, so the note names none to go in until the hint's card has.
    const bool hintTakesLastSlot =
        !_hintedCard.empty() && std::ssize(_deckController->getDeck()) + 1 == _deckController->getMaxDeckSlots();
    for (const Card::Type type : {Card::Type::Tower, Card::Type::Hero, Card::Type::Ability}) {
        for (const IntrusivePtr<UICard>& widget : _deckController->getCollection(type)) {
            const std::string& name = widget->getCard()->name;
            const bool isPutOut = std::ranges::count(_putOutOfDeck, name) > 0;
            if (name == _hintedCard || (hintTakesLastSlot && !isPutOut)) {
                continue;
            }
            if (isPutOut) {
                ended.names.push_back(name);
            } else if (std::ranges::count(_wonOutsideDeck, name) > 0) {
                won.names.push_back(name);
            } else if (isFree) {
                spare.names.push_back(name);
            }
        }
    }
    CardsOutside& chosen = !ended.names.empty() ? ended : !won.names.empty() ? won : spare;
    // In the order in which the collection lists them: by rarity, then by name.
    std::ranges::sort(chosen.names, CardsController::CompareCard());
    return chosen;
}

std::string DeckSelector::describeCardsOutside(std::size_t mostNamed, bool brief) const {
    const CardsOutside cards = findCardsOutside(brief);
    if (cards.names.empty()) {
        return {};
    }
    const Language& language = Language::shared();
    std::string list;
    for (const std::string& name : cards.names | std::views::take(mostNamed)) {
        list += (list.empty() ? "" : ", ") + language.string(name + "_name");
    }
    if (cards.names.size() > mostNamed) {
        list =
            formatText(language.string("deck_cards_and_more"), list, static_cast<int>(cards.names.size() - mostNamed));
    }
    return formatText(language.string(cards.names.size() == 1 ? cards.one : cards.several), list);
}

void DeckSelector::openLevelScout() {
    SmartScene* scene = dynamic_cast<SmartScene*>(engine::director().getRunningScene());
    const auto scout = LevelSummaryLayer::create(_scene);
    if (scene && scout) {
        scene->pushLayer(scout, true);
    }
}

void DeckSelector::openHangar() {
    SmartScene* scene = getSmartScene();
    const auto hangar = HangarLayer::create();
    if (scene && hangar) {
        scene->pushLayer(hangar, true);
    }
}

void DeckSelector::showMessageEmptyDeck() {
    SmartScene* scene = getSmartScene();
    const auto message = DialogLayer::create(kEmptyDeckMessage, nullptr);
    if (scene && message) {
        scene->pushLayer(message, true);
    }
}

bool DeckSelector::checkDeck() {
    return !CardsController::shared().getDeck(Card::kBattleTypes).empty();
}

void DeckSelector::start() {
    if (!checkDeck()) {
        showMessageEmptyDeck();
        return;
    }
    if (!FuelManager::shared().canStartLevel()) {
        AdsTheaterLayer::showFuel();
        return;
    }
    TutorialManager::shared().dispatch("deckselector_closed");
    // What goes into battle has been seen: the collection marks only the cards won and not yet met.
    for (const IntrusivePtr<UICard>& widget : _deckController->getDeck()) {
        NewCardsCollection::shared().newCardViewed(widget->getCard()->name);
    }
    _isCanceled = false;
    disappearance();
}
