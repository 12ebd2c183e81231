/*
 * Checks what lies beneath the single requests: how forms are encoded, when a transfer counts as a
 * connection, which replies reach a parser, how long a request took and what the log may show.
 * Replies are given by hand through the base class, and time is moved by advancing the clocks, so
 * that states and durations come out exact. The log tests collect lines for the whole exchange and
 * then search each for the secret text.
 */
#include "OnlineTest.h"

#include "devtools/LogLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "platform/PlayServises.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Fields = std::vector<std::pair<std::string, std::string>>;

namespace {

class Transport : public OnlineTest {};

} // namespace

TEST(PostString, JoinsFieldsInOrderAndEncodesWhatAFormMust) {
    PostString body;
    body.set("a", "x y&z=1").set("b", -7).set("c", "");
    // A space becomes %20 and not a plus, the & and = inside a value are escaped so that they do
    // not end it, and an empty value still keeps its name and equals sign.
    EXPECT_EQ(body, "a=x%20y%26z%3D1&b=-7&c=");

    const std::string snapshot = R"({"id":1,"pos":"2x3","list":[{"a":"b"}]})";
    PostString json;
    json.set("game_data", snapshot).setSecret("client_id", "secret-id");
    EXPECT_THAT(json.redacted(), Not(HasSubstr("secret")));
    // Compares the text up to the first &, which is the whole game_data field: only the secret
    // field is masked, the others stay as they are sent.
    EXPECT_EQ(json.redacted().substr(0, json.redacted().find('&')), json.substr(0, json.find('&')));
}

TEST_F(Transport, FieldsReachTheServerAsTheyWereSet) {
    connector().changeProfile({{"progress", "3"}, {"id", "12"}, {"img_path", "http://a/p?x=1&y=2&z=3 4"}});
    EXPECT_EQ(next().path(), "/profile.php");
    EXPECT_EQ(next().request.method, engine::HttpRequest::Method::Post);
    // The fields come out sorted by name, not in the order in which they were given above.
    EXPECT_THAT(next().fields(),
                ElementsAre(Fields::value_type{"id", "12"}, Fields::value_type{"img_path", "http://a/p?x=1&y=2&z=3 4"},
                            Fields::value_type{"progress", "3"}));
}

TEST_F(Transport, TheConnectionIsToldOfChangesButNotOfItsFirstState) {
    std::vector<std::pair<bool, OnlineConnector::ConnectionState>> told;
    connector().connectionObserver.add(
        1, [&](bool connected) { told.emplace_back(connected, connector().connectionState); });
    using State = OnlineConnector::ConnectionState;

    connector().loadingReport(1);
    answer("{}", 500);
    EXPECT_EQ(connector().connectionState, State::connected)
        << "a finished transfer is a connection, whatever its status";
    // Two failures in a row, but the observer hears only of the first, since the second changes
    // nothing.
    for (int i = 0; i < 2; ++i) {
        connector().loadingReport(1);
        fail();
    }
    connector().loadingReport(1);
    answer("{}");
    // The second value of each pair is the state read inside the observer. It is still the old
    // one, so an observer that needs the new state must use its argument.
    EXPECT_THAT(told, ElementsAre(std::pair(false, State::connected), std::pair(true, State::disconnected)));
    EXPECT_EQ(connector().connectionState, State::connected);
}

TEST_F(Transport, OnlyAReplyWithStatus200ReachesItsParser) {
    std::vector<bool> requests;
    std::vector<int> percents;
    connector().requestObserver.add(1, [&](bool ok) { requests.push_back(ok); });
    connector().loadingReportObserver.add(1, [&](bool, int percent) { percents.push_back(percent); });
    const std::string reply = R"({"result":"ok","opponent_loading_percent":40})";
    // Of the three only 200 is parsed and tells the 40, although all carry the same good body. The
    // transfer that fails after the loop is the fourth request and counts as a failure too.
    for (const int status : {404, 200, 302}) {
        connector().loadingReport(1);
        answer(reply, status);
    }
    connector().loadingReport(1);
    fail();
    EXPECT_THAT(requests, ElementsAre(false, true, false, false));
    EXPECT_THAT(percents, ElementsAre(40));
}

TEST_F(Transport, EachReplyKnowsHowLongItsOwnRequestTook) {
    std::vector<float> seconds;
    connector().searchOpponentObserver.add(1, [&](bool, float took, SearchOpponentState) { seconds.push_back(took); });
    connector().searchOpponent(SearchOpponentState::wait);
    engine::advanceClocks(0.25);
    connector().searchOpponent(SearchOpponentState::wait);
    engine::advanceClocks(0.5);
    answer("{}");
    answer("{}");
    // Both are answered at 0.75. The first was sent at 0 and took 0.75; the second was sent at
    // 0.25 and took 0.5.
    EXPECT_THAT(seconds, ElementsAre(testing::FloatEq(0.75f), testing::FloatEq(0.5f)));
}

TEST_F(Transport, TheIdentityComesFromTheGameServicesOnceAndItsIdIsNeverShown) {
    std::vector<std::string> lines;
    // Not even among a developer's notes.
    engine::setLogLevel(engine::LogLevel::Debug);
    const engine::LogSink before = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });

    PlayServises::setUserId("");
    connector().localPlayer.nickname = "kept";
    // Without an id the check fails and leaves the name alone.
    EXPECT_FALSE(connector().checkUserInfo());
    EXPECT_EQ(connector().localPlayer.nickname, "kept");

    PlayServises::setUserId("player-secret-7");
    PlayServises::setUserDisplayName("Tin #macro# Smith");
    EXPECT_TRUE(connector().checkUserInfo());
    EXPECT_EQ(connector().localPlayer.nickname, "Tin macro Smith");
    // The id is taken once: the check still succeeds, but a later id from the services does not
    // replace the one already held.
    PlayServises::setUserId("another");
    EXPECT_TRUE(connector().checkUserInfo());
    EXPECT_EQ(connector().clientId, "player-secret-7");

    connector().login();
    EXPECT_EQ(next().field("client_id"), "player-secret-7");
    engine::setLogSink(before);
    engine::setLogLevel(engine::LogLevel::Warning);
    // With no lines at all the loop below would pass without having tested anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_THAT(line, Not(HasSubstr("secret"))) << line;
    }
}

TEST_F(Transport, NoKeyReachesTheDebugLogInARequestOrAReply) {
    std::vector<std::string> lines;
    LogLayer::shared().setListener([&](const std::string& line) { lines.push_back(line); });
    // Keys as the server hands them out, and in the shapes that a reply might hold one.
    const std::string replies[] = {
        R"({"result":"ok","id":5,"key":"secret0123456789abcdef01234567"})",
        R"({ "key" : "secret-spaced" , "result" : "ok", "id" : 31, "name":"P", "data":[] })",
        R"({"result":"ok","inner":{"key":"secret\"quoted\\"},"id":2})",
        R"({"result":"ok","id":3,"key":"secret-cut-off)",
    };
    // Each reply goes to both logins, because each of them reads and may keep a key.
    for (const std::string& reply : replies) {
        connector().login();
        answer(reply);
        connector().loginTournament("");
        answer(reply);
    }
    // The requests that carry the kept keys.
    connector().changeProfile({{"id", "31"}, {"record", "1"}});
    connector().updateTournament(31);
    connector().searchOpponent(SearchOpponentState::wait);
    // Answers the requests above and also those that the logins' replies have sent in the
    // meantime.
    answerAll("{}");
    LogLayer::shared().setListener({});

    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_THAT(line, Not(HasSubstr("secret"))) << line;
    }
    EXPECT_THAT(lines, testing::Contains(HasSubstr(R"("result":"ok","id":5,"key":"*")"))) << "the rest is shown";
    // The key in this reply contains an escaped quote and ends in an escaped backslash. The mask
    // has to run past the first and stop at the real closing quote, or a part of the key would
    // show or the id after it would be lost.
    EXPECT_THAT(lines, testing::Contains(HasSubstr(R"("inner":{"key":"*"},"id":2)")));
}
