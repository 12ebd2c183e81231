/*
 * Shows the daily reward's panel and moves it between ready and waiting. loadState() rebuilds the
 * state from the save on entry, on "game_on_show" and when the active flag changes. A tap on the
 * panel creates the reward layer, starts the wait and saves the claim; a tick each second then
 * refreshes the label until stopRewardWaiting() makes the panel ready again. The remaining time is
 * derived from the saved start and the wall clock, and the touch listener is switched off for as
 * long as the wait runs.
 */
#include "meta/daily/DailyRewardNotificationLayer.h"

#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/text/TextInterface.h"
#include "meta/quests/QuestManager.h"
#include "meta/tutorial/TutorialManager.h"
#include "platform/NotificationsPlugin.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/ui/SmartScene.h"
#include "zb/xml/Properties.h"

#include <string>

namespace {

constexpr std::string_view kStartTimeKey = "daily_reward_start_time";
constexpr std::string_view kResetTimeKey = "daily_reward_reset_time";
constexpr std::string_view kLevelKey = "daily_reward_level";
constexpr std::string_view kActiveKey = "DailyRewardNotificationLayerActive";
constexpr char kTickKey[] = "REWARD_TICK";
constexpr int kNotificationId = 1;
// A touch that travels further than this is the map being dragged, not a tap on the panel.
constexpr float kTapSlop = 16;

// Wall time goes on while the game is closed, so a start time saved in one run can be compared
// with the clock of the next.
std::int64_t now() {
    return engine::wallClockSeconds();
}

} // namespace

bool DailyRewardNotificationLayer::init() {
    if (!LayerExt::init()) {
        return false;
    }
    engine::events().add(engine::make<engine::CustomListener>("game_on_show", [this] { loadState(); }), this);
    // Kept as a member because the wait switches this listener off and on.
    _touchListener = engine::make<engine::TouchListener>();
    _touchListener->onBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    _touchListener->onEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    engine::events().add(_touchListener, this);
    return true;
}

void DailyRewardNotificationLayer::onLoaded() {
    LayerExt::onLoaded();
    _timeLabel = getChildByPath("time_label");
    _panelSprite = getChildByPath("panel_sprite");
    _rewardDelay = getParam("reward_delay");
    _active = UserData::shared().get<bool>(kActiveKey, true);
}

void DailyRewardNotificationLayer::onEnter() {
    LayerExt::onEnter();
    loadState();
    // Must follow loadState(), which sets the visibility by the active flag: on entry the number
    // of passed levels has the last word.
    setVisible(isOpened());
}

bool DailyRewardNotificationLayer::setProperty(const std::string& name, const std::string& value) {
    if (name == "active") {
        // Goes through setActive(), so a flag set as a property is written to the user data too.
        setActive(strTo<bool>(value));
        return true;
    }
    return LayerExt::setProperty(name, value);
}

void DailyRewardNotificationLayer::setActive(bool active) {
    UserData::shared().write(kActiveKey, active);
    _active = active;
    // Applies the new flag to the visibility and brings the wait up to date.
    loadState();
}

bool DailyRewardNotificationLayer::isReady() const {
    // Both conditions hold from the start, so a player without a saved claim counts as ready.
    return !_waiting && _remaining <= 0;
}

void DailyRewardNotificationLayer::loadState() {
    setVisible(_active);
    const auto saved = UserData::shared().get<std::int64_t>(kStartTimeKey, 0);
    // No claim was ever saved: the panel is ready with the streak's starting level, and _startTime
    // stays 0 so that a later call still does the full read.
    if (saved == 0) {
        updateRewards();
        runEvent("give_reward");
        return;
    }
    // Saved at 1000 with a delay of 600, the wait has 400 seconds left at 1200. Zero or less means
    // that the day is ready.
    _remaining = static_cast<int>(saved + _rewardDelay - now());
    // The save was already taken over, so the streak in memory stands and the tick is already
    // scheduled if a wait runs. What may have changed is the clock, so a wait that ran out in the
    // meantime ends here.
    if (_startTime != 0) {
        if (_waiting) {
            _remaining <= 0 ? stopRewardWaiting() : updateTimeLabel();
        }
        return;
    }
    _startTime = saved;
    _streak.level = UserData::shared().get<int>(kLevelKey, 1);
    _streak.resetTime = UserData::shared().get<std::int64_t>(kResetTimeKey, 0);
    updateRewards();
    if (_remaining > 0) {
        // A wait read from the save counts down like one begun here.
        _waiting = true;
        // This is what keeps a tap from opening the reward early; the touch handlers do not check
        // the wait themselves.
        _touchListener->setEnabled(false);
        schedule(kTickKey, 1, [this](float dt) { tick(dt); });
        updateTimeLabel();
    } else {
        runEvent("give_reward");
    }
}

void DailyRewardNotificationLayer::saveState() {
    // All three values are written before the one save(), so that the start time and the streak it
    // belongs to are stored together.
    UserData& store = UserData::shared();
    store.write(kStartTimeKey, std::to_string(_startTime));
    store.write(kResetTimeKey, std::to_string(_streak.resetTime));
    store.write(kLevelKey, std::to_string(_streak.level));
    store.save();
}

void DailyRewardNotificationLayer::startRewardWaitinig() {
    const std::int64_t claimedAt = now();
    // The claim comes first, because updateRewards() shows the day of the new level and
    // saveState() stores it.
    _streak.claim(claimedAt, getParam("duration"));
    _waiting = true;
    _touchListener->setEnabled(false);
    _remaining = _rewardDelay;
    _startTime = claimedAt;
    schedule(kTickKey, 1, [this](float dt) { tick(dt); });
    runEvent("reset");
    updateRewards();
    updateTimeLabel();
    saveState();
    // _remaining still holds the whole delay here.
    NotificationsPlugin::shared().show("", Language::shared().string("local_notification_daily_reward"), _remaining,
                                       kNotificationId);
}

// Undoes what the start of a wait set up: the flag, the disabled touch and the tick. "give_reward"
// then puts the layout in its ready state.
void DailyRewardNotificationLayer::stopRewardWaiting() {
    _waiting = false;
    _touchListener->setEnabled(true);
    unschedule(kTickKey);
    runEvent("give_reward");
}

bool DailyRewardNotificationLayer::isOpened() const {
    // A configured level of 3 opens the reward once three levels are passed; without the setting
    // one is enough.
    return Config::shared().get<int>("dailyRewardLevel", 1) <= UserData::shared().level_getCountPassed();
}

void DailyRewardNotificationLayer::tick(float /*dt*/) {
    // Counted from the clock rather than by ticks, so a slow or paused scheduler loses no time.
    _remaining = static_cast<int>(_startTime + _rewardDelay - now());
    updateTimeLabel();
    if (_remaining <= 0) {
        stopRewardWaiting();
    }
}

void DailyRewardNotificationLayer::updateTimeLabel() {
    if (auto* label = dynamic_cast<engine::TextInterface*>(_timeLabel)) {
        label->setString(daily::countdownText(_remaining));
    }
}

// Group 1 fills "i1/count_label" and "i1/image", group 2 fills "i2", and so on; parts that the
// layout lacks are skipped. Two groups end with "panel_position_2", by which the layout arranges
// itself for that number.
void DailyRewardNotificationLayer::updateRewards() {
    const std::vector<daily::CardGroup> groups = daily::loadDay(_streak.level);
    for (std::size_t index = 0; index < groups.size(); ++index) {
        const std::string slot = "i" + std::to_string(index + 1);
        if (auto* label = dynamic_cast<engine::TextInterface*>(getChildByPath(slot + "/count_label"))) {
            label->setString("x" + groups[index].countText);
        }
        if (engine::Node* image = getChildByPath(slot + "/image")) {
            xmlLoader::setProperty(image, xmlLoader::kImage,
                                   "cards::back_" + std::to_string(groups[index].rarity) + ".png");
        }
    }
    runEvent("panel_position_" + std::to_string(groups.size()));
}

void DailyRewardNotificationLayer::showRewardPresentation() {
    TutorialManager::shared().dispatch("dailyreward_open");
    ParamCollection event;
    event["name"] = "reward_other";
    QuestManager::shared().dispatch(event);

    SmartScene* scene = getSmartScene();
    // Has to be created before startRewardWaitinig(), which changes the level: the player gets the
    // day that the panel showed, not the next one.
    const auto presentation = DailyRewardLayer::create(_streak.level);
    if (!scene || !presentation) {
        return;
    }
    // This panel is the owner as well, so the presentation stops calling it once it is gone.
    presentation->setDelegate(this, this);
    // The cards are the player's already, so the claim is saved with them: a game that ends while they are shown must
    // not give the same day again.
    startRewardWaitinig();
    scene->pushLayer(presentation, true, false, false);
}

bool DailyRewardNotificationLayer::isOnPanel(engine::Vec2 location) const {
    return _panelSprite && isVisibleInTree() && _panelSprite->getBoundingBox().contains(convertToNodeSpace(location));
}

bool DailyRewardNotificationLayer::onTouchBegan(engine::Touch& touch) {
    return isOnPanel(touch.getLocation());
}

// The panel opens when the finger lifts rather than when it lands, and lets the touch through, so that the map
// still glides when a drag starts on it.
void DailyRewardNotificationLayer::onTouchEnded(engine::Touch& touch) {
    // Squared lengths spare the root: a move of 10 by 12 gives 244, within 256, and is a tap,
    // while 12 by 12 gives 288 and is a drag. The finger must also lift on the panel.
    const bool isTap = touch.getStartLocation().distanceSquared(touch.getLocation()) <= kTapSlop * kTapSlop;
    if (isTap && isOnPanel(touch.getLocation())) {
        showRewardPresentation();
    }
}

void DailyRewardNotificationLayer::rewardReceived() {
    // Nothing is left to do: the claim was saved as the cards were given, and the wait runs since.
}

int DailyRewardNotificationLayer::getParam(std::string_view name) const {
    // A parameter that the layout does not give counts as 0; for "reward_delay" that means no
    // wait.
    return strTo<int>(getParamCollection().get(name, "0"));
}
