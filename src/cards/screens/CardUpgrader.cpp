#include "cards/screens/CardUpgrader.h"

#include "cards/CardsController.h"
#include "cards/UICard.h"
#include "cards/UICardInfo.h"
#include "cards/screens/DeckController.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"
#include "meta/quests/QuestManager.h"
#include "meta/tutorial/TutorialManager.h"
#include "platform/Analytics.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "shop/ShopLayer2.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Macros.h"
#include "zb/xml/Properties.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kShortOfGold = "ini/dialogs/cards_no_gold.xml";
const std::string kSaleQuestion = "ini/dialogs/sell_cards.xml";
constexpr char kSaleLayoutPath[] = "upgrade_start/sell_card/normal/layout";
constexpr char kSalePricePath[] = "upgrade_start/sell_card/normal/layout/price";
constexpr char kMergedCardName[] = "new_card";
// The merged card once collected, which the layout's "card_collected" sees off and removes.
constexpr char kCollectedCardName[] = "collected_card";
constexpr char kVideoPlace[] = "card_upgrader";
constexpr char kVideoSkipsBoost[] = "workshop_video";
constexpr char kVideoFinishes[] = "workshop_video_finish";
constexpr int kDefaultSecondsPerGold = 10;
// The action that lays the merged card on the bench once its pair has come together.
constexpr int kMergedCardShownTag = 301;
// Names the Collect button while a merged card waits on the bench, for the hint that points at it; unset otherwise,
// so that the hint does not open over a bench that has nothing to collect.
constexpr char kCollectMacro[] = "workshop_collect";
constexpr char kCollectButtonPath[] = "cardupgrader/content/upgrade_done/menu/collect";
// Names the empty bench while no merge is pending, for the hint that shows how to start one; unset while a merge runs
// or waits, so that a player who comes back to his running merge is not told to drop two copies on a full bench.
constexpr char kBenchMacro[] = "workshop_bench";
constexpr char kBenchPath[] = "cardupgrader/content/bench";
// Names, at the same time, the copies of the shelf that have a pair to merge, for the hint's hand to drag, the leftmost
// first, or while none has the leftmost copy, which the hand leaves: it drags no copy that is greyed out.
constexpr char kPairMacro[] = "workshop_pair";
constexpr char kShelfPath[] = "cardupgrader/content/deckcontroller/";

void tell(const char* tutorialEvent) {
    TutorialManager::shared().dispatch(tutorialEvent);
}

void reportImprovement(int level) {
    QuestManager::shared().dispatch({{"name", "card_improvement"}, {"level", toStr(level)}});
}

} // namespace

CardUpgrader::~CardUpgrader() {
    xmlLoader::macros::erase(kCollectMacro);
    xmlLoader::macros::erase(kBenchMacro);
    xmlLoader::macros::erase(kPairMacro);
    tell("cardupgrader_closed");
}

bool CardUpgrader::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    setDisapparanceOnBackButton(true);
    initBlockLayer("other::loading.png");
    load(kLayout);
    if (!_deckController) {
        return false;
    }
    runAction(engine::make<engine::CallFunc>([] { tell("cardupgrader_opened"); }));
    return true;
}

void CardUpgrader::onEnter() {
    BlurredLayer::onEnter();
    _scoreLayer = ScoreLayer::showAbove(*this);
    _onTap = CardsController::shared().cardTapObserver.subscribe([this](UICard* widget) { onCardTapped(*widget); });
}

void CardUpgrader::onExit() {
    _onTap.reset();
    BlurredLayer::onExit();
    ScoreLayer::takeAway(_scoreLayer);
}

void CardUpgrader::onLoaded() {
    BlurredLayer::onLoaded();
    // Opened through a file that names this type, the layer hears this once for its layout and once for that file,
    // and each time its row of cards is built anew: a merge under way is shown again, on the new row.
    if (!std::exchange(_isLoaded, true)) {
        findParts();
        if (_deckController) {
            _deckController->setAddToDeckFunction([this](const IntrusivePtr<UICard>& widget) { addToUpgrade(widget); });
            _deckController->setRemoveFromDeckFunction(
                [this](const IntrusivePtr<UICard>& widget) { removeFromUpgrade(widget); });
            _deckController->setRowFunctions([this](engine::Vec2 point) { return findShelfUnder(point); },
                                             [this](const std::string&) { return findScrollButtons(); });
        }
    }
    if (!_deckController) {
        return;
    }
    if (CardsController::shared().isCardUpgrading()) {
        // The pair of the row that was built before has gone with it.
        _collapsed = false;
        stopActionByTag(kMergedCardShownTag);
        if (engine::Node* merged = getChildByName(kMergedCardName)) {
            merged->removeFromParent();
        }
        setUIUpgrade(UpgradeState::InProgress);
    } else {
        setUIUpgrade(UpgradeState::NotStarted);
        showRow(false);
    }
    showScrollButtons();
}

// Without moving the row: a fraction of 0 only tells where it stands.
void CardUpgrader::showScrollButtons() {
    applyScroll("scroll:all:0");
}

void CardUpgrader::findParts() {
    const ParamCollection& params = getParamCollection();
    _deckController = IntrusivePtr<DeckController>(
        getChildByPath<DeckController>(params.get("path_deckcontroller", "deckcontroller")));
    if (!_deckController) {
        getPart<DeckController>(params.get("path_deckcontroller", "deckcontroller"));
    }
    _cardInfo = IntrusivePtr<UICardInfo>(getChildByPath<UICardInfo>(params.get("path_cardinfo", "cardinfo")));
    _panelComparesNext = _cardInfo && _cardInfo->getNextLevel();
    _timeLabel = IntrusivePtr<Text>(getChildByPath<Text>(params.get("path_label_time", "time")));
    _videoButton = IntrusivePtr<zbMenuItem>(getChildByPath<zbMenuItem>(params.get("path_button_video")));
    const std::string pricePath = params.get("path_label_fast_upgrade");
    if (!pricePath.empty()) {
        _priceLabel = IntrusivePtr<Text>(getChildByPath<Text>(pricePath));
        _priceText = getChildByPath<engine::ui::Text>(pricePath);
    }
    if (const std::string layoutPath = params.get("path_layout_fast_upgrade"); !layoutPath.empty()) {
        _priceLayout = getChildByPath<engine::ui::Layout>(layoutPath);
    }
    _timeFormat = params.get("time_format", "%d:%d");
    _animationTime = strTo<float>(params.get("upgrade_animation_time_sec", "1"));
    // A price of one gold for any wait would make waiting pointless.
    _priceDivisor = strTo<int>(params.get("upgrade_fast_price", "10"));
    if (_priceDivisor < 1) {
        _priceDivisor = kDefaultSecondsPerGold;
    }
    _videoBoost = strTo<int>(params.get("upgrade_time_for_ads", "300"));
}

MenuCallback CardUpgrader::get_callback_by_description(const std::string& description) {
    using Press = void (CardUpgrader::*)();
    static const std::map<std::string_view, Press> kButtons{
        {"upgrade", &CardUpgrader::upgrade},      {"upgrade_instant", &CardUpgrader::upgradeInstant},
        {"show_video", &CardUpgrader::showVideo}, {"collect", &CardUpgrader::collect},
        {"sell", &CardUpgrader::askToSell},
    };
    if (description == "close") {
        return [this](engine::Ref*) { disappearance(); };
    }
    if (const auto button = kButtons.find(description); button != kButtons.end()) {
        return [this, press = button->second](engine::Ref*) { (this->*press)(); };
    }
    if (description.starts_with("scroll:")) {
        return [this, description](engine::Ref*) { applyScroll(description); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

IntrusivePtr<UICard> CardUpgrader::getFirstInRow() const {
    const auto& row = _deckController->getDeck();
    return row.empty() ? nullptr : *row.begin();
}

bool CardUpgrader::isPairInRow() const {
    const auto& row = _deckController->getDeck();
    return std::ssize(row) == CardsController::kCopiesToMerge && **row.begin() == **std::next(row.begin());
}

// What the row offers: a merge for a pair, a sale for any copies, and the pair's card in the panel.
void CardUpgrader::showRow(bool canMerge) {
    const int count = static_cast<int>(_deckController->getDeck().size());
    const IntrusivePtr<UICard> first = getFirstInRow();
    if (first && first->getCard()) {
        if (auto* sale = getChildByPath<engine::ui::Text>(kSalePricePath)) {
            sale->setString(Language::shared().number(count * first->getCard()->getSellPrice()));
        }
    }
    showScrollButtons();
    runEvent(canMerge ? "upgrade_available" : "upgrade_unavailable");
    runEvent(count != 0 ? "sell_available" : "sell_unavailable");
    fitSaleCaption();
    if (canMerge && _cardInfo && first && first->getCard()) {
        showInPanel(first->getCard()->name, first->getCardLevel(), _panelComparesNext);
    }
}

void CardUpgrader::showInPanel(const std::string& name, int level, bool comparesNext) {
    _cardInfo->setCardName(name);
    _cardInfo->setCardLevel(level);
    _cardInfo->setNextLevel(comparesNext);
    _cardInfo->build();
}

// While the pair merges, and once it has, the panel shows the card that the merge makes, as it will stand.
void CardUpgrader::showMergeInPanel() {
    const auto [level, name] = CardsController::shared().getCardToUpgrade();
    if (_cardInfo && CardsController::shared().getCard(name)) {
        showInPanel(name, level + 1, false);
    }
}

void CardUpgrader::onCardTapped(const UICard& widget) {
    const auto& bench = _deckController->getDeck();
    const bool onBench =
        std::ranges::any_of(bench, [&](const IntrusivePtr<UICard>& copy) { return copy.get() == &widget; });
    if (_state == UpgradeState::NotStarted && !isPairInRow() && widget.getParent() == _deckController.get() &&
        !onBench) {
        runEvent("shelf_copy_tapped");
    }
}

void CardUpgrader::addToUpgrade(const IntrusivePtr<UICard>& widget) {
    if (_collapsed || _state != UpgradeState::NotStarted) {
        return;
    }
    const auto& row = _deckController->getDeck();
    if (row.size() == 1 && !(**row.begin() == *widget)) {
        _deckController->removeCardFromDeck(*row.begin());
    }
    _deckController->addCardToDeck(widget);
    showRow(isPairInRow());
    tell("cardupgrader_card_added_to_deck");
}

void CardUpgrader::removeFromUpgrade(const IntrusivePtr<UICard>& widget) {
    if (_collapsed || _state != UpgradeState::NotStarted) {
        return;
    }
    _deckController->removeCardFromDeck(widget);
    showRow(isPairInRow() && widget->getCardLevel() <= CardsController::kHighestMergedLevel);
}

void CardUpgrader::upgrade() {
    if (_state != UpgradeState::NotStarted || !isPairInRow()) {
        return;
    }
    const IntrusivePtr<UICard> first = getFirstInRow();
    const int level = first->getCardLevel();
    CardsController& cards = CardsController::shared();
    _startedDuration = static_cast<int>(cards.getCardUpgradeTime(level));
    cards.setCardToUpgrade(first->getCard()->name, level, _startedDuration);
    if (!cards.isCardUpgrading()) {
        return;
    }
    // Once for each merge: the screen shows a pending one again each time it opens.
    reportImprovement(level + 1);
    // The copies built before the merge counted its pair at their level.
    _deckController->compileCollection();
    setUIUpgrade(UpgradeState::InProgress);
    tell("cardupgrader_upgrade");
}

void CardUpgrader::setUIUpgrade(UpgradeState state) {
    _state = state;
    if (state == UpgradeState::Finished) {
        xmlLoader::macros::set(kCollectMacro, kCollectButtonPath);
    } else {
        xmlLoader::macros::erase(kCollectMacro);
    }
    if (state == UpgradeState::NotStarted) {
        xmlLoader::macros::set(kBenchMacro, kBenchPath);
    } else {
        xmlLoader::macros::erase(kBenchMacro);
    }
    namePairOnShelf(state == UpgradeState::NotStarted);
    switch (state) {
    case UpgradeState::InProgress:
        runEvent("upgrade_inprogress");
        animateDeckUpgrade();
        scheduleUpdate();
        for (const IntrusivePtr<UICard>& widget : _deckController->getDeck()) {
            widget->setEnabled(false, false);
        }
        showTimeLeft(CardsController::shared().getSecondsToCardUpgrade());
        showMergeInPanel();
        break;
    case UpgradeState::Finished:
        runEvent("upgrade_finished");
        animateDeckUpgrade();
        unscheduleUpdate();
        showMergeInPanel();
        break;
    case UpgradeState::NotStarted:
        _collapsed = false;
        if (engine::Node* merged = getChildByName(kMergedCardName)) {
            merged->removeFromParent();
        }
        runEvent("upgrade_notstarted");
        unscheduleUpdate();
        break;
    }
}

// A copy is greyed out on the shelf where it has no pair at its level, or is at the top level already. Every card with
// a pair is named, the leftmost first: the hand drags one of those that make a pair with what the player has laid on
// the bench meanwhile.
void CardUpgrader::namePairOnShelf(bool benchIsFree) {
    const UICard* leftmost = nullptr;
    std::vector<const UICard*> paired;
    const auto& bench = _deckController->getDeck();
    const auto isLeftOf = [](const UICard& widget, const UICard* other) {
        return !other || widget.getPosition().x < other->getPosition().x;
    };
    for (const auto& child : _deckController->getChildren()) {
        const auto* widget = dynamic_cast<const UICard*>(child.get());
        if (!benchIsFree || !widget ||
            std::ranges::any_of(bench, [&](const IntrusivePtr<UICard>& copy) { return copy.get() == widget; })) {
            continue;
        }
        leftmost = isLeftOf(*widget, leftmost) ? widget : leftmost;
        if (widget->isEnabled()) {
            paired.push_back(widget);
        }
    }
    std::ranges::stable_sort(paired, {}, [](const UICard* widget) { return widget->getPosition().x; });
    std::vector<std::string> names;
    for (const UICard* widget : paired) {
        if (std::ranges::find(names, widget->getName()) == names.end()) {
            names.push_back(widget->getName());
        }
    }
    if (names.empty() && leftmost) {
        names.push_back(leftmost->getName());
    }
    if (!names.empty()) {
        std::string paths;
        for (const std::string& name : names) {
            paths += (paths.empty() ? "" : "|") + std::string(kShelfPath) + name;
        }
        xmlLoader::macros::set(kPairMacro, paths);
    } else {
        xmlLoader::macros::erase(kPairMacro);
    }
}

void CardUpgrader::animateDeckUpgrade() {
    if (std::exchange(_collapsed, true)) {
        return;
    }
    const auto& row = _deckController->getDeck();
    if (row.empty()) {
        return;
    }
    const engine::Vec2 meetingPoint = getMeetingPoint();
    for (const IntrusivePtr<UICard>& widget : row) {
        widget->stopActionByTag(DeckController::kArrangeActionTag);
        widget->runAction(engine::sequence(
            engine::make<engine::EaseBackIn>(engine::make<engine::MoveTo>(_animationTime, meetingPoint)),
            engine::make<engine::Hide>()));
    }
    runEvent("on_card_upgrade");
    const IntrusivePtr<UICard> first = *row.begin();
    runAction(engine::sequence(
                  engine::make<engine::DelayTime>(_animationTime),
                  engine::make<engine::CallFunc>([this, first, meetingPoint] { showMergedCard(first, meetingPoint); })),
              kMergedCardShownTag);
}

engine::Vec2 CardUpgrader::getMeetingPoint() const {
    const auto& row = _deckController->getDeck();
    engine::Vec2 meetingPoint;
    for (const IntrusivePtr<UICard>& widget : row) {
        meetingPoint += widget->getPosition() / static_cast<float>(row.size());
    }
    return meetingPoint;
}

void CardUpgrader::showMergedCard(const IntrusivePtr<UICard>& first, engine::Vec2 meetingPoint) {
    if (_deckController->getDeck().empty() || !first->getCard() || getChildByName(kMergedCardName)) {
        return;
    }
    const int level = first->getCardLevel() + 1;
    const IntrusivePtr<UICard> merged = first->getCard()->createUICard(level, _deckController->getFace());
    merged->setPosition(convertToNodeSpace(_deckController->convertToWorldSpace(meetingPoint)));
    merged->setScale(_deckController->getScale());
    merged->setRotation(0);
    merged->setName(kMergedCardName);
    merged->setEnabled(false, false);
    addChild(merged);
    runEvent("card_upgraded");
}

void CardUpgrader::update(float /*dt*/) {
    const int seconds = CardsController::shared().getSecondsToCardUpgrade();
    if (seconds != 0) {
        showTimeLeft(seconds);
        return;
    }
    setUIUpgrade(UpgradeState::Finished);
    tell("cardupgrader_upgrade_time_complite");
}

void CardUpgrader::showTimeLeft(int seconds) {
    if (_timeLabel) {
        _timeLabel->setVerbatim(formatText(_timeFormat, seconds / 60, seconds % 60));
    }
    // A video takes off its boost, or all that is left when less remains: the button offers no more than that.
    if (_videoButton) {
        _videoButton->setText(seconds > _videoBoost ? kVideoSkipsBoost : kVideoFinishes);
    }
    _shownPrice = getCurrentFastUpgradePrice();
    const std::string price = toStr(_shownPrice);
    if (_priceLabel) {
        _priceLabel->setVerbatim(price);
    }
    if (_priceText) {
        _priceText->setString(price);
    }
    if (_priceLayout) {
        xmlLoader::setProperty(_priceLayout, "do_layout", "auto_size");
    }
}

int CardUpgrader::getCurrentFastUpgradePrice() const {
    return CardsController::shared().getSecondsToCardUpgrade() / std::max(_priceDivisor, 1) + 1;
}

void CardUpgrader::upgradeInstant() {
    if (_state != UpgradeState::InProgress) {
        return;
    }
    ScoreCounter& scores = ScoreCounter::shared();
    // The clock may have passed a step of the price since the button was drawn: the player pays what he was shown.
    const int price = _shownPrice > 0 ? _shownPrice : getCurrentFastUpgradePrice();
    if (scores.getMoney(kScore::Gold) < price) {
        ShopLayer2::askToShopForMore(kShortOfGold, price, "shop_gold_missing_merge");
    } else {
        CardsController& cards = CardsController::shared();
        const auto [level, name] = cards.getCardToUpgrade();
        analytics::gameplay::card_upgrade_boost("gems", name, level, UserData::shared().level_getCountPassed(), price);
        reportImprovement(level);
        // The gold and the end of the wait reach the disk together.
        const UserData::Transaction transaction;
        scores.subMoney(kScore::Gold, price, true, "CardUpgrader");
        cards.setCardToUpgradeTimeToNow();
    }
    tell("cardupgrader_upgrade_instant");
}

void CardUpgrader::showVideo() {
    if (_state != UpgradeState::InProgress) {
        return;
    }
    // The break names what the video does to this merge, as the button does.
    const int minutes = _videoBoost / 60;
    const bool finishes = CardsController::shared().getSecondsToCardUpgrade() <= _videoBoost;
    _video.offer(finishes ? Language::shared().string("tea_reward_upgrade_finish")
                          : formatText(Language::shared().plural("tea_reward_upgrade", minutes), minutes));
    _video.show(this, kVideoPlace, [this](bool watched) { onVideoResult(watched); });
}

void CardUpgrader::onVideoResult(bool watched) {
    if (!watched || _state != UpgradeState::InProgress) {
        return;
    }
    CardsController& cards = CardsController::shared();
    cards.decSecondsToCardUpgrade(_videoBoost);
    showTimeLeft(cards.getSecondsToCardUpgrade());
    const auto [level, name] = cards.getCardToUpgrade();
    analytics::gameplay::card_upgrade_boost("ads", name, level, UserData::shared().level_getCountPassed(), _videoBoost);
    reportImprovement(level);
}

void CardUpgrader::collect() {
    if (_state != UpgradeState::Finished) {
        return;
    }
    // A merge collected the moment the screen opens has not shown its card yet.
    if (!getChildByName(kMergedCardName) && !_deckController->getDeck().empty()) {
        showMergedCard(*_deckController->getDeck().begin(), getMeetingPoint());
    }
    CardsController::shared().applyCardUpgrade();
    _deckController->compileCollection();
    keepCollectedCard();
    setUIUpgrade(UpgradeState::NotStarted);
    // The empty bench's buttons, laid out as on a screen that opened with no merge under way.
    showRow(false);
    runEvent("card_collected");
    tell("cardupgrader_collect");
}

void CardUpgrader::keepCollectedCard() {
    auto* merged = dynamic_cast<UICard*>(getChildByName(kMergedCardName));
    if (!merged || !merged->getCard()) {
        return;
    }
    // Made while the merge ran, it counts the copies of its level from before; anew, it counts the one just collected.
    const IntrusivePtr<UICard> collected =
        merged->getCard()->createUICard(merged->getCardLevel(), _deckController->getFace());
    collected->setPosition(merged->getPosition());
    collected->setScale(merged->getScaleX(), merged->getScaleY());
    collected->setLocalZOrder(merged->getLocalZOrder());
    collected->setName(kCollectedCardName);
    collected->setEnabled(false, false);
    removeChild(merged);
    addChild(collected);
}

void CardUpgrader::askToSell() {
    const IntrusivePtr<UICard> first = getFirstInRow();
    if (_state != UpgradeState::NotStarted || !first || !first->getCard()) {
        return;
    }
    const Language& language = Language::shared();
    const Card& card = *first->getCard();
    const int count = static_cast<int>(_deckController->getDeck().size());
    // A sale of every copy the player owns, of any level, loses him the card itself: the question says so, and says
    // when his deck holds it.
    const bool last = count >= card.getCollectedCount(true);
    const std::string question = language.plural(last ? "workshop_sell_last" : "workshop_sell", count);
    std::string sale = formatText(question, count, language.string(card.name + "_name"), first->getCardLevel(),
                                  count * card.getSellPrice());
    if (last && card.isInDeck()) {
        sale += ' ' + language.string("workshop_sell_in_deck");
    }
    const xmlLoader::macros::Temporal macros{{"sale", sale}};
    // The question holds the workshop, so an answer that comes after the screen has gone sells nothing.
    DialogLayer::createAndRun(kSaleQuestion, [self = IntrusivePtr<CardUpgrader>(this)](bool yes) {
        if (yes && self->getParent()) {
            self->sell();
        }
    });
}

// The word and the price sit centred on the button together, however long the word is in the language; with no
// price, the word alone.
void CardUpgrader::fitSaleCaption() {
    if (auto* sale = getChildByPath<engine::ui::Layout>(kSaleLayoutPath)) {
        sale->fitToChildren();
    }
}

// The gold and the copies change together, and are on the disk when the sale is done.
void CardUpgrader::sell() {
    const IntrusivePtr<UICard> first = getFirstInRow();
    if (_state != UpgradeState::NotStarted || !first || !first->getCard()) {
        return;
    }
    const std::string name = first->getCard()->name;
    const int level = first->getCardLevel();
    const int count = static_cast<int>(_deckController->getDeck().size());
    CardsController::shared().sellCards(name, level, count);
    _deckController->compileCollection();
    showScrollButtons();
    runEvent("upgrade_unavailable");
    runEvent("sell_unavailable");
    fitSaleCaption();
    analytics::send(
        {{analytics::paramEventName, "sell_cards"}, {"card", name}, {"level", toStr(level)}, {"count", toStr(count)}});
}

void CardUpgrader::applyScroll(const std::string& description) {
    _deckController->turnRow(description);
}

std::pair<engine::Node*, engine::Node*> CardUpgrader::findScrollButtons() {
    const ParamCollection& params = getParamCollection();
    const auto arrow = [this](const std::string& path) { return path.empty() ? nullptr : getChildByPath(path); };
    return {arrow(params.get("scroll_button_left")), arrow(params.get("scroll_button_right"))};
}

std::string CardUpgrader::findShelfUnder(engine::Vec2 point) {
    // The shelf takes the wheel only under the pointer: wheeling the card's details beside it moves them alone.
    const engine::Node* area = getPartByParam<engine::Node>("scroll_area");
    if (area && area->getParent() && !area->getBoundingBox().contains(area->getParent()->convertToNodeSpace(point))) {
        return {};
    }
    return "all";
}
