/*
 * Keeps every sound under way in a map from id to voice, and opens the device only when a sound is
 * first played. Opening it also schedules a frame update, which advances the voices, removes those
 * that have ended and calls their finish callbacks. Stopping a sound is just erasing its entry,
 * since destroying a voice silences it.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioDevice.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Immortal.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

float clampVolume(float volume) {
    // Written so that NaN, which fails the comparison, also gives 0.
    return volume > 0 ? std::min(volume, 1.f) : 0;
}

std::string findSound(const std::string& path) {
    std::string fullPath = files().getFullPath(path);
    if (fullPath.empty()) {
        reportMissing(Missing::Sound, path);
    }
    return fullPath;
}

} // namespace

Audio& audio() {
    return immortal<Audio>();
}

Audio::Audio() = default;

Audio::~Audio() {
    close();
}

AudioDevice& Audio::getDevice() {
    if (_device) {
        return *_device;
    }

    if (!_silent) {
        _device = openSoundCard();
    }
    if (!_device) {
        _device = openSilentDevice();
    }
    scheduler().scheduleUpdate(this, [this](float gameTime) {
        // Sounds do not speed up with the game.
        const float scale = scheduler().getTimeScale();
        // At a time scale of 2, a game time of 1/30 second becomes 1/60 again. At 0 the division
        // is impossible, so one frame's length is assumed and sounds go on while the game stands
        // still.
        update(scale > 0 ? gameTime / scale : Director::kFrameSeconds);
    });
    return *_device;
}

void Audio::close() {
    // Voices must not outlive their device, so they go first.
    stopAll();
    _device.reset();
    scheduler().unscheduleUpdate(this);
}

AudioId Audio::playEffect(const std::string& path, bool loop, float volume) {
    const std::string fullPath = findSound(path);
    // The music does not count towards the limit. The count is 0 once the track has ended, even
    // though _musicId still holds its id.
    const std::size_t effectCount = _playing.size() - _playing.count(_musicId);
    if (fullPath.empty() || effectCount >= AudioDevice::kMaxEffects) {
        return kInvalidAudioId;
    }
    volume = clampVolume(volume);
    return track(getDevice().playEffect(fullPath, loop, volume), fullPath, volume);
}

AudioId Audio::playMusic(const std::string& path, bool loop, float volume) {
    const std::string fullPath = findSound(path);
    if (fullPath.empty()) {
        return kInvalidAudioId;
    }
    // Comes after the file is found, so a missing file leaves the present track playing, and
    // before the device is asked, which expects the old voice to be gone. If the device then
    // refuses the file, there is no music.
    stop(_musicId);
    volume = clampVolume(volume);
    return _musicId = track(getDevice().playMusic(fullPath, loop, volume), fullPath, volume);
}

AudioId Audio::track(std::unique_ptr<Voice> voice, std::string fullPath, float volume) {
    if (!voice) {
        return kInvalidAudioId;
    }
    _playing.emplace(_nextId, Playing{std::move(voice), std::move(fullPath), volume, false, nullptr});
    return _nextId++;
}

void Audio::update(float seconds) {
    std::vector<AudioId> ended;
    // Only collects ids here, because a callback that changed the map would upset this loop.
    for (auto& [id, sound] : _playing) {
        if (!sound.paused && !sound.voice->advance(seconds)) {
            ended.push_back(id);
        }
    }
    // A callback may start and stop sounds, those further down this list among them.
    for (const AudioId id : ended) {
        // Taking the entry out first means the callback sees its sound as stopped. An id that an
        // earlier callback stopped is no longer found, so its own callback is not called.
        if (const auto entry = _playing.extract(id)) {
            Playing& sound = entry.mapped();
            // The voice goes before the callback, which may call close() and so destroy the
            // device, or start a new music track.
            sound.voice.reset();
            if (sound.onFinish) {
                sound.onFinish(id, sound.fullPath);
            }
        }
    }
}

void Audio::setFinishCallback(AudioId id, FinishCallback callback) {
    if (const auto sound = _playing.find(id); sound != _playing.end()) {
        sound->second.onFinish = std::move(callback);
    }
}

void Audio::setVolume(AudioId id, float volume) {
    if (const auto sound = _playing.find(id); sound != _playing.end()) {
        sound->second.volume = clampVolume(volume);
        sound->second.voice->setVolume(sound->second.volume);
    }
}

float Audio::getVolume(AudioId id) const {
    const auto sound = _playing.find(id);
    return sound == _playing.end() ? 0 : sound->second.volume;
}

Audio::State Audio::getState(AudioId id) const {
    const auto sound = _playing.find(id);
    if (sound == _playing.end()) {
        return State::Stopped;
    }
    return sound->second.paused ? State::Paused : State::Playing;
}

void Audio::setPaused(AudioId id, bool paused) {
    if (const auto sound = _playing.find(id); sound != _playing.end()) {
        // update() skips paused sounds, so one cannot end until it is resumed.
        sound->second.paused = paused;
        sound->second.voice->setPaused(paused);
    }
}

void Audio::pause(AudioId id) {
    setPaused(id, true);
}

void Audio::resume(AudioId id) {
    setPaused(id, false);
}

void Audio::stop(AudioId id) {
    _playing.erase(id);
}

void Audio::pauseAll() {
    for (const auto& [id, sound] : _playing) {
        pause(id);
    }
}

void Audio::resumeAll() {
    // This also resumes sounds that were paused one by one.
    for (const auto& [id, sound] : _playing) {
        resume(id);
    }
}

void Audio::stopAll() {
    _playing.clear();
}

} // namespace engine
