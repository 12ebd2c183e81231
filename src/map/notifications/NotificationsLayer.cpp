/*
 * Decides which ribbons stand at the side of the map. Wanted kinds are kept in _waiting, the
 * ribbons that exist in _shown, and their slots in _places. Entering the map, the per-frame update
 * and outside callers change _waiting, and standMostPressing then brings the other two in line: it
 * removes ribbons that lost their turn, creates those that gained one and lays them out. A kind
 * that finds no room stays in _waiting and can stand later. The predicates at the end only read
 * the player's data.
 */
#include "map/notifications/NotificationsLayer.h"

#include "battle/heroes/progression/HeroSerializer.h"
#include "cards/CardsController.h"
#include "cards/NewCardsCollection.h"
#include "engine/base/Clock.h"
#include "map/MapLayer.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "shop/ShopLayer2.h"
#include "shop/SpecialOfferNode.h"
#include "zb/text/Conversions.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

namespace {

constexpr Card::Type kUpgradableTypes = Card::kCollectibleTypes;
// How close the tournament's start must be to count as come.
constexpr float kTournamentStartSlack = 0.5f;

// Paired by index with the predicates in onEnter, so both lists must keep the same order and
// length.
constexpr NotificationType kCheckedOnEntering[] = {
    NotificationType::upgrade_available,
    NotificationType::upgrade_complete,
    NotificationType::new_cards,
    NotificationType::new_hangar_cards,
    NotificationType::card_pack_purchase_available,
    NotificationType::special_offer,
};

// What the player should see first: what is done or runs out, then what he can act on, then news.
constexpr NotificationType kMostPressingFirst[] = {
    NotificationType::upgrade_complete,  NotificationType::special_offer,
    NotificationType::upgrade_available, NotificationType::new_cards,
    NotificationType::new_hangar_cards,  NotificationType::card_pack_purchase_available,
    NotificationType::tournament,        NotificationType::hero_room,
};

} // namespace

NotificationsLayer::~NotificationsLayer() {
    // The items go first, then the records that point to them.
    removeAllItems();
    _shown.clear();
    _waiting.clear();
}

bool NotificationsLayer::init() {
    if (!ScrollMenu::init()) {
        return false;
    }
    NewCardsCollection::shared().load();
    return true;
}

void NotificationsLayer::onEnter() {
    ScrollMenu::onEnter();
    scheduleUpdate();
    // Taken before the predicates run, because both upgrade checks read it. While an upgrade is
    // pending, isUpgradeAvailable is false, so the two upgrade ribbons are not both put forward on
    // entering.
    _upgradePending = CardsController::shared().isCardUpgrading();
    using Predicate = bool (NotificationsLayer::*)() const;
    constexpr Predicate predicates[] = {
        &NotificationsLayer::isUpgradeAvailable,
        &NotificationsLayer::isUpgradeCompleted,
        &NotificationsLayer::isNewCardAdded,
        &NotificationsLayer::isNewHangarCardsAdded,
        &NotificationsLayer::isCardPackPurchaseAvailible,
        &NotificationsLayer::isSpecialOfferAvailible,
    };
    // All are asked before any ribbon is built, so that none slides in only to give its place up at once.
    for (std::size_t i = 0; i < std::size(kCheckedOnEntering); ++i) {
        if ((this->*predicates[i])()) {
            _waiting.insert(kCheckedOnEntering[i]);
        } else {
            // Kinds outside this list, the tournament and the hero room, keep whatever
            // showNotification and hideNotification last set.
            _waiting.erase(kCheckedOnEntering[i]);
        }
    }
    standMostPressing();
}

void NotificationsLayer::onExit() {
    for (const auto& [type, ribbon] : _shown) {
        // The ribbons are closed but stay in _shown and keep their places for the next time the
        // map is entered.
        ribbon->runEvent("close_ribbon");
    }
    ScrollMenu::onExit();
    unscheduleUpdate();
}

void NotificationsLayer::update(float /*dt*/) {
    // The second condition lets this run once for a finished upgrade, and not on each frame.
    if (isUpgradeCompleted() && !isWaiting(NotificationType::upgrade_complete)) {
        showNotification(NotificationType::upgrade_complete);
        if (auto* map = dynamic_cast<MapLayer*>(getParent())) {
            map->updateNotificationOnButtons();
        }
    }
    // The collection forgets its news only as it is destroyed, after the map has become active again.
    if (!isNewCardAdded()) {
        // Cheap to call on each frame: when the kind is not waiting, nothing is laid out anew.
        hideNotification(NotificationType::new_cards);
    }
    if (!isNewHangarCardsAdded()) {
        hideNotification(NotificationType::new_hangar_cards);
    }
}

void NotificationsLayer::showNotification(NotificationType type) {
    // Asking again for a kind that already waits changes nothing, so its ribbon does not slide in
    // twice.
    if (_waiting.insert(type).second) {
        standMostPressing();
    }
}

void NotificationsLayer::hideNotification(NotificationType type) {
    if (_waiting.erase(type) != 0) {
        standMostPressing();
    }
}

void NotificationsLayer::standMostPressing() {
    std::vector<NotificationType> standing;
    for (const NotificationType type : kMostPressingFirst) {
        // If there were room for two, with new_cards, upgrade_available and special_offer waiting,
        // special_offer and upgrade_available would stand. As soon as one of them is hidden,
        // new_cards would move up.
        if (standing.size() < kMostAtOnce && _waiting.contains(type)) {
            standing.push_back(type);
        }
    }
    for (auto shown = _shown.begin(); shown != _shown.end();) {
        if (std::ranges::find(standing, shown->first) == standing.end()) {
            // Keeps the ribbon alive after its entry is erased, until removeItem is done with it.
            const IntrusivePtr<NotificationNode> ribbon(shown->second);
            // Frees the slot while the entry can still be read; the erase below ends its key.
            std::ranges::replace(_places, std::optional(shown->first), std::optional<NotificationType>());
            shown = _shown.erase(shown);
            removeItem(ribbon);
        } else {
            ++shown;
        }
    }
    // The ribbons that stay keep their places and their slide; one that comes in takes the highest free place.
    for (const NotificationType type : standing) {
        if (getNotification(type)) {
            continue;
        }
        const auto place = std::ranges::find(_places, std::optional<NotificationType>());
        if (place == _places.end()) {
            continue;
        }
        IntrusivePtr<NotificationNode> ribbon;
        {
            // The booking must cover the creation, since the layout looks up its callbacks while
            // it loads, and it ends with this block.
            const xmlLoader::ScopedDirectory booking(dynamic_cast<NodeExt*>(getParent()));
            ribbon = NotificationNode::create(type);
        }
        // If creation fails, the kind stays in _waiting and its place stays free, so the next call
        // tries again.
        if (ribbon) {
            _shown[type] = ribbon.get();
            *place = type;
            addItem(ribbon);
        }
    }
    layOutPlaces();
}

void NotificationsLayer::layOutPlaces() {
    // Comes before the loop, so that the positions set by place are the ones that last. With cells
    // of 80 by 100, place 1 lies at the start position plus (40, 150). A free place leaves a gap.
    align(1);
    const engine::Size cell = getGrisSize();
    for (std::size_t index = 0; index < _places.size(); ++index) {
        if (NotificationNode* ribbon = _places[index] ? getNotification(*_places[index]) : nullptr) {
            ribbon->setPosition(getAlignedStartPosition() +
                                engine::Vec2(cell.width * 0.5f, cell.height * (static_cast<float>(index) + 0.5f)));
        }
    }
}

void NotificationsLayer::setNotificationVisibility(bool visible, NotificationType type) {
    if (visible) {
        showNotification(type);
    } else {
        hideNotification(type);
    }
}

void NotificationsLayer::stepAsideFrom(const std::vector<engine::Rect>& boxes) {
    for (const auto& [type, ribbon] : _shown) {
        const engine::Rect standing = ribbon->getStandingBox();
        // Tests the box where the button stands when not aside. Its present position would be
        // clear of the boxes once it had stepped away, and the ribbon would come straight back.
        // With no boxes every ribbon returns.
        ribbon->setAside(!standing.size.isEmpty() && std::ranges::any_of(boxes, [&](const engine::Rect& box) {
            return !standing.intersection(box).size.isEmpty();
        }));
    }
}

// Null also for a kind that waits but has no room to stand.
NotificationNode* NotificationsLayer::getNotification(NotificationType type) const {
    const auto shown = _shown.find(type);
    return shown == _shown.end() ? nullptr : shown->second;
}

bool NotificationsLayer::isUpgradeAvailable() const {
    if (_upgradePending) {
        return false;
    }
    return std::ranges::any_of(CardsController::shared().getAllCards(), [](const auto& entry) {
        const Card& card = entry.second;
        return intersects(card.type, kUpgradableTypes) &&
               std::ranges::any_of(card.getCollected(), [](const auto& copies) {
                   return copies.first <= CardsController::kHighestMergedLevel &&
                          copies.second >= CardsController::kCopiesToMerge;
               });
    });
}

bool NotificationsLayer::isUpgradeCompleted() const {
    // A remaining time of zero counts only if an upgrade was pending on entering.
    return _upgradePending && CardsController::shared().getSecondsToCardUpgrade() == 0;
}

bool NotificationsLayer::isNewCardAdded() const {
    return !NewCardsCollection::shared().isNewCardsEmpty();
}

bool NotificationsLayer::isNewHangarCardsAdded() const {
    return !NewCardsCollection::shared().isNewHangarCardsEmpty();
}

bool NotificationsLayer::isCardPackPurchaseAvailible() const {
    const int price = strTo<int>(ShopLayer2::Dispatcher::shared().getPrice("cardpack1"));
    // Gold that exactly meets the price is enough.
    return ScoreCounter::shared().getMoney(kScore::Gold) >= price;
}

bool NotificationsLayer::isSpecialOfferAvailible() const {
    return SpecialOfferNode::instance()->isActive();
}

bool NotificationsLayer::isTournamentEnd() const {
    const UserData& store = UserData::shared();
    const std::int64_t now = engine::wallClockSeconds();
    const auto start = store.get<std::int64_t>("START_TIME_TOURNAMENT", now);
    // True for a registered player from half a second before the start onwards, however long ago
    // it was. With a start of 1000, the time 999 gives false and 1000 gives true. Without a stored
    // start the difference is zero, so registration alone decides.
    return store.get<bool>("is_register_tournament", false) && static_cast<float>(start - now) <= kTournamentStartSlack;
}

bool NotificationsLayer::isFreeTokensInHeroRoom() const {
    return std::ranges::any_of(HeroSerializer::shared().heroes(), [](heroes::IPersonalHeroData* hero) {
        // A missing hero, or one without tokens, is passed over.
        const heroes::IHavingTokens* tokens = hero ? hero->getTokens() : nullptr;
        return tokens && tokens->availableTokens() > 0;
    });
}
