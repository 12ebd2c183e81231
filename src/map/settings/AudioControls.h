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
    // Switch a channel, then show how things stand.
    void cb_music(engine::Ref* sender, bool enabled) const;
    void cb_sound(engine::Ref* sender, bool enabled) const;
    // The sender is the slider that moved; any other changes nothing.
    static void cb_soundVolume(engine::Ref* sender);
    static void cb_musicVolume(engine::Ref* sender);

    Channel music;
    Channel sound;
};

// Knows "music_on", "music_off", "music_volume" and the same for "sound", and answers them with the owner's cb_music,
// cb_sound, cb_musicVolume and cb_soundVolume, as the screens with these controls name them.
template <class Owner>
MenuCallback findAudioCallback(Owner* owner, const std::string& description) {
    if (description == "music_on" || description == "music_off") {
        return [owner, enable = description == "music_off"](engine::Ref* sender) { owner->cb_music(sender, enable); };
    }
    if (description == "sound_on" || description == "sound_off") {
        return [owner, enable = description == "sound_off"](engine::Ref* sender) { owner->cb_sound(sender, enable); };
    }
    if (description == "sound_volume") {
        return [owner](engine::Ref* sender) { owner->cb_soundVolume(sender); };
    }
    if (description == "music_volume") {
        return [owner](engine::Ref* sender) { owner->cb_musicVolume(sender); };
    }
    return {};
}
