#pragma once

#include "zb/NodeExt.h"
#include "zb/ui/zbSlider.h"

#include <string>

// The switches and sliders for music and sound, as the settings and the pause have them. A switch is two buttons, of
// which the one that tells the present state shows: pressing "music_on" turns the music off.
struct AudioControls {
    // Any of the three may be missing.
    struct Channel {
        IntrusivePtr<engine::Node> onItem;
        IntrusivePtr<engine::Node> offItem;
        IntrusivePtr<zbSlider> volume;
    };

    // Makes the controls show how things stand.
    void checkAudio() const;
    // Knows "music_on", "music_off", "music_volume" and the same for "sound". The callbacks refer to this object.
    MenuCallback findCallback(const std::string& description) const;

    Channel music;
    Channel sound;
};
