#pragma once

#include "meta/quests/QuestContainer.h"
#include "playerdata/ScoreLayer.h"
#include "zb/ui/BlurredLayer.h"

#include <pugixml.hpp>

class ScrollMenu;

// The quest screen: an item for each active quest with its progress, and a button that takes its reward once it is
// done. Opening it is what hands out the quest slots; taking a reward frees the slot for the next quest at once.
class QuestLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(QuestLayer)

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void createItemsQuests();

private:
    void fillItem(engine::Node& item, const QuestContainer& quest);
    // Takes a copy: the rebuild removes the button whose callback holds the quest. Gold flies from `from` to the bar.
    void claimReawrd(QuestContainer quest, engine::Vec2 from);

    IntrusivePtr<ScoreLayer> _scoreLayer; // the currency bar above this screen, while it is open
};
