/*
 * These tests check the connector's lobby requests without a server. Each test sets the player or
 * duel fields, calls a request method, looks at the waiting request through next(), and then hands
 * over a reply with answer(), which runs the callback at once. The checks then read what the
 * observers were told and what the connector stored. The connector keeps its state through a test,
 * so what one reply leaves behind is the starting point of the next.
 */
#include "OnlineTest.h"

using testing::ElementsAre;
using Fields = std::vector<std::pair<std::string, std::string>>;

namespace {

class LobbyRequests : public OnlineTest {};

} // namespace

TEST_F(LobbyRequests, TheLoginSetsThePlayersIdWhateverItsResult) {
    const struct {
        const char* reply;
        bool ok;
        int id;
    } cases[] = {
        {R"({"result":"ok","id":17})", true, 17},
        {R"({"result":"error","id":17})", false, 17},
        {R"({"result":"ok","id":"23"})", true, 23},
        {"", false, 0},
        {"<html>", false, 0},
    };
    for (const auto& [reply, ok, id] : cases) {
        // Starts empty in each pass, so a login that told its observer nothing would fail the
        // comparison below.
        std::optional<std::pair<bool, int>> told;
        connector().loginObserver.add(1, [&](bool isOk, int playerId) { told.emplace(isOk, playerId); });
        connector().login();
        EXPECT_EQ(next().path(), "/login.php");
        answer(reply);
        EXPECT_EQ(told, std::pair(ok, id)) << reply;
        // The order of the rows counts: the third leaves 23 behind, so the 0 after the empty reply
        // shows that an unreadable reply overwrites the id and does not keep the old one.
        EXPECT_EQ(connector().localPlayer.id, id) << reply;
    }
}

TEST_F(LobbyRequests, AStatisticReplyFillsThePlayerItWasAskedFor) {
    connector().localPlayer.id = 5;
    std::vector<std::string> told;
    connector().statisticLocalObserver.add(1, [&](bool, const OnlineConnector::PlayerInfo& player) {
        told.push_back(fmt::format("local {} {}", player.id, player.score));
    });
    connector().statisticOpponentObserver.add(1, [&](bool, const OnlineConnector::PlayerInfo& player) {
        told.push_back(fmt::format("opponent {} {} {}", player.id, player.nickname, player.score));
    });
    // A reply without online_count reads as 0 here, which is where the "all true 0" entries below
    // come from.
    connector().statisticObserver.add(1, [&](bool ok, const RapidJsonNode& reply) {
        told.push_back(fmt::format("all {} {}", ok, reply.get<int>("online_count")));
    });

    // With -1 as the last argument no id field goes out: ElementsAre would fail on a third field.
    connector().statistic(10, 0, -1);
    EXPECT_THAT(next().fields(),
                ElementsAre(Fields::value_type{"scores_count", "10"}, Fields::value_type{"scores_skip", "0"}));
    // The player's id 5 stands in two rows, with 10 and then 12, and the scores come as strings.
    answer(R"({"result":"ok","online_count":3,"scores":[{"id":"5","score":"10"},{"id":"6","score":"1"},)"
           R"({"id":"5","score":"12"}]})");
    EXPECT_EQ(connector().localPlayer.score, 12) << "the last row of his wins";

    connector().statisticLocal();
    EXPECT_EQ(next().field("id"), "5");
    answer(R"({"result":"ok","score":"40"})");

    connector().opponentPlayer.id = 8;
    connector().statisticOpponent();
    // The # signs are taken out of a nickname before it is stored, so this one is told as "evil
    // Bolt".
    answer(R"({"result":"ok","score":"7","nickname":"##evil## Bolt"})");

    connector().statisticLocal();
    answer(R"({"result":"error","score":"99"})");
    // Four replies make six entries: the leaderboard one, each good single-player reply two, with
    // its own observer told before the general one, and the error one. The 99 of the error reply
    // reaches neither the player nor his observer.
    EXPECT_THAT(told, ElementsAre("all true 3", "local 5 40", "all true 0", "opponent 8 evil Bolt 7", "all true 0",
                                  "all false 0"));
    EXPECT_EQ(connector().localPlayer.score, 40);
}

TEST_F(LobbyRequests, AnOpponentWhoseIdIsNotYetKnownIsAskedForAsALeaderboard) {
    connector().localPlayer.id = -1;
    bool wasToldOfOpponent = false;
    connector().statisticOpponentObserver.add(
        1, [&](bool, const OnlineConnector::PlayerInfo&) { wasToldOfOpponent = true; });
    connector().statisticOpponent();
    // field() gives "<absent>" when the body has no such key, so this tells a missing id from an
    // empty one.
    EXPECT_EQ(next().field("id"), "<absent>");
    answer(R"({"result":"ok","score":"7","nickname":"x"})");
    EXPECT_FALSE(wasToldOfOpponent);
}

TEST_F(LobbyRequests, TheSearchStoresTheDuelAndItsOpponent) {
    connector().localPlayer.id = 3;
    std::optional<std::pair<bool, SearchOpponentState>> told;
    connector().searchOpponentObserver.add(1,
                                           [&](bool ok, float, SearchOpponentState state) { told.emplace(ok, state); });

    // The state leave travels as "break", not under its own name.
    connector().searchOpponent(SearchOpponentState::leave);
    EXPECT_THAT(next().fields(), ElementsAre(Fields::value_type{"id", "3"}, Fields::value_type{"bet", "50"},
                                             Fields::value_type{"state", "break"}));
    answer(
        R"({"result":"ok","game_id":12,"opponent":{"id":"8","nickname":"Rust#y","score":"30"},"opponent_state":"ready"})");
    EXPECT_EQ(told, std::pair(true, SearchOpponentState::ready));
    EXPECT_EQ(connector().gameId, 12);
    EXPECT_EQ(connector().opponentPlayer.id, 8);
    EXPECT_EQ(connector().opponentPlayer.nickname, "Rusty");
    EXPECT_EQ(connector().opponentPlayer.score, 30);

    // A reply counts as good only with result "ok" and a state that can be read. A missing or
    // empty state is told as leave, while the "bad" reply still passes on its "ready", with false
    // beside it.
    const struct {
        const char* reply;
        bool ok;
        SearchOpponentState state;
    } cases[] = {
        {R"({"result":"ok","game_id":13})", false, SearchOpponentState::leave},
        {R"({"result":"ok","opponent_state":""})", false, SearchOpponentState::leave},
        {R"({"result":"ok","opponent_state":"wait"})", true, SearchOpponentState::wait},
        {R"({"result":"bad","opponent_state":"ready","opponent":{"id":"1"}})", false, SearchOpponentState::ready},
    };
    for (const auto& [reply, ok, state] : cases) {
        connector().searchOpponent(SearchOpponentState::ready);
        EXPECT_EQ(next().field("state"), "ready");
        answer(reply);
        EXPECT_EQ(told, std::pair(ok, state)) << reply;
    }
    // The first row stored 13; the rows after it carry no game_id, and that reads as 0.
    EXPECT_EQ(connector().gameId, 0) << "every reply overwrites the duel";
    EXPECT_EQ(connector().opponentPlayer.id, 8) << "only a good reply names an opponent";
}

TEST_F(LobbyRequests, TheLoadingReportTellsHowFarTheOpponentHasLoaded) {
    connector().localPlayer.id = 3;
    connector().gameId = 12;
    std::vector<std::pair<bool, int>> told;
    connector().loadingReportObserver.add(1, [&](bool ok, int percent) { told.emplace_back(ok, percent); });
    // 101 goes out and comes back as it is: neither direction cuts it to 100.
    connector().loadingReport(101);
    EXPECT_THAT(answer(R"({"result":"ok","opponent_loading_percent":101})").fields(),
                ElementsAre(Fields::value_type{"id", "3"}, Fields::value_type{"game_id", "12"},
                            Fields::value_type{"loading_percent", "101"}));
    connector().loadingReport(50);
    answer(R"({"result":"ok"})");
    // The second reply names no percent: it still counts as good and is told as 0.
    EXPECT_THAT(told, ElementsAre(std::pair(true, 101), std::pair(true, 0)));
}

TEST_F(LobbyRequests, TheLoginKeepsItsKeyAndEveryRequestThatActsForThePlayerCarriesIt) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    connector().clientId = "client-7";
    connector().login();
    EXPECT_EQ(next().request.body.find("key="), std::string::npos) << "a first login has none";
    answer(R"({"result":"ok","id":7,"key":")" + key + R"("})");
    connector().gameId = 3;

    // None of these is answered yet, so all of them wait in the queue together for the loop below.
    connector().searchOpponent(SearchOpponentState::wait);
    connector().loadingReport(50);
    connector().gameState("{}", [](const std::string&) {});
    connector().gameFinish(FinishAction::wait);
    connector().winReport(true, true);
    connector().requestFile("bots", "");
    // The queue is asked again on each turn, so a request that a reply sets off is checked too.
    // The replies are empty, and the key and id must outlast them.
    while (waiting() > 0) {
        const Sent sent = answer("");
        EXPECT_EQ(sent.field("key"), key) << sent.path();
        EXPECT_EQ(sent.field("id"), "7") << sent.path();
    }

    // The next run of the game logs in with it, and gets no other.
    connector().login();
    // This reply brings no key, and the one kept from the first login must stay in use, as the
    // search after it shows.
    EXPECT_EQ(answer(R"({"result":"ok","id":7})").field("key"), key);
    EXPECT_EQ(connector().localPlayer.id, 7);
    connector().searchOpponent(SearchOpponentState::wait);
    EXPECT_EQ(answer("").field("key"), key);

    // A login that the server refuses says why, and one that it lets in clears that.
    for (const auto& [reply, refusal] :
         {std::pair(R"({"result":"error","refused":"key"})", "key"), std::pair(R"({"result":"error"})", ""),
          std::pair(R"({"result":"ok","id":7})", "")}) {
        // The second reply is an error that names no refusal: it must clear the "key" left by the
        // first.
        connector().login();
        answer(reply);
        EXPECT_EQ(connector().loginRefusal, refusal) << reply;
    }
}
