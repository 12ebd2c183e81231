/*
 * Plays clips on numbered tracks, fading from one to the next, and reports the events and
 * completions that time passes over. play() starts a clip at once and enqueue() lines one up.
 * advance() moves the ages on and gathers cues, and apply() then blends the clips at those ages
 * into a pose. A track's list runs from the oldest clip still fading out to the current one, and
 * is never empty once play() has made the track. Clips are held by pointer and must outlive their
 * playing.
 */
#include "engine/skeletal/ClipMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Keeps a very short looping clip from flooding its listeners in one long frame.
constexpr int kMaxLapsPerStep = 64;
// Absorbs the rounding of a step that was cut to end exactly on a cue.
constexpr double kTimeSlack = 1e-9;

} // namespace

float ClipMixer::Playback::getClipTime() const {
    const double duration = clip->duration;
    // At age 5 a clip of 2 seconds stands at 1 if it loops, and at its end, 2, if not.
    return static_cast<float>(loops && duration > 0 ? std::fmod(age, duration) : std::min(age, duration));
}

float ClipMixer::Playback::getFade() const {
    // A fade time of 0 gives 1 from the start, so the division never sees a zero.
    return age < fadeTime ? static_cast<float>(age / fadeTime) : 1;
}

void ClipMixer::Playback::collectCues(int track, double seconds, std::vector<Cue>& cues) const {
    const double until = age + seconds + kTimeSlack;
    // The start of the span is excluded and its end included, so a cue on the border of two steps
    // comes once. A fresh clip also gives its keys at time 0.
    const auto isPassed = [&](double moment) { return (isFresh || moment > age + kTimeSlack) && moment <= until; };
    const bool hasLaps = loops && clip->duration > 0;
    // Begins with the lap in progress. For a 1 second loop at age 2.9 and a step of 0.3, lap 2
    // gives its completion at 3.0 and lap 3 an event at 3.1; lap 4 starts too late.
    const double firstLap = hasLaps ? std::floor(age / clip->duration) : 0;

    for (int lap = 0; lap < (hasLaps ? kMaxLapsPerStep : 1); ++lap) {
        const double lapStart = (firstLap + lap) * clip->duration;
        if (lapStart > until)
            break;
        for (const auto& key : clip->events.getKeys()) {
            if (isPassed(lapStart + key.time))
                cues.push_back({Cue::Kind::Event, track, key.value});
        }
        if (isPassed(lapStart + clip->duration))
            cues.push_back({Cue::Kind::Completed, track, clip->name});
    }
}

void ClipMixer::play(int track, const Clip& clip, bool loop) {
    Track& chosen = _tracks[track];
    chosen.queue.clear();
    start(chosen, {.clip = &clip, .loops = loop});
}

void ClipMixer::enqueue(int track, const Clip& clip, bool loop, float delay) {
    // On a track that was never started there is nothing to wait for, so the clip plays at once
    // and the delay is not used.
    if (const auto found = _tracks.find(track); found != _tracks.end())
        found->second.queue.push_back({.clip = &clip, .loops = loop, .delay = delay});
    else
        play(track, clip, loop);
}

const Clip* ClipMixer::getCurrentClip(int track) const {
    const auto found = _tracks.find(track);
    return found == _tracks.end() ? nullptr : found->second.playing.back().clip;
}

void ClipMixer::setWeight(int track, float weight) {
    // Applies to the current clip only; the next one starts with its own weight.
    if (const auto found = _tracks.find(track); found != _tracks.end())
        found->second.playing.back().weight = weight;
}

void ClipMixer::advance(float dt, std::vector<Cue>& cues) {
    for (auto& [number, track] : _tracks) {
        double left = std::max(dt, 0.f);
        // Cuts the step where a queued clip is due, so that it gets the rest of the time. With 0.5
        // to go and a wait of 0.2, the old clip passes 0.2, then both pass 0.3. An empty queue
        // waits forever, which ends the loop.
        for (double wait = getTimeUntilNext(track); wait <= left; wait = getTimeUntilNext(track)) {
            pass(number, track, wait, cues);
            left -= wait;
            // start() takes its playback by value, so the entry may be popped afterwards.
            start(track, track.queue.front());
            track.queue.pop_front();
        }
        pass(number, track, left, cues);
    }
}

void ClipMixer::apply(const Pose& setup, Pose& pose) {
    for (const auto& [number, track] : _tracks) {
        _trackPose = pose;
        for (const Playback& playback : track.playing) {
            // Each clip starts from the pose the track was given, not from the clip it fades over.
            // Weight therefore mixes with the tracks before, and fade with the older clips of this
            // track.
            _clipPose = pose;
            playback.clip->apply(playback.getClipTime(), setup, _clipPose);
            _weightedPose = pose;
            _weightedPose.blendTowards(_clipPose, playback.weight);
            _trackPose.blendTowards(_weightedPose, playback.getFade());
        }
        // Hands over the result without a copy; the old pose left in _trackPose is overwritten
        // before its next use.
        std::swap(pose, _trackPose);
    }
}

float ClipMixer::getFadeTime(const Clip& from, const Clip& to) const {
    // The pair is ordered, so the way back may have another fade time. A pair without an entry
    // cuts over at once.
    const auto found = _fadeTimes.find({from.name, to.name});
    return found == _fadeTimes.end() ? 0 : std::max(found->second, 0.f);
}

void ClipMixer::start(Track& track, Playback playback) {
    // A clip that was never shown is nothing to fade from.
    if (!track.playing.empty() && track.playing.back().isFresh)
        track.playing.pop_back();
    // Read after the fresh clip is gone, so the fade is the one from the clip that really shows.
    if (!track.playing.empty())
        playback.fadeTime = getFadeTime(*track.playing.back().clip, *playback.clip);
    track.playing.push_back(playback);
}

double ClipMixer::getTimeUntilNext(const Track& track) const {
    if (track.queue.empty())
        return std::numeric_limits<double>::infinity();
    const Playback& current = track.playing.back();
    const Playback& next = track.queue.front();
    // A positive delay counts from the start of the current clip: with delay 3 and age 1, 2
    // seconds remain.
    if (next.delay > 0)
        return std::max(next.delay - current.age, 0.0);

    const double duration = current.clip->duration;
    // Without a delay, the next clip waits for the end of the current lap, less the fade. A 2
    // second loop at age 5 ends its lap at 6, so with a fade of 0.5 the wait is 0.5.
    const double end = current.loops && duration > 0 ? (std::floor(current.age / duration) + 1) * duration : duration;
    return std::max(end - getFadeTime(*current.clip, *next.clip) - current.age, 0.0);
}

void ClipMixer::pass(int number, Track& track, double seconds, std::vector<Cue>& cues) {
    // A clip gives its cues until it has faded out: a quick follow-up must not cost a blow its "hit".
    for (auto playback = track.playing.begin(); playback != track.playing.end(); ++playback) {
        double shownFor = seconds;
        // Limits the cues to the time before a later clip covers this one. Running from the oldest
        // clip on matters, as the later ages read here must not have advanced yet.
        for (auto later = std::next(playback); later != track.playing.end(); ++later)
            shownFor = std::min(shownFor, later->fadeTime - later->age);
        playback->collectCues(number, shownFor, cues);
        playback->age += seconds;
        playback->isFresh = false;
    }

    // The newest clip that has fully faded in hides all those before it. They are dropped and it
    // stays, so the list keeps at least one entry.
    const auto opaque = std::find_if(track.playing.rbegin(), track.playing.rend(),
                                     [](const Playback& playback) { return playback.getFade() >= 1; });
    if (opaque != track.playing.rend())
        track.playing.erase(track.playing.begin(), std::prev(opaque.base()));
}

} // namespace engine
