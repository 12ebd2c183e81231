// Duels: signing in to the game server, and meeting an opponent or a bot.

#include "battle/board/GameBoard.h"
#include "battle/board/LevelDescriptor.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/units/Unit.h"
#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/Nodes.h"
#include "engine/scene/Director.h"
#include "online/OnlineConnector.h"
#include "platform/PlayServises.h"
#include "playerdata/ScoreCounter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace drive {
namespace {

constexpr double kTitleSeconds = 30;
// Another game process may still be starting up.
constexpr auto kMeetingTime = std::chrono::seconds(60);
constexpr auto kReplyTime = std::chrono::seconds(10);
constexpr auto kFastPace = std::chrono::milliseconds(2);
// A frame of a game that runs on a player's screen.
constexpr auto kRealPace = std::chrono::microseconds(16667);

// Two game processes that meet must both run at the pace of a player's, or each would think the other has gone quiet.
std::chrono::microseconds& pace() {
    static std::chrono::microseconds instance = kFastPace;
    return instance;
}

OnlineConnector& connector() {
    return OnlineConnector::shared();
}

// Steps in the wall clock's time, as the server's replies take it.
bool stepUntilReply(Driver& driver, const std::function<bool()>& isDone, std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!isDone()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(pace());
        driver.step();
    }
    return true;
}

void signIn(Driver& driver, const Words& arguments) {
    PlayServises::setUserId("drive-" + arguments[0]);
    PlayServises::setUserDisplayName(arguments[0]);
    connector().clientId.clear();
    if (!connector().checkUserInfo()) {
        fail("the game services know no player");
    }
    connector().localPlayer.id = -1;
    connector().login();
    if (!stepUntilReply(
            driver, [] { return connector().localPlayer.id > 0; }, kReplyTime)) {
        fail("the game server does not log {} in", arguments[0]);
    }
}

void runDuel(Driver& driver, bool withBot) {
    const auto isPastTitle = [] {
        const engine::Scene* scene = engine::director().getRunningScene();
        return scene && scene->getName() != "TitleScene";
    };
    if (!driver.stepUntil(isPastTitle, kTitleSeconds)) {
        fail("the title does not end");
    }
    // The title's fade must end, and an earlier level give back its sheets.
    engine::director().runScene(engine::Scene::create());
    driver.step(toFrames(0.5));
    LevelDescriptor level(0, GameMode::Multiplayer);
    engine::director().runScene(LoadLevelScene::create(level, withBot));
    driver.step();
}

// Searches as the matchmaking screen does: waiting until paired, then ready until the other side is ready too.
void meetPlayer(Driver& driver) {
    std::optional<SearchOpponentState> seen;
    const Subscription search = connector().searchOpponentObserver.subscribe(
        [&](bool ok, float, SearchOpponentState state) { seen = ok ? std::optional(state) : std::nullopt; });
    const auto giveUp = std::chrono::steady_clock::now() + kMeetingTime;
    SearchOpponentState asked = SearchOpponentState::wait;
    while (!(asked == SearchOpponentState::ready && seen == SearchOpponentState::ready)) {
        if (std::chrono::steady_clock::now() > giveUp) {
            fail("no opponent comes");
        }
        if (seen) {
            asked = SearchOpponentState::ready;
        }
        bool answered = false;
        seen.reset();
        const Subscription reply =
            connector().searchOpponentObserver.subscribe([&](bool, float, SearchOpponentState) { answered = true; });
        connector().searchOpponent(asked);
        if (!stepUntilReply(
                driver, [&] { return answered; }, kReplyTime)) {
            fail("the game server does not answer the search");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void startDuel(Driver& driver, const Words& arguments) {
    if (arguments[0] == "bot") {
        runDuel(driver, true);
    } else if (arguments[0] == "player") {
        meetPlayer(driver);
        runDuel(driver, false);
    } else {
        fail("a duel is against a \"bot\" or a \"player\", not \"{}\"", arguments[0]);
    }
}

// A wall-clock limit in whole seconds from the argument at index, 60 when it is not given.
std::chrono::seconds limitOf(const Words& arguments, std::size_t index) {
    return std::chrono::seconds(arguments.size() > index ? static_cast<int>(toNumber(arguments[index])) : 60);
}

// Lets the duel run in the wall clock's time until NODE shows, for at most S seconds of it.
void awaitNode(Driver& driver, const Words& arguments) {
    if (!stepUntilReply(
            driver, [&] { return findNode(arguments[0]) != nullptr; }, limitOf(arguments, 1))) {
        fail("{} does not come", arguments[0]);
    }
}

// How many units whose names begin with NAME stand on the opponent's side.
long countOpponentUnits(const std::string& name) {
    auto* layer = dynamic_cast<GameLayer*>(findNode("opponentlayer"));
    if (!layer) {
        fail("no opponent's side is shown");
    }
    return std::ranges::count_if(layer->getGameBoard()->getUnits(),
                                 [&](const auto& unit) { return unit->getName().starts_with(name); });
}

// The opponent's side has at least N units whose names begin with NAME.
void expectOpponentUnits(Driver&, const Words& arguments) {
    if (const long count = countOpponentUnits(arguments[0]); count < static_cast<long>(toNumber(arguments[1]))) {
        fail("the opponent has {} of {}", count, arguments[0]);
    }
}

// Lets the duel run in the wall clock's time until the opponent's side has N units whose names begin with NAME.
void awaitOpponentUnits(Driver& driver, const Words& arguments) {
    const auto wanted = static_cast<long>(toNumber(arguments[1]));
    if (!stepUntilReply(
            driver, [&] { return countOpponentUnits(arguments[0]) >= wanted; }, limitOf(arguments, 2))) {
        fail("the opponent has {} of {}, not {}", countOpponentUnits(arguments[0]), arguments[0], wanted);
    }
}

// Lets the duel run in the wall clock's time until the opponent has fewer than N lives.
void awaitOpponentLivesBelow(Driver& driver, const Words& arguments) {
    const auto lives = [] { return ScoreCounter::shared().getMoney(kScore::OpponentLife); };
    if (!stepUntilReply(
            driver, [&] { return lives() < toNumber(arguments[0]); }, limitOf(arguments, 1))) {
        fail("the opponent still has {} lives", lives());
    }
}

void setPace(Driver&, const Words& arguments) {
    if (arguments[0] == "real") {
        pace() = kRealPace;
    } else if (arguments[0] == "fast") {
        pace() = kFastPace;
    } else {
        fail("a pace is \"real\" or \"fast\", not \"{}\"", arguments[0]);
    }
}

void awaitGone(Driver& driver, const Words& arguments) {
    if (!stepUntilReply(
            driver, [&] { return findNode(arguments[0]) == nullptr; }, limitOf(arguments, 1))) {
        fail("{} does not go", arguments[0]);
    }
}

// Lets S seconds of the wall clock go by.
void linger(Driver& driver, const Words& arguments) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::lround(toNumber(arguments[0]) * 1000));
    stepUntilReply(
        driver, [&] { return std::chrono::steady_clock::now() > until; }, std::chrono::seconds(3600));
}

// Waits for the duel's result, and says which it was.
void awaitResult(Driver& driver, const Words& arguments) {
    const auto limit = std::chrono::seconds(static_cast<int>(toNumber(arguments[0])));
    if (!stepUntilReply(
            driver, [] { return findNode("victory") || findNode("defeat"); }, limit)) {
        fail("the duel does not end");
    }
    std::printf("duel result: %s\n", findNode("victory") ? "victory" : "defeat");
    std::fflush(stdout);
}

const CommandTable kCommands{
    {"linger S", linger},
    {"await-result S", awaitResult},
    {"await-gone NODE [S]", awaitGone},
    {"pace PACE", setPace},
    {"expect-opponent-units NAME N", expectOpponentUnits},
    {"await-opponent-units NAME N [S]", awaitOpponentUnits},
    {"await-opponent-lives-below N [S]", awaitOpponentLivesBelow},
    {"sign-in NAME", signIn},
    {"start-duel OPPONENT", startDuel},
    {"await NODE [S]", awaitNode},
};

} // namespace
} // namespace drive
