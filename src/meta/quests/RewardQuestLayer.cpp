#include "meta/quests/RewardQuestLayer.h"

#include "cards/Card.h"
#include "cards/CardPool.h"
#include "cards/CardpackOpeningNode.h"
#include "engine/scene/Director.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/ScoreEntityNode.h"
#include "playerdata/UserData.h"
#include "playerdata/rewards/RewardCard.h"
#include "playerdata/rewards/RewardScore.h"

bool RewardQuestLayer::init(const QuestRewards& rewards) {
    return init(rewards, engine::director().getDesignSize().center());
}

bool RewardQuestLayer::init(const QuestRewards& rewards, engine::Vec2 from) {
    if (!LayerExt::init()) {
        return false;
    }
    setName("quest_reward");
    bool isTopRarity = false;
    for (const IntrusivePtr<Reward>& reward : rewards.getRewards()) {
        if (const auto* score = dynamic_cast<const RewardScore*>(reward.get())) {
            // A currency ends the reward: what else the list holds is not paid. It is the currency the quest names
            // and its list shows, so a quest of stars pays stars.
            ScoreCounter::shared().addMoney(score->getKind(), score->getCount(), true, "");
            UserData::shared().save();
            // Paid and saved already: the icons are for show, and the bar counts up to the new sum as they land.
            ScoreEntityNode::createBurst(score->getKind(), score->getCount(), from, ScoreEntityNode::kCountByAmount,
                                         false);
            onRewardReceived();
            return true;
        }
        if (const auto* card = dynamic_cast<const RewardCard*>(reward.get());
            card && card->getRarity() >= Card::kLowestRarity && card->getRarity() <= Card::kTopRarity) {
            generateCards(card->getRarity(), card->getCount());
            isTopRarity = isTopRarity || card->getRarity() == Card::kTopRarity;
        }
    }
    grantCards(_cards);
    // The opening builds up to its best card, rather than peaking at the first.
    orderRarestLast(_cards);
    showCards(isTopRarity);
    return true;
}

void RewardQuestLayer::generateCards(int rarity, int count) {
    const CardPool pool(CardPool::isWinnable, Card::kCollectibleTypes);
    for (SameCards& cards : pool.drawCopies(rarity, count)) {
        _cards.push_back(std::move(cards));
    }
}

void RewardQuestLayer::showCards(bool isTopRarity) {
    const auto opening = CardpackOpeningNode::createFromFile();
    if (!opening) {
        onRewardReceived();
        return;
    }
    addChild(opening);
    opening->loadData(isTopRarity ? "gold" : "green", _cards, [this] { onRewardReceived(); });
}

void RewardQuestLayer::onRewardReceived() {
    disappearance();
}
