/*
 * Plays a half-second tone and steps the director until it stops, since state changes and finish
 * callbacks arrive through those steps. Lengths are counted in frames, which lets most tests run
 * without real time. Only the volume test waits for a driver, SDL's disk output, and looks at the
 * samples it wrote. The audio object is shared by all the tests.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioDevice.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <cstring>
#include <thread>

using namespace engine;

namespace {

const std::string kTone = TINWALL_SOURCE_DIR "/tests/fixtures/audio/half-second.mp3";
// Half a second at 60 frames a second.
constexpr int kToneFrames = 30;
// An mp3 is padded to whole blocks.
constexpr int kPaddingFrames = 3;
// Twenty times the length of the tone: a sound still going after that many frames is taken as one
// that does not end.
constexpr int kNever = 600;

int countFramesUntilStopped(AudioId id) {
    int frames = 0;
    for (; frames < kNever && audio().getState(id) != Audio::State::Stopped; ++frames) {
        director().step();
    }
    return frames;
}

// The loudest sample, from 0 to 1, that a sound card gets from the sound that `play` starts.
double recordPeak(const std::function<AudioId()>& play) {
    const TemporaryFolder folder;
    const std::string recording = folder.getPath() + "/heard.raw";
    // SDL's disk driver writes to a file what a card would play. SDL reads these variables when it
    // opens the device, so they are set before the sound starts.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);

    const AudioId id = play();
    bool finished = false;
    audio().setFinishCallback(id, [&](AudioId, const std::string&) { finished = true; });
    while (audio().getState(id) != Audio::State::Stopped) {
        // Here the sound is used up in real time by the driver, so the loop sleeps between steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        director().step();
    }
    EXPECT_TRUE(finished);
    // Closed before the file is read, so that the recording is complete, and so that the next
    // sound opens a device with the driver named below.
    audio().close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::string bytes = files().tryRead(recording).value();
    int peak = 0;
    for (std::size_t offset = 0; offset + 2 <= bytes.size(); offset += 2) {
        // Samples are signed 16-bit numbers. The copy avoids reading them through a misaligned
        // pointer, and dividing by 32768 maps a peak of 16384 to 0.5.
        std::int16_t sample = 0;
        std::memcpy(&sample, &bytes[offset], 2);
        peak = std::max(peak, std::abs(sample));
    }
    return peak / 32768.0;
}

} // namespace

TEST(Audio, WithNoSoundCardASoundLastsAsLongAsItsFileAtAnyGameSpeed) {
    setenv("SDL_AUDIODRIVER", "no-such-card", 1);
    // A scale of 0 stops game time altogether, yet the sound must still end after about 30 frames.
    for (const float timeScale : {1.f, 3.f, 0.f}) {
        scheduler().setTimeScale(timeScale);
        EXPECT_NEAR(countFramesUntilStopped(audio().playEffect(kTone)), kToneFrames, kPaddingFrames) << timeScale;
        EXPECT_NEAR(countFramesUntilStopped(audio().playMusic(kTone, false)), kToneFrames, kPaddingFrames) << timeScale;
    }
    scheduler().setTimeScale(1);
}

TEST(Audio, OnlyASoundThatEndsByItselfCallsBack) {
    const AudioId ending = audio().playEffect(kTone);
    const AudioId stopped = audio().playEffect(kTone);
    const AudioId paused = audio().playEffect(kTone);
    const AudioId looping = audio().playEffect(kTone, true);
    const AudioId replaced = audio().playMusic(kTone, false);
    std::vector<AudioId> finished;
    // All five get the same callback, so the list shows which ended by themselves. Starting new
    // music replaces the last of them, which must stay as silent as the stopped one.
    for (const AudioId id : {ending, stopped, paused, looping, replaced}) {
        audio().setFinishCallback(id, [&](AudioId which, const std::string& path) {
            finished.push_back(which);
            EXPECT_EQ(path, kTone);
        });
    }

    audio().stop(stopped);
    audio().pause(paused);
    audio().playMusic(kTone);
    // This also lets 600 frames pass, more than enough for every sound that can end to do so.
    EXPECT_EQ(countFramesUntilStopped(looping), kNever);
    EXPECT_THAT(finished, testing::ElementsAre(ending));

    audio().resumeAll();
    // It was paused before any frame went by, so its whole length is still to come.
    EXPECT_NEAR(countFramesUntilStopped(paused), kToneFrames, kPaddingFrames);
    EXPECT_THAT(finished, testing::ElementsAre(ending, paused));
}

TEST(Audio, ACallbackMayStopASoundThatEndsInTheSameFrameAndStartAnother) {
    const AudioId first = audio().playEffect(kTone);
    const AudioId second = audio().playEffect(kTone);
    AudioId third = kInvalidAudioId;
    audio().setFinishCallback(first, [&](AudioId, const std::string&) {
        // Both effects start together and end in the same frame. This stops the second while its
        // end may already be noted, and its callback must then stay away; the third starts after
        // the stop and has to survive it.
        audio().stopAll();
        third = audio().playEffect(kTone);
    });
    audio().setFinishCallback(second, [](AudioId, const std::string&) { FAIL() << "it was stopped"; });

    countFramesUntilStopped(first);
    EXPECT_EQ(audio().getState(third), Audio::State::Playing);
}

TEST(Audio, RefusesMissingAndMalformedFilesAndTooManyEffects) {
    std::vector<std::string> missing;
    setDiagnosticsHook([&](Missing, std::string_view name) { missing.emplace_back(name); });
    const TemporaryFolder folder;
    for (const std::string& path : {std::string("nowhere.mp3"), folder.write("junk.mp3", "this is no sound")}) {
        EXPECT_EQ(audio().playEffect(path), kInvalidAudioId) << path;
        EXPECT_EQ(audio().playMusic(path), kInvalidAudioId) << path;
    }
    // Only a file that is not there counts as missing, once for the effect and once for the music.
    // The malformed one is refused without a report.
    EXPECT_THAT(missing, testing::ElementsAre("nowhere.mp3", "nowhere.mp3"));
    // The hook refers to the local list, so it must be gone before the test returns.
    setDiagnosticsHook(nullptr);

    // Music takes none of the places for effects: with it playing, the full number still fits and
    // only the next is refused.
    audio().playMusic(kTone);
    for (int count = 0; count < AudioDevice::kMaxEffects; ++count) {
        EXPECT_NE(audio().playEffect(kTone), kInvalidAudioId);
    }
    EXPECT_EQ(audio().playEffect(kTone), kInvalidAudioId);
}

TEST(Audio, ASoundCardHearsEffectsAndMusicAtTheirVolume) {
    // The tone peaks at half of full scale, and volume scales it evenly: 0.5 gives about 0.25, and
    // 0.25 gives about 0.125.
    const double full = recordPeak([] { return audio().playEffect(kTone); });
    EXPECT_NEAR(full, 0.5, 0.05);
    EXPECT_NEAR(recordPeak([] { return audio().playEffect(kTone, false, 0.5f); }), full / 2, 0.01);
    EXPECT_NEAR(recordPeak([] { return audio().playMusic(kTone, false, 0.25f); }), full / 4, 0.01);
}
