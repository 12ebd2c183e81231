#pragma once

#include "battle/board/LevelDescriptor.h"
#include "zb/ui/BlurredLayer.h"

// The popup over the world map for a level that may be played: its number, the stars won, the difficulty and the
// rewards, and the buttons that start it. It handles only its own buttons: the normal and hard toggle, closing and the
// leaderboards. The start buttons name the map's callbacks, which the map books while the popup loads.
class LaunchLevelLayer2 final : public BlurredLayer {
public:
    ENGINE_CREATE(LaunchLevelLayer2)

    using BlurredLayer::init;
    bool init(const LevelDescriptor& level);
    void onEnter() override;

    MenuCallback get_callback_by_description(const std::string& description) override;
    // Only the layout's "disappearance" list closes the popup.
    void disappearance() override;

    // Shows the captions and the rewards of the mode on show.
    void fetch();
    void cb_gamemode(bool hard);
    // A picture of the level's map hung into the layout, or null.
    IntrusivePtr<engine::Node> buildLevelPreview();

    const LevelDescriptor& getLevel() const { return _level; }

private:
    LevelDescriptor _level;
    std::vector<engine::Node*> _rewards; // children of the "reward" node
};
