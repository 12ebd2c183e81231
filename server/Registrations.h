#pragma once

#include "Allowance.h"

#include <string>

// How many new players one address may make: a few at once, and then one every few minutes. That is more than a
// household or a classroom behind one address needs, and far less than a flood. An IPv6 address counts by its
// network (its first 64 bits), as one machine may hold all of one. A client on the server's own machine (the
// game's local server, the tests) is not limited.
class Registrations final {
public:
    static constexpr double kBurst = 20;
    static constexpr double kSecondsPerRegistration = 180;

    // Counts one registration from `client` (as HttpServer::Request names it) when it is allowed now.
    bool allow(const std::string& client, double now);

private:
    Allowance _allowance{kBurst, kSecondsPerRegistration};
};
