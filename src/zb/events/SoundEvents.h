#pragma once

#include "engine/audio/Audio.h"
#include "zb/events/EventBase.h"

// "playsound": plays an effect or a music track, at once or after a delay. A looped effect is stopped after its
// duration. The command outlives its list while it waits for either; running it again meanwhile adds nothing.
class EventPlaySound : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) const override;

protected:
    const std::string& getSound() const { return _sound; }
    void setSound(std::string sound) { _sound = std::move(sound); }

private:
    void play();
    void stop();
    void callLater(std::string_view timer, float seconds, void (EventPlaySound::*method)());

    std::string _sound;
    float _predelay = 0;
    float _duration = 0;
    float _panoram = 0;
    bool _isLooped = false;
    bool _isMusic = false;
    engine::AudioId _soundId = engine::kInvalidAudioId;
};

// "playsound_random": plays one of the effects that its `id` children name.
class EventPlaySoundRandom final : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string&, const std::string&) override {}
    void loadXmlEntity(const std::string& tag, pugi::xml_node element) override;

private:
    std::vector<std::string> _sounds;
};
