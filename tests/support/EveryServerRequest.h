#pragma once

#include "online/OnlineConnector.h"

// Sends one of each request the game makes to its server, so that whatever comes back reaches every parser of
// replies. A reply may lead to further requests (the synchronisation, a login after a period); answering those is
// the caller's part.
inline void sendEveryServerRequest(OnlineConnector& connector) {
    connector.login();
    connector.statistic(10, 0, -1);
    connector.statisticLocal();
    connector.statistic(0, 0, 42);
    connector.searchOpponent(SearchOpponentState::wait);
    connector.loadingReport(50);
    connector.winReport(true, false);
    connector.gameFinish(FinishAction::wait);
    connector.requestFile("bots", "");
    connector.loginTournament("1");
    connector.updateTournament(1);
    connector.topTournament(1);
    connector.friendsTournament(1, "a");
    connector.tournamentFinish(1, 1);
    connector.requestProfileFB();
    connector.requestFriendsFB();
}
