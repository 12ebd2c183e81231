#pragma once

#include "map/notifications/NotificationNode.h"
#include "zb/ui/ScrollMenu.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

// The column of ribbons at the side of the world map ("notificationslayer"). Each time the map becomes active it asks
// the game model what is waiting; while the map is shown it also watches for a card upgrade that finishes. Of the kinds
// that wait, the column stands only the most pressing few at once, so that it stays short beside the flags: the next
// takes the place that one leaves, and the map's buttons carry their marks meanwhile. Nothing here is saved.
//
// The predicates also serve the marks on the map's buttons, which ask every frame: each is a look-up in memory, and
// whether a merge runs is known as of the last entering.
class NotificationsLayer final : public ScrollMenu {
public:
    ENGINE_CREATE(NotificationsLayer)
    ~NotificationsLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The most ribbons that stand at once.
    static constexpr std::size_t kMostAtOnce = 2;

    // At most one ribbon of a kind waits; it stands once it is among the most pressing of those that wait.
    void showNotification(NotificationType type);
    void hideNotification(NotificationType type);
    void setNotificationVisibility(bool visible, NotificationType type);
    // Each ribbon whose standing place meets one of the boxes (on the screen) steps aside; the others stand.
    void stepAsideFrom(const std::vector<engine::Rect>& boxes);
    // Null when that kind is not shown, also while it waits behind more pressing ones.
    NotificationNode* getNotification(NotificationType type) const;
    bool isWaiting(NotificationType type) const { return _waiting.contains(type); }

    bool isUpgradeAvailable() const;
    bool isUpgradeCompleted() const;
    bool isNewCardAdded() const;
    bool isNewHangarCardsAdded() const;
    bool isCardPackPurchaseAvailible() const;
    bool isSpecialOfferAvailible() const;
    bool isTournamentEnd() const;
    bool isFreeTokensInHeroRoom() const;

private:
    // Builds the ribbons of the most pressing kinds that wait, drops the others, and lays out the column again.
    void standMostPressing();
    // Each ribbon stands in its own place of the column, so that none moves under the pointer as others come and go.
    void layOutPlaces();

    std::set<NotificationType> _waiting;
    std::map<NotificationType, NotificationNode*> _shown; // the menu owns them
    // The kind that stands in each place of the column, top first; a place that one left stays free for the next.
    std::array<std::optional<NotificationType>, kMostAtOnce> _places;
    // Read from the save on entering: merges start and end in the workshop, a window above the map.
    bool _upgradePending = false;
};
