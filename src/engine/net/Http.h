#pragma once

#include "engine/base/Immortal.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpTransport;

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url{};
    // Sent as a form unless a header names another content type.
    std::string body{};
    // Whole lines: "Accept: image/png".
    std::vector<std::string> headers{};
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(10);
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
    std::size_t maxReplyBytes = 16 << 20;
};

struct HttpResponse {
    // The transfer ran to its end, whatever the status. When it did not, only `error` is filled in.
    bool succeeded = false;
    int status = 0;
    std::string body{};
    std::string error{};
};

// Fetches http and https addresses, several at once, on a thread of its own. Connections are reused and certificates
// verified. Main thread only.
class HttpClient final {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // The callback, which may be empty, is called once in a later frame. It never leaves the main thread, so it may
    // hold engine objects.
    void send(HttpRequest request, Callback callback);

    // Requests whose callbacks have yet to be called.
    std::size_t getPendingCount() const { return _callbacks.size(); }

    // Drops the connections and the requests under way, without calling back. The next request starts afresh.
    void close();

private:
    // Replies in the main thread's queue point to the client, so there is only the one that never dies.
    friend HttpClient& immortal<HttpClient>();
    HttpClient();
    ~HttpClient();

    void deliver(unsigned requestId, const HttpResponse& response);

    std::unique_ptr<HttpTransport> _transport;
    std::map<unsigned, Callback> _callbacks;
    unsigned _nextRequestId = 0;
};

HttpClient& http();

} // namespace engine
