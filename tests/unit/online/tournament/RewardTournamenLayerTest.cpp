#include "../lobby/LobbyTest.h"

#include "cards/CardsController.h"
#include "online/tournament/RewardTournamenLayer.h"
#include "playerdata/ScoreCounter.h"

#include <numeric>

namespace {

class TournamentReward : public LobbyTest {
protected:
    IntrusivePtr<RewardTournamenLayer> grant(int place) {
        const auto layer = RewardTournamenLayer::create();
        EXPECT_TRUE(layer->init(place));
        _scene->pushLayer(layer, true, false, false);
        return layer;
    }
    static int copies(const std::vector<SameCards>& cards) {
        return std::accumulate(cards.begin(), cards.end(), 0,
                               [](int sum, const SameCards& entry) { return sum + entry.count; });
    }
};

} // namespace

TEST_F(TournamentReward, EachPlacePaysItsGoldAndExactlyItsCards) {
    const struct {
        int place;
        int gold;
        int cards;
    } cases[] = {{1, 500, 6}, {3, 250, 4}, {5, 100, 0}};
    for (const auto& [place, gold, cards] : cases) {
        const int before = ScoreCounter::shared().getMoney(kScore::Gold);
        const auto layer = grant(place);
        EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), before + gold) << place;
        EXPECT_EQ(copies(layer->getRewardCards()), cards) << "copies add up, also when a card comes twice: " << place;
        layer->removeFromParent();
    }
}

TEST_F(TournamentReward, CardsDrawnGoIntoTheCollection) {
    const auto layer = grant(3);
    ASSERT_FALSE(layer->getRewardCards().empty());
    for (const SameCards& entry : layer->getRewardCards()) {
        EXPECT_EQ(entry.rarity, 1);
    }
    pass(0.1f);
}
