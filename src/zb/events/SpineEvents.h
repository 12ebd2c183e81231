#pragma once

#include "zb/events/EventBase.h"

class SpineNode;

// "spineAnimate": plays an animation on a skeletal target, and may queue another after it.
class EventSpineAnimate : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;

protected:
    const std::string& getPlay() const { return _play; }
    void setPlay(std::string animation) { _play = std::move(animation); }
    const std::string& getNext() const { return _next; }
    void setNext(std::string animation) { _next = std::move(animation); }

private:
    static constexpr float kKeepMixTime = -1;

    void setMixTimes(SpineNode& spine) const;
    void deferTo(SpineNode& spine, const char* property, const std::string& animation, bool loop) const;

    std::string _play;
    std::string _next;
    float _mixTime = kKeepMixTime;
    float _nextMixTime = kKeepMixTime;
    float _timeScale = 1;
    float _nextDelay = 0;
    int _track = 0;
    bool _loop = true;
    bool _nextLoop = true;
};

// "spineReset": puts a skeletal target back into its setup pose.
class EventSpineReset final : public EventBase {
public:
    void execute(NodeExt* owner) override;
};
