#pragma once

#include <map>
#include <string>

struct TutorialInfo;
using TutorialList = std::map<std::string, TutorialInfo>;

// Which tutorials the player has seen. Views are counted in memory, by group, since the program started; a group's
// counts reach the save store (under "tutorial" followed by the id) only once the whole group has been seen, so a
// chain left midway starts over the next time its first tutorial comes up. A view counts 2, and limits are doubled
// to match. A player who declined the tutorials has seen a group once he has seen its forced ones.
class TutorStore final {
public:
    // The list belongs to the manager and outlives the store.
    explicit TutorStore(const TutorialList& list) : _list(list) {}

    std::string getGroupName(const std::string& id) const;
    int getVisTutor(const std::string& id) const;
    bool isFirstGroupItem(const std::string& id) const;
    // Forgets the group's views when the id is its first item.
    void tryResetGroup(const std::string& id);
    // Every tutorial of the group that may show to the player has been seen since the program started.
    bool passedGroupCurrentSession(const std::string& group) const;
    // Whether the saved views of the head of the id's group reach its limit. False for an id that is not listed.
    bool isPassedGroup(const std::string& id) const;
    // Counts one view; once its group is whole, adds the group's views to the saved ones and saves the store.
    void storeVisTutor(const std::string& id);

    static std::string savedKey(const std::string& id) { return "tutorial" + id; }
    static int getSavedViews(const std::string& id);

private:
    const TutorialInfo* find(const std::string& id) const;

    const TutorialList& _list;
    std::map<std::string, std::map<std::string, int>> _views;
};
