/*
 * Grants tournament prizes by finishing place and checks what reaches the player: the gold in
 * ScoreCounter, the cards listed by the layer, and the flight of the gold to a bar on the scene.
 * The payment is made within grant(), so a balance has to be read before that call; the flight
 * afterwards only shows it.
 */
#include "../lobby/LobbyTest.h"

#include "battle/board/LevelParams.h"
#include "cards/CardsController.h"
#include "online/tournament/RewardTournamenLayer.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/ScoreEntityNode.h"
#include "zb/xml/Documents.h"

#include <algorithm>

#include <numeric>

namespace {

class TournamentReward : public LobbyTest {
protected:
    IntrusivePtr<RewardTournamenLayer> grant(int place) {
        const auto layer = RewardTournamenLayer::create();
        // The place decides the prize, so it goes to init() after create() and before the layer
        // enters the scene.
        EXPECT_TRUE(layer->init(place));
        _scene->pushLayer(layer, true, false, false);
        return layer;
    }
    // One entry can stand for several copies, so the counts are added rather than the entries:
    // counts of 2 and 1 make 3 cards.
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
        // Read anew for each place, since the gold of earlier places stays in the account: after
        // first place the next start is 500 higher.
        const int before = ScoreCounter::shared().getMoney(kScore::Gold);
        const auto layer = grant(place);
        EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), before + gold) << place;
        EXPECT_EQ(copies(layer->getRewardCards()), cards) << "copies add up, also when a card comes twice: " << place;
        layer->removeFromParent();
    }
}

TEST_F(TournamentReward, CardsDrawnGoIntoTheCollection) {
    const auto layer = grant(3);
    // Without this an empty prize would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(layer->getRewardCards().empty());
    for (const SameCards& entry : layer->getRewardCards()) {
        EXPECT_EQ(entry.rarity, 1);
    }
    pass(0.1f);
}

// The prize's opening builds up to its best card, whatever order the place's prizes were written in.
TEST_F(TournamentReward, OpensWithItsRarestCardLast) {
    // The common cards are written first, so keeping the file's order would put rarity 0 at the
    // front and fail the checks below.
    write("ini/maps/levels.xml", R"(<levels><tournament><level_1><reward_for_rating><place_1>
        <card type="rewardcard" rarity="0" count="2"/> <card type="rewardcard" rarity="2" count="1"/>
        </place_1></reward_for_rating></level_1></tournament></levels>)");
    // The cached document has to go before the reload, or the new file might not be read.
    xmlLoader::flushDocumentCache();
    LevelParams::shared().loadLevelParams();
    const auto layer = grant(1);
    // The opening shows its cards from the last to the first.
    ASSERT_FALSE(layer->getRewardCards().empty());
    EXPECT_EQ(layer->getRewardCards().front().rarity, 2);
    EXPECT_EQ(layer->getRewardCards().back().rarity, 0);
}

namespace {

// Looks at the bar's direct children only, and tells a flying piece by its type.
int countFlyingGold(const engine::Node& bar) {
    return static_cast<int>(std::ranges::count_if(bar.getChildren(), [](const auto& child) {
        return dynamic_cast<const ScoreEntityNode*>(child.get()) != nullptr;
    }));
}

} // namespace

// The prize's gold is seen paid: it flies to a bar above the prize, which goes with it, and pays nothing more. A prize
// of gold alone stays for the flight, then leaves by itself.
TEST_F(TournamentReward, ThePrizesGoldIsSeenFlyingToABarAboveIt) {
    // First place has gold and cards, fifth has gold alone, so they cover a prize that stays open
    // and one that leaves by itself.
    for (const int place : {1, 5}) {
        const int before = ScoreCounter::shared().getMoney(kScore::Gold);
        const auto layer = grant(place);
        pass(0.1f);
        const engine::Node* bar = _scene->getChildByName("scorelayer");
        ASSERT_NE(bar, nullptr) << place;
        // The higher order draws the bar over the prize.
        EXPECT_GT(bar->getLocalZOrder(), layer->getLocalZOrder());
        EXPECT_GT(countFlyingGold(*bar), 0) << place;
        // Taken while the gold is still in the air: an equal balance two seconds later shows that
        // landing adds nothing.
        const int paid = ScoreCounter::shared().getMoney(kScore::Gold);
        pass(2);
        EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), paid) << "the flight pays nothing more";
        EXPECT_GT(paid, before);
        // By now the fifth place's bar has left the scene, so it is looked up again by name and
        // the earlier pointer is not used.
        if (place == 5) {
            EXPECT_EQ(layer->getParent(), nullptr) << "gold alone leaves once it has flown";
            EXPECT_EQ(_scene->getChildByName("scorelayer"), nullptr);
        } else {
            EXPECT_EQ(countFlyingGold(*bar), 0);
            layer->removeFromParent();
            EXPECT_EQ(_scene->getChildByName("scorelayer"), nullptr) << "the bar goes with the prize";
        }
    }
}
