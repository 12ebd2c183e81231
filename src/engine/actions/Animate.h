#pragma once

#include "engine/actions/Action.h"
#include "engine/render/SpriteFrame.h"

#include <vector>

namespace engine {

class Sprite;

// Pictures to be shown in turn, each for the same time. It never changes, so any number of actions can share one.
class Animation final : public Ref {
public:
    using Frames = std::vector<IntrusivePtr<SpriteFrame>>;

    Animation(Frames frames, float secondsPerFrame) : _frames(std::move(frames)), _secondsPerFrame(secondsPerFrame) {}

    const Frames& getFrames() const { return _frames; }
    float getSecondsPerFrame() const { return _secondsPerFrame; }
    float getDuration() const { return _secondsPerFrame * static_cast<float>(_frames.size()); }

private:
    Frames _frames;
    float _secondsPerFrame;
};

// Plays an animation once on a sprite, which keeps the last frame. On any other node it only takes its time.
class Animate final : public Cloneable<Animate, IntervalAction> {
public:
    explicit Animate(IntrusivePtr<Animation> animation);

    Animation* getAnimation() const { return _animation.get(); }

    IntrusivePtr<Action> reverse() const override;
    void start(Node* target) override;
    void update(float progress) override;

private:
    static constexpr int kNoFrame = -1;

    IntrusivePtr<Animation> _animation;
    Sprite* _sprite = nullptr;
    int _shownFrame = kNoFrame;
};

} // namespace engine
