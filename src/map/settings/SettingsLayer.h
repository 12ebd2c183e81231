#pragma once

#include "zb/ui/BlurredLayer.h"
#include "zb/ui/zbSlider.h"

// The settings popup of the world map: the two audio switches with their volumes, and the way to the options, to the
// controls and out of the game. It keeps nothing itself: every change goes straight to the audio engine.
class SettingsLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(SettingsLayer)

    void onLoaded() override;
    void onEnter() override;
    MenuCallback get_callback_by_description(const std::string& description) override;

private:
    // Of a channel's two items, the one that shows says how it stands. A layout may leave any of these out.
    struct ChannelControls {
        IntrusivePtr<engine::Node> onItem;
        IntrusivePtr<engine::Node> offItem;
        IntrusivePtr<zbSlider> volume;

        void show(bool enabled, float level) const;
    };

    ChannelControls findControls(const std::string& channel);
    void checkAudio();
    void cb_sound(bool enabled);
    void cb_music(bool enabled);
    void open(IntrusivePtr<engine::Layer> screen);

    ChannelControls _sound;
    ChannelControls _music;
};
