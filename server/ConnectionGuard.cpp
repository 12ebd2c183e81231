/*
 * Follows each connection of an event loop from its accepting to its close. makeBufferevent makes
 * the buffer and a record, and leaves the record in `_fresh`; the `_admit` event then has admit
 * find the HTTP connection, read the address and count it. onInput adds up the bytes, onPace cuts
 * what is too slow, and onClose gives the count back and frees the record. A cut only shuts the
 * socket, so that the record still goes by way of onClose. pause and onResume switch the listener
 * by the counts, which the loops share under a mutex.
 */
#include "ConnectionGuard.h"

#include "Log.h"

#include <event2/buffer.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

// How long accepting stops while the server is full or short of descriptors.
constexpr timeval kPause{0, 100'000};
// A connection that is too slow may thus last about a second beyond its time.
constexpr timeval kPaceCheck{1, 0};
// Descriptors kept free beyond those open at the start, for the database's journals and for connections
// accepted in one burst before they are counted: at least this many, or an eighth of the limit.
constexpr std::size_t kLeastSpare = 32;
constexpr std::size_t kSpareShare = 8;
// Of an IPv6 address, the bytes of its network, which one holder has whole.
constexpr std::size_t kNetworkBytes = 8;

// This clock never goes back, so setting the system's time cuts nobody.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The descriptor that the listing itself holds open is counted too. Where the folder cannot be
// read, the count is 0.
std::size_t openDescriptors() {
    std::error_code error;
    std::size_t count = 0;
    for (auto entry = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        ++count;
    }
    return count;
}

// The peer's address as it is counted, or empty when it cannot be told.
std::string addressOf(evutil_socket_t socket) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (socket < 0 || getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
        return {};
    }
    char text[INET6_ADDRSTRLEN] = "";
    if (peer.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in&>(peer).sin_addr, text, sizeof text);
        return text;
    }
    if (peer.ss_family != AF_INET6) {
        return {};
    }
    in6_addr address = reinterpret_cast<sockaddr_in6&>(peer).sin6_addr;
    // An IPv4 client on an IPv6 socket comes as a mapped address. Its last four bytes are counted
    // as plain IPv4, since mapped addresses all share their first 8 bytes and would otherwise
    // count as one network.
    if (IN6_IS_ADDR_V4MAPPED(&address)) {
        inet_ntop(AF_INET, &address.s6_addr[12], text, sizeof text);
        return text;
    }
    // With the last 8 of the 16 bytes zeroed, every host of a network gives the same text and so
    // the same count.
    std::fill(std::begin(address.s6_addr) + kNetworkBytes, std::end(address.s6_addr), 0);
    inet_ntop(AF_INET6, &address, text, sizeof text);
    return std::string(text) + "/64";
}

// The listening socket's error calls give only the HTTP side's own pointer: this finds the guard.
std::mutex listenersMutex;
// Filled by watch and emptied by the destructor, from whichever thread each runs on, hence the
// mutex.
std::unordered_map<evconnlistener*, ConnectionGuard*> listeners;

} // namespace

ConnectionCounts::ConnectionCounts(const ConnectionLimits& limits) : _limits(limits) {
    rlimit system{};
    getrlimit(RLIMIT_NOFILE, &system);
    const std::size_t allowed = system.rlim_cur == RLIM_INFINITY ? SIZE_MAX / 2 : system.rlim_cur;
    // With 1024 allowed and 10 open, 10 + max(32, 128) = 138 are kept and 886 are left for
    // connections, so a limit of 20,000 becomes 886. Where nothing is left, one connection is
    // still let in.
    const std::size_t kept = openDescriptors() + std::max(kLeastSpare, allowed / kSpareShare);
    const std::size_t room = allowed > kept ? allowed - kept : 1;
    _limits.connections = limits.connections == 0 ? room : std::min(limits.connections, room);
    _limits.perAddress = std::max<std::size_t>(1, std::min(limits.perAddress, _limits.connections));
}

bool ConnectionCounts::hasRoomFor(std::size_t more) const {
    const std::lock_guard lock(_mutex);
    return _total + more <= _limits.connections;
}

bool ConnectionCounts::admit(const std::string& address) {
    const std::lock_guard lock(_mutex);
    std::size_t& fromThere = _byAddress[address];
    if (fromThere >= _limits.perAddress) {
        if (fromThere == 0) {
            _byAddress.erase(address);
        }
        return false;
    }
    ++fromThere;
    ++_total;
    return true;
}

void ConnectionCounts::release(const std::string& address) {
    const std::lock_guard lock(_mutex);
    const auto found = _byAddress.find(address);
    if (found == _byAddress.end()) {
        return;
    }
    --_total;
    // An address goes with its last connection, so the table never has more entries than there are
    // connections counted.
    if (--found->second == 0) {
        _byAddress.erase(found);
    }
}

ConnectionGuard::ConnectionGuard(event_base* loop, evhttp* http, ConnectionCounts& counts)
    : _loop(loop), _counts(counts) {
    // With no socket and no timeout, this event runs only when makeBufferevent activates it. The
    // pace event persists, and comes again each second after being added once; the resume timer is
    // added anew for each pause.
    _admit = event_new(loop, -1, 0, onAdmit, this);
    _pace = event_new(loop, -1, EV_PERSIST, onPace, this);
    _resume = evtimer_new(loop, onResume, this);
    event_add(_pace, &kPaceCheck);
    evhttp_set_bevcb(http, makeBufferevent, this);
}

ConnectionGuard::~ConnectionGuard() {
    if (_listener) {
        // Taken out before the guard goes, so that a later accept error does not find it.
        const std::lock_guard lock(listenersMutex);
        listeners.erase(_listener);
    }
    event_free(_admit);
    event_free(_pace);
    event_free(_resume);
}

void ConnectionGuard::watch(evconnlistener* listener) {
    _listener = listener;
    evconnlistener_set_error_cb(listener, onAcceptError);
    const std::lock_guard lock(listenersMutex);
    listeners[listener] = this;
}

void ConnectionGuard::requestArrived(evhttp_connection* http) {
    const auto found = _connections.find(evhttp_connection_get_bufferevent(http));
    if (found != _connections.end()) {
        // Emptied rather than set to the present time, so that a connection kept open between
        // requests is not timed while it is idle.
        found->second->requestSince.reset();
        found->second->requestBytes = 0;
    }
}

// Called as a connection is accepted, before its socket is known; the guard looks at it once the accepting is done,
// before anything is read from it.
bufferevent* ConnectionGuard::makeBufferevent(event_base* loop, void* self) {
    auto& guard = *static_cast<ConnectionGuard*>(self);
    // The HTTP side closes the socket itself when a buffer does not.
    bufferevent* bytes = bufferevent_socket_new(loop, -1, 0);
    if (!bytes) {
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    connection->guard = &guard;
    connection->bytes = bytes;
    // The first request is timed from here, so that a connection which never sends a byte is cut
    // as well.
    connection->requestSince = steadySeconds();
    connection->reading = evbuffer_add_cb(bufferevent_get_input(bytes), onInput, connection.get());
    guard._fresh.push_back(connection.get());
    // The map owns the record, while `_fresh` and the callbacks hold its bare address. That
    // address stays the same as the map grows, because the record is on the heap.
    guard._connections.emplace(bytes, std::move(connection));
    event_active(guard._admit, 0, 0);
    // Those in `_fresh`, this one among them, are not in the total yet: with 98 counted of 100 and
    // 3 fresh, accepting stops.
    if (!guard._counts.hasRoomFor(guard._fresh.size())) {
        guard.pause();
    }
    return bytes;
}

void ConnectionGuard::onAdmit(evutil_socket_t, short, void* self) {
    auto& guard = *static_cast<ConnectionGuard*>(self);
    for (Connection* connection : std::exchange(guard._fresh, {})) {
        guard.admit(*connection);
    }
}

void ConnectionGuard::admit(Connection& connection) {
    bufferevent_data_cb read = nullptr;
    bufferevent_data_cb write = nullptr;
    bufferevent_event_cb event = nullptr;
    void* argument = nullptr;
    bufferevent_getcb(connection.bytes, &read, &write, &event, &argument);
    // The HTTP side gives each connection's buffer the connection as its callbacks' argument.
    auto* http = static_cast<evhttp_connection*>(argument);
    // No close callback is set yet, so onClose would never drop this record; it is dropped here,
    // its input callback first.
    if (!http || evhttp_connection_get_bufferevent(http) != connection.bytes) {
        evbuffer_remove_cb_entry(bufferevent_get_input(connection.bytes), connection.reading);
        _connections.erase(connection.bytes);
        return;
    }
    connection.http = http;
    // Set before the address is judged, so that a refused connection ends in onClose too;
    // `isCounted` tells onClose whether there is a count to give back.
    evhttp_connection_set_closecb(http, onClose, &connection);
    connection.address = addressOf(bufferevent_getfd(connection.bytes));
    if (connection.address.empty() || !_counts.admit(connection.address)) {
        cut(connection, "refused a connection from");
        return;
    }
    connection.isCounted = true;
    // Those that come next wait for room in the system's queue.
    if (!_counts.hasRoomFor(1)) {
        pause();
    }
}

void ConnectionGuard::onInput(evbuffer*, const evbuffer_cb_info* info, void* argument) {
    // The callback also runs when the HTTP side takes bytes out, which must not start the time of
    // a request.
    if (info->n_added == 0) {
        return;
    }
    auto& connection = *static_cast<Connection*>(argument);
    if (!connection.requestSince) {
        connection.requestSince = steadySeconds();
    }
    connection.requestBytes += info->n_added;
}

void ConnectionGuard::onClose(evhttp_connection*, void* argument) {
    auto& connection = *static_cast<Connection*>(argument);
    ConnectionGuard& guard = *connection.guard;
    if (connection.isCounted) {
        guard._counts.release(connection.address);
    }
    // The input callback holds the record's address, so it goes before the record does. Nothing
    // may touch `connection` after the erase.
    evbuffer_remove_cb_entry(bufferevent_get_input(connection.bytes), connection.reading);
    guard._connections.erase(connection.bytes);
}

void ConnectionGuard::onPace(evutil_socket_t, short, void* self) {
    auto& guard = *static_cast<ConnectionGuard*>(self);
    const ConnectionLimits& limits = guard._counts.limits();
    const double now = steadySeconds();
    for (auto& [bytes, connection] : guard._connections) {
        // At 10 seconds and 1024 bytes a second, a request with 20,480 bytes in so far has 10 + 20
        // = 30 seconds. A connection not yet admitted has no `http` and is passed over. cut takes
        // nothing out of the map, so the walk stays valid.
        if (connection->requestSince && connection->http &&
            now - *connection->requestSince >
                limits.requestSeconds + static_cast<double>(connection->requestBytes) / limits.bytesPerSecond) {
            guard.cut(*connection, "cut a request that came too slowly from");
        }
    }
}

void ConnectionGuard::cut(Connection& connection, const char* why) {
    // onPace may find the same connection again before the HTTP side has closed it.
    if (connection.isCut) {
        return;
    }
    connection.isCut = true;
    logLine(why, std::string(why) + " " + (connection.address.empty() ? "an unknown address" : connection.address));
    // The HTTP side reads the end, and closes the connection as if the client had.
    shutdown(bufferevent_getfd(connection.bytes), SHUT_RDWR);
}

void ConnectionGuard::pause() {
    // Before watch there is no listener to stop. While the timer is pending the pause is already
    // on, and adding it again would put off its end.
    if (_listener && !evtimer_pending(_resume, nullptr)) {
        evconnlistener_disable(_listener);
        evtimer_add(_resume, &kPause);
    }
}

void ConnectionGuard::onResume(evutil_socket_t, short, void* self) {
    auto& guard = *static_cast<ConnectionGuard*>(self);
    // There must be room for one beyond those still uncounted; otherwise the listener stays off
    // for another pause.
    if (guard._counts.hasRoomFor(guard._fresh.size() + 1)) {
        evconnlistener_enable(guard._listener);
    } else {
        evtimer_add(guard._resume, &kPause);
    }
}

void ConnectionGuard::onAcceptError(evconnlistener* listener, void*) {
    // Read first, because the calls below may change it.
    const int error = EVUTIL_SOCKET_ERROR();
    ConnectionGuard* guard = nullptr;
    {
        const std::lock_guard lock(listenersMutex);
        const auto found = listeners.find(listener);
        guard = found == listeners.end() ? nullptr : found->second;
    }
    logLine("accept", std::string("cannot accept connections for a moment: ") + std::strerror(error));
    if (guard) {
        guard->pause();
    }
}
