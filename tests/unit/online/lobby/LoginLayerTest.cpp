#include "LobbyTest.h"

#include "battle/board/LevelParams.h"
#include "engine/text/TextInterface.h"
#include "online/lobby/FindOpponentLayer.h"
#include "online/lobby/LoginLayer.h"
#include "playerdata/ScoreCounter.h"
#include "zb/NodeUtils.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/Documents.h"

#include <pugixml.hpp>

#include <iterator>
#include <numeric>
#include <string>

using testing::ElementsAre;

namespace {

class LobbyScreen : public LobbyTest {
protected:
    LobbyScreen() {
        _lobby = LoginLayer::create();
        _scene->pushLayer(_lobby, true, false, false);
        pass(0.1f);
    }

    std::string text(const std::string& path) {
        auto* label = getNodeByPath<engine::TextInterface>(_lobby.get(), path);
        return label ? label->getString() : "<none>";
    }
    ScrollMenu& board() { return *getNodeByPath<ScrollMenu>(_lobby.get(), "window/board/list"); }
    std::string rowText(int index, const std::string& child) {
        auto* label = getNodeByPath<engine::TextInterface>(board().getItem(index), "normal/" + child);
        return label ? label->getString() : "<none>";
    }

    static std::string row(int id, int rank, int wins = 5, int games = 12) {
        return fmt::format(R"({{"id":"{}","nickname":"P#{}","score":"{}","rank":"{}","win_count":"{}",)"
                           R"("game_count":"{}"}})",
                           id, id, 2000 - rank, rank, wins, games);
    }
    static std::string board(std::initializer_list<int> ids) {
        std::string rows;
        int rank = 0;
        for (const int id : ids) {
            rows += (rows.empty() ? "" : ",") + row(id, ++rank);
        }
        return R"({"result":"ok","online_count":3,"player_count":120,"scores":[)" + rows + "]}";
    }
    // The player's own statistic: "Me", ranked 40th, who won one of his four games.
    static std::string ownStatistic(int id) {
        return fmt::format(R"({{"result":"ok","online_count":3,"player_count":120,"id":"{}","nickname":"Me",)"
                           R"("score":"900","rank":"40","win_count":"1","game_count":"4"}})",
                           id);
    }

    template <class T>
    T* has() const {
        for (engine::Node* child : _scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    IntrusivePtr<LoginLayer> _lobby;
};

} // namespace

TEST_F(LobbyScreen, LogsInAsksForTheBoardAndThenForTheOwnRow) {
    ASSERT_THAT(paths(), ElementsAre("/login.php", "/statistic.php"));
    EXPECT_EQ(answer(R"({"result":"ok","id":17})").path(), "/login.php");
    EXPECT_EQ(_lobby->getServerPlayerId(), 17);
    // The board asked for before the login finds no own row, yet the player's own request is under way.
    EXPECT_EQ(next().field("id"), "<absent>");
    answer(board({3, 4}));
    EXPECT_EQ(text("window/me/online"), "3/120");
    EXPECT_EQ(board().getItemsCount(), 2);
    EXPECT_EQ(rowText(0, "name"), "P3") << "no macro starts in a server's text";
    EXPECT_EQ(rowText(1, "defeat"), "7");
    ASSERT_EQ(next().field("id"), "17");
    answer(ownStatistic(17));
    EXPECT_EQ(text("window/me/name"), "Me");
    EXPECT_EQ(text("window/me/rating"), "40");
    EXPECT_EQ(text("window/me/defeat"), "3");
    EXPECT_EQ(board().getItemsCount(), 3) << "the own row goes after the board";
    EXPECT_EQ(rowText(2, "place"), "40");
    // The board without the own row asked for it once more; that reply updates the same row.
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("id"), "17");
}

// The board can come before the login's answer, while the player's id is not yet known, and so its row of him
// unmarked: his own statistic then updates and marks that row rather than adding him again, and a short board that
// shows his row whole pins no copy below it.
TEST_F(LobbyScreen, ABoardThatComesBeforeTheLoginShowsThePlayerOnce) {
    const auto colour = [](engine::Node* row) { return getNodeByPath(row, "normal/bg")->getColor(); };
    engine::Node* own = getNodeByPath(_lobby.get(), "window/board/mine");
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(waiting(), 2u);
    std::swap(_sent[0], _sent[1]);
    EXPECT_EQ(answer(board({3, 17})).path(), "/statistic.php");
    answer(R"({"result":"ok","id":17})");
    ASSERT_EQ(next().field("id"), "17");
    answer(ownStatistic(17));
    pass(0.1f);
    EXPECT_EQ(board().getItemsCount(), 2) << "his row on the board is updated, not added again";
    EXPECT_EQ(rowText(1, "name"), "Me");
    EXPECT_EQ(colour(board().getItem(1)), colour(own));
    EXPECT_NE(colour(board().getItem(0)), colour(own));
    EXPECT_FALSE(own->isVisible()) << "the short board shows his row already";

    // Off the board, his statistic goes after it, and the row after a short board is in view as well.
    pass(10.1f);
    answer(board({3, 4}));
    ASSERT_EQ(next().field("id"), "17");
    answer(ownStatistic(17));
    pass(0.1f);
    EXPECT_EQ(board().getItemsCount(), 3);
    EXPECT_EQ(rowText(2, "name"), "Me");
    EXPECT_FALSE(own->isVisible());
}

// The server sends its counts as bare digits: the lobby groups their thousands as the rest of the game does, on the
// board and in the player's own record.
TEST_F(LobbyScreen, GroupsTheThousandsOfEveryCount) {
    answer(R"({"result":"ok","id":17})");
    answer(R"({"result":"ok","online_count":1200,"player_count":25000,"scores":[{"id":"3","nickname":"Bolt",)"
           R"("score":"1840","rank":"1","win_count":"1250","game_count":"2600"}]})");
    EXPECT_EQ(text("window/me/online"), "1,200/25,000");
    const struct {
        const char* child;
        const char* expected;
    } boardCases[] = {{"place", "1"}, {"victory", "1,250"}, {"defeat", "1,350"}, {"score", "1,840"}};
    for (const auto& [child, expected] : boardCases) {
        EXPECT_EQ(rowText(0, child), expected) << child;
    }
    answer(R"({"result":"ok","id":"17","nickname":"Me","score":"1005","rank":"1234","win_count":"0",)"
           R"("game_count":"1000"})");
    const struct {
        const char* path;
        const char* expected;
    } ownCases[] = {{"window/me/score", "1,005"},
                    {"window/me/rating", "1,234"},
                    {"window/me/victory", "0"},
                    {"window/me/defeat", "1,000"},
                    {"window/board/mine/normal/score", "1,005"}};
    for (const auto& [path, expected] : ownCases) {
        EXPECT_EQ(text(path), expected) << path;
    }
}

TEST_F(LobbyScreen, FindsTheOwnRowOnTheBoardAndRefreshesEveryTenSeconds) {
    answer(R"({"result":"ok","id":4})");
    answer(board({3, 9, 4}));
    EXPECT_EQ(text("window/me/name"), "P4");
    EXPECT_EQ(text("window/me/rating"), "3");
    answer(board({3, 9, 4}));
    EXPECT_EQ(waiting(), 0u) << "the own row was on the board: nothing more is asked";
    pass(10.1f);
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("id"), "<absent>");
    // A shorter board updates its first rows in place and leaves the others.
    answer(board({5}));
    EXPECT_EQ(board().getItemsCount(), 3);
    EXPECT_EQ(rowText(0, "name"), "P5");
    EXPECT_EQ(rowText(2, "name"), "P4");
}

// The board shows a few rows at a time: wherever the player stands, on it or past its twenty, his own row stands
// below it, marked as his rows are.
TEST_F(LobbyScreen, ShowsThePlayersOwnRowMarkedBelowTheBoardWhereverHeStands) {
    const auto colour = [](engine::Node* row) { return getNodeByPath(row, "normal/bg")->getColor(); };
    engine::Node* own = getNodeByPath(_lobby.get(), "window/board/mine");
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->isVisible()) << "not before his record has come";
    answer(R"({"result":"ok","id":14})");
    const std::string twenty = board({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    while (waiting() > 0) {
        answer(twenty);
    }
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(text("window/board/mine/normal/place"), "14");
    EXPECT_EQ(text("window/board/mine/normal/name"), "P14");
    EXPECT_EQ(colour(board().getItem(13)), colour(own)) << "his row on the board is marked as the one below it";
    EXPECT_NE(colour(board().getItem(13)), colour(board().getItem(11)));
    EXPECT_EQ(colour(board().getItem(12)), colour(board().getItem(10)));

    // Past the board's twenty: his own statistic fills the row.
    pass(10.1f);
    answer(board({1, 2, 3}));
    ASSERT_EQ(next().field("id"), "14");
    answer(ownStatistic(14));
    EXPECT_EQ(text("window/board/mine/normal/place"), "40");
    EXPECT_EQ(text("window/board/mine/normal/name"), "Me");
    EXPECT_EQ(text("window/board/mine/normal/defeat"), "3");
}

// Where the board's window already shows his row, the row below it would show him twice: it stands only for a row
// that the window hides, and goes as the board scrolls to his row. The rule above it goes with it, rather than
// lie alone under a short board.
TEST_F(LobbyScreen, PinsTheOwnRowOnlyWhereTheBoardDoesNotShowIt) {
    engine::Node* own = getNodeByPath(_lobby.get(), "window/board/mine");
    const engine::Node* rule = getNodeByPath(_lobby.get(), "window/board/divider");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(rule, nullptr);
    answer(R"({"result":"ok","id":14})");
    const struct {
        int rank;
        bool pinned;
    } cases[] = {{1, false}, {5, false}, {6, true}, {14, true}};
    for (const auto& [rank, pinned] : cases) {
        std::vector<int> ids(20);
        std::iota(ids.begin(), ids.end(), 100);
        ids[rank - 1] = 14;
        std::string rows;
        for (std::size_t index = 0; index < ids.size(); ++index) {
            rows += (rows.empty() ? "" : ",") + row(ids[index], static_cast<int>(index) + 1);
        }
        pass(10.1f);
        while (waiting() > 0) {
            answer(R"({"result":"ok","online_count":3,"player_count":120,"scores":[)" + rows + "]}");
        }
        pass(0.1f);
        EXPECT_EQ(own->isVisible(), pinned) << "ranked " << rank;
        EXPECT_EQ(rule->isVisible(), pinned) << "ranked " << rank;
    }
    // Scrolled down to his row, the board shows it: the row below goes.
    board().scrollMoved({0, 52 * 10});
    pass(0.1f);
    EXPECT_FALSE(own->isVisible()) << "scrolled to his row";
    EXPECT_FALSE(rule->isVisible()) << "scrolled to his row";
}

// As after a failed login, the player is not left to wait for the next refresh: the button to try again shows.
TEST_F(LobbyScreen, AFailedStatisticShowsTheFailureOnlyAndOffersToTryAgain) {
    answer(R"({"result":"ok","id":4})");
    answer(R"({"result":"error","online_count":1,"player_count":2})");
    EXPECT_EQ(text("window/me/online"), "-") << "a failed reply is not shown";
    EXPECT_TRUE(getNodeByPath(_lobby.get(), "window/board/status")->isVisible());
    EXPECT_EQ(text("window/board/status"), "No connection to the duel server.");
    const engine::Node* reconnect = getNodeByPath(_lobby.get(), "window/menu/reconnect");
    EXPECT_TRUE(reconnect->isVisible());
    EXPECT_FALSE(getNodeByPath(_lobby.get(), "window/terms")->isVisible()) << "the button takes their place";
    EXPECT_EQ(text("window/me/name"), OnlineConnector::shared().localPlayer.nickname) << "not still connecting";

    _sent.clear();
    _lobby->get_callback_by_description("reconnect")(nullptr);
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().path(), "/login.php");
    answer(R"({"result":"ok","id":4})");
    answer(board({3, 4}));
    EXPECT_FALSE(reconnect->isVisible());
    EXPECT_EQ(text("window/me/online"), "3/120");
}

TEST_F(LobbyScreen, TheDuelButtonWantsTheFirstBet) {
    const LevelParams::Bet bet = LevelParams::shared().getMultiplayerBet(0);
    ASSERT_GT(bet.cost, 0) << "the shipped data has a bet";
    ScoreCounter::shared().setMoney(bet.kind, bet.cost - 1, false);
    _lobby->startSearchOpponent();
    pass(0.5f);
    EXPECT_FALSE(has<FindOpponentLayer>());
    ASSERT_TRUE(has<DialogLayer>()) << "the shop question";
    has<DialogLayer>()->removeFromParent();

    ScoreCounter::shared().setMoney(bet.kind, bet.cost, false);
    _lobby->startSearchOpponent();
    pass(0.5f);
    EXPECT_TRUE(has<FindOpponentLayer>());
    EXPECT_EQ(ScoreCounter::shared().getMoney(bet.kind), bet.cost) << "nothing is taken";
}

// The question for more gold names the fee that the level's bets set, and how much of it the player lacks.
TEST_F(LobbyScreen, ShortOfTheFeeTheQuestionNamesItAndWhatIsMissing) {
    write("ini/maps/levels.xml", R"(<levels><multiplayer_bets><bet type="gold" cost="80" reward="90"/>
        </multiplayer_bets></levels>)");
    xmlLoader::flushDocumentCache();
    LevelParams::shared().loadLevelParams();
    ScoreCounter::shared().setMoney(kScore::Gold, 30, false);
    _lobby->startSearchOpponent();
    pass(0.5f);
    ASSERT_TRUE(has<DialogLayer>());
    const auto* message = getNodeByPath<engine::TextInterface>(has<DialogLayer>(), "window/message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(),
              "You need 50\u00a0more gold for a duel, which asks you to hold\u00a080. See how to get more?");
}

// Before he asks for a rival the player reads what a duel is and the gold that he must hold for the first bet. The
// duel's field repeats its waves until one side falls, so the terms promise no count of waves and no length, and no
// prize, which a duel does not pay.
TEST_F(LobbyScreen, TheTermsOfADuelShowBesideItsButton) {
    const LevelParams::Bet bet = LevelParams::shared().getMultiplayerBet(0);
    EXPECT_THAT(text("window/terms/fee"), testing::HasSubstr(" " + std::to_string(bet.cost) + " gold"));
    EXPECT_THAT(text("window/terms/fee"), testing::HasSubstr("never paid"));
    EXPECT_EQ(getNodeByPath(_lobby.get(), "window/terms/prize"), nullptr);
    pugi::xml_document field;
    ASSERT_TRUE(field.load_file(TINWALL_SOURCE_DIR "/data/ini/maps/online_0.xml"));
    const auto waves = field.document_element().child("waves").children("wave");
    const auto count = std::distance(waves.begin(), waves.end());
    const std::string terms_text = text("window/terms/text");
    EXPECT_THAT(terms_text, testing::Not(testing::HasSubstr(std::to_string(count) + " waves")));
    EXPECT_THAT(terms_text, testing::Not(testing::HasSubstr("minutes")));
    EXPECT_THAT(terms_text, testing::HasSubstr("never end"));
    const engine::Node* terms = getNodeByPath(_lobby.get(), "window/terms");
    ASSERT_NE(terms, nullptr);
    EXPECT_TRUE(terms->isVisible());

    // A lost connection puts the button to connect again in their place.
    _lobby->runEvent("connection_failed");
    EXPECT_FALSE(terms->isVisible());
    EXPECT_TRUE(getNodeByPath(_lobby.get(), "window/menu/reconnect")->isVisible());
}

// A server that answers the login with anything but a welcome, or a refusal that it explains, leaves no one
// connecting for ever: the lobby says that there is no connection, and its button tries again.
TEST_F(LobbyScreen, ALoginThatFailsSaysThereIsNoConnectionAndOffersToTryAgain) {
    for (const char* reply : {R"({"result":"error"})", "<html>Welcome to the router</html>"}) {
        SCOPED_TRACE(reply);
        _lobby->removeFromParent();
        _lobby = LoginLayer::create();
        _scene->pushLayer(_lobby, true, false, false);
        pass(0.1f);
        _sent.clear();
        _lobby->startLogin();
        ASSERT_EQ(next().path(), "/login.php");
        answer(reply);
        EXPECT_EQ(text("window/board/status"), "No connection to the duel server.");
        EXPECT_TRUE(getNodeByPath(_lobby.get(), "window/menu/reconnect")->isVisible());

        _lobby->get_callback_by_description("reconnect")(nullptr);
        ASSERT_EQ(waiting(), 1u);
        EXPECT_EQ(next().path(), "/login.php");
        answer(R"({"result":"ok","id":4})");
        EXPECT_FALSE(getNodeByPath(_lobby.get(), "window/menu/reconnect")->isVisible());
        EXPECT_EQ(_lobby->getServerPlayerId(), 4);
        _sent.clear();
    }
}

TEST_F(LobbyScreen, AServerThatKeepsSendingBoardsIsNotAskedForEverNorShownPastTwentyRows) {
    answer(R"({"result":"ok","id":4})");
    std::vector<int> many(5000);
    std::iota(many.begin(), many.end(), 100);
    std::string rows;
    for (const int id : many) {
        rows += (rows.empty() ? "" : ",") + row(id, id - 99);
    }
    const std::string longBoard = R"({"result":"ok","online_count":3,"player_count":5000,"scores":[)" + rows + "]}";
    // Every answer is a board without the player, the own requests' too.
    for (int round = 0; round < 5 && waiting() > 0; ++round) {
        answer(longBoard);
    }
    EXPECT_EQ(waiting(), 0u) << "the own row is asked for once for each board";
    EXPECT_EQ(board().getItemsCount(), LoginLayer::kLeaderboardRows);
    pass(10.1f);
    answer(longBoard);
    ASSERT_EQ(waiting(), 1u) << "the next board may ask again";
    EXPECT_EQ(next().field("id"), "4");
}

TEST_F(LobbyScreen, ARefusedLoginSaysWhyUnderThePlayersOwnNameAndAsksNoMore) {
    const struct {
        const char* reason;
        const char* shown;
    } cases[] = {
        {"key", "This duel profile belongs to another installation of the game and cannot be used here."},
        {"busy", "The duel server takes no new players from your network just now. Please try again later."},
    };
    for (const auto& [reason, shown] : cases) {
        SCOPED_TRACE(reason);
        _lobby->removeFromParent();
        _lobby = LoginLayer::create();
        _scene->pushLayer(_lobby, true, false, false);
        pass(0.1f);
        while (waiting() > 0) {
            const std::string path = next().path();
            answer(path == "/login.php" ? fmt::format(R"({{"result":"error","refused":"{}"}})", reason)
                                        : board({3, 4}));
        }
        EXPECT_EQ(text("window/board/status"), shown);
        EXPECT_TRUE(getNodeByPath(_lobby.get(), "window/board/status")->isVisible());
        EXPECT_FALSE(getNodeByPath(_lobby.get(), "window/menu/find")->isVisible());
        EXPECT_EQ(text("window/me/name"), OnlineConnector::shared().localPlayer.nickname);
        pass(10.1f);
        EXPECT_EQ(waiting(), 0u) << "nothing is asked again";
    }
}
