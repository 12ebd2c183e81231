/*
 * Pairs replies with callbacks by request number: send stores the callback and starts the
 * transfer, the completion hops from the transport's thread to the main one, and deliver takes the
 * callback out of the map to run it.
 */
#include "engine/net/Http.h"

#include "engine/base/Scheduler.h"
#include "engine/net/HttpTransport.h"

#include <utility>

namespace engine {

HttpClient& http() {
    return immortal<HttpClient>();
}

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request, Callback callback) {
    if (!_transport) {
        _transport = makeHttpTransport([this](unsigned requestId, HttpResponse response) {
            scheduler().runOnMainThread(
                [this, requestId, response = std::move(response)] { deliver(requestId, response); });
        });
    }
    const unsigned requestId = _nextRequestId++;
    _callbacks.emplace(requestId, std::move(callback));
    _transport->start(requestId, std::move(request));
}

void HttpClient::deliver(unsigned requestId, const HttpResponse& response) {
    // The entry leaves the map before the call, so the callback may itself send or close. After
    // close the number is no longer found, and a reply still queued is dropped.
    if (const auto entry = _callbacks.extract(requestId); entry && entry.mapped()) {
        entry.mapped()(response);
    }
}

void HttpClient::close() {
    _transport.reset();
    // What a callback holds may send a request as it dies.
    std::exchange(_callbacks, {});
}

} // namespace engine
