/*
 * Checks the connector's duel traffic from both ends: the paths and fields of what it sends, and
 * what its observers are told about the replies. A call such as winReport gives one request to
 * answer, while a reporter sends its current value again after each reply until it is stopped. The
 * tests move time on with pass instead of waiting. An answer hands back the request it served,
 * which is why sending and replying are often checked in one expression.
 */
#include "OnlineTest.h"

using testing::ElementsAre;
using Fields = std::vector<std::pair<std::string, std::string>>;

namespace {

class DuelRequests : public OnlineTest {
protected:
    DuelRequests() {
        connector().localPlayer.id = 4;
        connector().gameId = 9;
        connector().gamePlay = 0;
    }
};

} // namespace

TEST_F(DuelRequests, TheResultAndTheChoiceAfterItGoOutAsWireTexts) {
    connector().winReport(true, true);
    EXPECT_EQ(next().path(), "/gamefinish.php");
    EXPECT_THAT(answer("").fields(), ElementsAre(Fields::value_type{"id", "4"}, Fields::value_type{"game_id", "9"},
                                                 Fields::value_type{"state", "win"}, Fields::value_type{"bot", "yes"}));
    // ElementsAre checks count and order too, so this also proves that the bot field is left out
    // entirely for a live rival.
    connector().winReport(false, false);
    EXPECT_THAT(answer("").fields(), ElementsAre(Fields::value_type{"id", "4"}, Fields::value_type{"game_id", "9"},
                                                 Fields::value_type{"state", "lose"}));
    // A loss to a live rival may tell the lives that it ended on; a win, or a game against the computer, tells none.
    connector().winReport(false, false, 3);
    EXPECT_THAT(answer("").fields(),
                ElementsAre(Fields::value_type{"id", "4"}, Fields::value_type{"game_id", "9"},
                            Fields::value_type{"state", "lose"}, Fields::value_type{"health", "3"}));
    // The two rounds are a win over a live rival (true, false) and a loss to the computer (false,
    // true), both with 3 lives given.
    for (const bool hasWon : {true, false}) {
        connector().winReport(hasWon, hasWon ? false : true, 3);
        EXPECT_THAT(answer("").fields(), testing::Not(testing::Contains(testing::Key("health")))) << hasWon;
    }

    const struct {
        FinishAction action;
        const char* text;
    } actions[] = {{FinishAction::wait, "wait"}, {FinishAction::restart, "restart"}, {FinishAction::leave, "break"}};
    connector().gamePlay = 2;
    for (const auto& [action, text] : actions) {
        connector().gameFinish(action);
        EXPECT_THAT(answer("").fields(),
                    ElementsAre(Fields::value_type{"id", "4"}, Fields::value_type{"game_id", "9"},
                                Fields::value_type{"action", text}, Fields::value_type{"sessionid", "2"}))
            << "the choice names the play that it was made after";
    }
}

TEST_F(DuelRequests, AGameFinishReplyTellsTheOpponentsChoiceFirstAndThenTheVerdict) {
    // Observers append here in the order they are called, which is what the cases compare. They
    // hold it by reference, so no reply may arrive after the test body ends.
    std::vector<std::string> told;
    connector().opponentActionObserver.add(1, [&](bool ok, FinishAction action) {
        told.push_back(fmt::format("action {} {}", ok, static_cast<int>(action)));
    });
    connector().gameResultObserver.add(
        1, [&](bool ok, bool hasWon) { told.push_back(fmt::format("won {} {}", ok, hasWon)); });
    connector().gameUncountedObserver.add(1, [&](bool ok) { told.push_back(fmt::format("uncounted {}", ok)); });
    // A result other than ok still reaches the observers, with ok as false. An unknown word such
    // as dance arrives as 1, apart from restart (0) and wait (2). The uncounted notice comes only
    // when counted is no and there is no state: with both, the verdict alone is told.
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
        {R"({"result":"ok","opponent_action":"wait","counted":"no"})", {"action true 2", "uncounted true"}},
        {R"({"result":"ok","state":"win","counted":"no"})", {"won true true"}},
        {R"({"result":"ok","counted":"yes"})", {}},
    };
    for (const auto& [reply, expected] : cases) {
        told.clear();
        connector().winReport(true, false);
        answer(reply);
        EXPECT_EQ(told, expected) << reply;
    }

    // The verdict of a play that has been played again since is not that of the result on show.
    told.clear();
    connector().winReport(true, false);
    // The request left during play 0, so raising the number before the answer makes its verdict
    // stale.
    connector().gamePlay = 1;
    answer(R"({"result":"ok","state":"lose"})");
    EXPECT_THAT(told, testing::IsEmpty());
}

TEST_F(DuelRequests, TheFileReplyArrivesUntouchedAndItsNameIsLeftOutWhenEmpty) {
    std::vector<std::string> files;
    connector().fileObserver.add(1, [&](const std::string& text) { files.push_back(text); });
    connector().requestFile("bots", "");
    EXPECT_EQ(next().path(), "/file.php");
    // The text is broken JSON on purpose: it must reach the observer exactly as it came, whether
    // or not it would parse.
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
    // The reporter keeps the pointer and reads the value when it builds a request, so the variable
    // must outlive the chain.
    connector().gameStateReporter.start(&snapshot);
    EXPECT_EQ(next().path(), "/synchronize.php");
    EXPECT_EQ(next().field("game_data"), snapshot) << "quotes and braces travel unchanged";

    snapshot = "second";
    answer(R"({"result":"ok"})");
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("game_data"), "second");

    connector().gameStateReporter.stop();
    // An empty object has no result, which counts as not ok and gives the false in parsed.
    answer("{}");
    EXPECT_EQ(waiting(), 0u) << "stopped";
    EXPECT_THAT(parsed, ElementsAre(true, false)) << "the reply under way is still parsed";
}

// A refused or lost request, a rate limit's say, ends no chain: a duel whose snapshots stopped for good would be won
// on both sides. It is asked again a second later, with the value as it is then, and not at once, so as not to press a
// server that refuses.
TEST_F(DuelRequests, AFailedReplyIsAskedAgainAfterASecondAndAnOldReplyDoesNotReviveItsChain) {
    for (const int status : {429, 500, 0}) {
        SCOPED_TRACE(status);
        std::string snapshot = "first";
        connector().gameStateReporter.start(&snapshot);
        // Status 0 stands for a request that got no reply, so it goes through fail instead of
        // answer.
        status ? answer("{}", status) : fail();
        EXPECT_TRUE(connector().gameStateReporter.isFailing());
        pass(0.5f);
        EXPECT_EQ(waiting(), 0u) << "not at once";
        snapshot = "newer";
        // Together with the 0.5 before, 1.1 seconds have now passed, just over the pause of one
        // second.
        pass(0.6f);
        ASSERT_EQ(waiting(), 1u);
        EXPECT_EQ(next().field("game_data"), "newer");
        answer(R"({"result":"ok"})");
        EXPECT_FALSE(connector().gameStateReporter.isFailing());
        EXPECT_EQ(waiting(), 1u) << "the chain goes on as before";
        connector().gameStateReporter.stop();
        // Uses up the request still under way, so the next status starts with none waiting.
        answer("{}");
    }

    FinishAction choice = FinishAction::wait;
    connector().gameFinishReporter.start(&choice);
    connector().gameFinishReporter.stop();
    connector().gameFinishReporter.start(&choice);
    // Both chains have one request out. The oldest is answered first, so the next answer goes to
    // the stopped chain.
    ASSERT_EQ(waiting(), 2u);
    answer("{}", 503); // of the stopped chain
    pass(1.5f);
    EXPECT_EQ(waiting(), 1u) << "a stopped chain stays stopped when a new one starts";
    EXPECT_FALSE(connector().gameFinishReporter.isFailing()) << "nor does it speak for the new one";
    answer("{}");
    pass(1);
    EXPECT_EQ(waiting(), 1u) << "the new chain goes on";
    connector().gameFinishReporter.stop();
    fail();
    pass(1.5f);
    EXPECT_EQ(waiting(), 0u) << "a failure after the stop asks nothing again";
}

TEST_F(DuelRequests, TheChoiceAfterADuelIsAskedAFewTimesASecondAndNotEveryFrame) {
    FinishAction choice = FinishAction::wait;
    connector().gameFinishReporter.start(&choice);
    // Starts at 1 for the request that start sends, and each answer adds the one that follows it.
    // Sixty frames of 1/60 make one second; with a pause of a quarter second, say, about four
    // answers would fit and asked would end near 5, inside the limits of 3 and 6.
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
