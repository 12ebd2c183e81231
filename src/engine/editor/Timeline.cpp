/*
 * Plays a range of a scene's animations on the nodes below its target. Each step moves the time
 * forward, stops at every event on the way and carries what is left over into the next animation.
 * Entering an animation looks up its nodes anew and rewinds its events and switches. Callbacks may
 * start, stop or pause the timeline from within a step, so _run is raised by each start, stop and
 * play, and a step that finds it changed gives up.
 */
#include "engine/editor/Timeline.h"

#include "engine/base/Diagnostics.h"
#include "engine/editor/SceneAnimation.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times that should add up to a key's time may fall a hair short of it.
constexpr float kTimeSlack = 1e-4f;

// "a/b" leads to child "a" and then to its child "b"; an empty path is the node itself. A name
// that is not found ends the search with null.
Node* findByPath(Node* node, std::string_view path) {
    while (node && !path.empty()) {
        const std::string_view name = path.substr(0, path.find('/'));
        node = node->getChildByName(name);
        // The last name has no "/" after it, so the length is held to what is left.
        path.remove_prefix(std::min(name.size() + 1, path.size()));
    }
    return node;
}

// Takes a copy, since a callback may replace itself.
template <typename Callback, typename... Args>
void call(Callback callback, const Args&... args) {
    if (callback)
        callback(args...);
}

} // namespace

bool Timeline::hasAnimation(std::string_view name) const {
    return std::ranges::find(*_animations, name, &SceneAnimation::name) != _animations->end();
}

bool Timeline::play(std::string_view name, bool loop) {
    const auto found = std::ranges::find(*_animations, name, &SceneAnimation::name);
    if (found == _animations->end()) {
        reportMissing(Missing::Animation, name);
        return false;
    }
    const std::size_t index = found - _animations->begin();
    playRange(index, index, loop);
    return true;
}

void Timeline::playFromStart(bool loop) {
    // Needs at least one animation, as the size is unsigned and 0 - 1 would wrap round.
    playRange(0, _animations->size() - 1, loop);
}

void Timeline::setAnimationEndCallback(const std::string& name, std::function<void()> callback) {
    _animationEndCallbacks[name] = std::move(callback);
}

void Timeline::start(Node* target) {
    Action::start(target);
    ++_run;
    // play may have been called before there was a target, when enter could not look up any nodes;
    // it is done here instead.
    if (!_hasEnded)
        enter(_first);
}

void Timeline::step(float dt) {
    while (isPlaying()) {
        const float duration = getCurrent().duration;
        const float time = _time + dt;
        const bool reachesEnd = time + kTimeSlack >= duration;
        if (!playUntil(reachesEnd ? duration : time) || !reachesEnd || !finishAnimation())
            return;
        // With the time at 0.8, a dt of 0.5 and a duration of 1, 0.3 goes to the next animation.
        // An end reached only thanks to the slack would leave less than nothing, hence the max.
        dt = std::max(time - duration, 0.f);
    }
}

void Timeline::stop() {
    ++_run;
    Action::stop();
}

const SceneAnimation& Timeline::getCurrent() const {
    return (*_animations)[_current];
}

void Timeline::playRange(std::size_t first, std::size_t last, bool loop) {
    ++_run;
    _first = first;
    _last = last;
    _loops = loop;
    _isPaused = false;
    _hasEnded = false;
    enter(first);
    show();
}

void Timeline::enter(std::size_t animation) {
    _current = animation;
    _time = 0;
    _nextEvent = 0;
    _tracks.clear();
    if (!getTarget())
        return;
    for (const SceneAnimation::Track& track : getCurrent().tracks) {
        Node* node = findByPath(getTarget(), track.path);
        if (!node)
            reportMissing(Missing::Animation, getCurrent().name + ": node " + track.path);
        // A missing node still gets its entry, because show pairs _tracks with the animation's
        // tracks by index.
        _tracks.push_back({node});
    }
}

void Timeline::show() {
    for (std::size_t i = 0; i < _tracks.size(); ++i) {
        const SceneAnimation::Track& track = getCurrent().tracks[i];
        Node* node = _tracks[i].node.get();
        if (!node)
            continue;
        const auto& switches = track.switches.getKeys();
        // The index moves past each switch as it is set, so a switch runs once per lap. Switches
        // go before the sampled values, which thus have the last word.
        for (auto& next = _tracks[i].nextSwitch; next < switches.size() && switches[next].time <= _time + kTimeSlack;)
            switches[next++].value(*node);
        track.apply(*node, _time);
    }
}

// Answers false when an event has put a stop to this step.
bool Timeline::playUntil(float time) {
    const unsigned run = _run;
    const auto& events = getCurrent().events.getKeys();
    while (_nextEvent < events.size() && events[_nextEvent].time <= time + kTimeSlack) {
        // The event is counted as done before its callback runs, so it does not fire again after a
        // pause. The nodes are first shown as at the event's own time, even when the step goes
        // well beyond it.
        const auto& event = events[_nextEvent++];
        _time = event.time;
        show();
        call(_eventCallback, event.value);
        if (_run != run || _isPaused)
            return false;
    }
    // An event within the slack may lie just after `time`; the clock does not go back from it.
    _time = std::max(_time, time);
    show();
    return true;
}

// Moves on to what follows, and answers whether the rest of this step is to be spent on that.
bool Timeline::finishAnimation() {
    const std::string& name = getCurrent().name;
    const bool endsLap = _current == _last;
    // The state moves on before the callbacks run, so that a callback that plays something else is
    // not overruled by this.
    if (endsLap && !_loops)
        _hasEnded = true;
    else
        enter(endsLap ? _first : _current + 1);

    const unsigned run = _run;
    if (const auto found = _animationEndCallbacks.find(name); found != _animationEndCallbacks.end())
        call(found->second);
    // Called after each lap, also of a loop, unless the animation's own callback has just started
    // or stopped the timeline.
    if (endsLap && _run == run)
        call(_endCallback);

    // A lap that takes no time is played once a frame.
    constexpr float kShortestLap = 1e-3f;
    const auto takesTime = [](const SceneAnimation& animation) { return animation.duration >= kShortestLap; };
    const auto begin = _animations->begin();
    // Without a lasting animation in the range, a loop would use up none of the step's time and
    // step would never return.
    return _run == run && (!endsLap || std::any_of(begin + _first, begin + _last + 1, takesTime));
}

} // namespace engine
