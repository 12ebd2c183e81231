#include "zb/events/SpineEvents.h"

#include "engine/skeletal/Clip.h"
#include "zb/text/Conversions.h"
#include "zb/ui/SpineNode.h"

void EventSpineAnimate::execute(NodeExt* owner) {
    auto* spine = dynamic_cast<SpineNode*>(getTarget(owner));
    if (!spine) {
        return;
    }
    spine->setTimeScale(_timeScale);
    if (!spine->getInitialized()) {
        deferTo(*spine, "spinePlay", _play, _loop);
        deferTo(*spine, "spineNext", _next, _nextLoop);
        return;
    }
    setMixTimes(*spine);
    if (!_play.empty()) {
        spine->play(_track, _play, _loop);
    }
    if (!_next.empty()) {
        spine->enqueue(_track, _next, _nextLoop, _nextDelay);
    }
}

void EventSpineAnimate::setMixTimes(SpineNode& spine) const {
    const engine::Clip* clip = spine.getCurrentClip(_track);
    const std::string_view current = clip ? std::string_view(clip->name) : std::string_view();
    const auto mix = [&](std::string_view from, std::string_view to, float seconds) {
        if (seconds >= 0 && !from.empty() && !to.empty()) {
            spine.setFadeTime(from, to, seconds);
        }
    };
    mix(current, _play, _mixTime);
    mix(_play.empty() ? current : _play, _next, _nextMixTime);
}

// A node that has no figure yet keeps its properties until it has.
void EventSpineAnimate::deferTo(SpineNode& spine, const char* property, const std::string& animation, bool loop) const {
    if (!animation.empty()) {
        spine.setProperty(std::string(property) + (loop ? "" : "Once"), animation + ':' + toStr(_track));
    }
}

void EventSpineAnimate::setParam(const std::string& name, const std::string& value) {
    if (name == "play") {
        _play = value;
    } else if (name == "next") {
        _next = value;
    } else if (name == "mixTime") {
        _mixTime = strToFloat(value);
    } else if (name == "nextMixTime") {
        _nextMixTime = strToFloat(value);
    } else if (name == "timeScale") {
        _timeScale = strToFloat(value);
    } else if (name == "nextDelay") {
        _nextDelay = strToFloat(value);
    } else if (name == "loop") {
        _loop = strToBool(value);
    } else if (name == "nextLoop") {
        _nextLoop = strToBool(value);
    } else if (name == "track") {
        _track = strToInt(value);
    } else {
        EventBase::setParam(name, value);
    }
}

void EventSpineReset::execute(NodeExt* owner) {
    if (auto* spine = dynamic_cast<SpineNode*>(getTarget(owner))) {
        spine->resetPose();
    }
}
