/*
 * Completes names with the robot's behaviour type before handing over to the plain spine and sound
 * commands. setParam() keeps the parameters that ask for this and passes the rest to the base
 * class, which also does the playing. An owner that is no UnitRobot leaves the names as they were
 * read.
 */
#include "battle/board/events/RobotEvents.h"

#include "battle/heroes/UnitRobot.h"

void EventSpineAnimateRobot::setParam(const std::string& name, const std::string& value) {
    if (name == "behaviour") {
        _completesPlay = strToBool(value);
    } else if (name == "nextBehaviour") {
        _completesNext = strToBool(value);
    } else {
        EventSpineAnimate::setParam(name, value);
    }
}

void EventSpineAnimateRobot::execute(NodeExt* owner) {
    const std::string play = getPlay();
    const std::string next = getNext();
    if (auto* robot = dynamic_cast<UnitRobot*>(owner)) {
        if (_completesPlay) {
            setPlay(play + "_" + robot->getBehaviourType(play));
        }
        if (_completesNext) {
            setNext(next + "_" + robot->getBehaviourType(next));
        }
    }
    EventSpineAnimate::execute(owner);
    // The command may run again: left completed, "walk_a" would become "walk_a_a" the next time.
    setPlay(play);
    setNext(next);
}

void EventPlaySoundRobot::setParam(const std::string& name, const std::string& value) {
    if (name == "behaviour") {
        _behaviour = value;
    } else {
        EventPlaySound::setParam(name, value);
    }
}

void EventPlaySoundRobot::execute(NodeExt* owner) {
    auto* robot = dynamic_cast<UnitRobot*>(owner);
    // Only the last star is replaced, so "a*b*" keeps its first one.
    if (const std::size_t star = getSound().rfind('*'); robot && !_behaviour.empty() && star != std::string::npos) {
        setSound(std::string(getSound()).replace(star, 1, robot->getBehaviourType(_behaviour)));
    }
    EventPlaySound::execute(owner);
}
