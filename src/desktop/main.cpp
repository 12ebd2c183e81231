/*
 * Runs the desktop game from its command line to its end. The folders are set up before the server
 * is made, because its database lies in the player's folder. A std::runtime_error from any step up
 * to the wait for the server becomes a line on standard error and a failing exit status; run() and
 * shutDown() lie outside that handler.
 */
#include "desktop/Launch.h"
#include "desktop/LocalServer.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

constexpr const char* kUsage = "the options are -root DIR, -screenratio W:H and -log warning|debug";

LaunchOptions parseArguments(int count, char** arguments) {
    LaunchOptions options;
    for (int index = 1; index < count; index += 2) {
        const std::string_view name = arguments[index];
        const bool isKnown = name == "-root" || name == "-screenratio" || name == "-log";
        // Options come in pairs of name and value. With "-root" alone, index + 1 equals count, so
        // the missing value is noticed before it is read.
        if (index + 1 == count || !isKnown) {
            throw std::runtime_error(kUsage);
        }
        if (name == "-log") {
            engine::LogLevel level{};
            if (!engine::readLogLevel(arguments[index + 1], level)) {
                throw std::runtime_error(kUsage);
            }
            engine::setLogLevel(level);
        } else {
            (name == "-root" ? options.root : options.screenRatio) = arguments[index + 1];
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    // Declared before the game, so it is destroyed after it.
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<engine::Application> game;
    try {
        LaunchOptions options = parseArguments(argc, argv);
        setUpFolders(options);
        game = makeGameApplication(options);
        // It opens its file while the game opens its window. Online play asks for its address only once the player
        // opens it.
        server = std::make_unique<LocalServer>(0, LocalServer::Readiness::Later);
        if (!game->launch()) {
            throw std::runtime_error("the game could not start");
        }
        server->waitUntilReady();
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "tinwall: %s\n", error.what());
        return EXIT_FAILURE;
    }
    game->run();
    game->shutDown();
    return EXIT_SUCCESS;
}
