#pragma once

#include "Form.h"

#include <event2/event.h>
#include <event2/http.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The HTTP side: one libevent loop on one thread, a table of paths, bodies capped in size. A handler either answers
// at once or keeps the request and answers it later with `send`, from the same loop.
class HttpServer final {
public:
    struct Request {
        evhttp_request* raw;
        std::string path;
        // The body of a POST, or the query of a GET, decoded.
        Form form;
        // The Host header, cleaned, for addresses that point back at this server.
        std::string host;
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        // The handler has kept the request and will `send` it itself.
        bool isKept = false;
    };
    enum class Method { post, get };
    using Handler = std::function<Answer(Request&)>;

    static constexpr std::size_t kMaxBodySize = 256 * 1024;

    HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    void route(std::string path, Method method, Handler handler);
    // Binds, or throws std::runtime_error. Port 0 takes a free one; the port bound is returned.
    int listen(const std::string& address, int port);
    // Until stop() is called from the loop or from a signal.
    void run();
    void stop();

    event_base* loop() const { return _base; }

    static void send(evhttp_request* request, int status, const std::string& body,
                     std::string_view contentType = "application/json");

private:
    static void dispatch(evhttp_request* request, void* self);
    void handle(evhttp_request* request);

    event_base* _base = nullptr;
    evhttp* _http = nullptr;
    std::map<std::string, std::pair<Method, Handler>, std::less<>> _routes;
};
