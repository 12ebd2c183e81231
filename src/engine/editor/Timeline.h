#pragma once

#include "engine/actions/Action.h"
#include "engine/base/WeakPtr.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SceneAnimation;

// Plays the animations of an editor scene on the tree built from the same file. Run it on that tree's root, where it
// stays for good, idle until something is played. Playing shows the first moment at once; that moment's events come
// with the next step. Any callback may play, pause or stop the timeline, or remove the node.
class Timeline final : public Cloneable<Timeline, Action> {
public:
    using Animations = std::vector<SceneAnimation>;
    using EventCallback = std::function<void(const std::string& event)>;

    // There must be at least one animation.
    explicit Timeline(std::shared_ptr<const Animations> animations) : _animations(std::move(animations)) {}

    bool hasAnimation(std::string_view name) const;
    // An unknown name is reported as missing and changes nothing.
    bool play(std::string_view name, bool loop);
    // Plays all the animations, end to end in the order of the file.
    void playFromStart(bool loop);

    // Called from an event, it holds the picture at the very moment of that event.
    void pause() { _isPaused = true; }
    // Does nothing once what was played has ended.
    void resume() { _isPaused = false; }
    bool isPlaying() const { return !_isPaused && !_hasEnded; }

    void setEventCallback(EventCallback callback) { _eventCallback = std::move(callback); }
    // Called each time the animation of that name reaches its end.
    void setAnimationEndCallback(const std::string& name, std::function<void()> callback);
    // Called each time all that was asked for has been played, so once a lap when looping.
    void setEndCallback(std::function<void()> callback) { _endCallback = std::move(callback); }

    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    struct TrackState {
        WeakPtr<Node> node;
        std::size_t nextSwitch = 0;
    };

    const SceneAnimation& getCurrent() const;
    void playRange(std::size_t first, std::size_t last, bool loop);
    void enter(std::size_t animation);
    void show();
    bool playUntil(float time);
    bool finishAnimation();

    std::shared_ptr<const Animations> _animations;
    std::size_t _first = 0;
    std::size_t _last = 0;
    std::size_t _current = 0;
    float _time = 0;
    std::size_t _nextEvent = 0;
    std::vector<TrackState> _tracks;
    unsigned _run = 0; // Changes when a callback plays something else or stops the timeline.
    bool _loops = false;
    bool _isPaused = false;
    bool _hasEnded = true;

    EventCallback _eventCallback;
    std::function<void()> _endCallback;
    std::map<std::string, std::function<void()>> _animationEndCallbacks;
};

} // namespace engine
