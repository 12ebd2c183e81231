#pragma once

#include "map/settings/AudioControls.h"
#include "zb/ui/BlurredLayer.h"

// The settings popup of the world map: the two audio switches with their volumes, and the way to the options, to the
// controls and out of the game. It keeps nothing itself: every change goes straight to the audio engine.
class SettingsLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(SettingsLayer)

    void onLoaded() override;
    void onEnter() override;
    MenuCallback get_callback_by_description(const std::string& description) override;

    // Makes the switches and sliders show how the audio engine stands.
    void checkAudio();
    void cb_sound(engine::Ref* sender, bool enabled);
    void cb_music(engine::Ref* sender, bool enabled);
    // The sender is the slider that moved; the other controls are left as they are.
    void cb_soundVolume(engine::Ref* sender);
    void cb_musicVolume(engine::Ref* sender);
    void cb_moreSettings();
    void cb_helpHotKeys();
    // The question before "exit"; its yes ends the game.
    void askToQuit();

private:
    AudioControls::Channel findControls(const std::string& channel);
    void open(IntrusivePtr<engine::Layer> screen);

    AudioControls _audio;
};
