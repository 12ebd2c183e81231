// OnlineConnector: the snapshots of a duel, its result, the choice made after it, files and the profile.

#include "online/OnlineConnector.h"
#include "online/ReplyReading.h"

#include <algorithm>

void OnlineConnector::gameState(const std::string& data, std::function<void(const std::string&)> onReply,
                                std::function<void()> onFailure) {
    PostString body;
    body.set("id", localPlayer.id).set("game_id", gameId).set("game_data", data);
    addDuelKey(body);
    post(
        "/synchronize.php", body, [onReply = std::move(onReply)](const std::string& reply, float) { onReply(reply); },
        std::move(onFailure));
}

void OnlineConnector::gameFinish(const FinishAction& action, std::function<void(const std::string&)> onReply,
                                 std::function<void()> onFailure) {
    PostString body;
    body.set("id", localPlayer.id).set("game_id", gameId).set("action", toWireText(action)).set("sessionid", gamePlay);
    addDuelKey(body);
    post(
        "/gamefinish.php", body,
        [this, onReply = std::move(onReply), game = gameId, play = gamePlay](const std::string& reply, float) {
            // The opponent's choice in a reply that comes once another play or duel is on was made after the one
            // before, and was answered there: heard now, an ask to play again would greet the player as a new one.
            const bool isOfThisPlay = game == gameId && play == gamePlay;
            if (onReply) {
                onReply(isOfThisPlay ? reply : std::string());
            } else if (isOfThisPlay) {
                responseGameFinish(reply);
            }
        },
        std::move(onFailure));
}

void OnlineConnector::winReport(bool hasWon, bool withBot, std::optional<int> livesLeft) {
    PostString body;
    body.set("id", localPlayer.id).set("game_id", gameId).set("state", hasWon ? "win" : "lose");
    if (withBot) {
        body.set("bot", "yes");
    } else if (!hasWon && livesLeft) {
        body.set("health", std::max(*livesLeft, 0));
    }
    addDuelKey(body);
    // A verdict that comes once another play or duel is on is of the one before: the result on show is not its.
    post("/gamefinish.php", body, [this, game = gameId, play = gamePlay](const std::string& reply, float) {
        if (game == gameId && play == gamePlay) {
            responseGameFinish(reply);
        }
    });
}

void OnlineConnector::requestFile(const std::string& dir, const std::string& name) {
    PostString body;
    body.set("dir", dir);
    if (!name.empty()) {
        body.set("name", name);
    }
    // A rival's script begins a game against it, which the server counts for the player who asked.
    if (localPlayer.id > 0) {
        body.set("id", localPlayer.id);
        addDuelKey(body);
    }
    post("/file.php", body, [this](const std::string& reply, float) { fileObserver.pushevent(reply); });
}

void OnlineConnector::changeProfile(std::map<std::string, std::string> fields) {
    PostString body;
    for (const auto& [key, value] : fields) {
        body.set(key, value);
    }
    if (const auto id = fields.find("id"); id != fields.end()) {
        addTournamentKey(body, id->second);
    }
    // Its reply says nothing that the game reads.
    post("/profile.php", body, nullptr);
}

void OnlineConnector::responseGameState(const std::string& text) {
    const RapidJsonNode reply(text);
    gameStateObserver.pushevent(reply::isOk(reply), reply);
}

void OnlineConnector::responseGameFinish(const std::string& text) {
    const RapidJsonNode reply(text);
    const bool ok = reply::isOk(reply);
    if (reply.contain("opponent_action")) {
        opponentActionObserver.pushevent(ok, finishActionFromWire(reply.get<std::string>("opponent_action")));
    }
    if (reply.contain("state")) {
        gameResultObserver.pushevent(ok, reply.get<std::string>("state") == "win");
    } else if (reply.get<std::string>("counted") == "no") {
        gameUncountedObserver.pushevent(ok);
    }
}
