#include "GameServer.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: tinwall-server [--listen ADDRESS] [--port N] [--db FILE] [--period SECONDS]\n";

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
        } else {
            throw std::invalid_argument(std::string(name));
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    GameServer::Options options;
    try {
        options = parseOptions(argc, argv);
    } catch (const std::invalid_argument&) {
        std::fputs(kUsage, stderr);
        return EXIT_FAILURE;
    }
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
