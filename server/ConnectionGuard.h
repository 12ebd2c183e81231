#pragma once

#include <event2/buffer.h>
#include <event2/bufferevent.h>
#include <event2/event.h>
#include <event2/http.h>
#include <event2/listener.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// How many may be connected, and how fast a request must come.
struct ConnectionLimits {
    // At once in all; never more than the descriptors that the system allows, less what the server itself needs.
    // 0 takes as many as those allow.
    std::size_t connections = 20'000;
    // From one address; an IPv6 network of 64 bits counts as one address.
    std::size_t perAddress = 128;
    // A request must have come whole within this many seconds of its first byte (for a connection's first request,
    // of the connection), and a second more for each `bytesPerSecond` bytes that it holds.
    double requestSeconds = 10;
    double bytesPerSecond = 1024;
};

// What all the loops of one server share: the connections counted, in all and by address.
class ConnectionCounts final {
public:
    // Takes the limits as the descriptors now open and the system's limit on them allow.
    explicit ConnectionCounts(const ConnectionLimits& limits);

    const ConnectionLimits& limits() const { return _limits; }
    bool hasRoomFor(std::size_t more) const;
    // Counts one more from `address`, unless that is one too many from there. One accepted already is counted even
    // when it takes the total past the limit: the loops stop accepting once they see no room, and the few that they
    // took before that are held on the descriptors kept spare for them, rather than dropped with the request that
    // they may have brought.
    bool admit(const std::string& address);
    void release(const std::string& address);

private:
    ConnectionLimits _limits;
    mutable std::mutex _mutex;
    std::size_t _total = 0;
    std::unordered_map<std::string, std::size_t> _byAddress;
};

// One loop's guard over the connections that it accepts: it counts each in, cuts those over a count or slower
// than the pace, and stops accepting for a moment while it is full or descriptors are short. Everything but the
// counts runs on the loop's own thread.
class ConnectionGuard final {
public:
    ConnectionGuard(event_base* loop, evhttp* http, ConnectionCounts& counts);
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;
    ~ConnectionGuard();

    // The loop's listening socket, once it has one.
    void watch(evconnlistener* listener);
    // The connection has delivered a whole request: the pace starts again with its next byte.
    void requestArrived(evhttp_connection* connection);

private:
    struct Connection {
        ConnectionGuard* guard = nullptr;
        bufferevent* bytes = nullptr;
        evhttp_connection* http = nullptr;
        evbuffer_cb_entry* reading = nullptr;
        std::string address;
        bool isCounted = false;
        bool isCut = false;
        // When the request that is coming began, and its bytes so far.
        std::optional<double> requestSince;
        std::size_t requestBytes = 0;
    };

    static bufferevent* makeBufferevent(event_base* loop, void* self);
    static void onAdmit(evutil_socket_t, short, void* self);
    static void onInput(evbuffer*, const evbuffer_cb_info* info, void* connection);
    static void onClose(evhttp_connection*, void* connection);
    static void onPace(evutil_socket_t, short, void* self);
    static void onResume(evutil_socket_t, short, void* self);
    static void onAcceptError(evconnlistener* listener, void*);

    void admit(Connection& connection);
    void cut(Connection& connection, const char* why);
    // Stops accepting for a moment.
    void pause();

    event_base* _loop;
    ConnectionCounts& _counts;
    evconnlistener* _listener = nullptr;
    event* _admit = nullptr;
    event* _pace = nullptr;
    event* _resume = nullptr;
    std::unordered_map<bufferevent*, std::unique_ptr<Connection>> _connections;
    // Accepted since the guard last looked: their addresses are not known yet.
    std::vector<Connection*> _fresh;
};
