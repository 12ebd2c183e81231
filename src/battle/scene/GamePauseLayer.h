#pragma once

#include "map/settings/AudioControls.h"
#include "playerdata/ScoreCounter.h"
#include "zb/ui/BlurredLayer.h"

#include <functional>
#include <string>

class GameScene;

// The pause menu of a battle: resume, restart and quit, with the switches and sliders for music and sound.
class GamePauseLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(GamePauseLayer)

    using BlurredLayer::init;
    // Fails without a scene.
    bool init(GameScene* scene, const std::string& file);

    MenuCallback get_callback_by_description(const std::string& description) override;
    // Adds "usedialog".
    bool setProperty(const std::string& name, const std::string& value) override;
    using BlurredLayer::setProperty;
    // Resumes the game, whether a button or the back key asks.
    void disappearance() override;

    // A duel's restart costs more than the player has.
    void onNotEnought(kScore kind);
    // Shows which of the music's and the sound's switches tells the present state, and the volumes.
    void checkAudio();

    // The switches and sliders of music and sound work as on the settings screen.
    void cb_music(engine::Ref* sender, bool enabled) { _audio.cb_music(sender, enabled); }
    void cb_sound(engine::Ref* sender, bool enabled) { _audio.cb_sound(sender, enabled); }
    void cb_soundVolume(engine::Ref* sender) { AudioControls::cb_soundVolume(sender); }
    void cb_musicVolume(engine::Ref* sender) { AudioControls::cb_musicVolume(sender); }

private:
    std::string getOptionPath(const std::string& name);
    AudioControls::Channel findChannel(const std::string& name);
    void checkFullscreen();
    void standClearOfField();
    void ask(const std::string& file, std::function<void()> onYes);
    // The buttons.
    void cb_play();
    void cb_restart();
    void cb_restartAnswer();
    void cb_exit();
    void cb_exitAnswer();
    void cb_quitGame();
    void cb_options();
    void cb_controls();

    GameScene* _scene = nullptr;
    AudioControls _audio;
    bool _useDialog = false;
    bool _isClosing = false;
};
