/*
 * Checks how the connector turns replies of the social graph into a stored profile, an upload to
 * the game server and a map of friends. The base class holds each request until the test answers
 * it, and the fixture collects the maps and counts the failures that the observers report. The
 * requests form a chain: a good profile reply sends the profile on and then asks for the friends,
 * while an error reply leads through a login to a single retry.
 */
#include "OnlineTest.h"

#include "engine/base/Log.h"
#include "playerdata/UserData.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Users = std::map<std::string, OnlineConnector::FacebookUser>;

namespace {

class SocialGraph : public OnlineTest {
protected:
    SocialGraph() {
        connector().facebookUsersObserver.add(1, [this](Users users) { _friends.push_back(std::move(users)); });
        connector().requestObserver.add(1, [this](bool ok) { _failures += ok ? 0 : 1; });
    }

    // The default tells a key that was never written from one that holds an empty text.
    static std::string stored(const char* key) { return UserData::shared().get_string(key, "<absent>"); }

    std::vector<Users> _friends;
    // Replies that came but could not be used count as failed requests too.
    int _failures = 0;
};

constexpr const char* kGraphError = R"({"error":{"code":190,"message":"token expired"}})";

} // namespace

TEST_F(SocialGraph, TheProfileIsStoredSentWholeAndFollowedByTheFriends) {
    UserData::shared().write("id_client", 12);
    connector().requestProfileFB();
    EXPECT_EQ(next().request.method, engine::HttpRequest::Method::Get);
    EXPECT_THAT(next().request.url, StartsWith("http://game.test/v2.11/me?fields=id,name,picture&access_token="));
    // The address contains & signs. Put into the form unencoded it would be split there, and
    // img_path would end after a=1.
    const std::string picture = "https://pics.test/p?a=1&b=2&c=3&d=4";
    answer(R"({"id":"fb1","name":"Ann","picture":{"data":{"url":")" + picture + R"("}}})");
    EXPECT_EQ(stored("profile_id"), "fb1");
    EXPECT_EQ(stored("profile_name"), "Ann");
    EXPECT_EQ(stored("profile_url_image"), picture);

    // Both follow-up requests wait at once, the upload ahead of the friends, so the order of the
    // answers below matters.
    ASSERT_EQ(waiting(), 2u);
    const Sent profile = answer("");
    EXPECT_EQ(profile.path(), "/profile.php");
    EXPECT_EQ(profile.field("img_path"), picture);
    EXPECT_EQ(profile.field("facebook_id"), "fb1");
    EXPECT_EQ(profile.field("id"), "12");
    EXPECT_EQ(profile.fields().size(), 3u) << "the player keeps the name he goes by in duels";
    EXPECT_THAT(next().request.url, HasSubstr("me?fields=friends%7Bid,name,picture%7Burl%7D%7D&access_token="));
}

TEST_F(SocialGraph, ABadReplyLeavesTheStoredProfileAlone) {
    UserData::shared().write("profile_id", "fb1");
    UserData::shared().write("profile_name", "Ann");
    // No text, no JSON, an array, an object without an id and an error that is null. Each counts
    // as one failure, which makes the five below, and none sends a follow-up. The fourth has a
    // name, which must not replace the stored one while the id is missing.
    for (const char* reply : {"", "not json", "[1,2]", R"({"name":"x"})", R"({"error":null})"}) {
        connector().requestProfileFB();
        answer(reply);
        EXPECT_EQ(waiting(), 0u) << reply;
    }
    EXPECT_EQ(stored("profile_id"), "fb1");
    EXPECT_EQ(stored("profile_name"), "Ann");
    EXPECT_EQ(_failures, 5);
}

TEST_F(SocialGraph, AnErrorLogsInAgainAndRetriesOnceNotForEver) {
    std::vector<std::string> lines;
    // The sink refers to the local lines, so the one before it is put back before the test ends.
    const engine::LogSink before = engine::setLogSink([&](std::string_view line) {
        if (line.starts_with("Code Error")) {
            lines.emplace_back(line);
        }
    });
    connector().requestFriendsFB();
    answer(kGraphError);
    EXPECT_EQ(waiting(), 0u) << "nothing until the login succeeds";
    // The login's result comes with a later frame, so the retry is sent only once game time has
    // passed.
    pass(0.1f);
    ASSERT_EQ(waiting(), 1u) << "the desktop's login succeeds";
    answer(kGraphError);
    pass(0.5f);
    EXPECT_EQ(waiting(), 0u);
    engine::setLogSink(before);
    EXPECT_THAT(lines, ElementsAre(R"(Code Error:( "190" ) , Message: ( "token expired" ))",
                                   R"(Code Error:( "190" ) , Message: ( "token expired" ))"));
    EXPECT_TRUE(_friends.empty());
    EXPECT_EQ(_failures, 2) << "a screen that waits hears of each error, retried or not";

    // A good reply in between restores the retry that the two errors above had used up.
    connector().requestFriendsFB();
    answer(R"({"friends":{"data":[]}})");
    connector().requestFriendsFB();
    answer(kGraphError);
    pass(0.1f);
    EXPECT_EQ(waiting(), 1u) << "a good reply earns another retry";
}

TEST_F(SocialGraph, FriendsAreKeyedByIdAndTheLaterOfTwoWins) {
    // The first reply has four entries. Id 2 comes twice and counts once, and the entry without an
    // id is left out, which leaves two. In the last one data is an object where a list belongs,
    // which gives an empty map and not a failure.
    const struct {
        const char* reply;
        std::size_t count;
    } cases[] = {
        {R"({"friends":{"data":[{"id":"2","name":"B"},{"id":"1","name":"A","picture":{"data":{"url":"u"}}},)"
         R"({"id":"2","name":"C#"},{"name":"nobody"}]}})",
         2},
        {R"({"id":"me"})", 0},
        {R"({"friends":{"data":{"id":"1"}}})", 0},
    };
    for (const auto& [reply, count] : cases) {
        connector().requestFriendsFB();
        answer(reply);
        ASSERT_FALSE(_friends.empty()) << reply;
        EXPECT_EQ(_friends.back().size(), count) << reply;
    }
    const Users& first = _friends.front();
    // The later entry won, and its "C#" lost the # on the way in.
    EXPECT_EQ(first.at("2").name, "C");
    EXPECT_EQ(first.at("1").url, "u");
    // The map is sorted by id, so "1" comes first although the reply named "2" before it.
    EXPECT_EQ(first.begin()->first, "1");

    connector().requestFriendsFB();
    answer("garbage");
    EXPECT_EQ(_friends.size(), 3u) << "an unreadable reply does not empty the list";
    EXPECT_EQ(_failures, 1);
}
