#pragma once

#include <array>
#include <string_view>

// The kinds of ribbon at the side of the world map. The numbers and names are those of the ribbons' layouts.
enum class NotificationType {
    upgrade_available = 0,
    upgrade_complete = 1,
    new_cards = 2,
    new_hangar_cards = 3,
    card_pack_purchase_available = 4,
    special_offer = 5,
    tournament = 6,
    hero_room = 7,
};

inline constexpr std::array<std::string_view, 8> kNotificationNames{
    "upgrade_available", "upgrade_complete", "new_cards", "new_hangar_cards", "card_pack_purchase_available",
    "special_offer",     "tournament",       "hero_room",
};

inline std::string_view toName(NotificationType type) {
    return kNotificationNames.at(static_cast<std::size_t>(type));
}
