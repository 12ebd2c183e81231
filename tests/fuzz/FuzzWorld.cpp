/*
 * Runs the game for fuzzing with SDL's offscreen video and dummy audio drivers. The first start
 * sets the environment, log and resource root before the services come up, and passFrames then
 * moves time on by hand. The start and getSaveFolder share one temporary folder, made on first
 * use.
 */
#include "FuzzWorld.h"

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "support/GameServices.h"
#include "support/TemporaryFolder.h"

#include <cstdlib>

namespace fuzz {
namespace {

TemporaryFolder& folder() {
    static TemporaryFolder folder;
    return folder;
}

} // namespace

void startGameOnce() {
    static bool isStarted = false;
    if (std::exchange(isStarted, true)) {
        return;
    }
    // SDL reads its driver names when it initialises, so they must be set first.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_DATA_HOME", folder().getPath().c_str(), 1);
    engine::setLogSink([](std::string_view) {});
    engine::audio().setSilent(true);
    engine::files().setResourceRoot(TINWALL_SOURCE_DIR "/data");
    startGameServices(getSaveFolder());
}

const std::string& getSaveFolder() {
    return folder().getPath();
}

void passFrames(int frames) {
    for (; frames > 0; --frames) {
        engine::advanceClocks(engine::Director::kFrameSeconds);
        engine::director().step();
    }
}

} // namespace fuzz
