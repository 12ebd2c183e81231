/*
 * Checks the screen that holds a loaded player until the opponent has loaded too. Each report
 * sends this side's loading_percent and its reply brings the opponent's, where 101 stands for
 * loaded. The screen closes through playGame() or through such a reply, and _closed counts how
 * often the callback ran.
 */
#include "LobbyTest.h"

#include "engine/text/TextInterface.h"
#include "online/lobby/WaitOpponentLayer.h"
#include "zb/NodeUtils.h"

namespace {

class Wait : public LobbyTest {
protected:
    void open(bool bot = false) {
        _wait = WaitOpponentLayer::create();
        _wait->setOnClosed([this] { ++_closed; });
        // The bot is switched on before the layer enters the scene, because entering sends the
        // first report and a bot duel must send none.
        if (bot) {
            _wait->activateBot();
        }
        _scene->pushLayer(_wait, true, false, false);
        pass(1.f / 60);
    }
    std::string percent() const {
        auto* label = getNodeByPath<engine::TextInterface>(_wait.get(), "window/percent");
        return label ? label->getString() : "<none>";
    }
    static std::string opponentAt(int percent) {
        return fmt::format(R"({{"result":"ok","opponent_loading_percent":{}}})", percent);
    }

    IntrusivePtr<WaitOpponentLayer> _wait;
    int _closed = 0;
};

} // namespace

TEST_F(Wait, ReportsEveryHalfSecondUntilTheOpponentHasLoaded) {
    open();
    EXPECT_EQ(answer(opponentAt(30)).field("loading_percent"), "101");
    EXPECT_EQ(percent(), "30%");
    // Still short of the half second; the next step brings the total to 0.55 s, just past it.
    pass(0.4f);
    EXPECT_EQ(waiting(), 0u);
    pass(0.15f);
    ASSERT_EQ(waiting(), 1u);
    answer(opponentAt(75));
    EXPECT_EQ(percent(), "75%");
    pass(0.55f);
    answer(opponentAt(101));
    EXPECT_EQ(_closed, 1);
    _wait->playGame();
    pass(1);
    EXPECT_EQ(_closed, 1) << "the close callback runs once";
    EXPECT_FALSE(_wait->getParent());
    EXPECT_EQ(waiting(), 0u);
}

TEST_F(Wait, ItGoesOnlyOnceItHasSaidThatItHasLoaded) {
    // The level loader's report, still on its way when the screen is made.
    connector().loadingReport(99);
    _wait = WaitOpponentLayer::create();
    _wait->setOnClosed([this] { ++_closed; });
    answer(opponentAt(101));
    EXPECT_EQ(_closed, 0) << "the opponent has not heard that this side has loaded";
    _scene->pushLayer(_wait, true, false, false);
    pass(1.f / 60);
    EXPECT_EQ(answer(opponentAt(101)).field("loading_percent"), "101");
    EXPECT_EQ(_closed, 1);
}

TEST_F(Wait, AReportWithNoReplyIsSentAgain) {
    open();
    fail();
    // A lost report is repeated later than the usual half second: not yet after 2 s, but by 3.1 s.
    pass(2);
    EXPECT_EQ(waiting(), 0u);
    pass(1.1f);
    EXPECT_EQ(waiting(), 1u);
}

TEST_F(Wait, AgainstABotItAsksNothingAndWaitsToBeClosed) {
    open(true);
    EXPECT_EQ(percent(), "100%");
    pass(5);
    EXPECT_EQ(waiting(), 0u);
    EXPECT_EQ(_closed, 0);
    _wait->playGame();
    EXPECT_EQ(_closed, 1);
}
