#pragma once

#include "engine/base/Ref.h"
#include "zb/IntrusivePtr.h"
#include "zb/ParamCollection.h"

#include <pugixml.hpp>

#include <string>

// The counting part of a quest: it hears every game event and counts those of its kind while its quest holds a quest
// slot. It writes its count to the save store as it goes; saving is up to the quest manager. The kinds are booked in
// the Factory under the names that the quest file's task "type" gives.
class QuestTaskBase : public engine::Ref {
public:
    // Null when the name is not a booked task kind.
    static IntrusivePtr<QuestTaskBase> create(const std::string& type);

    // True when the event concerned this task: the count was written, so the store wants saving.
    virtual bool dispatch(const ParamCollection& event) = 0;
    virtual int getProgressCurrent() const { return _count; }
    virtual int getProgressTotal() const { return _total; }
    // Also reads the saved count, and whether a quest slot holds the task.
    virtual void loadXML(const pugi::xml_node& task);
    // 0 for a total of 0 or less.
    virtual float getPercent() const;
    // The second number of the quest's description.
    virtual int twoParametrs() const { return 0; }

    bool checkTask() const { return _active && _count == _total; }
    // Completes the count in memory only.
    void setCheat() { _count = _total; }

    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }
    // What the quest slots hold, and the key of the quest's used mark.
    const std::string& getTaskKey() const { return _taskKey; }

protected:
    // The attributes that make the task's keys, joined by "_".
    virtual std::string makeStem() const = 0;
    virtual void readAttributes(const pugi::xml_node& task) = 0;
    // Adds one while below the total, and writes the count.
    bool step();
    void writeCount() const;

    int _total = 0;
    int _count = 0;
    bool _active = false;
    std::string _taskKey;
    std::string _progressKey;
};

// Counts events named exactly by_unit: kills by a card, "ironhand", "create_bonus_item".
class QuestTaskKillUnit final : public QuestTaskBase {
public:
    bool dispatch(const ParamCollection& event) override;

private:
    std::string makeStem() const override;
    void readAttributes(const pugi::xml_node& task) override;

    std::string _type, _creep, _byUnit;
};

// Counts upgrades: "<type_up>_improvement" at level level_to, or at level 0 (which towers report).
class QuestTaskImprovement final : public QuestTaskBase {
public:
    bool dispatch(const ParamCollection& event) override;
    int twoParametrs() const override { return _levelTo; }

private:
    std::string makeStem() const override;
    void readAttributes(const pugi::xml_node& task) override;

    int _levelTo = 0;
    std::string _type, _typeUp;
};

// Adds up the "count" of "<by_unit>_earn" events, to the total at most.
class QuestTaskEarn final : public QuestTaskBase {
public:
    bool dispatch(const ParamCollection& event) override;

private:
    std::string makeStem() const override;
    void readAttributes(const pugi::xml_node& task) override;

    std::string _type, _byUnit;
};

// Counts finished battles: "<task>_finish", or "<task>_finish_<count_ad>" with that many stars or lives left.
class QuestTaskFinishGame final : public QuestTaskBase {
public:
    bool dispatch(const ParamCollection& event) override;
    int twoParametrs() const override;

private:
    std::string makeStem() const override;
    void readAttributes(const pugi::xml_node& task) override;

    std::string _type, _task, _countAd;
};

// Counts "<task>_other" events. Two tasks count differently: "reward" counts daily rewards claimed within a day of the
// streak's first, and "tournament" keeps the best tournament time, whose minutes are its count.
class QuestTaskOther final : public QuestTaskBase {
public:
    bool dispatch(const ParamCollection& event) override;
    void loadXML(const pugi::xml_node& task) override;

    bool isTournament() const { return _task == kTournamentTask; }
    // The minutes of the best time, which also become the count.
    std::string getTime();
    std::string getTimeRemainT(float seconds);

private:
    static constexpr char kRewardTask[] = "reward";
    static constexpr char kTournamentTask[] = "tournament";

    std::string makeStem() const override;
    void readAttributes(const pugi::xml_node& task) override;
    bool countStreak();
    bool keepBestTime(const ParamCollection& event);

    float _timer = 0;
    std::string _type, _task;
    std::string _timerKey;
};
