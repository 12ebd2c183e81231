/*
 * A small HTTP server built on blocking sockets and threads. The constructor binds, listens and
 * starts the acceptor thread, which gives each connection a thread running serve(). That thread
 * gathers bytes until measureRequest() finds a whole request, then sends back what the handler
 * returns. The handler may therefore be called from several threads at once. The destructor
 * unblocks and joins them all before the members go.
 */
#include "support/LoopbackServer.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace {

// How long the first request in `received` is, or 0 while some of it has yet to come.
std::size_t measureRequest(const std::string& received) {
    // With a head of 40 bytes, blank line included, and "Content-Length: 5", the result is 0 until
    // 45 bytes are there, then 45.
    constexpr std::string_view kEndOfHead = "\r\n\r\n";
    constexpr std::string_view kLengthHeader = "Content-Length:";
    const std::size_t endOfHead = received.find(kEndOfHead);
    if (endOfHead == std::string::npos) {
        return 0;
    }
    std::size_t length = endOfHead + kEndOfHead.size();
    // A missing header gives npos, which is never below endOfHead, and the same text inside a body
    // is passed over too.
    if (const std::size_t header = received.find(kLengthHeader); header < endOfHead) {
        length += std::stoul(received.substr(header + kLengthHeader.size()));
    }
    return received.size() >= length ? length : 0;
}

} // namespace

LoopbackServer::LoopbackServer(Handler handler)
    : _handler(std::move(handler)), _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // The port was left at 0, so the system picks a free one, and getsockname() tells which.
    if (bind(_socket, generic, size) != 0 || listen(_socket, SOMAXCONN) != 0 ||
        getsockname(_socket, generic, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot listen");
    }
    _port = ntohs(address.sin_port);
    _acceptor = std::thread(&LoopbackServer::acceptConnections, this);
}

LoopbackServer::~LoopbackServer() {
    // Makes the blocked accept() fail, which ends the acceptor's loop. The descriptor is closed
    // only after the join, so that its number cannot be reused while the thread still has it.
    shutdown(_socket, SHUT_RDWR);
    _acceptor.join();
    close(_socket);
}

std::string LoopbackServer::reply(int status, const std::string& body, const std::string& extraHeaders) {
    return fmt::format("HTTP/1.1 {} Status\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(), extraHeaders, body);
}

std::string LoopbackServer::getUrl(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", _port, path);
}

void LoopbackServer::acceptConnections() {
    std::vector<std::pair<int, std::thread>> connections;
    for (int connection; (connection = accept(_socket, nullptr, nullptr)) >= 0;) {
        ++_connectionCount;
        connections.emplace_back(connection, std::thread(&LoopbackServer::serve, this, connection));
    }
    for (auto& [connection, thread] : connections) {
        shutdown(connection, SHUT_RDWR);
        thread.join();
        close(connection);
    }
}

void LoopbackServer::serve(int connection) const {
    std::string received;
    char buffer[4096];
    for (ssize_t count; (count = recv(connection, buffer, sizeof buffer, 0)) > 0;) {
        received.append(buffer, count);
        // One recv() may bring several requests, or the end of one and the start of the next; what
        // is incomplete stays in `received`.
        while (const std::size_t length = measureRequest(received)) {
            const std::string reply = _handler(received.substr(0, length));
            received.erase(0, length);
            // Without MSG_NOSIGNAL, a client that has already hung up would end the test program
            // with SIGPIPE.
            send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
    }
}
