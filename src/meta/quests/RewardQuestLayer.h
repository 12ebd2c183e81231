#pragma once

#include "cards/SameCards.h"
#include "meta/quests/QuestContainer.h"
#include "zb/nodes/LayerExt.h"

#include <vector>

// Pays a finished quest and shows what it paid. Gold is paid at once, flies to the currency bar, and the screen closes
// by itself; cards are drawn by rarity, added to the collection and shown in a card-pack opening, after which the
// screen closes.
class RewardQuestLayer final : public LayerExt {
public:
    ENGINE_CREATE(RewardQuestLayer)

    using LayerExt::init;
    // Everything is granted here, before anything shows. False only when the layer itself cannot be made, and then
    // nothing has been granted.
    // Gold flies from `from`, in world space: the design's centre unless given.
    bool init(const QuestRewards& rewards);
    bool init(const QuestRewards& rewards, engine::Vec2 from);

    void onRewardReceived();

    // The cards drawn, each with its own number of copies.
    const std::vector<SameCards>& getCards() const { return _cards; }

private:
    void generateCards(int rarity, int count);
    void showCards(bool isTopRarity);

    std::vector<SameCards> _cards;
};
