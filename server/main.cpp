#include "GameServer.h"

#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

constexpr const char* kUsage = R"(usage: tinwall-server [OPTION VALUE]...
The game server for online duels and tournaments. It speaks plain HTTP; put it behind a TLS proxy on the Internet.
  --listen ADDRESS           the numeric address to listen on (127.0.0.1; 0.0.0.0 or :: for all)
  --port N                   the port (8650; 0 takes a free one)
  --db FILE                  the database file (tinwall-server.sqlite), created when missing
  --period SECONDS           how long a tournament lasts (172800, two days)
  --max-connections N        connections at once in all (20000; never more than the descriptors allow)
  --max-per-address N        connections at once from one address or IPv6 /64 network (128); behind a proxy,
                             which connects for everyone, raise it to --max-connections
  --request-seconds S        time allowed for a request to arrive whole (10), and one second more for each
  --request-bytes-per-second N   bytes of it beyond those (1024); a slower client is cut off
  --help                     this text
)";

template <typename Number>
Number readNumber(std::string_view text, Number min, Number max) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw std::invalid_argument(std::string(text));
    }
    return value;
}

GameServer::Options parseOptions(int count, char** arguments) {
    GameServer::Options options;
    ConnectionLimits& limits = options.limits;
    for (int index = 1; index < count; index += 2) {
        const std::string_view name = arguments[index];
        if (index + 1 == count) {
            throw std::invalid_argument(std::string(name));
        }
        const std::string_view value = arguments[index + 1];
        if (name == "--listen") {
            options.address = value;
        } else if (name == "--port") {
            options.port = readNumber(value, 0, 65535);
        } else if (name == "--db") {
            options.database = value;
        } else if (name == "--period") {
            options.periodSeconds = readNumber(value, 1.0, 365.0 * 24 * 3600);
        } else if (name == "--max-connections") {
            limits.connections = readNumber<std::size_t>(value, 1, 10'000'000);
        } else if (name == "--max-per-address") {
            limits.perAddress = readNumber<std::size_t>(value, 1, 10'000'000);
        } else if (name == "--request-seconds") {
            limits.requestSeconds = readNumber(value, 1.0, 3600.0);
        } else if (name == "--request-bytes-per-second") {
            limits.bytesPerSecond = readNumber(value, 1.0, 1e9);
        } else {
            throw std::invalid_argument(std::string(name));
        }
    }
    return options;
}

// The usual soft limit on open descriptors, 1,024, is far below what a busy server holds; the hard one is what the
// system grants.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    }
    GameServer::Options options;
    try {
        options = parseOptions(argc, argv);
    } catch (const std::invalid_argument&) {
        std::fputs(kUsage, stderr);
        return EXIT_FAILURE;
    }
    raiseDescriptorLimit();
    try {
        GameServer server(options);
        // Whoever started us may be waiting for this line to learn the port.
        const bool isSixth = options.address.find(':') != std::string::npos;
        std::printf("listening on http://%s%s%s:%d\n", isSixth ? "[" : "", options.address.c_str(), isSixth ? "]" : "",
                    server.port());
        std::fflush(stdout);
        server.run();
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "tinwall-server: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
