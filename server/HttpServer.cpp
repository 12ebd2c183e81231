#include "HttpServer.h"

#include "Json.h"
#include "Log.h"
#include "Texts.h"

#include <event2/buffer.h>
#include <event2/keyvalq_struct.h>
#include <event2/listener.h>
#include <event2/thread.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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

// What the event library itself has to say, as the server's own lines. Numbers in it (sockets, mostly) do not
// make it another kind.
void logLibraryLine(int, const char* message) {
    std::string kind = message;
    std::erase_if(kind, [](char c) { return c >= '0' && c <= '9'; });
    logLine(kind, message);
}

bool isLoopback(std::string_view address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

// The last entry of a list such as X-Forwarded-For, when it is an address; empty otherwise.
std::string lastForwarded(const char* header) {
    const std::string_view list = header;
    const std::size_t comma = list.rfind(',');
    std::string_view last = comma == std::string_view::npos ? list : list.substr(comma + 1);
    while (!last.empty() && last.front() == ' ') {
        last.remove_prefix(1);
    }
    while (!last.empty() && last.back() == ' ') {
        last.remove_suffix(1);
    }
    constexpr std::size_t kLongestAddress = 45;
    const bool isAddress = !last.empty() && last.size() <= kLongestAddress && std::ranges::all_of(last, [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == '.' || c == ':';
    });
    return isAddress ? std::string(last) : std::string();
}

constexpr std::string_view kUnnamedClient = "unnamed";

std::string clientAddress(evhttp_request* raw) {
    evhttp_connection* connection = raw ? evhttp_request_get_connection(raw) : nullptr;
    if (!connection) {
        return {};
    }
    char* peer = nullptr;
    ev_uint16_t port = 0;
    evhttp_connection_get_peer(connection, &peer, &port);
    const std::string address = peer ? peer : "";
    if (!isLoopback(address)) {
        return address;
    }
    const char* forwarded = evhttp_find_header(evhttp_request_get_input_headers(raw), "X-Forwarded-For");
    if (!forwarded) {
        return {};
    }
    // A proxy that names no address in its place still stands for someone else: all such count as one.
    const std::string named = lastForwarded(forwarded);
    return named.empty() ? std::string(kUnnamedClient) : named;
}

} // namespace

HttpServer::HttpServer(int loops) {
    // Before the first loop: it lets `post` wake a loop from another thread.
    evthread_use_pthreads();
    event_set_log_callback(logLibraryLine);
    for (int i = 0; i < std::max(1, loops); ++i) {
        auto& loop = *_loops.emplace_back(std::make_unique<Loop>());
        // Gathers each round's changes to the sockets watched into one call: a busy loop otherwise spends a
        // tenth of its time telling the kernel that a connection is now read, now written.
        event_config* config = event_config_new();
        event_config_set_flag(config, EVENT_BASE_FLAG_EPOLL_USE_CHANGELIST);
        loop.base = config ? event_base_new_with_config(config) : nullptr;
        event_config_free(config);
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
        // After the connections, which tell it as they close.
        loop->guard.reset();
        if (loop->base) {
            event_base_free(loop->base);
        }
    }
}

void HttpServer::route(std::string path, Method method, Handler handler) {
    _routes[std::move(path)] = {method, std::move(handler)};
}

namespace {

// A listening socket on `place`, or -1. With `isShared`, further sockets of this program may join it on its port.
evutil_socket_t openSocket(const evutil_addrinfo& place, int port, bool isShared, int& bound) {
    const evutil_socket_t descriptor = socket(place.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        return -1;
    }
    const int yes = 1;
    setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (isShared) {
        setsockopt(descriptor, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    }
    sockaddr_storage address{};
    std::memcpy(&address, place.ai_addr, place.ai_addrlen);
    // The port sits at the same place in both families' addresses.
    reinterpret_cast<sockaddr_in*>(&address)->sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof(address);
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), place.ai_addrlen) != 0 ||
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        evutil_closesocket(descriptor);
        return -1;
    }
    bound = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    return descriptor;
}

} // namespace

int HttpServer::listen(const std::string& address, int port) {
    evutil_addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = EVUTIL_AI_PASSIVE | EVUTIL_AI_NUMERICHOST;
    evutil_addrinfo* found = nullptr;
    if (evutil_getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        throw std::runtime_error("cannot listen on " + address + ": not a numeric address");
    }
    const std::unique_ptr<evutil_addrinfo, void (*)(evutil_addrinfo*)> place(found, evutil_freeaddrinfo);
    const auto refuse = [&] { return std::runtime_error("cannot listen on " + address + ":" + std::to_string(port)); };

    // A socket for each loop on one port, so that the system shares the connections out among them. Sockets like
    // these would let another server join a port that it names, so a plain socket tries a named port first. A free
    // port that the system picks is never one that others share.
    int bound = port;
    if (port != 0) {
        const evutil_socket_t probe = openSocket(*place, port, false, bound);
        if (probe < 0) {
            throw refuse();
        }
        evutil_closesocket(probe);
    }
    // Once the rest of the server is open, so that what it holds already is known.
    _counts = std::make_unique<ConnectionCounts>(_limits);
    for (auto& loop : _loops) {
        loop->guard = std::make_unique<ConnectionGuard>(loop->base, loop->http, *_counts);
        const evutil_socket_t descriptor = openSocket(*place, bound, true, bound);
        evhttp_bound_socket* socket = descriptor >= 0 && ::listen(descriptor, SOMAXCONN) == 0
                                          ? evhttp_accept_socket_with_handle(loop->http, descriptor)
                                          : nullptr;
        if (!socket) {
            if (descriptor >= 0) {
                evutil_closesocket(descriptor);
            }
            throw refuse();
        }
        loop->guard->watch(evhttp_bound_socket_get_listener(socket));
    }
    // For a request without a Host header, whose answer still names this server's pictures.
    _fallbackHost =
        (address.find(':') != std::string::npos ? "[" + address + "]" : address) + ":" + std::to_string(bound);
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
    // From inside each loop: a loop that has not started yet would forget a break made from outside.
    for (auto& loop : _loops) {
        post(loop->base, [base = loop->base] { event_base_loopbreak(base); });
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
    const Method method = evhttp_request_get_command(raw) == EVHTTP_REQ_POST ? Method::post : Method::get;
    const char* query = uri ? evhttp_uri_get_query(uri) : nullptr;
    const std::string fields = method == Method::post ? readBody(raw) : std::string(query ? query : "");
    const char* host = evhttp_find_header(evhttp_request_get_input_headers(raw), "Host");
    for (auto& loop : _loops) {
        if (loop->base == runningLoop && loop->guard) {
            loop->guard->requestArrived(evhttp_request_get_connection(raw));
        }
    }
    const Answer answer = respond(pathText ? pathText : "", method, fields, host ? host : "", raw);
    if (!answer.isKept) {
        send(raw, answer.status, answer.body, answer.contentType);
    }
}

HttpServer::Answer HttpServer::respond(const std::string& path, Method method, std::string_view fields,
                                       std::string_view host, evhttp_request* raw) {
    const auto found = _routes.find(path);
    if (found == _routes.end()) {
        return {404, errorReply("unknown path")};
    }
    const auto& [allowed, handler] = found->second;
    if (method != allowed) {
        return {405, errorReply("wrong method")};
    }
    try {
        Request request{raw, path, Form::parse(fields), texts::cleanHost(host, _fallbackHost), clientAddress(raw)};
        return handler(request);
    } catch (const RequestError& error) {
        return {200, errorReply(error.what(), error.reason())};
    } catch (const std::exception& error) {
        logLine("server error", path + ": " + error.what());
        return {500, errorReply("server error")};
    }
}
