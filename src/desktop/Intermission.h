#pragma once

#include "engine/input/EventDispatcher.h"
#include "zb/nodes/LayerExt.h"

#include <functional>
#include <string>

// The desktop's rewarded video: a panel that counts a few seconds down and can be skipped. It lies on the overlay, so a
// change of scene cannot cut it short, and it keeps real time whatever the game's speed.
class Intermission final : public LayerExt {
public:
    // Reports one start, and later exactly one finish: completed, or skipped.
    static void play(const std::function<void()>& onStarted, std::function<void(bool completed)> onFinished);

    void update(float dt) override;
    // Closing it early is skipping it.
    void disappearance() override { finish(false); }

private:
    void nameReward(const std::string& reward);
    void blockInput();
    void showTimeLeft(double seconds);
    void finish(bool completed);

    std::function<void(bool)> _onFinished;
    double _endTime = 0;
    engine::ScopedListener _onForeground;
};
