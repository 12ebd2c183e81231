/*
 * Turns game events into quest counts. loadXML reads a task's attributes, builds its store keys
 * from them and restores its count and active state; after that dispatch compares each event's
 * name with one made from the same attributes. A match changes the count and writes it to the
 * store, and the returned true tells the caller to save. Counts are held at the total, because
 * checkTask asks for the two to be equal.
 */
#include "meta/quests/QuestTask.h"

#include "engine/base/Clock.h"
#include "playerdata/UserData.h"
#include "zb/Factory.h"
#include "zb/text/Conversions.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// These must be the keys that QuestManager makes for its slots. A slot missing here would leave
// its task inactive after loading, until the quest screen is opened.
constexpr std::array kSlotKeys{"task_1", "task_2", "task_3"};
constexpr std::int64_t kStreakWindowSeconds = engine::kSecondsPerDay;

std::string eventName(const ParamCollection& event) {
    return event.get("name");
}

} // namespace

IntrusivePtr<QuestTaskBase> QuestTaskBase::create(const std::string& type) {
    return Factory::shared().build<QuestTaskBase>(type);
}

void QuestTaskBase::loadXML(const pugi::xml_node& task) {
    readAttributes(task);
    _total = task.attribute("count").as_int();
    // The stem needs the attributes and the total, so both are read before it. A task of type
    // "earn", by_unit "gold" and count 500 gets "earn_gold_500_progress" and "earn_gold_500_task".
    // Every kind puts the total in its stem, so changing a count in the quest file gives the task
    // new keys and leaves its saved progress behind.
    const std::string stem = makeStem();
    _progressKey = stem + "_progress";
    _taskKey = stem + "_task";
    UserData& store = UserData::shared();
    _count = store.get<int>(_progressKey, 0);
    _active = std::ranges::any_of(kSlotKeys, [&](const char* slot) { return store.get_string(slot) == _taskKey; });
}

float QuestTaskBase::getPercent() const {
    return _total > 0 ? 100.f * static_cast<float>(_count) / static_cast<float>(_total) : 0.f;
}

bool QuestTaskBase::step() {
    if (_count < _total) {
        ++_count;
    }
    writeCount();
    return true;
}

void QuestTaskBase::writeCount() const {
    UserData::shared().write(_progressKey, _count);
}

bool QuestTaskKillUnit::dispatch(const ParamCollection& event) {
    // A full count refuses the event, so kills after the end cause no needless save.
    if (!_active || eventName(event) != _byUnit || _count >= _total) {
        return false;
    }
    return step();
}

std::string QuestTaskKillUnit::makeStem() const {
    // The double underscore is part of keys already in players' saves; another spelling would lose
    // their progress.
    return _type + "_" + _creep + "_" + _byUnit + "__" + toStr(_total);
}

void QuestTaskKillUnit::readAttributes(const pugi::xml_node& task) {
    _type = task.attribute("type").as_string();
    _creep = task.attribute("creep").as_string();
    _byUnit = task.attribute("by_unit").as_string();
}

bool QuestTaskImprovement::dispatch(const ParamCollection& event) {
    if (!_active || eventName(event) != _typeUp + "_" + _type || _count >= _total) {
        return false;
    }
    const int level = strTo<int>(event.get("level"));
    // With level_to 3, an event of level 3 or 0 counts and one of level 2 does not; step runs only
    // on a match.
    return (level == _levelTo || level == 0) && step();
}

std::string QuestTaskImprovement::makeStem() const {
    return _type + "_" + toStr(_levelTo) + "_" + toStr(_total);
}

void QuestTaskImprovement::readAttributes(const pugi::xml_node& task) {
    _levelTo = task.attribute("level_to").as_int();
    _type = task.attribute("type").as_string();
    _typeUp = task.attribute("type_up").as_string();
}

bool QuestTaskEarn::dispatch(const ParamCollection& event) {
    if (!_active || eventName(event) != _byUnit + "_" + _type) {
        return false;
    }
    // With 480 of 500, an event of 50 gives 500, not 530. A negative count adds nothing.
    _count = std::min(_total, _count + std::max(0, strTo<int>(event.get("count"))));
    writeCount();
    return true;
}

std::string QuestTaskEarn::makeStem() const {
    return _type + "_" + _byUnit + "_" + toStr(_total);
}

void QuestTaskEarn::readAttributes(const pugi::xml_node& task) {
    _type = task.attribute("type").as_string();
    _byUnit = task.attribute("by_unit").as_string();
}

bool QuestTaskFinishGame::dispatch(const ParamCollection& event) {
    if (!_active) {
        return false;
    }
    const std::string name = eventName(event);
    // With task "win", type "finish" and count_ad "3", "win_finish" counts at once, while
    // "win_finish_3" must also pass the checks below.
    const std::string plain = _task + "_" + _type;
    if (name == plain) {
        return step();
    }
    if (name != plain + "_" + _countAd) {
        return false;
    }
    const bool countMatches = strTo<int>(event.get("count")) == strTo<int>(_countAd);
    // The battle reports before it records the level as passed, so a first victory has the passed count as its index.
    const bool firstVictory = strTo<int>(event.get("level")) == UserData::shared().level_getCountPassed();
    // "life_robot" is spared the first victory rule, so levels already passed count for it too.
    if (countMatches && (firstVictory || _task == "life_robot")) {
        return step();
    }
    return false;
}

int QuestTaskFinishGame::twoParametrs() const {
    return strTo<int>(_countAd);
}

std::string QuestTaskFinishGame::makeStem() const {
    return _type + "_" + _task + "_" + toStr(_total);
}

void QuestTaskFinishGame::readAttributes(const pugi::xml_node& task) {
    _type = task.attribute("type").as_string();
    _task = task.attribute("task").as_string();
    _countAd = task.attribute("count_ad").as_string();
}

void QuestTaskOther::loadXML(const pugi::xml_node& task) {
    // The base goes first: it reads what makeStem joins and finds out whether the task is active.
    QuestTaskBase::loadXML(task);
    _timerKey = makeStem() + "_task_timer";
    if (_active) {
        _timer = UserData::shared().get<float>(_timerKey, 0.f);
    }
}

bool QuestTaskOther::dispatch(const ParamCollection& event) {
    if (!_active || eventName(event) != _task + "_" + _type) {
        return false;
    }
    // Each of the two special rules belongs to its own task, so that claiming a daily reward leaves other quests be.
    if (_task == kRewardTask) {
        return countStreak();
    }
    if (_task == kTournamentTask) {
        return keepBestTime(event);
    }
    return step();
}

bool QuestTaskOther::countStreak() {
    // A full streak is left alone, so a late claim cannot start it over before the reward is
    // taken.
    if (_count < _total) {
        UserData& store = UserData::shared();
        const std::int64_t now = engine::wallClockSeconds();
        const std::int64_t stored = store.get<std::int64_t>(_timerKey, 0);
        if (stored == 0) {
            store.write(_timerKey, now);
            ++_count;
        } else if (now >= stored && now - stored <= kStreakWindowSeconds) {
            ++_count;
        } else {
            // The streak is measured from its first claim: a late one, or a clock set back, starts it over.
            store.write(_timerKey, now);
            _count = 1;
        }
    }
    writeCount();
    return true;
}

bool QuestTaskOther::keepBestTime(const ParamCollection& event) {
    const float seconds = strTo<float>(event.get("count"));
    // The total is in minutes. With a total of 5 the limit is 300 seconds: a time of 130 is stored
    // as it is and gives a count of 2, while 300 or more fills the count and is stored as 300.
    const int limit = _total * engine::kSecondsPerMinute;
    if (seconds < static_cast<float>(limit)) {
        _timer = seconds;
        UserData::shared().write(_timerKey, seconds);
    } else {
        _count = _total;
        _timer = static_cast<float>(limit);
        UserData::shared().write(_timerKey, limit);
    }
    // Called for its side effect: it sets the count from the timer, so it must come before
    // writeCount.
    getTime();
    writeCount();
    return true;
}

std::string QuestTaskOther::getTime() {
    // Without a timer the count itself is turned into seconds, so that a count of 4 goes through
    // 240 and comes back as 4.
    return getTimeRemainT(_timer != 0 ? _timer : static_cast<float>(_count * engine::kSecondsPerMinute));
}

std::string QuestTaskOther::getTimeRemainT(float seconds) {
    const int whole = static_cast<int>(seconds);
    // Whole minutes only: 130 seconds give 2. This overwrites the count, so asking for the text
    // also changes the progress.
    _count = (whole % engine::kSecondsPerHour) / engine::kSecondsPerMinute;
    return toStr(_count);
}

std::string QuestTaskOther::makeStem() const {
    return _type + "_" + _task + "_" + toStr(_total);
}

void QuestTaskOther::readAttributes(const pugi::xml_node& task) {
    _type = task.attribute("type").as_string();
    _task = task.attribute("task").as_string();
}
