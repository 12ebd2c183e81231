#include "meta/tutorial/TutorStore.h"

#include "meta/tutorial/TutorialManager.h"
#include "playerdata/UserData.h"

#include <set>

const TutorialInfo* TutorStore::find(const std::string& id) const {
    const auto entry = _list.find(id);
    return entry != _list.end() ? &entry->second : nullptr;
}

int TutorStore::getSavedViews(const std::string& id) {
    return UserData::shared().get<int>(savedKey(id), 0);
}

std::string TutorStore::getGroupName(const std::string& id) const {
    const TutorialInfo* info = find(id);
    return info ? info->group : std::string();
}

int TutorStore::getVisTutor(const std::string& id) const {
    const TutorialInfo* info = find(id);
    if (!info) {
        return 0;
    }
    const auto group = _views.find(info->group);
    if (group == _views.end()) {
        return 0;
    }
    const auto views = group->second.find(id);
    return views != group->second.end() ? views->second : 0;
}

bool TutorStore::isFirstGroupItem(const std::string& id) const {
    const TutorialInfo* info = find(id);
    if (!info) {
        return false;
    }
    if (info->after.empty()) {
        return true;
    }
    const TutorialInfo* before = find(info->after);
    // A prerequisite that is not listed belongs to no group of ours.
    return !before || before->group != info->group;
}

void TutorStore::tryResetGroup(const std::string& id) {
    if (isFirstGroupItem(id)) {
        _views[getGroupName(id)].clear();
    }
}

bool TutorStore::passedGroupCurrentSession(const std::string& group) const {
    if (group.empty()) {
        return true;
    }
    // A player who declined the tutorials sees only the forced ones: his group is whole once he has seen those, or
    // a chain that mixes both kinds would come back each time its first one comes up.
    const bool seesAll = UserData::shared().get<bool>("usetutorial", true);
    for (const auto& [id, info] : _list) {
        if (info.group == group && (seesAll || info.forced) && getVisTutor(id) < info.count) {
            return false;
        }
    }
    return true;
}

bool TutorStore::isPassedGroup(const std::string& id) const {
    const TutorialInfo* info = find(id);
    if (!info) {
        return false;
    }
    // Walks back to the head; a loop of "after" links ends where it closes.
    std::string head = id;
    std::set<std::string> seen{id};
    for (const TutorialInfo* current = info;;) {
        const TutorialInfo* before = find(current->after);
        if (!before || before->group != info->group || !seen.insert(current->after).second) {
            break;
        }
        head = current->after;
        current = before;
    }
    return getSavedViews(head) >= find(head)->count;
}

void TutorStore::storeVisTutor(const std::string& id) {
    const TutorialInfo* info = find(id);
    if (!info) {
        return;
    }
    auto& group = _views[info->group];
    group[id] += TutorialInfo::kViewWeight;
    if (!passedGroupCurrentSession(info->group)) {
        return;
    }
    UserData& store = UserData::shared();
    for (const auto& [member, views] : group) {
        store.write(savedKey(member), getSavedViews(member) + views);
    }
    store.save();
}
