/*
 * Passes the progress of a slider to the shared audio engine as the sound or the music volume.
 */
#include "map/settings/VolumeSliders.h"

#include "zb/ui/AudioEngine.h"
#include "zb/ui/zbSlider.h"

void setSoundVolumeFromSlider(engine::Ref* sender) {
    // The cast gives null for a null sender as well.
    if (const auto* slider = dynamic_cast<zbSlider*>(sender)) {
        AudioEngine::shared().setSoundVolume(slider->getProgress());
    }
}

void setMusicVolumeFromSlider(engine::Ref* sender) {
    if (const auto* slider = dynamic_cast<zbSlider*>(sender)) {
        AudioEngine::shared().setMusicVolume(slider->getProgress());
    }
}
