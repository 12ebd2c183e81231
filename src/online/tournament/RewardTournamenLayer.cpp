#include "online/tournament/RewardTournamenLayer.h"

#include "battle/board/LevelParams.h"
#include "cards/Card.h"
#include "cards/CardPool.h"
#include "cards/CardpackOpeningNode.h"
#include "engine/actions/Composites.h"
#include "engine/scene/Director.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/ScoreEntityNode.h"
#include "playerdata/UserData.h"
#include "playerdata/rewards/RewardCard.h"
#include "playerdata/rewards/RewardScore.h"
#include "zb/text/Conversions.h"

#include <utility>

namespace {

// The last prize place pays its gold and shows no pack.
constexpr int kGoldOnlyPlace = 5;
// A prize of gold alone stays this long, for its gold to be seen reaching the bar.
constexpr float kGoldOnlySeconds = 1.6f;

} // namespace

bool RewardTournamenLayer::init(int place) {
    if (!LayerExt::init()) {
        return false;
    }
    setName("tournament_reward");
    loadCards();
    bool isTopRarity = false;
    for (const IntrusivePtr<Reward>& reward : LevelParams::shared().getTournamentReward(place)) {
        if (const auto* score = dynamic_cast<const RewardScore*>(reward.get())) {
            // Place prizes are paid in gold, whatever currency the entry names.
            ScoreCounter::shared().addMoney(kScore::Gold, score->getCount(), true, "");
            UserData::shared().save();
            _goldPaid += score->getCount();
        } else if (const auto* card = dynamic_cast<const RewardCard*>(reward.get());
                   card && card->getRarity() >= Card::kLowestRarity && card->getRarity() <= Card::kTopRarity) {
            generateCards(static_cast<RarityCards>(card->getRarity()), card->getCount());
            isTopRarity = isTopRarity || card->getRarity() == Card::kTopRarity;
        }
    }
    if (place == kGoldOnlyPlace) {
        rewardCards.clear();
        _goldOnly = true;
        return true;
    }
    grantCards(rewardCards);
    // The opening builds up to its best card, rather than peaking at the first.
    orderRarestLast(rewardCards);
    const auto opening = CardpackOpeningNode::createFromFile();
    if (!opening) {
        onRewardReceived();
        return true;
    }
    addChild(opening);
    opening->loadData(isTopRarity ? "gold" : "green", rewardCards, [this] { onRewardReceived(); });
    return true;
}

void RewardTournamenLayer::onEnter() {
    LayerExt::onEnter();
    // The tournament's window covers the map's bar: the prize brings a bar of its own, and its gold flies there once.
    _scoreLayer = ScoreLayer::showAbove(*this);
    if (std::exchange(_goldShown, true)) {
        return;
    }
    if (_goldPaid > 0) {
        engine::Vec2 to = strToPoint("frame:0.5x1");
        ScoreEntityNode::ScorePositionProvider::getPosition(kScore::Gold, to);
        // Paid and saved already: the icons are for show, and the bar counts up to the new sum as they land.
        ScoreEntityNode::createBurst(_scoreLayer ? static_cast<engine::Node*>(_scoreLayer.get()) : this, kScore::Gold,
                                     _goldPaid, engine::director().getDesignSize().center(), to,
                                     ScoreEntityNode::kCountByAmount, false);
    }
    if (_goldOnly) {
        runAction(engine::callAfter(kGoldOnlySeconds, [this] { disappearance(); }));
    }
}

void RewardTournamenLayer::onExit() {
    LayerExt::onExit();
    ScoreLayer::takeAway(_scoreLayer);
}

void RewardTournamenLayer::loadCards() {
    namesByRarity.clear();
    const CardPool pool(CardPool::isWinnable, Card::kCollectibleTypes);
    for (int rarity = Card::kLowestRarity; rarity <= Card::kTopRarity; ++rarity) {
        std::vector<std::string>& names = namesByRarity[static_cast<RarityCards>(rarity)];
        for (const Card* card : pool.getCards(rarity)) {
            names.push_back(card->name);
        }
    }
}

void RewardTournamenLayer::generateCards(RarityCards rarity, int count) {
    const CardPool pool(CardPool::isWinnable, Card::kCollectibleTypes);
    for (SameCards& cards : pool.drawCopies(static_cast<int>(rarity), count)) {
        rewardCards.push_back(std::move(cards));
    }
}

void RewardTournamenLayer::onRewardReceived() {
    if (delegate) {
        delegate->onRewardTaken();
    }
    disappearance();
}
