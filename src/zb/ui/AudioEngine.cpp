/*
 * Plays effects, jingles and music through engine::audio(), at volumes worked out from the
 * player's settings, which are reached through read and write callbacks. playEffect() and
 * playJingle() find the file, check its limit of copies unless it loops, and record the new id in
 * shared maps. The finish callback or stopEffect() removes it through forgetEffect(), which frees
 * its place under the limit. Jingles are recorded among the effects but follow the music's switch
 * and volume.
 */
#include "zb/ui/AudioEngine.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Immortal.h"
#include "zb/Config.h"
#include "zb/xml/Macros.h"

#include <utility>

namespace {

// One of the player's settings, which the application keeps.
template <class T>
struct Setting {
    T fallback;
    std::function<T()> read = {};
    std::function<void(T)> write = {};

    T get() const { return read ? read() : fallback; }
    void set(T value) const {
        if (write) {
            write(value);
        }
    }
};

struct Settings {
    Setting<bool> soundEnabled{true};
    Setting<bool> musicEnabled{true};
    Setting<float> soundVolume{1};
    Setting<float> musicVolume{0.3f};
};

Settings& settings() {
    return engine::immortal<Settings>();
}

// Empty, and reported, when there is no such file.
std::string findSound(const std::string& path) {
    std::string fullPath = engine::files().getFullPath(path);
    if (fullPath.empty()) {
        engine::reportMissing(engine::Missing::Sound, path);
    }
    return fullPath;
}

std::string getSoundName(const std::string& path) {
    const std::string file = path.substr(engine::folderOf(path).size());
    // Only the last extension goes: "hit.big.mp3" becomes "hit.big". Without a dot the whole name
    // stays.
    return file.substr(0, file.rfind('.'));
}

} // namespace

void AudioEngine::callback_isSoundEnabled(std::function<bool()> read) {
    settings().soundEnabled.read = std::move(read);
}

void AudioEngine::callback_isMusicEnabled(std::function<bool()> read) {
    settings().musicEnabled.read = std::move(read);
}

void AudioEngine::callback_setSoundEnabled(std::function<void(bool)> write) {
    settings().soundEnabled.write = std::move(write);
}

void AudioEngine::callback_setMusicEnabled(std::function<void(bool)> write) {
    settings().musicEnabled.write = std::move(write);
}

void AudioEngine::callback_getSoundVolume(std::function<float()> read) {
    settings().soundVolume.read = std::move(read);
}

void AudioEngine::callback_getMusicVolume(std::function<float()> read) {
    settings().musicVolume.read = std::move(read);
}

void AudioEngine::callback_setSoundVolume(std::function<void(float)> write) {
    settings().soundVolume.write = std::move(write);
}

void AudioEngine::callback_setMusicVolume(std::function<void(float)> write) {
    settings().musicVolume.write = std::move(write);
}

void AudioEngine::onCreate() {
    // Passing each switch back to its setter fills _soundOn and _musicOn, but also runs the write
    // callbacks with the values just read.
    soundEnabled(isSoundEnabled());
    musicEnabled(isMusicEnabled());
    _defaultLimit = Config::shared().get<int>("audio_limit_one_sound", 1);
}

bool AudioEngine::isSoundEnabled() const {
    return settings().soundEnabled.get();
}

bool AudioEngine::isMusicEnabled() const {
    return settings().musicEnabled.get();
}

float AudioEngine::getSoundVolume() const {
    return settings().soundVolume.get();
}

float AudioEngine::getMusicVolume() const {
    return settings().musicVolume.get();
}

void AudioEngine::soundEnabled(bool enabled) {
    // Must be set before setSoundVolume(), which reads it to choose between the volume and 0. The
    // stored volume is kept while muted.
    _soundOn = enabled;
    settings().soundEnabled.set(enabled);
    setSoundVolume(getSoundVolume());
}

void AudioEngine::musicEnabled(bool enabled) {
    _musicOn = enabled;
    settings().musicEnabled.set(enabled);
    setMusicVolume(getMusicVolume());
}

void AudioEngine::setSoundVolume(float volume) {
    settings().soundVolume.set(volume);
    for (const auto& [id, path] : _effects) {
        if (!_jingles.contains(id)) {
            engine::audio().setVolume(id, _soundOn ? volume : 0);
        }
    }
}

void AudioEngine::setMusicVolume(float volume) {
    settings().musicVolume.set(volume);
    engine::audio().setVolume(_musicId, _musicOn ? volume : 0);
    for (const engine::AudioId id : _jingles) {
        // Jingle ids are added to and removed from _effects along with _jingles, so this lookup
        // adds no entry.
        engine::audio().setVolume(id, getJingleVolume(_effects[id]));
    }
}

engine::AudioId AudioEngine::playEffect(const std::string& path, bool loop, float /*panoram*/) {
    // An empty path skips the lookup, so it is not reported as missing.
    const std::string fullPath = path.empty() ? path : findSound(xmlLoader::macros::parse(path));
    if (fullPath.empty() || (!loop && !isCanPlay(fullPath))) {
        return engine::kInvalidAudioId;
    }

    // A muted sound still starts, at volume 0, so that it can be heard if the switch is turned on
    // while it plays.
    const float volume = _soundOn ? getVolumeFactor(fullPath) * getSoundVolume() : 0;
    const engine::AudioId id = engine::audio().playEffect(fullPath, loop, volume);
    if (id == engine::kInvalidAudioId) {
        return id;
    }

    _effects[id] = fullPath;
    if (!loop) {
        _copies[fullPath].insert(id);
    }
    engine::audio().setFinishCallback(id, [this](engine::AudioId ended, const std::string&) { forgetEffect(ended); });
    return id;
}

engine::AudioId AudioEngine::playJingle(const std::string& path) {
    const std::string fullPath = path.empty() ? path : findSound(xmlLoader::macros::parse(path));
    if (fullPath.empty() || !isCanPlay(fullPath)) {
        return engine::kInvalidAudioId;
    }
    const engine::AudioId id = engine::audio().playEffect(fullPath, false, getJingleVolume(fullPath));
    if (id == engine::kInvalidAudioId) {
        return id;
    }
    _effects[id] = fullPath;
    _copies[fullPath].insert(id);
    _jingles.insert(id);
    engine::audio().setFinishCallback(id, [this](engine::AudioId ended, const std::string&) { forgetEffect(ended); });
    return id;
}

float AudioEngine::getJingleVolume(const std::string& fullPath) {
    return _musicOn ? getVolumeFactor(fullPath) * getMusicVolume() : 0;
}

bool AudioEngine::isCanPlay(const std::string& fullPath) const {
    const auto copies = _copies.find(fullPath);
    const int playing = copies != _copies.end() ? static_cast<int>(copies->second.size()) : 0;
    // With a limit of 1 a second copy is refused while the first plays. Copies are counted by full
    // path but the limit goes by bare name, so files of one name in two folders share the setting,
    // not the count.
    return playing < Config::shared().get<int>("audio_limit_sound_" + getSoundName(fullPath), _defaultLimit);
}

float AudioEngine::getVolumeFactor(const std::string& fullPath) {
    const auto [factor, isNew] = _volumeFactors.try_emplace(fullPath);
    // Config is asked once for each file; a later change of the setting does not reach a factor
    // already stored here.
    if (isNew) {
        factor->second = Config::shared().get<float>("audio_volume_sound_" + getSoundName(fullPath), 1);
    }
    return factor->second;
}

void AudioEngine::stopEffect(engine::AudioId id) {
    engine::audio().stop(id);
    forgetEffect(id);
}

void AudioEngine::forgetEffect(engine::AudioId id) {
    _jingles.erase(id);
    if (const auto effect = _effects.extract(id)) {
        // A loop has no id here, and this may leave an empty set behind, which isCanPlay() counts
        // as 0 copies.
        _copies[effect.mapped()].erase(id);
    }
}

void AudioEngine::pauseAllEffects() {
    for (const auto& [id, path] : _effects) {
        engine::audio().pause(id);
    }
}

void AudioEngine::resumeAllEffects() {
    for (const auto& [id, path] : _effects) {
        engine::audio().resume(id);
    }
}

void AudioEngine::playMusic(const std::string& path, bool loop) {
    const std::string expanded = xmlLoader::macros::parse(path);
    // The path is stored before the file is looked up, so repeated requests for a missing track
    // report it once, and the music already playing goes on.
    if (std::exchange(_musicPath, expanded) == expanded) {
        return;
    }
    const std::string fullPath = findSound(expanded);
    if (fullPath.empty()) {
        return;
    }

    stopMusic();
    _musicId = engine::audio().playMusic(fullPath, loop, _musicOn ? getMusicVolume() : 0);
    engine::audio().setFinishCallback(_musicId, [this](engine::AudioId ended, const std::string&) {
        // A replaced track may report its end late; the check keeps it from clearing the id of the
        // new one.
        if (ended == _musicId) {
            _musicId = engine::kInvalidAudioId;
        }
    });
}

void AudioEngine::stopMusic() {
    // The id is cleared before stop() runs, so a finish callback raised during the call no longer
    // matches it.
    engine::audio().stop(std::exchange(_musicId, engine::kInvalidAudioId));
}

void AudioEngine::pauseBackgroundMusic() {
    engine::audio().pauseAll();
}

void AudioEngine::resumeBackgroundMusic() {
    engine::audio().resumeAll();
}
