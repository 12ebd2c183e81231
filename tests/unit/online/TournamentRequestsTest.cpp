/*
 * Checks the tournament requests: which fields they send, and what their replies change in the
 * user data, in the lists told to observers and in the requests that follow. The fixture notes
 * each list with its type, and the base class holds the requests until the test answers them from
 * the oldest on. A reply can send a request of its own, so the tests count what still waits after
 * an answer. Player id, name, place and registration are kept in UserData, which later requests
 * and checks rely on.
 */
#include "OnlineTest.h"

#include "platform/PlayServises.h"
#include "playerdata/UserData.h"

#include <fmt/core.h>

#include <functional>

using testing::ElementsAre;
using Fields = std::vector<std::pair<std::string, std::string>>;
using Row = OnlineConnector::PlayerInfoTournamet;
using PlayersType = OnlineConnector::PlayersType;

namespace {

class TournamentRequests : public OnlineTest {
protected:
    TournamentRequests() {
        connector().tournamentPlayersObserver.add(
            1, [this](std::vector<Row> rows, PlayersType type) { _lists.emplace_back(std::move(rows), type); });
    }

    static std::string stored(const char* key) { return UserData::shared().get_string(key, "<absent>"); }

    std::vector<std::pair<std::vector<Row>, PlayersType>> _lists;
};

} // namespace

TEST_F(TournamentRequests, RequestsSendTheirFields) {
    connector().loginTournament("");
    // The empty reply only takes the request off the list, so that next shows the following one.
    EXPECT_THAT(answer("").fields(), ElementsAre(Fields::value_type{"id", ""}));
    connector().friendsTournament(3, "a,b");
    EXPECT_EQ(next().path(), "/rating.php");
    EXPECT_THAT(answer("").fields(), ElementsAre(Fields::value_type{"id", "3"}, Fields::value_type{"type", "1"},
                                                 Fields::value_type{"arr_id", "a,b"}));
    // Only type 1 is sent as a field. For 0 and for 5 the request carries nothing but the id.
    const struct {
        int type;
        Fields expected;
    } finishes[] = {{1, {{"id", "3"}, {"type", "1"}}}, {0, {{"id", "3"}}}, {5, {{"id", "3"}}}};
    for (const auto& [type, expected] : finishes) {
        connector().tournamentFinish(3, type);
        EXPECT_EQ(next().path(), "/game.php");
        EXPECT_EQ(answer("").fields(), expected) << type;
    }
}

TEST_F(TournamentRequests, TheLoginStoresThePlayerAndHisPlaceWithHisOwnProgress) {
    // The player's own progress, 6, is ahead of the 1 that the server's row for him holds. His row
    // is told with 6, and the 6 is sent to the server right after.
    UserData::shared().write("level_passed", 6);
    connector().loginTournament("");
    answer(R"({"result":"ok","id":77,"name":"Tin#ker","data":[{"id":1,"name":"a","progress":"2","record":"4.5"},)"
           R"({"id":2,"progress":"9"},{"id":77,"progress":"1","img_path":"http://x y","facebook_id":"f"}]})");
    EXPECT_EQ(stored("id_client"), "77");
    EXPECT_EQ(stored("name"), "Tinker");
    // The place is counted from the order of the rows: id 77 stands third in the list.
    EXPECT_EQ(stored("place"), "3");
    // A login alone does not mark the registration; the reply to updateTournament does.
    EXPECT_EQ(stored("is_register_tournament"), "<absent>");
    ASSERT_EQ(_lists.size(), 1u);
    const auto& [rows, type] = _lists[0];
    EXPECT_EQ(type, PlayersType::group);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[0].record, 4.5f);
    EXPECT_EQ(rows[2].progress, 6);
    EXPECT_EQ(rows[2].img_path, "") << "the login reads no pictures";

    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().path(), "/profile.php");
    EXPECT_THAT(next().fields(), ElementsAre(Fields::value_type{"id", "77"}, Fields::value_type{"progress", "6"}));
}

TEST_F(TournamentRequests, ThePlayerGoesByHisDuelNameInTheTournamentToo) {
    // The display name wins over the "Player 25" of the reply, in the stored name as well as in
    // his row.
    PlayServises::setUserDisplayName("Tinkerer EE42");
    connector().loginTournament("");
    answer(
        R"({"result":"ok","id":25,"name":"Player 25","data":[{"id":3,"name":"Bolt"},{"id":25,"name":"Player 25"}]})");
    EXPECT_EQ(stored("name"), "Tinkerer EE42");
    ASSERT_EQ(_lists.size(), 1u);
    EXPECT_EQ(_lists[0].first[1].name, "Tinkerer EE42") << "his own row, at once";
    EXPECT_EQ(_lists[0].first[0].name, "Bolt");
    EXPECT_THAT(answer("").fields(),
                ElementsAre(Fields::value_type{"id", "25"}, Fields::value_type{"name", "Tinkerer EE42"},
                            Fields::value_type{"progress", "0"}));

    // One who registered before: the group list corrects the server once, and says nothing when it already knows.
    const struct {
        const char* serverName;
        std::size_t profilesSent;
    } groups[] = {{"Player 25", 1}, {"Tinkerer EE42", 0}};
    for (const auto& [serverName, profilesSent] : groups) {
        connector().updateTournament(25);
        // Doubled braces stand for single ones in the format text, and {0} puts the same name into
        // both the head of the reply and the player's row.
        answer(fmt::format(R"({{"result":"ok","id":25,"name":"{0}","data":[{{"id":25,"name":"{0}"}}]}})", serverName));
        EXPECT_EQ(_lists.back().first[0].name, "Tinkerer EE42") << serverName;
        // The name is sent only when the server's differs from the player's own, so the second
        // round leaves nothing waiting.
        ASSERT_EQ(waiting(), profilesSent) << serverName;
        if (profilesSent > 0) {
            EXPECT_THAT(answer("").fields(),
                        ElementsAre(Fields::value_type{"id", "25"}, Fields::value_type{"name", "Tinkerer EE42"}));
        }
    }
}

TEST_F(TournamentRequests, TheGroupListMarksTheRegistrationAndTheLaterOwnRow) {
    connector().updateTournament(5);
    // With no row of his own the registration is marked all the same, but no place is stored.
    answer(R"({"result":"ok","id":5,"name":"me","data":[]})");
    EXPECT_EQ(stored("is_register_tournament"), "yes");
    EXPECT_EQ(stored("place"), "<absent>");

    connector().updateTournament(5);
    // Id 5 stands first and third. The later row decides, so the stored place is 3, its position,
    // and not the 9 that the first row gives. That 9 stays in the row as it was told.
    answer(R"({"result":"ok","id":5,"name":"me","data":[{"id":5,"place":9},{"id":4},{"id":5,"progress":"3"}]})");
    EXPECT_EQ(stored("place"), "3");
    ASSERT_EQ(_lists.size(), 2u);
    EXPECT_EQ(_lists[1].first[2].progress, 3);
    EXPECT_EQ(_lists[1].first[0].place, 9);
}

TEST_F(TournamentRequests, PictureAddressesAreMendedInTheTopListOnly) {
    const std::string reply =
        R"({"result":"ok","data":[{"img_path":"http://p/a?b=1 c=2 d"},{"img_path":"ftp://p a"},{"img_path":"https://q"}]})";
    connector().topTournament(1);
    EXPECT_EQ(answer(reply).field("type"), "0");
    connector().friendsTournament(1, "");
    answer(reply);
    ASSERT_EQ(_lists.size(), 2u);
    EXPECT_EQ(_lists[0].second, PlayersType::top);
    // In an http address the first space becomes an & and the second stays. The ftp address keeps
    // its space, and the https one has none to change.
    EXPECT_EQ(_lists[0].first[0].img_path, "http://p/a?b=1&c=2 d");
    EXPECT_EQ(_lists[0].first[1].img_path, "ftp://p a");
    EXPECT_EQ(_lists[0].first[2].img_path, "https://q");
    EXPECT_EQ(_lists[1].second, PlayersType::friends);
    // The same reply, told as the friends' list, keeps its addresses as they came.
    EXPECT_EQ(_lists[1].first[0].img_path, "http://p/a?b=1 c=2 d");
}

TEST_F(TournamentRequests, TheEndOfAPeriodLogsInAgainBeforeItIsTold) {
    std::vector<OnlineConnector::GameInfo> told;
    connector().tournamentFinishObserver.add(1, [&](const OnlineConnector::GameInfo& info) {
        told.push_back(info);
        // Checked inside the observer, because afterwards one could not see which came first. With
        // code 1 nothing has been sent; with code 2 the new login already waits when the observer
        // is called.
        EXPECT_EQ(waiting(), info.code == 1 ? 0u : 1u);
    });
    connector().tournamentFinish(77, 0);
    answer(R"({"result":"ok","code":1,"lost":3600})");
    connector().tournamentFinish(77, 0);
    answer(R"({"result":"ok","code":2,"place":4,"id":77})");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].code, 1);
    EXPECT_FLOAT_EQ(told[0].lost, 3600);
    // The reply said 2, but the observer is told 0.
    EXPECT_EQ(told[1].code, 0);
    EXPECT_EQ(told[1].place, 4);
    EXPECT_EQ(next().path(), "/login.php");
    EXPECT_EQ(next().field("id"), "77");
}

TEST_F(TournamentRequests, ARefusedOrUnreadableReplyChangesNothing) {
    int finishes = 0;
    connector().tournamentFinishObserver.add(1, [&](const OnlineConnector::GameInfo&) { ++finishes; });
    int failures = 0;
    connector().requestObserver.add(1, [&](bool ok) { failures += ok ? 0 : 1; });
    // A refusal that still carries an id and a name, then no text, a bare null and an object cut
    // off before its end. Taking the first one's id would store a wrong player.
    for (const char* reply : {R"({"result":"error","id":1,"name":"x","data":[]})", "", "null", "{\"result\":\"ok\""}) {
        connector().updateTournament(1);
        answer(reply);
        connector().loginTournament("1");
        answer(reply);
        connector().tournamentFinish(1, 0);
        answer(reply);
    }
    EXPECT_EQ(stored("id_client"), "<absent>");
    EXPECT_TRUE(_lists.empty());
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(waiting(), 0u);
    // Four replies, each given to three requests, make twelve.
    EXPECT_EQ(failures, 12) << "each counts as a failed request, which frees a screen that waits for it";
}

TEST_F(TournamentRequests, TheKeyOfTheRegistrationGoesWithEveryRequestThatActsForThePlayer) {
    const std::string key = "fedcba9876543210fedcba9876543210";
    connector().loginTournament("");
    answer(R"({"result":"ok","id":31,"name":"P","key":")" + key + R"(","data":[]})");
    // The login's reply sends the progress at once.
    EXPECT_EQ(next().path(), "/profile.php");
    // The key is kept before the follow-up request is built, so even the first request after the
    // registration carries it.
    EXPECT_EQ(answer("").field("key"), key);

    // All four are sent before the first is answered, so the loop below meets them in this order.
    // The empty answers start no further requests that would come in between.
    connector().updateTournament(31);
    connector().tournamentFinish(31, 1);
    connector().changeProfile({{"id", "31"}, {"record", "12.5"}});
    connector().loginTournament("31");
    for (const char* path : {"/info.php", "/game.php", "/profile.php", "/login.php"}) {
        EXPECT_EQ(next().path(), path);
        EXPECT_EQ(next().field("key"), key) << path;
        answer("");
    }
    // Another player's id has no key here.
    connector().updateTournament(32);
    EXPECT_EQ(answer("").request.body.find("key="), std::string::npos);
}

TEST_F(TournamentRequests, ASaveWhosePlayerHasAnotherKeyIsToldSoAndKeepsItsPlayer) {
    UserData::shared().write_string("id_client", "31");
    // The same refusal is given to each of the three requests that name the player. None may drop
    // the stored id or register him anew, which would cost him his place.
    for (const auto& send : std::initializer_list<std::function<void()>>{[] { connector().updateTournament(31); },
                                                                         [] { connector().loginTournament("31"); },
                                                                         [] { connector().tournamentFinish(31, 1); }}) {
        send();
        answer(R"({"result":"error","refused":"key"})");
        EXPECT_EQ(waiting(), 0u) << "no other player is registered in his place";
        EXPECT_EQ(connector().tournamentRefusal, "key");
    }
    EXPECT_EQ(stored("id_client"), "31");
    EXPECT_TRUE(_lists.empty());

    // Any reason is passed on as the server gave it, not just "key".
    connector().loginTournament("");
    answer(R"({"result":"error","refused":"busy"})");
    EXPECT_EQ(connector().tournamentRefusal, "busy");
    connector().topTournament(31);
    answer(R"({"result":"ok","data":[]})");
    EXPECT_EQ(connector().tournamentRefusal, "") << "a reply that is not refused clears it";
}
