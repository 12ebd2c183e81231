#pragma once

#include <memory>
#include <string>

namespace engine {

// One sound being played. Destroying it stops the sound; it must not outlive its device.
class Voice {
public:
    virtual ~Voice() = default;

    virtual void setVolume(float volume) = 0;
    virtual void setPaused(bool paused) = 0;
    // Told of each frame while not paused. Answers whether the sound is still going.
    virtual bool advance(float seconds) = 0;
};

// What Audio needs of a back end. Both calls give null for a sound that cannot be played.
class AudioDevice {
public:
    // How many effects may play at once.
    static constexpr int kMaxEffects = 32;

    virtual ~AudioDevice() = default;

    virtual std::unique_ptr<Voice> playEffect(const std::string& fullPath, bool loop, float volume) = 0;
    // The previous track's voice is gone by the time this is called.
    virtual std::unique_ptr<Voice> playMusic(const std::string& fullPath, bool loop, float volume) = 0;
};

// Null when the machine has no sound card.
std::unique_ptr<AudioDevice> openSoundCard();
// Plays nothing, for as long as each file lasts.
std::unique_ptr<AudioDevice> openSilentDevice();

} // namespace engine
