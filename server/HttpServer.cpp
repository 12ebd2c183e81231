#include "HttpServer.h"

#include "Json.h"
#include "Texts.h"

#include <event2/buffer.h>
#include <event2/keyvalq_struct.h>
#include <event2/thread.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::size_t kMaxHeadersSize = 16 * 1024;
// A client that sends nothing for this long loses its connection.
constexpr int kIdleSeconds = 60;

std::string readBody(evhttp_request* request) {
    evbuffer* input = evhttp_request_get_input_buffer(request);
    const std::size_t size = evbuffer_get_length(input);
    std::string body(size, '\0');
    if (size > 0) {
        evbuffer_copyout(input, body.data(), size);
    }
    return body;
}

} // namespace

HttpServer::HttpServer(int loops) {
    // Before the first loop: it lets `post` wake a loop from another thread.
    evthread_use_pthreads();
    for (int i = 0; i < std::max(1, loops); ++i) {
        auto& loop = *_loops.emplace_back(std::make_unique<Loop>());
        loop.base = event_base_new();
        loop.http = loop.base ? evhttp_new(loop.base) : nullptr;
        if (!loop.http) {
            throw std::runtime_error("cannot start an event loop");
        }
        loop.wake = event_new(loop.base, -1, 0, onWake, &loop);
        evhttp_set_max_body_size(loop.http, kMaxBodySize);
        evhttp_set_max_headers_size(loop.http, kMaxHeadersSize);
        evhttp_set_timeout(loop.http, kIdleSeconds);
        evhttp_set_allowed_methods(loop.http, EVHTTP_REQ_GET | EVHTTP_REQ_POST | EVHTTP_REQ_HEAD);
        evhttp_set_gencb(loop.http, dispatch, this);
    }
}

HttpServer::~HttpServer() {
    for (auto& loop : _loops) {
        if (loop->wake) {
            event_free(loop->wake);
        }
        if (loop->http) {
            evhttp_free(loop->http);
        }
        if (loop->base) {
            event_base_free(loop->base);
        }
    }
}

void HttpServer::route(std::string path, Method method, Handler handler) {
    _routes[std::move(path)] = {method, std::move(handler)};
}

int HttpServer::listen(const std::string& address, int port) {
    evutil_addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = EVUTIL_AI_PASSIVE | EVUTIL_AI_NUMERICHOST;
    evutil_addrinfo* found = nullptr;
    if (evutil_getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        throw std::runtime_error("cannot listen on " + address + ": not a numeric address");
    }
    // A socket for each loop on the same port, so that the system shares the connections out among them. Such
    // sockets would let another server share the port too: a plain one tries it first, and finds a free port.
    int bound = port;
    for (std::size_t i = 0; i <= _loops.size(); ++i) {
        const bool isProbe = i == 0;
        const evutil_socket_t descriptor = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int yes = 1;
        setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (!isProbe) {
            setsockopt(descriptor, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
        }
        sockaddr_storage place{};
        std::memcpy(&place, found->ai_addr, found->ai_addrlen);
        reinterpret_cast<sockaddr_in*>(&place)->sin_port = htons(static_cast<std::uint16_t>(bound));
        const bool isBound =
            descriptor >= 0 && bind(descriptor, reinterpret_cast<sockaddr*>(&place), found->ai_addrlen) == 0;
        socklen_t length = sizeof(place);
        if (isBound) {
            getsockname(descriptor, reinterpret_cast<sockaddr*>(&place), &length);
            bound = ntohs(reinterpret_cast<sockaddr_in*>(&place)->sin_port);
        }
        if (isProbe && isBound) {
            evutil_closesocket(descriptor);
            continue;
        }
        if (!isBound || ::listen(descriptor, SOMAXCONN) != 0 ||
            evhttp_accept_socket(_loops[i - 1]->http, descriptor) != 0) {
            if (descriptor >= 0) {
                evutil_closesocket(descriptor);
            }
            evutil_freeaddrinfo(found);
            throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(bound));
        }
    }
    evutil_freeaddrinfo(found);
    return bound;
}

namespace {

thread_local event_base* runningLoop = nullptr;

} // namespace

event_base* HttpServer::currentLoop() {
    return runningLoop;
}

void HttpServer::run() {
    for (std::size_t i = 1; i < _loops.size(); ++i) {
        Loop& loop = *_loops[i];
        loop.thread = std::thread([&loop] {
            runningLoop = loop.base;
            event_base_loop(loop.base, EVLOOP_NO_EXIT_ON_EMPTY);
        });
    }
    runningLoop = mainLoop();
    event_base_loop(mainLoop(), EVLOOP_NO_EXIT_ON_EMPTY);
    stop();
    for (auto& loop : _loops) {
        if (loop->thread.joinable()) {
            loop->thread.join();
        }
    }
    // The loops have stopped: what they were sent is done here, so that nothing is left half done.
    for (auto& loop : _loops) {
        runningLoop = loop->base;
        runPosted(*loop);
    }
    runningLoop = nullptr;
}

void HttpServer::stop() {
    for (auto& loop : _loops) {
        event_base_loopbreak(loop->base);
    }
}

void HttpServer::post(event_base* base, std::function<void()> work) {
    for (auto& loop : _loops) {
        if (loop->base == base) {
            {
                const std::lock_guard lock(loop->mutex);
                loop->posted.push_back(std::move(work));
            }
            event_active(loop->wake, 0, 0);
            return;
        }
    }
}

void HttpServer::onWake(evutil_socket_t, short, void* loop) {
    runPosted(*static_cast<Loop*>(loop));
}

void HttpServer::runPosted(Loop& loop) {
    std::vector<std::function<void()>> posted;
    {
        const std::lock_guard lock(loop.mutex);
        posted.swap(loop.posted);
    }
    for (const auto& work : posted) {
        work();
    }
}

void HttpServer::send(evhttp_request* request, int status, const std::string& body, std::string_view contentType) {
    evkeyvalq* headers = evhttp_request_get_output_headers(request);
    evhttp_add_header(headers, "Content-Type", std::string(contentType).c_str());
    evhttp_add_header(headers, "Cache-Control", "no-store");
    evbuffer* output = evbuffer_new();
    evbuffer_add(output, body.data(), body.size());
    const char* reason = status == 200   ? "OK"
                         : status == 400 ? "Bad Request"
                         : status == 404 ? "Not Found"
                         : status == 405 ? "Method Not Allowed"
                                         : "Error";
    evhttp_send_reply(request, status, reason, output);
    evbuffer_free(output);
}

void HttpServer::dispatch(evhttp_request* request, void* self) {
    static_cast<HttpServer*>(self)->handle(request);
}

void HttpServer::handle(evhttp_request* raw) {
    const evhttp_uri* uri = evhttp_request_get_evhttp_uri(raw);
    const char* pathText = uri ? evhttp_uri_get_path(uri) : nullptr;
    const std::string path = pathText ? pathText : "";
    const auto found = _routes.find(path);
    if (found == _routes.end()) {
        send(raw, 404, errorReply("unknown path"));
        return;
    }
    const auto& [method, handler] = found->second;
    const evhttp_cmd_type command = evhttp_request_get_command(raw);
    const bool isAllowed =
        method == Method::post ? command == EVHTTP_REQ_POST : command == EVHTTP_REQ_GET || command == EVHTTP_REQ_HEAD;
    if (!isAllowed) {
        send(raw, 405, errorReply("wrong method"));
        return;
    }
    try {
        const char* query = uri ? evhttp_uri_get_query(uri) : nullptr;
        const std::string fields = method == Method::post ? readBody(raw) : std::string(query ? query : "");
        const char* host = evhttp_find_header(evhttp_request_get_input_headers(raw), "Host");
        Request request{raw, path, Form::parse(fields), texts::cleanHost(host ? host : "", "127.0.0.1")};
        Answer answer = handler(request);
        if (!answer.isKept) {
            send(raw, answer.status, answer.body, answer.contentType);
        }
    } catch (const RequestError& error) {
        send(raw, error.status(), errorReply(error.what()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tinwall-server: %s: %s\n", path.c_str(), error.what());
        send(raw, 500, errorReply("server error"));
    }
}
