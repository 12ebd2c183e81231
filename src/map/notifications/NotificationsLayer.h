#pragma once

#include "map/notifications/NotificationNode.h"
#include "zb/ui/ScrollMenu.h"

#include <map>
#include <vector>

// The column of ribbons at the side of the world map ("notificationslayer"). Each time the map becomes active it asks
// the game model what is waiting and shows a ribbon for each such kind; while the map is shown it also watches for a
// card upgrade that finishes. Nothing here is saved.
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

    // At most one ribbon of a kind is shown.
    void showNotification(NotificationType type);
    void hideNotification(NotificationType type);
    void setNotificationVisibility(bool visible, NotificationType type);
    // Each ribbon whose standing place meets one of the boxes (on the screen) steps aside; the others stand.
    void stepAsideFrom(const std::vector<engine::Rect>& boxes);
    // Null when that kind is not shown.
    NotificationNode* getNotification(NotificationType type) const;

    bool isUpgradeAvailable() const;
    bool isUpgradeCompleted() const;
    bool isNewCardAdded() const;
    bool isNewHangarCardsAdded() const;
    bool isCardPackPurchaseAvailible() const;
    bool isSpecialOfferAvailible() const;
    bool isTournamentEnd() const;
    bool isFreeTokensInHeroRoom() const;

private:
    void realign() { align(1); }

    std::map<NotificationType, NotificationNode*> _shown; // the menu owns them
    // Read from the save on entering: merges start and end in the workshop, a window above the map.
    bool _upgradePending = false;
};
