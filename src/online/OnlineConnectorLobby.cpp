// OnlineConnector: logging in, the statistics, the search for an opponent and the loading reports.

#include "online/OnlineConnector.h"
#include "online/ReplyReading.h"

// The stored key goes into _duelKey before the body is built, so the login is made with this
// account's key; responseLogin replaces it when the reply brings another.
void OnlineConnector::login() {
    _duelKey = findKey(duelAccount());
    PostString body;
    body.setSecret("client_id", clientId).set("nickname", localPlayer.nickname);
    addDuelKey(body);
    post("/login.php", body, [this](const std::string& reply, float) { responseLogin(reply); });
}

void OnlineConnector::statistic(int scoresCount, int scoresSkip, int id) {
    PostString body;
    body.set("scores_count", scoresCount).set("scores_skip", scoresSkip);
    // An id of -1 asks for the score table instead of one player. The callback keeps the same
    // value, since responseStatistic reads the reply by what was asked.
    if (id != -1) {
        body.set("id", id);
    }
    post("/statistic.php", body, [this, id](const std::string& reply, float) { responseStatistic(reply, id); });
}

void OnlineConnector::searchOpponent(SearchOpponentState state) {
    PostString body;
    body.set("id", localPlayer.id).set("bet", bet).set("state", toWireText(state));
    addDuelKey(body);
    post("/findopponent.php", body,
         [this](const std::string& reply, float seconds) { responseSearchOpponent(reply, seconds); });
}

void OnlineConnector::loadingReport(int percent) {
    PostString body;
    body.set("id", localPlayer.id).set("game_id", gameId).set("loading_percent", percent);
    addDuelKey(body);
    post("/loadingreport.php", body, [this](const std::string& reply, float) { responseLoadingReport(reply); });
}

// The id is taken from the reply whether or not it is ok, and loginObserver hears of both
// outcomes.
void OnlineConnector::responseLogin(const std::string& text) {
    const RapidJsonNode reply(text);
    localPlayer.id = reply::integer(reply, "id");
    const bool ok = reply::isOk(reply);
    loginRefusal = ok ? std::string() : reply.get<std::string>("refused");
    // A reply without a key leaves the one that login() found in use.
    if (ok && reply.contain("key")) {
        keepKey(duelAccount(), reply);
        _duelKey = reply.get<std::string>("key");
    }
    loginObserver.pushevent(ok, localPlayer.id);
}

// Reads the reply by the id that was asked: with a local id of 7, -1 looks for row 7 in the table,
// 7 updates the local player, and 12 updates the opponent. A failed reply changes neither player,
// but statisticObserver still hears of it.
void OnlineConnector::responseStatistic(const std::string& text, int askedId) {
    const RapidJsonNode reply(text);
    const bool ok = reply::isOk(reply);
    if (ok && askedId == -1) {
        const RapidJsonNode scores = reply.node("scores");
        // An ok reply whose scores are not a list updates nothing.
        for (std::size_t row = 0; scores.isArray() && row < scores.size(); ++row) {
            const RapidJsonNode entry = scores.node(row);
            if (reply::integer(entry, "id") == localPlayer.id) {
                localPlayer.score = reply::integer(entry, "score");
                localPlayer.hasScore = true;
            }
        }
    } else if (ok && askedId == localPlayer.id) {
        localPlayer.score = reply::integer(reply, "score");
        localPlayer.hasScore = true;
        statisticLocalObserver.pushevent(true, localPlayer);
    } else if (ok) {
        opponentPlayer.id = askedId;
        opponentPlayer.score = reply::integer(reply, "score");
        opponentPlayer.hasScore = true;
        opponentPlayer.nickname = shownPlayerName(reply.get<std::string>("nickname"));
        statisticOpponentObserver.pushevent(true, opponentPlayer);
    }
    statisticObserver.pushevent(ok, reply);
}

void OnlineConnector::responseSearchOpponent(const std::string& text, float seconds) {
    const RapidJsonNode reply(text);
    bool ok = reply::isOk(reply);
    // Each reply sets the id, even a failed one; later reports carry it, and replies to gameFinish
    // and winReport are matched against it.
    gameId = reply::integer(reply, "game_id");
    if (ok && reply.contain("opponent")) {
        const RapidJsonNode opponent = reply.node("opponent");
        opponentPlayer.id = reply::integer(opponent, "id");
        opponentPlayer.nickname = shownPlayerName(opponent.get<std::string>("nickname"));
        opponentPlayer.score = reply::integer(opponent, "score");
        opponentPlayer.hasScore = true;
    }
    const std::string stateText = reply.get<std::string>("opponent_state");
    // searchStateFromWire reads an empty text as leave, just like "break". Counting the reply as
    // failed lets a listener tell a missing state from an opponent who left.
    ok = ok && !stateText.empty();
    searchOpponentObserver.pushevent(ok, seconds, searchStateFromWire(stateText));
}

void OnlineConnector::responseLoadingReport(const std::string& text) {
    const RapidJsonNode reply(text);
    loadingReportObserver.pushevent(reply::isOk(reply), reply::integer(reply, "opponent_loading_percent"));
}
