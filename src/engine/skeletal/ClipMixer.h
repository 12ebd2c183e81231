#pragma once

#include "engine/skeletal/Clip.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Plays clips on numbered tracks and blends them into one pose. A higher track overrides what its clip animates,
// so a figure can shoot while it walks. On one track, a new clip fades in over the one before it.
// It points at clips without owning them.
class ClipMixer final {
public:
    // Something that a clip came to while time passed.
    struct Cue {
        enum class Kind { Event, Completed };

        Kind kind;
        int track;
        std::string name; // Of the event, or of the completed clip.
    };

    // Replaces the track's clip and drops its queue.
    void play(int track, const Clip& clip, bool loop);
    // Plays the clip once the one before it reaches its end (the end of its present lap, if it loops), early enough
    // for the fade to finish there. A positive delay instead counts from the start of the clip before it.
    void enqueue(int track, const Clip& clip, bool loop, float delay);
    void clearTracks() { _tracks.clear(); }

    bool isIdle() const { return _tracks.empty(); }
    // A clip that does not loop stays current, holding its last pose, until another replaces it.
    const Clip* getCurrentClip(int track) const;
    // How strongly the track's current clip overrides the tracks below; a new clip starts at 1.
    void setWeight(int track, float weight);
    // Without one, `to` replaces `from` at once.
    void setFadeTime(const Clip& from, const Clip& to, float seconds) { _fadeTimes[{from.name, to.name}] = seconds; }

    // Appends the cues passed, each track's in order of time.
    void advance(float dt, std::vector<Cue>& cues);
    void apply(const Pose& setup, Pose& pose);

private:
    struct Playback {
        const Clip* clip = nullptr;
        bool loops = false;
        float delay = 0;
        float weight = 1;
        float fadeTime = 0;
        double age = 0;
        bool isFresh = true; // Cues at time 0 are still to come.

        float getClipTime() const;
        float getFade() const;
        // Those of the coming `seconds`.
        void collectCues(int track, double seconds, std::vector<Cue>& cues) const;
    };

    struct Track {
        std::vector<Playback> playing; // The current clip is last; those before it are fading out.
        std::deque<Playback> queue;
    };

    float getFadeTime(const Clip& from, const Clip& to) const;
    void start(Track& track, Playback playback);
    double getTimeUntilNext(const Track& track) const;
    static void pass(int number, Track& track, double seconds, std::vector<Cue>& cues);

    std::map<int, Track> _tracks;
    std::map<std::pair<std::string, std::string>, float> _fadeTimes;
    // Kept between frames so that blending allocates nothing.
    Pose _clipPose;
    Pose _weightedPose;
    Pose _trackPose;
};

} // namespace engine
