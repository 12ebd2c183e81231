#pragma once

#include "cards/SameCards.h"
#include "playerdata/ScoreLayer.h"
#include "zb/nodes/LayerExt.h"

#include <map>
#include <string>
#include <vector>

// Told when the player has taken a tournament prize.
class RewardTournamentDelegate {
public:
    virtual ~RewardTournamentDelegate() = default;
    virtual void onRewardTaken() = 0;
};

// Pays the prize of a final tournament place from 1 to 5 and shows it: gold at once, seen flying to a currency bar
// above the prize, and cards drawn by rarity from those the player may win, added to the collection and shown in a
// card-pack opening, after which the layer closes.
class RewardTournamenLayer final : public LayerExt {
public:
    ENGINE_CREATE(RewardTournamenLayer)

    enum class RarityCards { common = 0, rare = 1, epic = 2, legendary = 3 };

    using LayerExt::init;
    // Everything is granted here, before anything shows. False only when the layer cannot be made.
    bool init(int place);
    void onEnter() override;
    void onExit() override;
    void setDelegate(RewardTournamentDelegate* receiver) { delegate = receiver; }

    void loadCards();
    void generateCards(RarityCards rarity, int count);
    void onRewardReceived();

    // Each entry keeps its own number of copies, also when a card is drawn twice.
    const std::vector<SameCards>& getRewardCards() const { return rewardCards; }
    int getGoldPaid() const { return _goldPaid; }

private:
    RewardTournamentDelegate* delegate = nullptr;
    std::vector<SameCards> rewardCards;
    std::map<RarityCards, std::vector<std::string>> namesByRarity;
    int _goldPaid = 0;
    bool _goldOnly = false;
    bool _goldShown = false;              // on the first entering only
    IntrusivePtr<ScoreLayer> _scoreLayer; // the running scene's child while the prize shows
};
