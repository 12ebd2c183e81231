#pragma once

#include "engine/base/Vec2.h"
#include "meta/daily/DailyReward.h"
#include "meta/daily/DailyRewardLayer.h"
#include "zb/nodes/LayerExt.h"

#include <cstdint>

namespace engine {
struct TouchListener;
class Touch;
} // namespace engine

// The daily reward's panel on the world map, the type "freereward_notificationlayer": the next day's cards and the
// wait until it comes. A tap on "panel_sprite" while the day is ready opens its DailyRewardLayer; the wait then starts
// again as the cards are given. The wait and the streak live in the save, so they hold across restarts and time spent
// away.
//
// Its layout gives "reward_delay" (seconds between two days) and "duration" (the streak's window) as parameters, and
// hears the event lists "give_reward" (ready), "reset" (a claim started the wait) and "panel_position_N" (N groups).
class DailyRewardNotificationLayer final : public LayerExt, public DailyRewardDelegate {
public:
    ENGINE_CREATE(DailyRewardNotificationLayer)

    bool init() override;
    void onLoaded() override;
    void onEnter() override;
    bool setProperty(const std::string& name, const std::string& value) override;
    using LayerExt::setProperty;

    // Stores the flag; the panel shows by it until the next entry.
    void setActive(bool active);
    // Reads the save again, as on entry and on the return to the foreground.
    void loadState();

    void rewardReceived() override;

    bool isReady() const;
    int getRemaining() const { return _remaining; }
    int getLevel() const { return _streak.level; }

private:
    // Whether the player has won enough levels for the daily reward.
    bool isOpened() const;
    void saveState();
    void startRewardWaitinig();
    void stopRewardWaiting();
    void tick(float dt);
    void updateTimeLabel();
    void updateRewards();
    void showRewardPresentation();
    bool isOnPanel(engine::Vec2 location) const;
    bool onTouchBegan(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    int getParam(std::string_view name) const;

    engine::Node* _timeLabel = nullptr;
    engine::Node* _panelSprite = nullptr;
    IntrusivePtr<engine::TouchListener> _touchListener;
    daily::Streak _streak;
    std::int64_t _startTime = 0; // 0 until the save was read here
    int _remaining = 0;
    int _rewardDelay = 0;
    bool _active = false;
    bool _waiting = false;
};
