#include "cards/CardsStack.h"

#include "battle/units/UnitUpgrader.h"
#include "cards/CardsController.h"
#include "engine/actions/Actions.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/ScoreCounter.h"
#include "zb/xml/Elements.h"
#include "zb/xml/XmlLoader.h"

namespace {

constexpr float kSpringBackSeconds = 0.5f;
constexpr int kSpringBackActionTag = 2;
constexpr engine::Color3B kShortOfGearsColor{255, 106, 94};

} // namespace

int CardsStack::getStartingCount(const Card& card) {
    const ParamCollection* level = UnitUpgrader::shared().getInfo(card.name).findCardLevel(card.getMaxCollectedLevel());
    return level ? strToInt(level->get("use_count", "1")) : 1;
}

bool CardsStack::init() {
    if (!NodeExt_::init()) {
        return false;
    }
    CardsController& cards = CardsController::shared();
    _subscriptions.clear();
    _subscriptions.push_back(cards.cardTapObserver.subscribe([this](UICard* widget) { onCardTap(widget); }));
    _subscriptions.push_back(
        cards.cardDragBeganObserver.subscribe([this](UICard* widget, engine::Vec2) { onCardDragBegan(widget); }));
    _subscriptions.push_back(
        cards.cardDragEndedObserver.subscribe([this](UICard* widget, engine::Vec2) { onCardDragEnded(widget); }));
    _subscriptions.push_back(
        cards.cardDragCancelledObserver.subscribe([this](UICard* widget) { onCardDragCancelled(widget); }));
    return true;
}

bool CardsStack::init(const Card& card) {
    if (!init()) {
        return false;
    }
    _card = &card;
    if (card.type == Card::Type::Ability) {
        _count = _cardsShow;
        _isEndless = true;
    } else if (intersects(card.type, Card::Type::Tower | Card::Type::Hero)) {
        _count = getStartingCount(card);
        _isEndless = false;
    }
    setCooldown(static_cast<float>(card.getParameter<int>("cooldown")));

    const xmlLoader::macros::Temporal macros{
        {"card_type", card.getTypeName()},
        {"card_name", card.name},
        {"card_level", toStr(card.getMaxCollectedLevel())},
        {"card_rarity", toStr(card.rarity)},
        {"card_background", card.getBackground()},
    };
    load("ini/cards/cards_stack.xml");
    return true;
}

void CardsStack::onLoaded() {
    NodeExt::onLoaded();
    const auto find = [this]<class T>(IntrusivePtr<T>& part, std::string_view key) {
        if (!getParamCollection().get(key).empty()) {
            part = IntrusivePtr<T>(getPartByParam<T>(key));
        }
    };
    find(_nodeCost, "path_node_cost");
    find(_nodeCount, "path_node_count");
    find(_nodeEmpty, "path_node_empty");
    find(_labelCost, "path_label_cost");
    find(_labelCount, "path_label_count");
    find(_progressTimer, "path_progress");

    while (_card && std::ssize(_pile) < std::min(_count, _cardsShow)) {
        addNewWidget();
    }
    updateLabels();
}

bool CardsStack::setProperty(int id, const std::string& value) {
    if (id != xmlLoader::kEnabled) {
        return NodeExt::setProperty(id, value);
    }
    setEnabled(strToBool(value));
    return true;
}

bool CardsStack::setProperty(const std::string& name, const std::string& rawValue) {
    const std::string value = xmlLoader::macros::parse(rawValue);
    if (name == "cardcount") {
        _count = strToInt(value);
    } else if (name == "cardsshow") {
        _cardsShow = strToInt(value);
    } else if (name == "endlessstack") {
        _isEndless = strToBool(value);
    } else if (name == "enabled") {
        setEnabled(strToBool(value));
    } else if (name == "dragEnabled") {
        _dragEnabled = strToBool(value);
    } else {
        return NodeExt::setProperty(name, rawValue);
    }
    return true;
}

bool CardsStack::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag != "cards") {
        return NodeExt::loadXmlEntity(tag, element);
    }
    forEachElement(element, [this](pugi::xml_node child) {
        const IntrusivePtr<engine::Node> node = xmlLoader::load_node(child);
        if (auto* widget = dynamic_cast<UICard*>(node.get())) {
            addUICard(IntrusivePtr<UICard>(widget));
        }
    });
    return true;
}

void CardsStack::addUICard(IntrusivePtr<UICard> widget) {
    _pile.push_back(widget);
    addChild(std::move(widget), _nextZOrder--);
}

void CardsStack::addNewWidget() {
    const IntrusivePtr<UICard> widget = _card->createUICard(-1, Card::Face::Hand);
    widget->setPosition({});
    addUICard(widget);
}

void CardsStack::incCardsCount() {
    if (_count++ < _cardsShow && _card) {
        addNewWidget();
    }
    updateLabels();
    checkEnabled();
}

void CardsStack::decCardsCount(bool startCooldown) {
    if (_pile.empty()) {
        return;
    }
    hideCancelIcon();
    if (!_isEndless) {
        --_count;
    }
    if (startCooldown && _count > 0 && _progressTimer) {
        runCooldown();
    }

    const IntrusivePtr<UICard> used = _pile.front();
    _pile.pop_front();
    used->stopAllActionsByTag(kSpringBackActionTag);
    settle();
    if (_count < _cardsShow) {
        // Not at once: this may be running inside the widget's own touch.
        used->runAction(engine::make<engine::RemoveSelf>());
    } else {
        used->setPosition({});
        used->setLocalZOrder(_nextZOrder--);
        _pile.push_back(used);
    }
    updateLabels();
    checkEnabled();
}

void CardsStack::setEnabled(bool enabled) {
    _enabled = enabled;
    checkEnabled();
}

void CardsStack::setRoomToPlay(bool hasRoom) {
    _hasRoom = hasRoom;
    checkEnabled();
}

// The widgets of a pile are copies of one card: they are all as playable as the front one.
void CardsStack::checkEnabled() {
    const bool playable = isPlayable();
    for (const auto& widget : _pile) {
        widget->setEnabled(playable, true);
    }
    // A grey card may be waiting for the wave or cooling down: when the gears are what it lacks, its price says so.
    if (_labelCost) {
        _labelCost->setColor(isShortOfGears() ? kShortOfGearsColor : engine::kWhite);
    }
}

bool CardsStack::isPlayable() const {
    const UICard* front = getCardFront();
    return front && _enabled && !_isCoolingDown && _hasRoom && !isShortOfGears();
}

bool CardsStack::isShortOfGears() const {
    const UICard* front = getCardFront();
    const int cost = front && front->getCard() ? front->getCard()->getParameter<int>("cost") : 0;
    return cost > 0 && ScoreCounter::shared().getMoney(kScore::Gear) < cost;
}

void CardsStack::checkDragEnabled() {
    setOthersDragEnabled(nullptr, _dragEnabled);
}

void CardsStack::hideCancelIcon() {
    for (const auto& widget : _pile) {
        widget->runEvent("hideCancelIcon");
    }
}

void CardsStack::updateLabels() {
    if (_card) {
        const int cost = _card->getParameter<int>("cost");
        if (_nodeCost) {
            _nodeCost->setVisible(cost >= 1 && _count > 0);
        }
        if (_labelCost) {
            _labelCost->setString(toStr(cost));
        }
    }
    // The last build has no number; the first level's hint says so.
    if (_nodeCount) {
        _nodeCount->setVisible(_count >= 2 && !_isEndless);
    }
    if (_labelCount) {
        _labelCount->setString(toStr(_count));
    }
    // The place stays in the hand, so that the cards beside it keep theirs, and shows that it is empty.
    if (_nodeEmpty) {
        _nodeEmpty->setVisible(_card && !_isEndless && _count <= 0);
    }
}

void CardsStack::runCooldown() {
    startProgress();
    _progressTimer->stopAllActions();
    _progressTimer->runAction(engine::sequence(engine::make<engine::ProgressFromTo>(_cooldown, 100.f, 0.f),
                                               engine::make<engine::CallFunc>([this] { endProgress(); })));
}

void CardsStack::startProgress() {
    if (_cooldown > 0) {
        _isCoolingDown = true;
        checkEnabled();
    }
}

void CardsStack::endProgress() {
    _isCoolingDown = false;
    checkEnabled();
    TutorialManager::shared().dispatch("cardsstack_progress_end_" + getName());
}

// Every stack hears of every widget, its own or not.

void CardsStack::onCardTap(UICard* widget) {
    if (widget->getParent() != this) {
        hideCancelIcon();
    }
}

void CardsStack::onCardDragBegan(UICard* widget) {
    hideCancelIcon();
    widget->stopAllActionsByTag(kSpringBackActionTag);
    setOthersDragEnabled(widget, false);
    if (widget->getParent() == this) {
        lift();
    }
}

void CardsStack::onCardDragEnded(UICard* widget) {
    if (!_dragEnabled) {
        return;
    }
    setOthersDragEnabled(widget, true);
    if (_card && widget->getCard() == _card) {
        springBack(*widget);
    }
}

void CardsStack::onCardDragCancelled(UICard* widget) {
    setOthersDragEnabled(widget, _dragEnabled);
    if (widget->getParent() == this) {
        springBack(*widget);
    }
}

// On its way, the card counts where it rests, as it does while held: what makes room for the hand's cards does not
// make room for it as it passes.
void CardsStack::springBack(UICard& widget) {
    const auto home =
        engine::make<engine::EaseBackOut>(engine::make<engine::MoveTo>(kSpringBackSeconds, engine::Vec2()));
    widget.setGoingHomeTo(engine::Vec2());
    widget.runAction(engine::sequence(home, engine::make<engine::CallFunc>([this, card = &widget] {
                                          card->setGoingHomeTo(std::nullopt);
                                          settle();
                                      })),
                     kSpringBackActionTag);
}

// It goes over every sibling: in the battle those are all that the HUD holds, the other places of the hand, the menu
// of the robot's skills drawn after it, the skulls, the cards' lines and the pages of the hints. A page's bubble steps
// aside from the card held, and over a place the card gives way to its tower's shape on the field, under the page.
void CardsStack::lift() {
    if (_restingZOrder || !getParent()) {
        return;
    }
    _restingZOrder = getLocalZOrder();
    int top = *_restingZOrder;
    for (const auto& sibling : getParent()->getChildren()) {
        if (sibling.get() != this) {
            top = std::max(top, sibling->getLocalZOrder() + 1);
        }
    }
    setLocalZOrder(top);
}

// The order of arrival among siblings of one z is kept through the lift, so the stack is back where it stood.
void CardsStack::settle() {
    if (_restingZOrder) {
        setLocalZOrder(*std::exchange(_restingZOrder, std::nullopt));
    }
}

void CardsStack::setOthersDragEnabled(const UICard* widget, bool enabled) {
    for (const auto& other : _pile) {
        if (other.get() != widget) {
            other->setDragEnabled(enabled);
        }
    }
}
