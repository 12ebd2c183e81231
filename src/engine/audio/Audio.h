#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioDevice;
class Voice;

// Names one playing of a sound. Ids are never reused, and every call ignores one whose sound has ended.
using AudioId = int;
inline constexpr AudioId kInvalidAudioId = -1;

// Plays sound effects and one music track. With no sound card nothing is heard, but each sound still lasts as long
// as its file does, measured in the engine's frames, and then finishes. Main thread only.
class Audio final {
public:
    enum class State { Stopped, Playing, Paused };
    using FinishCallback = std::function<void(AudioId, const std::string& fullPath)>;

    Audio();
    ~Audio();

    // Leaves the sound card alone even when there is one, which makes finishing times repeatable. Call it before
    // the first sound.
    void setSilent(bool silent) { _silent = silent; }

    // The file is decoded on first use and kept. Volumes run from 0 to 1. Gives kInvalidAudioId when the file is
    // missing or malformed, or when too many effects are playing.
    AudioId playEffect(const std::string& path, bool loop = false, float volume = 1);
    // Decodes as it plays, so a long track starts at once. Stops the track before it.
    AudioId playMusic(const std::string& path, bool loop = true, float volume = 1);

    // Called at a frame boundary when the sound ends by itself: not when it is stopped, and never for a loop.
    void setFinishCallback(AudioId id, FinishCallback callback);

    void setVolume(AudioId id, float volume);
    float getVolume(AudioId id) const;
    State getState(AudioId id) const;

    void pause(AudioId id);
    void resume(AudioId id);
    void stop(AudioId id);
    void pauseAll();
    void resumeAll();
    void stopAll();

    // Stops everything and lets go of the sound card and the decoded effects. The next sound opens it again.
    void close();

private:
    struct Playing {
        std::unique_ptr<Voice> voice;
        std::string fullPath;
        float volume = 1;
        bool paused = false;
        FinishCallback onFinish;
    };

    AudioDevice& getDevice();
    AudioId track(std::unique_ptr<Voice> voice, std::string fullPath, float volume);
    void setPaused(AudioId id, bool paused);
    void update(float seconds);

    std::unique_ptr<AudioDevice> _device;
    std::map<AudioId, Playing> _playing;
    AudioId _nextId = 0;
    AudioId _musicId = kInvalidAudioId;
    bool _silent = false;
};

Audio& audio();

} // namespace engine
