/*
 * Checks the shared HTTP client against a loopback server. A reply arrives while the director
 * steps, on the thread that steps it, so a test sends, steps until nothing is pending and then
 * reads what its callback stored. The server picks its reply by the start of the request; a
 * request it has no case for comes back whole as the body, which shows what the client sent.
 */
#include "engine/net/Http.h"

#include "engine/scene/Director.h"
#include "support/LoopbackServer.h"

#include <gmock/gmock.h>

#include <thread>

using namespace engine;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class Http : public testing::Test {
protected:
    // Set before a test sends anything, so that a proxy named in the environment can't come
    // between client and server.
    Http() { setenv("no_proxy", "*", 1); }
    // Runs before _server is destroyed, so the client is closed while the server still stands.
    ~Http() override { http().close(); }

    static void waitForReplies() {
        while (http().getPendingCount() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            director().step();
        }
    }

    static HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> reply;
        // The callback writes to a local by reference, so fetch() must not return before it has
        // run.
        http().send(std::move(request), [&, mainThread = std::this_thread::get_id()](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            reply = response;
        });
        EXPECT_FALSE(reply) << "the reply came inside send()";
        waitForReplies();
        return reply.value();
    }

    static std::string answer(const std::string& request) {
        // No answer at all: such a request ends by its timeout or by close().
        if (request.starts_with("GET /stall")) {
            return "";
        }
        if (request.starts_with("GET /absent")) {
            return LoopbackServer::reply(404, "no such page");
        }
        if (request.starts_with("GET /moved")) {
            return LoopbackServer::reply(302, "", "Location: /new\r\n");
        }
        if (request.starts_with("GET /trap")) {
            return LoopbackServer::reply(302, "", "Location: file:///etc/passwd\r\n");
        }
        return LoopbackServer::reply(200, request);
    }

    LoopbackServer _server{answer};
};

} // namespace

TEST_F(Http, GetsAndPostsOverOneConnection) {
    const HttpResponse page = fetch({.url = _server.getUrl("/page?a=1"), .headers = {"X-Tin: wall"}});
    EXPECT_TRUE(page.succeeded);
    EXPECT_EQ(page.status, 200);
    EXPECT_THAT(page.body, AllOf(StartsWith("GET /page?a=1 "), HasSubstr("X-Tin: wall")));

    // The length is given because the body holds a zero byte, where a plain literal would end
    // after three characters.
    for (const std::string& body : {std::string("a=1\0b", 5), std::string()}) {
        const HttpResponse echo =
            fetch({.method = HttpRequest::Method::Post, .url = _server.getUrl("/"), .body = body});
        EXPECT_THAT(echo.body, AllOf(StartsWith("POST / "), HasSubstr("urlencoded"), EndsWith("\r\n\r\n" + body)));
    }

    EXPECT_THAT(fetch({.url = _server.getUrl("/moved")}).body, StartsWith("GET /new "));

    const HttpResponse absent = fetch({.url = _server.getUrl("/absent")});
    EXPECT_TRUE(absent.succeeded);
    EXPECT_EQ(absent.status, 404);
    EXPECT_EQ(_server.getConnectionCount(), 1);
}

TEST_F(Http, AFailedTransferGivesAnErrorAndNoStatus) {
    // The last three do reach the server: /trap is redirected to a file, /stall runs out its 50
    // ms, and /large gets its own request echoed, which is longer than 10 bytes.
    const HttpRequest requests[] = {
        {.url = ""},
        {.url = "file:///etc/passwd"},
        {.url = "http://127.0.0.1:1/"},
        {.url = _server.getUrl("/trap")},
        {.url = _server.getUrl("/stall"), .timeout = std::chrono::milliseconds(50)},
        {.url = _server.getUrl("/large"), .maxReplyBytes = 10},
    };
    for (const HttpRequest& request : requests) {
        const HttpResponse response = fetch(request);
        EXPECT_FALSE(response.succeeded) << request.url;
        EXPECT_EQ(response.status, 0) << request.url;
        EXPECT_EQ(response.body, "") << request.url;
        EXPECT_NE(response.error, "") << request.url;
    }
}

TEST_F(Http, AStalledRequestHoldsUpNoOtherAndClosingDropsIt) {
    http().send({.url = _server.getUrl("/stall")}, [](const HttpResponse&) { FAIL() << "it was dropped"; });
    bool answered = false;
    http().send({.url = _server.getUrl("/first")}, [&](const HttpResponse&) {
        http().send({.url = _server.getUrl("/second")}, [&](const HttpResponse&) {
            answered = true;
            // Closing inside a callback also brings the pending count to zero, which ends
            // waitForReplies() although /stall was never answered.
            http().close();
        });
    });
    waitForReplies();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(fetch({.url = _server.getUrl("/again")}).succeeded);
}
