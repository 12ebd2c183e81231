/*
 * Maps the progress or time of a whole onto its parts and finishes those whose end has passed. The
 * parts sit in InnerAction objects, whose update() and finish() answer false once a callback has
 * stopped or restarted the whole; the loops then return without touching their bookkeeping, which
 * start() may have reset for a new run. start() itself calls stop() first, so a run still under
 * way is ended before its state is lost.
 */
#include "engine/actions/Composites.h"

#include "engine/actions/Instants.h"
#include "engine/actions/Tweens.h"

#include <algorithm>
#include <ranges>

namespace engine {
namespace {

// Frame times that should add up to a part's end may fall a hair short of it.
constexpr float kTimeSlack = 1e-4f;

// Whether a part that ends at `end` is over. One that ends with the whole waits for a progress of exactly 1, so that it
// can follow an ease that overshoots.
bool isOver(float end, float progress, float duration) {
    if (progress == 1)
        return true;
    // A progress below 0 counts as 0, so a leading part that takes no time still runs at the first
    // update.
    return end < duration && std::max(progress, 0.f) * duration + kTimeSlack >= end;
}

} // namespace

Sequence::Sequence(const FiniteActions& parts) {
    _parts.reserve(parts.size());
    for (const auto& part : parts) {
        if (part)
            setDuration(getDuration() + _parts.emplace_back(part).getDuration());
    }
}

IntrusivePtr<Action> Sequence::reverse() const {
    FiniteActions parts;
    // The order turns round as well as the parts: A, B, C becomes C, B, A, each reversed.
    for (const InnerAction& part : std::views::reverse(_parts)) {
        if (!parts.emplace_back(part.reverse()))
            return nullptr;
    }
    return make<Sequence>(parts);
}

void Sequence::start(Node* target) {
    // Must come before the reset below, since stop() finds the running part by _current.
    stop();
    IntervalAction::start(target);
    _current = 0;
    _currentStart = 0;
}

void Sequence::update(float progress) {
    for (; _current < _parts.size(); ++_current) {
        InnerAction& part = _parts[_current];
        const float end = _currentStart + part.getDuration();
        if (!isOver(end, progress, getDuration())) {
            // A part of no time gets here when it ends with the whole; it waits for finish() and
            // must not be divided by.
            if (part.getDuration() > 0) {
                // With parts of 1 and 3 seconds, a progress of 0.5 is 2 seconds in, so the second
                // part gets (2 - 1) / 3, a third of its way.
                const float within = (progress * getDuration() - _currentStart) / part.getDuration();
                // An ease may swing back, but a finished part is never entered again.
                (void)part.update(getTarget(), _currentStart > 0 ? std::max(within, 0.f) : within);
            }
            return;
        }
        if (!part.finish(getTarget()))
            return;
        // Sums the durations in the same order as the constructor, so that rounding does not set
        // the last part's end apart from the total.
        _currentStart = end;
    }
}

void Sequence::stop() {
    // Parts before _current are finished and those after it have not begun, so no other can be
    // running.
    if (_current < _parts.size())
        _parts[_current].stop();
    IntervalAction::stop();
}

Spawn::Spawn(const FiniteActions& parts) {
    _parts.reserve(parts.size());
    for (const auto& part : parts) {
        if (part) {
            _parts.push_back({part});
            setDuration(std::max(getDuration(), part->getDuration()));
        }
    }
}

IntrusivePtr<Action> Spawn::reverse() const {
    FiniteActions parts;
    for (const Part& part : _parts) {
        const auto reversed = part.action.reverse();
        if (!reversed)
            return nullptr;
        // Parts that began together must end together when played backwards: in a whole of 3
        // seconds, a part of 1 second first waits for 2.
        parts.push_back(sequence(make<DelayTime>(getDuration() - reversed->getDuration()), reversed));
    }
    return make<Spawn>(parts);
}

void Spawn::start(Node* target) {
    stop();
    IntervalAction::start(target);
    for (Part& part : _parts)
        part.isFinished = false;
}

void Spawn::update(float progress) {
    for (auto& [action, isFinished] : _parts) {
        if (isFinished)
            continue;
        // In a whole of 4 seconds at progress 0.25, a part of 2 seconds gets 0.25 * 4 / 2 = 0.5.
        const float duration = action.getDuration();
        if (isOver(duration, progress, getDuration())) {
            if (!action.finish(getTarget()))
                return;
            // Set only after finish() has answered true: a callback that restarted the whole has
            // cleared the flags for the new run.
            isFinished = true;
        } else if (duration > 0 && !action.update(getTarget(), progress * getDuration() / duration)) {
            return;
        }
    }
}

void Spawn::stop() {
    for (Part& part : _parts)
        part.action.stop();
    IntervalAction::stop();
}

// A negative count is taken as 0, which leaves update() nothing to run.
Repeat::Repeat(IntrusivePtr<FiniteAction> inner, int times) : _inner(std::move(inner)), _times(std::max(times, 0)) {
    setDuration(_inner.getDuration() * _times);
}

IntrusivePtr<Action> Repeat::reverse() const {
    const auto reversed = _inner.reverse();
    return reversed ? make<Repeat>(reversed, _times) : nullptr;
}

void Repeat::start(Node* target) {
    stop();
    IntervalAction::start(target);
    _finished = 0;
}

void Repeat::update(float progress) {
    for (; _finished < _times; ++_finished) {
        // The end is multiplied out just as the constructor does it, so the last lap's end equals
        // the total and waits for progress 1.
        if (!isOver(_inner.getDuration() * (_finished + 1), progress, getDuration())) {
            if (getDuration() > 0) {
                // With 3 laps, a progress of 0.5 is 1.5 laps: one is finished, and the second gets
                // 0.5.
                const float within = progress * _times - _finished;
                (void)_inner.update(getTarget(), _finished > 0 ? std::max(within, 0.f) : within);
            }
            return;
        }
        if (!_inner.finish(getTarget()))
            return;
    }
}

void Repeat::stop() {
    _inner.stop();
    IntervalAction::stop();
}

IntrusivePtr<Action> RepeatForever::reverse() const {
    const auto reversed = _inner.reverse();
    return reversed ? make<RepeatForever>(reversed) : nullptr;
}

void RepeatForever::start(Node* target) {
    stop();
    Action::start(target);
    _lapTime = 0;
}

void RepeatForever::step(float dt) {
    constexpr float kShortestLap = 1e-3f;
    const float lap = _inner.getDuration();
    // Laps this short are run once a step, however long the step is; a lap of 0 would keep the
    // loop below from ending.
    if (lap < kShortestLap) {
        (void)_inner.finish(getTarget());
        return;
    }
    // With a lap of 1 second and 0.5 on the clock, a step of 2 seconds finishes two laps and
    // leaves 0.5 for the third. The slack can end a lap slightly early and leave the clock just
    // below 0, hence the std::max further down.
    for (_lapTime += dt; _lapTime + kTimeSlack >= lap; _lapTime -= lap) {
        if (!_inner.finish(getTarget()))
            return;
    }
    (void)_inner.update(getTarget(), std::max(_lapTime, 0.f) / lap);
}

void RepeatForever::stop() {
    _inner.stop();
    Action::stop();
}

IntrusivePtr<Sequence> callAfter(float seconds, std::function<void()> function) {
    return sequence(make<DelayTime>(seconds), make<CallFunc>(std::move(function)));
}

} // namespace engine
