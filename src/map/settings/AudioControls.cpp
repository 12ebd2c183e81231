/*
 * Keeps the switches and sliders in line with AudioEngine, which holds the state; no copy is kept
 * here. The switch callbacks change the engine first and then redraw both channels from it, while
 * the volume callbacks just pass their sender on.
 */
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
    // The slider shows the level also while the channel is switched off.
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

void AudioControls::cb_music(engine::Ref* /*sender*/, bool enabled) const {
    AudioEngine::shared().musicEnabled(enabled);
    checkAudio();
}

void AudioControls::cb_sound(engine::Ref* /*sender*/, bool enabled) const {
    AudioEngine::shared().soundEnabled(enabled);
    checkAudio();
}

void AudioControls::cb_soundVolume(engine::Ref* sender) {
    setSoundVolumeFromSlider(sender);
}

void AudioControls::cb_musicVolume(engine::Ref* sender) {
    setMusicVolumeFromSlider(sender);
}
