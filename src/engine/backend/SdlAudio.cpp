/*
 * Plays effects and music through SDL_mixer, or imitates playing them without sound. Both devices
 * hold a mixer open and hand out voices, which the caller advances until they report that they
 * have ended; destroying a real voice stops its sound. The real device gives each effect a channel
 * of its own and caches decoded files, while the silent one caches durations and counts them down.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
// SDL_mixer loops endlessly on -1, for effects and music alike. Playing once is 0 for an effect
// but 1 for music.
constexpr int kForever = -1;
constexpr const char* kSilentDriver = "dummy";

using Chunk = std::unique_ptr<Mix_Chunk, decltype([](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); })>;
using Music = std::unique_ptr<Mix_Music, decltype([](Mix_Music* music) { Mix_FreeMusic(music); })>;

// Maps 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 gives 64.
int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

void logUnplayable(const std::string& fullPath) {
    log("Cannot play {}: {}", fullPath, Mix_GetError());
}

// Keeps SDL_mixer open. It reads no file until it is, so even the silent device needs one.
class Mixer final {
public:
    Mixer() : _hasAudio(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        _isOpen = _hasAudio && Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) == 0;
    }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Undoes just the steps that succeeded, in reverse order.
    ~Mixer() {
        if (_isOpen) {
            Mix_CloseAudio();
        }
        Mix_Quit();
        if (_hasAudio) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    // The order matters: SDL names no driver until audio is initialised, and strcmp() must not get
    // a null pointer.
    bool isAudible() const { return _isOpen && std::strcmp(SDL_GetCurrentAudioDriver(), kSilentDriver) != 0; }

private:
    bool _hasAudio;
    bool _isOpen;
};

// Holds its channel until it is destroyed, so a sound that has just ended is never mistaken for the next one.
class EffectVoice final : public Voice {
public:
    // The flag belongs to the SoundCard, so a voice must be gone before its card is.
    EffectVoice(int channel, bool& isTaken) : _channel(channel), _isTaken(isTaken) { _isTaken = true; }
    ~EffectVoice() override {
        Mix_HaltChannel(_channel);
        _isTaken = false;
    }

    void setVolume(float volume) override { Mix_Volume(_channel, toMixerVolume(volume)); }
    void setPaused(bool paused) override { paused ? Mix_Pause(_channel) : Mix_Resume(_channel); }
    bool advance(float) override { return Mix_Playing(_channel) != 0; }

private:
    int _channel;
    bool& _isTaken;
};

// SDL_mixer has a single music stream, so these calls name no channel and act on whatever music is
// playing.
class MusicVoice final : public Voice {
public:
    // Freeing the music stops it.
    explicit MusicVoice(Music music) : _music(std::move(music)) {}

    void setVolume(float volume) override { Mix_VolumeMusic(toMixerVolume(volume)); }
    void setPaused(bool paused) override { paused ? Mix_PauseMusic() : Mix_ResumeMusic(); }
    bool advance(float) override { return Mix_PlayingMusic() != 0; }

private:
    Music _music;
};

class SoundCard final : public AudioDevice {
public:
    bool isAudible() const { return _mixer.isAudible(); }

    std::unique_ptr<Voice> playEffect(const std::string& fullPath, bool loop, float volume) override {
        Mix_Chunk* chunk = getChunk(fullPath);
        // The position of the first free flag is the channel number. When all kMaxEffects are
        // taken, the effect is not played.
        const auto free = std::ranges::find(_isTaken, false);
        if (!chunk || free == _isTaken.end()) {
            return nullptr;
        }

        const int channel = static_cast<int>(free - _isTaken.begin());
        Mix_AllocateChannels(kMaxEffects);
        // Made before playing starts, so that the volume holds from the first sample, and so that
        // a failure below gives the channel back through the destructor.
        auto voice = std::make_unique<EffectVoice>(channel, *free);
        voice->setVolume(volume);
        if (Mix_PlayChannel(channel, chunk, loop ? kForever : 0) < 0) {
            return nullptr;
        }
        return voice;
    }

    std::unique_ptr<Voice> playMusic(const std::string& fullPath, bool loop, float volume) override {
        Music music(Mix_LoadMUS(fullPath.c_str()));
        Mix_VolumeMusic(toMixerVolume(volume));
        if (!music || Mix_PlayMusic(music.get(), loop ? kForever : 1) < 0) {
            logUnplayable(fullPath);
            return nullptr;
        }
        return std::make_unique<MusicVoice>(std::move(music));
    }

private:
    Mix_Chunk* getChunk(const std::string& fullPath) {
        const auto [entry, isNew] = _chunks.try_emplace(fullPath);
        // A file that fails to load stays in the map as null, so it is logged once and not read
        // again.
        if (isNew) {
            entry->second.reset(Mix_LoadWAV(fullPath.c_str()));
            if (!entry->second) {
                logUnplayable(fullPath);
            }
        }
        return entry->second.get();
    }

    // Declared first so that it is destroyed last: the chunks must be freed while the mixer is
    // still open.
    Mixer _mixer;
    std::unordered_map<std::string, Chunk> _chunks;
    std::array<bool, kMaxEffects> _isTaken{};
};

class SilentVoice final : public Voice {
public:
    explicit SilentVoice(double seconds) : _secondsLeft(seconds) {}

    void setVolume(float) override {}
    // Pausing changes nothing here, as time passes only through advance().
    void setPaused(bool) override {}
    // A sound of 2 seconds advanced by 0.5 plays on for three calls and ends with the fourth, when
    // exactly 0 is left.
    bool advance(float seconds) override { return (_secondsLeft -= seconds) > 0; }

private:
    double _secondsLeft;
};

class SilentDevice final : public AudioDevice {
public:
    std::unique_ptr<Voice> playEffect(const std::string& fullPath, bool loop, float) override {
        const auto [entry, isNew] = _durations.try_emplace(fullPath);
        if (isNew) {
            entry->second = readDuration(fullPath);
        }
        if (!entry->second) {
            return nullptr;
        }
        // Infinity less any number of seconds is still infinity, so a looping voice never ends by
        // itself.
        return std::make_unique<SilentVoice>(loop ? INFINITY : *entry->second);
    }

    std::unique_ptr<Voice> playMusic(const std::string& fullPath, bool loop, float volume) override {
        return playEffect(fullPath, loop, volume);
    }

private:
    static std::optional<double> readDuration(const std::string& fullPath) {
        const Music music(Mix_LoadMUS(fullPath.c_str()));
        // SDL_mixer gives a negative duration when it cannot tell, which is treated like a file
        // that does not load.
        const double seconds = music ? Mix_MusicDuration(music.get()) : 0;
        if (seconds > 0) {
            return seconds;
        }
        logUnplayable(fullPath);
        return std::nullopt;
    }

    Mixer _mixer;
    std::unordered_map<std::string, std::optional<double>> _durations;
};

} // namespace

std::unique_ptr<AudioDevice> openSoundCard() {
    auto card = std::make_unique<SoundCard>();
    // A card that did not open or that runs on the dummy driver counts as none, and the caller
    // gets null.
    if (!card->isAudible()) {
        return nullptr;
    }
    return card;
}

std::unique_ptr<AudioDevice> openSilentDevice() {
    // SDL reads the hint while the device's mixer opens, so it is set before and reset right
    // after. Audio opened later can then choose a real driver again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
    auto device = std::make_unique<SilentDevice>();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return device;
}

} // namespace engine
