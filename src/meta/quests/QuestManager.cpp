/*
 * Owns the list of quests and ties it to the slots in the save store. onCreate fills the list in
 * the order of the quest file, and that order matters, since a quest names its predecessor by
 * position. generateOutputTask gives out slots and returns copies, while dispatch passes game
 * events to the quests in the list and saves at most once for each event.
 */
#include "meta/quests/QuestManager.h"

#include "playerdata/UserData.h"
#include "zb/Factory.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Documents.h"

#include <algorithm>

namespace {

std::string slotKey(int slot) {
    return "task_" + toStr(slot);
}

} // namespace

void QuestManager::onCreate() {
    Factory& factory = Factory::shared();
    // The kinds are booked before the quests load, because QuestTaskBase::create finds a kind by
    // its name in the Factory.
    factory.book<QuestTaskKillUnit>("kill_creep");
    factory.book<QuestTaskImprovement>("improvement");
    factory.book<QuestTaskEarn>("earn");
    factory.book<QuestTaskOther>("other");
    factory.book<QuestTaskFinishGame>("finish");
    const auto document = xmlLoader::loadDoc("ini/quest/quests.xml");
    loadQuests(document->document_element());
}

void QuestManager::loadQuests(const pugi::xml_node& list) {
    for (const pugi::xml_node child : list.children()) {
        // Comments and text in the file are children too; taken as quests, they would shift the
        // positions that "after" counts.
        if (child.type() != pugi::node_element) {
            continue;
        }
        QuestContainer quest;
        quest.loadXML(child);
        _quests.push_back(std::move(quest));
    }
}

bool QuestManager::isEligible(const QuestContainer& quest) const {
    if (!quest.isAble() || quest.isUse() || quest.getTask().isActive()) {
        return false;
    }
    const int after = quest.getCondition().after;
    if (after < 1) {
        // "after" counts from 1: a value of 3 waits until _quests[2] is used, and 0 or less waits
        // for nothing.
        return true;
    }
    // An "after" past the end names no quest that could ever be used.
    return after <= static_cast<int>(_quests.size()) && _quests[after - 1].isUse();
}

std::vector<QuestContainer> QuestManager::generateOutputTask() {
    std::vector<QuestContainer> result;
    UserData& store = UserData::shared();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::string key = slotKey(slot);
        const std::string held = store.get_string(key);
        const auto inSlot = [slot](const QuestContainer& quest) { return quest.getVisual().back == slot; };
        // A quest fits only the slot that its back names. An empty slot takes the first eligible
        // one in file order, a held slot the one whose key is stored.
        const auto found = std::ranges::find_if(_quests, [&](const QuestContainer& quest) {
            return inSlot(quest) && (held.empty() ? isEligible(quest) : quest.getTask().getTaskKey() == held);
        });
        if (found == _quests.end()) {
            continue;
        }
        // Set before the copy is taken, so that the copy is active too: checkTask refuses an
        // inactive task.
        found->getTask().setActive(true);
        result.push_back(*found);
        if (held.empty()) {
            store.write_string(key, found->getTask().getTaskKey());
            store.save();
        }
    }
    return result;
}

void QuestManager::dispatch(const ParamCollection& event) {
    bool taken = false;
    for (const QuestContainer& quest : _quests) {
        // The call stands left of the "or", so that quests after the first taker still hear the
        // event.
        taken = quest.dispatch(event) || taken;
    }
    if (taken) {
        UserData::shared().save();
    }
}

bool QuestManager::checkTask() const {
    return std::ranges::any_of(_quests, [](const QuestContainer& quest) { return quest.getTask().checkTask(); });
}

void QuestManager::cheateForQuest(int slot) {
    const std::string held = UserData::shared().get_string(slotKey(slot));
    if (held.empty()) {
        return;
    }
    for (const QuestContainer& quest : _quests) {
        if (quest.getTask().getTaskKey() == held) {
            quest.getTask().setCheat();
        }
    }
}

QuestContainer QuestManager::getQuest() const {
    return _quests.empty() ? QuestContainer() : _quests.front();
}
