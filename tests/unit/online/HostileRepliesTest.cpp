#include "OnlineTest.h"

#include "online/CommandsDispatcher.h"

namespace {

class HostileReplies : public OnlineTest {
protected:
    static std::vector<std::string> hostileBodies() {
        std::string rows = R"({"result":"ok","id":1,"data":[)";
        std::string creeps = R"({"result":"ok","game_data":"{\"creeps\":[)";
        for (int i = 0; i < 50'000; ++i) {
            rows += R"({"id":1,"name":"##x##","record":"1e40","progress":"99999999999999999999","img_path":"http )"
                    R"( "},)";
            creeps += R"({\"name\":\"c\",\"id\":-1,\"health\":1e308,\"routeindex\":4294967296},null,)";
        }
        rows += "7]}";
        creeps += "{}]}\"}";
        return {
            std::string(100'000, '[') + std::string(100'000, ']'),
            std::string(100'000, '['),
            std::string("{\"result\":\"ok\",\0\"id\":5}", 22),
            std::string(4 << 20, 'x'),
            R"({"result":"ok","id":1e400,"game_id":-99999999999999999999,"scores":{"id":"1"},"opponent":"x"})",
            R"({"result":["ok"],"data":"rows","friends":[],"error":"flat","code":"1","lost":"a..b"})",
            R"({"result":"ok","data":{"0":{"id":1}},"opponent":{"id":{"deep":1}},"game_data":[1,2]})",
            R"({"result":"ok","code":0,"place":-3,"id":"77","state":{},"opponent_action":7})",
            R"({"result":"ok","error":{"code":"x","message":{"a":1}}})",
            "\xff\xfe\x00garbage",
            rows,
            creeps,
        };
    }

    void sendEveryRequest() {
        connector().login();
        connector().statistic(10, 0, -1);
        connector().statisticLocal();
        connector().statistic(0, 0, 42);
        connector().searchOpponent(SearchOpponentState::wait);
        connector().loadingReport(50);
        connector().winReport(true, false);
        connector().gameFinish(FinishAction::wait);
        connector().requestFile("bots", "");
        connector().loginTournament("1");
        connector().updateTournament(1);
        connector().topTournament(1);
        connector().friendsTournament(1, "a");
        connector().tournamentFinish(1, 1);
        connector().requestProfileFB();
        connector().requestFriendsFB();
    }
};

} // namespace

TEST_F(HostileReplies, NoReplyOfAnyShapeCrashesAParser) {
    CommandsDispatcher::shared().startSession(nullptr, GameBoardType::opponent);
    for (const std::string& body : hostileBodies()) {
        sendEveryRequest();
        // Replies lead to new requests (the synchronisation, a login after a period); a few rounds answer them too.
        for (int round = 0; round < 3 && waiting() > 0; ++round) {
            for (std::size_t count = waiting(); count > 0; --count) {
                answer(body);
            }
        }
        pass(0.1f);
        for (GameBoardState state; CommandsDispatcher::shared().recvState(state);) {
            for (const auto& creep : state.creeps) {
                EXPECT_TRUE(GameBoardState::isUnitName(creep.name));
            }
        }
    }
    EXPECT_EQ(connector().localPlayer.nickname.find('#'), std::string::npos);
    CommandsDispatcher::shared().breakSession();
}
