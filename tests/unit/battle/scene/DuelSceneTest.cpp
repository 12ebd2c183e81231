#include "BattleSceneTest.h"

#include "battle/hud/GameInterface.h"
#include "cards/CardsStack.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "online/GameBoardOnline.h"
#include "online/OnlineConnector.h"
#include "online/lobby/WaitOpponentLayer.h"
#include "zb/ui/Language.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class DuelSceneTest : public BattleSceneTest {
protected:
    // With the shipped scene, whose events show the state of the connection. A duel opens no deck selector.
    DuelSceneTest() {
        std::ifstream shipped(TINWALL_SOURCE_DIR "/data/ini/gamescene/scene.xml");
        write("ini/gamescene/scene.xml", std::string(std::istreambuf_iterator<char>(shipped), {}));
    }

    static engine::Node* child(std::string_view name) {
        return static_cast<engine::Node*>(scene())->getChildByName(name);
    }
    static GameLayer* opponentLayer() { return dynamic_cast<GameLayer*>(child("opponentlayer")); }

    static long handSize(const GameInterface& interface) {
        return std::ranges::count_if(interface.getChildren(),
                                     [](const auto& child) { return dynamic_cast<CardsStack*>(child.get()); });
    }
};

} // namespace

TEST_F(DuelSceneTest, ShowsBothSidesAndDealsOnlyThePlayerAHand) {
    start(kField, GameMode::Multiplayer);
    GameLayer* opponent = opponentLayer();
    ASSERT_NE(opponent, nullptr);

    const auto* local = dynamic_cast<GameBoardOnline*>(layer().getGameBoard());
    const auto* mirror = dynamic_cast<GameBoardOnline*>(opponent->getGameBoard());
    ASSERT_TRUE(local && mirror);
    EXPECT_EQ(local->getType(), GameBoardType::local);
    EXPECT_EQ(mirror->getType(), GameBoardType::opponent);
    EXPECT_EQ(local->getSessionID(), 0);
    EXPECT_EQ(mirror->getSessionID(), 0);
    EXPECT_EQ(scene()->getLocalGameBoard(), nullptr) << "a duel's boards are held by their layers";

    EXPECT_GT(handSize(*layer().getInterface()), 0) << "no deck selector opens, and the hand is dealt at once";
    ASSERT_NE(opponent->getInterface(), nullptr);
    EXPECT_TRUE(opponent->getInterface()->getIsOnlyScroll());
    EXPECT_EQ(handSize(*opponent->getInterface()), 0);
    EXPECT_NE(dynamic_cast<WaitOpponentLayer*>(child("waitopponent")), nullptr)
        << "the duel waits for the opponent to load";
}

TEST_F(DuelSceneTest, ALostConnectionHoldsBothSidesUntilItComesBack) {
    start(kField, GameMode::Multiplayer);
    scene()->closeWaitOpponentLayer();
    passUntil([] { return !child("waitopponent"); });

    engine::Node* ribbon = layer().getInterface()->getChildByPath("connection");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_FALSE(ribbon->isVisible());

    scene()->onConnectionChanged(false);
    EXPECT_FALSE(layer().getInterface()->getEnabled());
    EXPECT_FALSE(opponentLayer()->getInterface()->getEnabled());
    EXPECT_TRUE(ribbon->isVisible()) << "the player sees why his hand is shut";
    scene()->onConnectionChanged(true);
    EXPECT_TRUE(layer().getInterface()->getEnabled());
    EXPECT_TRUE(opponentLayer()->getInterface()->getEnabled());
    EXPECT_FALSE(ribbon->isVisible());
}

TEST_F(DuelSceneTest, AQuietOpponentIsNotCalledALostServer) {
    start(kField, GameMode::Multiplayer);
    OnlineConnector::shared().connectionState = OnlineConnector::ConnectionState::connected;
    scene()->connectStatus(false);
    const auto box = [] { return engine::director().getOverlay().getChildByName("messagebox"); };
    passUntil([&] { return box() && box()->getChildByName("message"); });
    EXPECT_EQ(box()->getChild<engine::Label>("message")->getString(),
              Language::shared().string("online_opponent_silent_text"));
}
