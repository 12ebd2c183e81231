#pragma once

#include "ConnectionGuard.h"
#include "Form.h"

#include <event2/event.h>
#include <event2/http.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The HTTP side: a few libevent loops, each on a thread of its own and all accepting on one socket; a table of
// paths; bodies capped in size. A handler either answers at once or keeps the request and answers it later, which
// must happen on the loop that the request came in on: `post` runs work there from any thread.
class HttpServer final {
public:
    struct Request {
        evhttp_request* raw;
        std::string path;
        // The body of a POST, or the query of a GET, decoded.
        Form form;
        // The Host header, cleaned, for addresses that point back at this server.
        std::string host;
        // Where the request comes from: the peer's address, or, from a proxy on this machine, the address that it
        // names last in X-Forwarded-For ("unnamed" when that is no address). Empty for a client on this machine
        // itself, and for a direct call.
        std::string client;
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        // The handler has kept the request and will `send` it itself.
        bool isKept = false;
    };
    enum class Method { post, get };
    // Handlers run on any of the loops' threads, one at a time or side by side: they do their own locking.
    using Handler = std::function<Answer(Request&)>;

    static constexpr std::size_t kMaxBodySize = 256 * 1024;

    explicit HttpServer(int loops);
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    // Before listen().
    void route(std::string path, Method method, Handler handler);
    void limit(const ConnectionLimits& limits) { _limits = limits; }
    // Binds, or throws std::runtime_error. Port 0 takes a free one; the port bound is returned.
    int listen(const std::string& address, int port);
    // Runs the first loop on this thread and the others beside it, until stop(); then runs what was left posted.
    void run();
    // From any thread, or from a signal's event.
    void stop();

    // The first loop: for the server's own timers and signals.
    event_base* mainLoop() const { return _loops.front()->base; }
    // The loop whose thread calls this, or null on another thread.
    static event_base* currentLoop();
    // Runs `work` on the thread of `loop`, soon.
    void post(event_base* loop, std::function<void()> work);

    // What a request of this method to this path, with these fields (a POST's body or a GET's query), is
    // answered. `raw` is the connection's request, to be kept if need be; without one (a direct call, as a fuzzer
    // makes) the answer always comes at once. Throws nothing.
    Answer respond(const std::string& path, Method method, std::string_view fields, std::string_view host,
                   evhttp_request* raw = nullptr);

    // On the request's own loop only.
    static void send(evhttp_request* request, int status, const std::string& body,
                     std::string_view contentType = "application/json");

private:
    struct Loop {
        event_base* base = nullptr;
        evhttp* http = nullptr;
        event* wake = nullptr;
        std::mutex mutex;
        std::vector<std::function<void()>> posted;
        std::thread thread;
        std::unique_ptr<ConnectionGuard> guard;
    };

    static void dispatch(evhttp_request* request, void* self);
    static void onWake(evutil_socket_t, short, void* loop);
    static void runPosted(Loop& loop);
    void handle(evhttp_request* request);

    std::vector<std::unique_ptr<Loop>> _loops;
    std::map<std::string, std::pair<Method, Handler>, std::less<>> _routes;
    std::string _fallbackHost = "127.0.0.1";
    ConnectionLimits _limits;
    std::unique_ptr<ConnectionCounts> _counts;
};
