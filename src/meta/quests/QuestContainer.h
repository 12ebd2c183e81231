#pragma once

#include "meta/quests/QuestTask.h"
#include "playerdata/rewards/Reward.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

// When a quest may be given out: once enough levels are passed.
struct QuestCondition {
    int level = 0;
    // The 1-based place in the quest file of the quest whose reward must have been taken first; 0 for none.
    int after = 0;

    void loadXML(const pugi::xml_node& condition);
    bool isAble() const;
};

// How the quest list shows a quest. The texts are string keys.
struct QuestVisualInfo {
    std::string desc, caption, desc_progress;
    // The quest slot, 1 to 3, and the number of the item's background.
    int back = 0;
    // A sprite frame, or empty for an item without picture.
    std::string icon;

    void loadXML(const pugi::xml_node& visual);
};

// What a quest pays, and the icon and amount its list item shows, which the last reward decides.
class QuestRewards final {
public:
    // A reward type that names no reward class is left out, and reported.
    void loadXML(const pugi::xml_node& rewards);

    std::vector<IntrusivePtr<Reward>> getRewards() const { return _rewards; }
    const std::string& getIcon() const { return _icon; }
    // The scale that draws the icon at the size of the others.
    const std::string& getIconScale() const { return _iconScale; }
    // Empty when no reward is a currency.
    std::string getCountScore() const;
    // The count that goes under the icon, and so belongs to the same reward: a currency amount, or "x" and the copies
    // of a card.
    const std::string& getCountText() const { return _countText; }

private:
    std::vector<IntrusivePtr<Reward>> _rewards;
    int _scoreCount = 0;
    std::string _icon;
    std::string _iconScale = "0.3";
    std::string _countText;
    bool _hasScore = false;
};

// One quest of the quest file. Copies share the task, and with it the count and the active flag.
class QuestContainer final {
public:
    // A quest that can never be done, until loadXML().
    QuestContainer();
    void loadXML(const pugi::xml_node& quest);

    // False for a quest that can never be done: an unknown task kind, or a total below 1.
    bool isValid() const;
    bool isAble() const { return isValid() && _condition.isAble(); }
    // The reward has been taken.
    bool isUse() const;
    void setUse() const;
    // The reward is being taken: frees the quest's slot and saves.
    void taskCompleate() const;
    bool dispatch(const ParamCollection& event) const;

    int getProgressCurrent() const { return _task->getProgressCurrent(); }
    int getProgressTotal() const { return _task->getProgressTotal(); }
    // The task in words, in the form that its total takes where the text comes in the forms of a counted text.
    std::string getDescription() const;
    std::string getDescriptionProgress() const;

    int getId() const { return _id; }
    QuestTaskBase& getTask() const { return *_task; }
    const QuestCondition& getCondition() const { return _condition; }
    const QuestVisualInfo& getVisual() const { return _visual; }
    const QuestRewards& getRewards() const { return _rewards; }

private:
    int _id = 0;
    IntrusivePtr<QuestTaskBase> _task;
    QuestCondition _condition;
    QuestVisualInfo _visual;
    QuestRewards _rewards;
    bool _knownKind = false;
};
