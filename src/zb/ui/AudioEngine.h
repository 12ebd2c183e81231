#pragma once

#include "engine/audio/Audio.h"
#include "zb/Singlton.h"

#include <functional>
#include <map>
#include <set>
#include <string>

// The one gate to sound. It adds to the engine's audio the player's switches and volumes, macros in paths, and two
// settings for each sound, by its file name without folder or extension: "audio_limit_sound_NAME" (how many copies
// may play at once; by default "audio_limit_one_sound", or 1) and "audio_volume_sound_NAME" (a volume factor).
class AudioEngine final : public Singlton<AudioEngine> {
public:
    // Where the switches and volumes are kept. Set them before the first use.
    static void callback_isSoundEnabled(std::function<bool()> read);
    static void callback_isMusicEnabled(std::function<bool()> read);
    static void callback_setSoundEnabled(std::function<void(bool)> write);
    static void callback_setMusicEnabled(std::function<void(bool)> write);
    static void callback_getSoundVolume(std::function<float()> read);
    static void callback_getMusicVolume(std::function<float()> read);
    static void callback_setSoundVolume(std::function<void(float)> write);
    static void callback_setMusicVolume(std::function<void(float)> write);

    void onCreate() override;

    // A switch that is off mutes: what plays goes on, unheard.
    void soundEnabled(bool enabled);
    void musicEnabled(bool enabled);
    bool isSoundEnabled() const;
    bool isMusicEnabled() const;
    void setSoundVolume(float volume);
    void setMusicVolume(float volume);
    float getSoundVolume() const;
    float getMusicVolume() const;

    // Gives engine::kInvalidAudioId for a sound that is missing or at its limit. Loops have no limit. The panorama
    // is not used.
    engine::AudioId playEffect(const std::string& path, bool loop = false, float panoram = 0);
    engine::AudioId playEffect2(const std::string& path) { return playEffect(path); }
    // A short tune that stands in for the music, as a battle's victory does: it plays beside the effects, but is heard
    // at the music's switch and volume, which it was made to follow.
    engine::AudioId playJingle(const std::string& path);
    void stopEffect(engine::AudioId id);
    void pauseAllEffects();
    void resumeAllEffects();

    // Asking for the track that was last asked for does nothing, even when it has ended or was stopped.
    void playMusic(const std::string& path, bool loop = true);
    void stopMusic();
    // These two hold and free the effects as well.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    // The effects that are playing, with the full paths of their files.
    const std::map<engine::AudioId, std::string>& getPlayingEffects() const { return _effects; }
    engine::AudioId getMusicId() const { return _musicId; }

private:
    bool isCanPlay(const std::string& fullPath) const;
    float getVolumeFactor(const std::string& fullPath);
    float getJingleVolume(const std::string& fullPath);
    void forgetEffect(engine::AudioId id);

    std::map<engine::AudioId, std::string> _effects; // jingles too
    std::set<engine::AudioId> _jingles;
    std::map<std::string, std::set<engine::AudioId>> _copies; // of each file, leaving loops out
    std::map<std::string, float> _volumeFactors;
    int _defaultLimit = 1;
    std::string _musicPath;
    engine::AudioId _musicId = engine::kInvalidAudioId;
    bool _soundOn = true;
    bool _musicOn = true;
};
