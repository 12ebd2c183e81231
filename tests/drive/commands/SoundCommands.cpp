// Checks on what would be heard.

#include "drive/Command.h"
#include "drive/Failure.h"
#include "zb/ui/AudioEngine.h"

#include <cmath>
#include <filesystem>

namespace drive {
namespace {

// Shared by both commands below, so effects and music are held to the same tolerance.
void expectVolume(engine::AudioId id, const std::string& wanted) {
    // The margin absorbs float rounding and small mixing differences: a wanted 0.5 accepts 0.49 or
    // 0.51, but 0.52 fails.
    if (const float volume = engine::audio().getVolume(id); std::abs(volume - toNumber(wanted)) > 0.015) {
        fail("its volume is {:.2f}", volume);
    }
}

// The name is the file's, without folder or extension.
void expectSound(Driver&, const Words& arguments) {
    int copies = 0;
    for (const auto& [id, path] : AudioEngine::shared().getPlayingEffects()) {
        if (std::filesystem::path(path).stem() != arguments[0]) {
            continue;
        }
        ++copies;
        // Each matching copy must have this volume, not just one of them. With no copy playing,
        // the volume goes unchecked.
        if (arguments.size() > 2) {
            expectVolume(id, arguments[2]);
        }
    }
    // The count must match exactly, so COPIES of 0 checks that the sound is not playing.
    if (copies != toNumber(arguments[1])) {
        fail("{} copies of {} are playing", copies, arguments[0]);
    }
}

void expectMusic(Driver&, const Words& arguments) {
    const engine::AudioId id = AudioEngine::shared().getMusicId();
    // Paused music fails here, whatever its volume.
    if (engine::audio().getState(id) != engine::Audio::State::Playing) {
        fail("no music is playing");
    }
    expectVolume(id, arguments[0]);
}

const CommandTable kCommands{
    {"expect-sound NAME COPIES [VOLUME]", expectSound},
    {"expect-music VOLUME", expectMusic},
};

} // namespace
} // namespace drive
