/*
 * Loads a quest from XML and answers whether it can be given out, how it reads and what it pays.
 * QuestContainer joins a task, a condition, the visual texts and the rewards. Events reach the
 * task once the quest is valid and its level condition is met; the task keeps the progress. That a
 * reward was taken is stored in the user data under the task's key, so it is shared by every copy
 * of the quest.
 */
#include "meta/quests/QuestContainer.h"

#include "cards/Card.h"
#include "platform/Analytics.h"
#include "playerdata/UserData.h"
#include "playerdata/rewards/RewardCard.h"
#include "playerdata/rewards/RewardScore.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"

#include <array>

namespace {

// Each slot in the user data holds the key of the task that occupies it, or an empty string when
// it is freed.
constexpr std::array kSlotKeys{"task_1", "task_2", "task_3"};

// Stands in for a task of a kind that the game does not know, so that the quests after it keep their places.
class QuestTaskUnknown final : public QuestTaskBase {
public:
    bool dispatch(const ParamCollection& /*event*/) override { return false; }

private:
    std::string makeStem() const override { return {}; }
    void readAttributes(const pugi::xml_node& /*task*/) override {}
};

struct RewardIcon {
    const char* image;
    // Each is drawn at about 40 points.
    const char* scale;
};

// The picture of a currency in the quest list.
RewardIcon currencyIcon(kScore kind) {
    switch (kind) {
    case kScore::Star: return {"icons::large/star.png", "0.3"};
    case kScore::Ticket: return {"icons::large/ticket.png", "0.3"};
    case kScore::Key: return {"icons::key.png", "0.5"};
    case kScore::Fuel: return {"shop::icons/fuel1.png", "0.27"};
    // Gold has no case of its own and gets this picture.
    default: return {"other::rewards/reward_crystals_2_big.png", "0.4"};
    }
}

RewardIcon cardsIcon(const RewardCard* card) {
    // A reward that is no card at all, passed as null, gets the ordinary cards picture.
    return {card && card->getRarity() == Card::kTopRarity ? "shop::icons/cards2.png" : "shop::icons/cards1.png",
            "0.45"};
}

} // namespace

// Missing attributes, or a missing element, read as 0, which leaves the quest without a condition.
void QuestCondition::loadXML(const pugi::xml_node& condition) {
    level = condition.attribute("level").as_int();
    after = condition.attribute("after").as_int();
}

bool QuestCondition::isAble() const {
    // A quest of level 5 needs four passed levels; 0 and 1 are open from the start. The "after"
    // quest is not checked here, so the caller has to read it from the condition.
    return UserData::shared().level_getCountPassed() >= level - 1;
}

void QuestVisualInfo::loadXML(const pugi::xml_node& visual) {
    back = visual.attribute("back").as_int();
    caption = visual.attribute("caption").as_string();
    desc = visual.attribute("desc").as_string();
    desc_progress = visual.attribute("desc_progress").as_string();
    icon = visual.attribute("icon").as_string();
}

void QuestRewards::loadXML(const pugi::xml_node& rewards) {
    // Each reward overwrites the icon and its text, so the last one decides them, while the
    // currency amount outlasts a later card. A currency of 100 followed by three copies of a card
    // shows the cards with "x3", and getCountScore() still gives "100".
    for (const pugi::xml_node child : rewards.children("reward")) {
        IntrusivePtr<Reward> reward = Reward::loadReward(child);
        if (!reward) {
            continue;
        }
        if (reward->type() == Reward::Type::Score) {
            _scoreCount = child.attribute("count").as_int();
            _hasScore = true;
            const auto* score = dynamic_cast<const RewardScore*>(reward.get());
            const RewardIcon icon = currencyIcon(score ? score->getKind() : kScore::Gold);
            _icon = icon.image;
            _iconScale = icon.scale;
            _countText = toStr(_scoreCount);
        } else {
            const auto* card = dynamic_cast<const RewardCard*>(reward.get());
            const RewardIcon icon = cardsIcon(card);
            _icon = icon.image;
            _iconScale = icon.scale;
            // Copies read as "x3", as on the daily reward's cards and the shop's bonus items.
            _countText = card ? "x" + toStr(card->getCount()) : std::string();
        }
        // Moved last, since the card and score pointers above look into the object it holds.
        _rewards.push_back(std::move(reward));
    }
}

std::string QuestRewards::getCountScore() const {
    return _hasScore ? toStr(_scoreCount) : std::string();
}

// The placeholder keeps _task from being null, which the getters rely on when they dereference it
// unchecked.
QuestContainer::QuestContainer() : _task(engine::make<QuestTaskUnknown>()) {}

void QuestContainer::loadXML(const pugi::xml_node& quest) {
    _id = quest.attribute("id").as_int();
    const pugi::xml_node task = quest.child("task");
    _task = QuestTaskBase::create(task.attribute("type").as_string());
    // Has to be noted before the placeholder goes in; afterwards the pointer no longer tells a
    // known kind from an unknown one.
    _knownKind = static_cast<bool>(_task);
    if (_task) {
        _task->loadXML(task);
    } else {
        _task = engine::make<QuestTaskUnknown>();
    }
    _condition.loadXML(quest.child("condition"));
    _visual.loadXML(quest.child("visual"));
    _rewards.loadXML(quest.child("rewards"));
}

bool QuestContainer::isValid() const {
    return _knownKind && _task->getProgressTotal() > 0;
}

bool QuestContainer::isUse() const {
    // The validity test comes first, so the placeholder's key is not looked up in the user data.
    return isValid() && UserData::shared().get<bool>(_task->getTaskKey(), false);
}

void QuestContainer::setUse() const {
    UserData& store = UserData::shared();
    store.write(_task->getTaskKey(), true);
    store.save();
}

void QuestContainer::taskCompleate() const {
    // The active flag lives in the shared task, so every copy of this quest sees the change.
    _task->setActive(false);
    setUse();
    UserData& store = UserData::shared();
    // Clears the first slot that names this task; when none does, the slots stay as they are.
    for (const char* slot : kSlotKeys) {
        if (store.get_string(slot) == _task->getTaskKey()) {
            store.write_string(slot, "");
            break;
        }
    }
    // setUse() has already saved the taken flag; this save is for the freed slot.
    store.save();
    analytics::metagame::quest_task_complete(_task->getTaskKey());
}

bool QuestContainer::dispatch(const ParamCollection& event) const {
    return isAble() && _task->dispatch(event);
}

std::string QuestContainer::getDescription() const {
    const Language& language = Language::shared();
    const int total = _task->getProgressTotal();
    // A task whose words change with its count is given in the forms of a counted text, not whole.
    const std::string format =
        language.isExist(_visual.desc) ? language.string(_visual.desc) : language.plural(_visual.desc, total);
    // The total both picks the plural form and is passed as the first value for the text.
    return formatText(format, total, _task->twoParametrs());
}

std::string QuestContainer::getDescriptionProgress() const {
    const std::string format = Language::shared().string(_visual.desc_progress);
    // A tournament task shows its time in place of the current and total counts.
    if (auto* other = dynamic_cast<QuestTaskOther*>(_task.get()); other && other->isTournament()) {
        return formatText(format, other->getTime());
    }
    return formatText(format, _task->getProgressCurrent(), _task->getProgressTotal());
}
