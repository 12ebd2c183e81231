#include "map/settings/AudioControls.h"

#include "map/settings/VolumeSliders.h"
#include "zb/ui/AudioEngine.h"

namespace {

void show(const AudioControls::Channel& channel, bool enabled, float level) {
    if (channel.onItem) {
        channel.onItem->setVisible(enabled);
    }
    if (channel.offItem) {
        channel.offItem->setVisible(!enabled);
    }
    if (channel.volume) {
        channel.volume->setProgress(level);
    }
}

} // namespace

void AudioControls::checkAudio() const {
    const AudioEngine& audio = AudioEngine::shared();
    show(sound, audio.isSoundEnabled(), audio.getSoundVolume());
    show(music, audio.isMusicEnabled(), audio.getMusicVolume());
}

MenuCallback AudioControls::findCallback(const std::string& description) const {
    if (description == "music_on" || description == "music_off") {
        return [this, enable = description == "music_off"](engine::Ref*) {
            AudioEngine::shared().musicEnabled(enable);
            checkAudio();
        };
    }
    if (description == "sound_on" || description == "sound_off") {
        return [this, enable = description == "sound_off"](engine::Ref*) {
            AudioEngine::shared().soundEnabled(enable);
            checkAudio();
        };
    }
    if (description == "sound_volume") {
        return setSoundVolumeFromSlider;
    }
    if (description == "music_volume") {
        return setMusicVolumeFromSlider;
    }
    return {};
}
