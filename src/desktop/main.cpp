#include "desktop/Launch.h"
#include "desktop/LocalServer.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

LaunchOptions parseArguments(int count, char** arguments) {
    LaunchOptions options;
    for (int index = 1; index < count; index += 2) {
        const std::string_view name = arguments[index];
        if (index + 1 == count || (name != "-root" && name != "-screenratio")) {
            throw std::runtime_error("the options are -root DIR and -screenratio W:H");
        }
        (name == "-root" ? options.root : options.screenRatio) = arguments[index + 1];
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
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
