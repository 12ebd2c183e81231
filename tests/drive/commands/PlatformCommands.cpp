// Tries the platform's services without a screen that uses them.

#include "desktop/LocalServer.h"
#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "platform/PlayServises.h"
#include "platform/RewardedVideo.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/nodes/LayerExt.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/SmartScene.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace drive {
namespace {

// Asks on behalf of the main layer, and appends "yes;" or "no;" to the save key for each result.
void askVideo(Driver&, const Words& arguments) {
    static RewardedVideo video;
    SmartScene* scene = SmartScene::getRunning();
    video.show(scene ? dynamic_cast<LayerExt*>(scene->getMainLayer()) : nullptr, "driver",
               [key = arguments[0]](bool watched) {
                   UserData::shared().write(key, UserData::shared().get_string(key) + toStr(watched) + ";");
               });
}

void expectMusicPaused(Driver&, const Words&) {
    if (engine::audio().getState(AudioEngine::shared().getMusicId()) != engine::Audio::State::Paused) {
        fail("the music is not paused");
    }
}

// The sign-in runs on a thread, in real time, which the driver's frames can outrun.
void waitForSignIn(Driver& driver, const Words&) {
    constexpr int kMostTries = 5000;
    for (int tries = 0; PlayServises::getUserId().empty(); ++tries) {
        if (tries == kMostTries) {
            fail("nobody has signed in");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        driver.step();
    }
}

std::unique_ptr<LocalServer>& localServer() {
    static std::unique_ptr<LocalServer> server;
    return server;
}
bool serverWasStopped = false;

// The game server as the desktop game starts it, on a free loopback port; it ends with the driver. An argument
// gives its tournament period in seconds. After stop-server it starts again on its old file, at a new port.
void startServer(Driver&, const Words& arguments) {
    std::unique_ptr<LocalServer>& server = localServer();
    if (!server && std::exchange(serverWasStopped, false)) {
        // The stopped one's address would keep the new one from starting.
        Config::shared().set("multiplayerServerURL", "");
        Config::shared().set("socialGraphURL", "");
    }
    if (!server) {
        server = std::make_unique<LocalServer>(arguments.size() > 0 ? strTo<int>(arguments[0]) : 0);
    }
    if (!server->isRunning()) {
        fail("the game server did not start");
    }
}

// Ends the game server that start-server started, as if it had gone down: requests find nobody there.
void stopServer(Driver&, const Words&) {
    if (!localServer()) {
        fail("no game server was started");
    }
    localServer().reset();
    serverWasStopped = true;
}

// Lets real time pass, a frame each few milliseconds: for what runs on another process's clock, as the server's.
void realSeconds(Driver& driver, const Words& arguments) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(toNumber(arguments[0]));
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        driver.step();
    }
}

const CommandTable kCommands{
    {"ask-video KEY", askVideo},     {"expect-music-paused", expectMusicPaused},
    {"wait-sign-in", waitForSignIn}, {"start-server [PERIOD]", startServer},
    {"stop-server", stopServer},     {"real-seconds S", realSeconds},
};

} // namespace
} // namespace drive
