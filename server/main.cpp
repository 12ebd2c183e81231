/*
 * Starts the game server from the command line. Each option is one entry of a table that holds its
 * name, its help text and the function that stores its value, so parsing and the printed usage
 * draw on the same list. main turns the arguments into options, raises the descriptor limit,
 * ignores SIGPIPE and only then builds and runs the server. Bad arguments end the process with the
 * usage on stderr, a runtime error with its message.
 */
#include "GameServer.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

// The line break before the closing mark is part of the text; fputs adds none, and the first
// option would otherwise join this line.
constexpr const char* kUsageHead = R"(usage: tinwall-server [OPTION VALUE]...
The game server for online duels and tournaments. It speaks plain HTTP; put it behind a TLS proxy on the Internet.
)";

// Takes the text only when all of it is one number: "80x" stops from_chars at the x, and "+80" or
// an empty text fails at once. For an unsigned type "-1" fails too, instead of wrapping round to a
// huge count.
template <typename Number>
Number readNumber(std::string_view text, Number min, Number max) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw std::invalid_argument(std::string(text));
    }
    return value;
}

// Every option that the server takes, in the order that --help tells them.
struct Option {
    const char* name;
    const char* value;
    // A line break in it starts a further line in the help column.
    const char* help;
    // Throws std::invalid_argument, by way of readNumber, for a number it can't take.
    void (*set)(GameServer::Options& options, std::string_view value);
};

// A new option needs only an entry here. The help of --request-seconds runs on into that of
// --request-bytes-per-second, so those two must stay neighbours in this order.
constexpr Option kOptions[] = {
    {"--listen", "ADDRESS", "the numeric address to listen on (127.0.0.1; 0.0.0.0 or :: for all)",
     [](GameServer::Options& options, std::string_view value) { options.address = value; }},
    {"--port", "N", "the port (8650; 0 takes a free one)",
     [](GameServer::Options& options, std::string_view value) { options.port = readNumber(value, 0, 65535); }},
    {"--db", "FILE", "the database file (tinwall-server.sqlite), created when missing",
     [](GameServer::Options& options, std::string_view value) { options.database = value; }},
    {"--period", "SECONDS", "how long a tournament lasts (172800, two days)",
     [](GameServer::Options& options, std::string_view value) {
         options.periodSeconds = readNumber(value, 1.0, 365.0 * 24 * 3600);
     }},
    {"--max-connections", "N", "connections at once in all (20000; never more than the descriptors allow)",
     [](GameServer::Options& options, std::string_view value) {
         // The type is named because the plain literals would make Number an int.
         options.limits.connections = readNumber<std::size_t>(value, 1, 10'000'000);
     }},
    {"--max-per-address", "N",
     "connections at once from one address or IPv6 /64 network (128); behind a proxy,\n"
     "which connects for everyone, raise it to --max-connections",
     [](GameServer::Options& options, std::string_view value) {
         options.limits.perAddress = readNumber<std::size_t>(value, 1, 10'000'000);
     }},
    {"--request-seconds", "S", "time allowed for a request to arrive whole (10), and one second more for each",
     [](GameServer::Options& options, std::string_view value) {
         options.limits.requestSeconds = readNumber(value, 1.0, 3600.0);
     }},
    {"--request-bytes-per-second", "N", "bytes of it beyond those (1024); a slower client is cut off",
     [](GameServer::Options& options, std::string_view value) {
         options.limits.bytesPerSecond = readNumber(value, 1.0, 1e9);
     }},
};

// Where the options' texts begin.
constexpr int kHelpColumn = 29;

void printUsage(std::FILE* to) {
    std::fputs(kUsageHead, to);
    const auto printLine = [to](std::string_view left, std::string_view help) {
        // A long option pushes its text to the right: "  --request-bytes-per-second N" has 30
        // characters, so its width is 33 instead of 29.
        const int width = std::max(kHelpColumn, static_cast<int>(left.size()) + 3);
        // With no line break left, find gives npos, which min turns into the text's size; from
        // then passes the size and the loop ends.
        for (std::size_t from = 0; from <= help.size();) {
            const std::size_t end = std::min(help.find('\n', from), help.size());
            std::fprintf(to, "%-*.*s%.*s\n", width, static_cast<int>(left.size()), left.data(),
                         static_cast<int>(end - from), help.data() + from);
            // Further lines of the same help get blanks in place of the option.
            left = {};
            from = end + 1;
        }
    };
    for (const Option& option : kOptions) {
        printLine(std::string("  ") + option.name + " " + option.value, option.help);
    }
    printLine("  -h, --help", "this text");
}

// Walks the arguments as pairs after the program's name. Options that aren't given keep their
// defaults, and a repeated one takes its last value.
GameServer::Options parseOptions(int count, char** arguments) {
    GameServer::Options options;
    for (int index = 1; index < count; index += 2) {
        const std::string_view name = arguments[index];
        const auto* option = std::ranges::find(kOptions, name, &Option::name);
        // A name at the very end has no value: in "--port 8650 --db" the index is 3 and the count
        // 4, so --db is refused.
        if (option == std::end(kOptions) || index + 1 == count) {
            throw std::invalid_argument(std::string(name));
        }
        option->set(options, arguments[index + 1]);
    }
    return options;
}

// The usual soft limit on open descriptors, 1,024, is far below what a busy server holds; the hard one is what the
// system grants.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        // A process may raise its soft limit up to the hard one without privileges. Should it
        // fail, the server goes on with the old limit.
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Help is taken only as the sole argument. Beside others it is no entry of the table, so
    // parseOptions refuses it.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        printUsage(stdout);
        return EXIT_SUCCESS;
    }
    GameServer::Options options;
    try {
        options = parseOptions(argc, argv);
    } catch (const std::invalid_argument&) {
        printUsage(stderr);
        return EXIT_FAILURE;
    }
    raiseDescriptorLimit();
    // A player who hangs up while his answer is being written, or whose connection was cut, must cost the server a
    // failed write, not its life.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        GameServer server(options);
        // Whoever started us may be waiting for this line to learn the port.
        const bool isSixth = options.address.find(':') != std::string::npos;
        std::printf("listening on http://%s%s%s:%d\n", isSixth ? "[" : "", options.address.c_str(), isSixth ? "]" : "",
                    server.port());
        // Into a pipe stdout is buffered in blocks, and the line would stay here while run()
        // works.
        std::fflush(stdout);
        server.run();
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "tinwall-server: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
