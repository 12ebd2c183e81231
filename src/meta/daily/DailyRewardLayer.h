#pragma once

#include "cards/SameCards.h"
#include "engine/base/WeakPtr.h"
#include "zb/nodes/LayerExt.h"

#include <vector>

// Hears that the player has seen a daily reward.
class DailyRewardDelegate {
public:
    virtual void rewardReceived() = 0;

protected:
    ~DailyRewardDelegate() = default;
};

// The daily reward itself, pushed over the map: it draws the day's cards, gives them to the player at once and plays
// the card-pack opening; the tap after the last card tells the delegate and closes the layer.
class DailyRewardLayer final : public LayerExt {
public:
    ENGINE_CREATE(DailyRewardLayer)

    using LayerExt::init;
    // The cards of the day of that streak level are the player's when this returns, before they are seen.
    bool init(int level);

    // The delegate is not owned; it is heard only while `owner` lives.
    void setDelegate(DailyRewardDelegate* delegate, engine::Ref* owner);
    void onRewardReceived();

    const std::vector<SameCards>& getCards() const { return _cards; }

private:
    DailyRewardDelegate* _delegate = nullptr;
    engine::WeakPtr<engine::Ref> _delegateOwner;
    std::vector<SameCards> _cards;
};
