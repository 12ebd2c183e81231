/*
 * Opens a two-chain session, answers the connector's requests with each hostile body in turn and
 * reads out the snapshots queued; getting to the end without a crash is the main check.
 */
#include "HostileBodies.h"
#include "OnlineTest.h"

#include "online/CommandsDispatcher.h"
#include "support/EveryServerRequest.h"

using HostileReplies = OnlineTest;

// Replies lead to new requests (the synchronisation, a login after a period); a few rounds answer them too.
constexpr int kReplyRounds = 3;

TEST_F(HostileReplies, NoReplyOfAnyShapeCrashesAParser) {
    CommandsDispatcher::shared().startSession(nullptr, GameBoardType::opponent);
    for (const std::string& body : hostileReplyBodies()) {
        sendEveryServerRequest(connector());
        for (int round = 0; round < kReplyRounds && waiting() > 0; ++round) {
            // The count is taken before answering, because replies may add requests; those wait
            // for the next round, and kReplyRounds keeps the exchange from going on for ever.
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
