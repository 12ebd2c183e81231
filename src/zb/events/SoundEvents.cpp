#include "zb/events/SoundEvents.h"

#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "zb/text/Conversions.h"
#include "zb/ui/AudioEngine.h"

namespace {

constexpr std::string_view kPlayTimer = "EventPlaySound::play";
constexpr std::string_view kStopTimer = "EventPlaySound::stop";

} // namespace

void EventPlaySound::execute(NodeExt*) {
    if (_predelay == 0) {
        play();
    } else if (!engine::scheduler().isScheduled(this, kPlayTimer)) {
        callLater(kPlayTimer, _predelay, &EventPlaySound::play);
    }
}

void EventPlaySound::play() {
    if (engine::scheduler().isScheduled(this, kStopTimer)) {
        return;
    }
    if (_isMusic) {
        AudioEngine::shared().playMusic(_sound, false);
    } else {
        _soundId = AudioEngine::shared().playEffect(_sound, _isLooped, _panoram);
    }
    if (_isLooped) {
        callLater(kStopTimer, _duration, &EventPlaySound::stop);
    }
}

void EventPlaySound::stop() {
    if (_soundId != engine::kInvalidAudioId) {
        AudioEngine::shared().stopEffect(std::exchange(_soundId, engine::kInvalidAudioId));
    }
}

void EventPlaySound::callLater(std::string_view timer, float seconds, void (EventPlaySound::*method)()) {
    engine::scheduler().scheduleOnce(this, timer, seconds,
                                     [self = IntrusivePtr(this), method](float) { (self.get()->*method)(); });
}

void EventPlaySound::setParam(const std::string& name, const std::string& value) {
    if (name == "sound") {
        _sound = value;
    } else if (name == "looped") {
        _isLooped = strToBool(value);
    } else if (name == "predelay") {
        _predelay = strToFloat(value);
    } else if (name == "duration") {
        _duration = strToFloat(value);
    } else if (name == "panoram") {
        _panoram = strToFloat(value);
    } else if (name == "as_music") {
        _isMusic = strToBool(value);
    }
}

std::string EventPlaySound::getParam(const std::string& name) const {
    if (name == "sound") {
        return _sound;
    }
    if (name == "looped") {
        return toStr(_isLooped);
    }
    if (name == "predelay") {
        return toStr(_predelay);
    }
    if (name == "duration") {
        return toStr(_duration);
    }
    return name == "panoram" ? toStr(_panoram) : std::string();
}

void EventPlaySoundRandom::execute(NodeExt*) {
    if (!_sounds.empty()) {
        AudioEngine::shared().playEffect(_sounds[engine::randomInt(0, static_cast<int>(_sounds.size()) - 1)]);
    }
}

void EventPlaySoundRandom::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (const std::string_view sound = element.attribute("sound").value(); tag == "id" && !sound.empty()) {
        _sounds.emplace_back(sound);
    }
}
