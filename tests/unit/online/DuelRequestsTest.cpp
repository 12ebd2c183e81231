#include "OnlineTest.h"

using testing::ElementsAre;
using Fields = std::vector<std::pair<std::string, std::string>>;

namespace {

class DuelRequests : public OnlineTest {
protected:
    DuelRequests() {
        connector().localPlayer.id = 4;
        connector().gameId = 9;
    }
};

} // namespace

TEST_F(DuelRequests, TheResultAndTheChoiceAfterItGoOutAsWireTexts) {
    connector().winReport(true, true);
    EXPECT_EQ(next().path(), "/gamefinish.php");
    EXPECT_THAT(answer("").fields(), ElementsAre(Fields::value_type{"id", "4"}, Fields::value_type{"game_id", "9"},
                                                 Fields::value_type{"state", "win"}, Fields::value_type{"bot", "yes"}));
    connector().winReport(false, false);
    EXPECT_THAT(answer("").fields(), ElementsAre(Fields::value_type{"id", "4"}, Fields::value_type{"game_id", "9"},
                                                 Fields::value_type{"state", "lose"}));

    const struct {
        FinishAction action;
        const char* text;
    } actions[] = {{FinishAction::wait, "wait"}, {FinishAction::restart, "restart"}, {FinishAction::leave, "break"}};
    for (const auto& [action, text] : actions) {
        connector().gameFinish(action);
        EXPECT_EQ(answer("").field("action"), text);
    }
}

TEST_F(DuelRequests, AGameFinishReplyTellsTheOpponentsChoiceFirstAndThenTheVerdict) {
    std::vector<std::string> told;
    connector().opponentActionObserver.add(1, [&](bool ok, FinishAction action) {
        told.push_back(fmt::format("action {} {}", ok, static_cast<int>(action)));
    });
    connector().gameResultObserver.add(
        1, [&](bool ok, bool hasWon) { told.push_back(fmt::format("won {} {}", ok, hasWon)); });
    const struct {
        const char* reply;
        std::vector<std::string> expected;
    } cases[] = {
        {R"({"result":"ok","opponent_action":"restart"})", {"action true 0"}},
        {R"({"result":"ok","opponent_action":"wait"})", {"action true 2"}},
        {R"({"result":"ok","opponent_action":"dance"})", {"action true 1"}},
        {R"({"result":"no","state":"win","opponent_action":"wait"})", {"action false 2", "won false true"}},
        {R"({"result":"ok","state":"lose"})", {"won true false"}},
        {R"({"result":"ok"})", {}},
        {"not json", {}},
    };
    for (const auto& [reply, expected] : cases) {
        told.clear();
        connector().winReport(true, false);
        answer(reply);
        EXPECT_EQ(told, expected) << reply;
    }
}

TEST_F(DuelRequests, TheFileReplyArrivesUntouchedAndItsNameIsLeftOutWhenEmpty) {
    std::vector<std::string> files;
    connector().fileObserver.add(1, [&](const std::string& text) { files.push_back(text); });
    connector().requestFile("bots", "");
    EXPECT_EQ(next().path(), "/file.php");
    EXPECT_THAT(answer("[{\"not\":ok").fields(),
                ElementsAre(Fields::value_type{"dir", "bots"}, Fields::value_type{"id", "4"}));
    connector().localPlayer.id = -1;
    connector().requestFile("bots", "");
    EXPECT_THAT(answer("[{\"not\":ok").fields(), ElementsAre(Fields::value_type{"dir", "bots"}))
        << "nobody has logged in to play the rival";
    connector().requestFile("bots", "easy");
    EXPECT_EQ(answer("").field("name"), "easy");
    EXPECT_THAT(files, ElementsAre("[{\"not\":ok", "[{\"not\":ok", ""));
}

TEST_F(DuelRequests, AReporterSendsTheNewestValueAfterEachReplyUntilStopped) {
    std::vector<bool> parsed;
    connector().gameStateObserver.add(1, [&](bool ok, const RapidJsonNode&) { parsed.push_back(ok); });
    std::string snapshot = R"({"id":0,"pos":"1x2"})";
    connector().gameStateReporter.start(&snapshot);
    EXPECT_EQ(next().path(), "/synchronize.php");
    EXPECT_EQ(next().field("game_data"), snapshot) << "quotes and braces travel unchanged";

    snapshot = "second";
    answer(R"({"result":"ok"})");
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("game_data"), "second");

    connector().gameStateReporter.stop();
    answer("{}");
    EXPECT_EQ(waiting(), 0u) << "stopped";
    EXPECT_THAT(parsed, ElementsAre(true, false)) << "the reply under way is still parsed";
}

TEST_F(DuelRequests, AFailedReplyEndsTheChainAndAnOldReplyDoesNotReviveIt) {
    FinishAction choice = FinishAction::wait;
    connector().gameFinishReporter.start(&choice);
    answer("{}", 500);
    EXPECT_EQ(waiting(), 0u);

    connector().gameFinishReporter.start(&choice);
    connector().gameFinishReporter.stop();
    connector().gameFinishReporter.start(&choice);
    ASSERT_EQ(waiting(), 2u);
    answer("{}"); // of the stopped chain
    pass(1);
    EXPECT_EQ(waiting(), 1u) << "a stopped chain stays stopped when a new one starts";
    answer("{}");
    pass(1);
    EXPECT_EQ(waiting(), 1u) << "the new chain goes on";
    connector().gameFinishReporter.stop();
}

TEST_F(DuelRequests, TheChoiceAfterADuelIsAskedAFewTimesASecondAndNotEveryFrame) {
    FinishAction choice = FinishAction::wait;
    connector().gameFinishReporter.start(&choice);
    int asked = 1;
    for (int frame = 0; frame < 60; ++frame) {
        if (waiting() > 0) {
            answer(R"({"result":"ok","opponent_action":"wait"})");
            ++asked;
        }
        pass(1.f / 60);
    }
    connector().gameFinishReporter.stop();
    EXPECT_GE(asked, 3) << "an answer still comes soon";
    EXPECT_LE(asked, 6) << "in a second, against a server that answers at once";
}
