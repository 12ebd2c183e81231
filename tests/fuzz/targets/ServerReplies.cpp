// The game server's replies, and the two things of a duel that the opponent's side sends through it.

#include "FuzzWorld.h"
#include "Targets.h"

#include "battle/board/HeadlessStage.h"
#include "engine/scene/Director.h"
#include "online/CommandsDispatcher.h"
#include "online/GameBoardOnline.h"
#include "online/OnlineConnector.h"
#include "support/EveryServerRequest.h"
#include "zb/Config.h"
#include "zb/json/RapidJsonNode.h"

#include <deque>

namespace fuzz {
namespace {

// The numbers are the remainders that an input's first byte leaves, so changing them changes what
// the kept inputs mean.
enum class Use { reply = 0, snapshot = 1, botScript = 2 };
constexpr int kUses = 3;

// Replies lead to new requests (the synchronisation, a login after a period): a few rounds answer those too.
constexpr int kReplyRounds = 3;
constexpr int kSnapshotsPerInput = 3;
constexpr int kFramesPerSnapshot = 10;
// The bot acts every half second; its script is tried for this long.
constexpr int kBotFrames = 420;
const LevelDescriptor kDuelLevel{0, GameMode::Multiplayer};

struct Waiting {
    engine::HttpRequest request;
    engine::HttpClient::Callback callback;
};

std::deque<Waiting>& waiting() {
    static std::deque<Waiting> requests;
    return requests;
}

OnlineConnector& connector() {
    return OnlineConnector::shared();
}

void startOnce() {
    static bool isStarted = false;
    if (std::exchange(isStarted, true)) {
        return;
    }
    startGameOnce();
    Config::shared().set("multiplayerServerURL", "http://game.test");
    // Nothing goes over the network: each request waits in the queue with its callback until
    // answerAll replies or the queue is cleared.
    connector().setTransport([](engine::HttpRequest request, engine::HttpClient::Callback callback) {
        waiting().push_back({std::move(request), std::move(callback)});
    });
}

void answerAll(const std::string& body) {
    for (int round = 0; round < kReplyRounds && !waiting().empty(); ++round) {
        // The count is taken before the round, so requests that a callback adds wait for the next
        // one. If each reply led to one new request, a single request would be answered three
        // times in all and the fourth dropped below.
        for (std::size_t count = waiting().size(); count > 0; --count) {
            // Taken off the queue before its callback runs, because the callback may add to the
            // queue.
            Waiting next = std::move(waiting().front());
            waiting().pop_front();
            if (next.callback) {
                next.callback({.succeeded = true, .status = 200, .body = body});
            }
        }
    }
    waiting().clear();
}

// The stage is built on the board's raw pointer; being declared last, it is released first.
struct Side {
    IntrusivePtr<GameBoardOnline> board;
    IntrusivePtr<HeadlessStage> stage;
};

// The opponent's side of a duel on the shipped duel level, as the battle scene builds it.
Side makeOpponentSide(bool isBot) {
    Side side{engine::make<GameBoardOnline>(GameBoardType::opponent), nullptr};
    side.stage = engine::make<HeadlessStage>(side.board.get());
    side.board->setSessionID(0);
    if (isBot) {
        side.board->loadBot();
    }
    side.board->loadLevel(kDuelLevel);
    return side;
}

void step(Side& side, int frames) {
    for (; frames > 0; --frames) {
        passFrames(1);
        side.stage->step(engine::Director::kFrameSeconds);
    }
}

void playReply(const std::string& body) {
    CommandsDispatcher::shared().startSession(nullptr, GameBoardType::opponent);
    sendEveryServerRequest(connector());
    answerAll(body);
    passFrames(1);
    // Takes out the states that the replies left, until recvState reports no more.
    for (GameBoardState state; CommandsDispatcher::shared().recvState(state);) {
    }
    CommandsDispatcher::shared().breakSession();
}

void playSnapshot(const std::string& snapshot) {
    Side mirror = makeOpponentSide(false);
    CommandsDispatcher::shared().startSession(mirror.board.get(), GameBoardType::opponent);
    mirror.board->startSync(false);
    RapidJsonNode reply;
    reply.append_node("result").set("ok");
    reply.append_node("game_data").set(snapshot);
    for (int count = 0; count < kSnapshotsPerInput; ++count) {
        // Handed straight to the dispatcher, past the transport. The same snapshot comes three
        // times, 10 frames apart, so it also meets a board that has already taken it in.
        CommandsDispatcher::shared().onRecieve(true, reply);
        step(mirror, kFramesPerSnapshot);
    }
    mirror.board->stopSync();
    // The session was given the board's raw pointer, so it is broken before mirror goes out of
    // scope.
    CommandsDispatcher::shared().breakSession();
    waiting().clear();
}

void playBotScript(const std::string& script) {
    Side bot = makeOpponentSide(true);
    // Drops whatever was requested while the side was built, so the script arrives only through
    // the next call.
    waiting().clear();
    bot.board->recieveLoadBot(script);
    bot.board->startSync(true);
    // 420 frames of 1/60 s are 7 seconds, time for about 14 of the bot's actions.
    step(bot, kBotFrames);
    bot.board->stopSync();
}

} // namespace

void serverReplies(std::string_view input) {
    // Without a first byte there is no use to choose, and substr(1) would throw.
    if (input.empty()) {
        return;
    }
    startOnce();
    const std::string rest(input.substr(1));
    // The cast keeps bytes above 127 from giving a negative remainder, which would match no case:
    // 200 gives 2, a bot's script. The characters 0, 1 and 2 have the codes 48, 49 and 50, so they
    // choose the use of their own number.
    switch (static_cast<Use>(static_cast<unsigned char>(input[0]) % kUses)) {
    case Use::reply: playReply(rest); break;
    case Use::snapshot: playSnapshot(rest); break;
    case Use::botScript: playBotScript(rest); break;
    }
}

} // namespace fuzz
