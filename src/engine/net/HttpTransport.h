#pragma once

#include "engine/net/Http.h"

namespace engine {

// What HttpClient needs of a back end. Destroying it abandons the transfers under way and waits for its thread.
class HttpTransport {
public:
    // Called on the transport's thread.
    using Completion = std::function<void(unsigned requestId, HttpResponse)>;

    virtual ~HttpTransport() = default;

    virtual void start(unsigned requestId, HttpRequest request) = 0;
};

std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Completion onComplete);

} // namespace engine
