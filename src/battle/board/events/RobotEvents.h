#pragma once

#include "zb/events/SoundEvents.h"
#include "zb/events/SpineEvents.h"

// The robot's animations and sounds depend on its parts. These commands complete a name with the robot's "behaviour
// type" for it; for any other owner they are the plain ones.

// "spineAnimateRobot": appends "_" and the type to the animation's name.
class EventSpineAnimateRobot final : public EventSpineAnimate {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;

private:
    bool _completesPlay = false;
    bool _completesNext = false;
};

// "playsound_robot": puts the type in place of the last "*" of the sound's name, once and for all.
class EventPlaySoundRobot final : public EventPlaySound {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;

private:
    std::string _behaviour;
};
