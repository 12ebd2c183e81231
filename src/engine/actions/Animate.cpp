/*
 * Turns progress into a frame index and swaps the sprite's frame when that index changes. start()
 * looks up whether the target is a sprite and forgets the frame shown last, so that the first
 * update() of a run sets one again.
 */
#include "engine/actions/Animate.h"

#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

Animate::Animate(IntrusivePtr<Animation> animation)
    : _animation(animation ? std::move(animation) : make<Animation>(Animation::Frames(), 0.f)) {
    setDuration(_animation->getDuration());
}

IntrusivePtr<Action> Animate::reverse() const {
    const Animation::Frames& frames = _animation->getFrames();
    return make<Animate>(
        make<Animation>(Animation::Frames(frames.rbegin(), frames.rend()), _animation->getSecondsPerFrame()));
}

void Animate::start(Node* target) {
    IntervalAction::start(target);
    _sprite = dynamic_cast<Sprite*>(target);
    _shownFrame = kNoFrame;
}

void Animate::update(float progress) {
    const Animation::Frames& frames = _animation->getFrames();
    if (!_sprite || frames.empty())
        return;
    const int count = static_cast<int>(frames.size());
    // With 4 frames, a progress of 0.5 gives frame 2, and 1 gives 4, which is clamped to 3. An
    // overshooting ease is held to the end frames too.
    const int frame = std::clamp(static_cast<int>(progress * count), 0, count - 1);
    if (std::exchange(_shownFrame, frame) != frame)
        _sprite->setSpriteFrame(frames[frame]);
}

} // namespace engine
