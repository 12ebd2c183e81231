#pragma once

#include "map/notifications/NotificationType.h"
#include "zb/NodeExt.h"
#include "zb/ui/zbMenuItem.h"

// One ribbon at the side of the world map, built from "ini/map/notifications/KIND.xml". Holding its button for a
// moment runs "open_description", and letting go runs "close_description"; a button that names a callback its own
// layout does not know reaches the map, which is booked while the ribbon loads.
class NotificationNode final : public engine::Node, public NodeExt {
public:
    ENGINE_CREATE(NotificationNode)
    ~NotificationNode() override;

    using Node::init;
    bool init(NotificationType type);
    engine::Node* as_node_pointer() override { return this; }

    NotificationType getType() const { return _type; }
    // Null for a layout without a button at "menu/notis", and for the hangar's ribbon while there is no hangar.
    zbMenuItem* getItem() const { return _item.get(); }

    // Where the button stands when it is not stepped aside, on the screen; empty without a button.
    engine::Rect getStandingBox() const;
    // A ribbon steps aside, off the screen's edge, while something that the player needs stands where it would be,
    // and comes back once that has moved on. An aside ribbon takes no taps.
    void setAside(bool aside);
    bool isAside() const { return _aside; }

    void openDescription();
    void closeDescription();
    void update(float dt) override;

    MenuCallback get_callback_by_description(const std::string& description) override;

private:
    static constexpr float kReenableDelay = 0.1f;

    NotificationType _type = NotificationType::upgrade_available;
    IntrusivePtr<zbMenuItem> _item;
    float _holdTime = 0;
    bool _descriptionOpen = false;
    float _descriptionDelay = 0.5f;
    bool _aside = false;
};
