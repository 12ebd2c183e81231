#pragma once

#include "meta/quests/QuestContainer.h"
#include "zb/ParamCollection.h"
#include "zb/Singlton.h"

#include <pugixml.hpp>

#include <vector>

// Every quest of "ini/quest/quests.xml", and the three quest slots of the save store that say which the player works
// on. The game tells it its events; a quest counts them only while it holds a slot, and slots are handed out only
// when the quest screen asks for the active quests, so nothing counts before the player has first opened it.
class QuestManager final : public Singlton<QuestManager> {
public:
    static constexpr int kSlotCount = 3;

    void onCreate() override;
    void loadQuests(const pugi::xml_node& list);

    // The active quests, at most one a slot and in slot order. Gives each free slot the first quest that may have it,
    // and saves.
    std::vector<QuestContainer> generateOutputTask();
    // Hands the event to every quest, and saves when one took it.
    void dispatch(const ParamCollection& event);
    // A quest waits for its reward to be taken.
    bool checkTask() const;
    // Completes the count of the quest in a slot (1 to 3), in memory only.
    void cheateForQuest(int slot);
    // A quest that can never be done when there is none.
    QuestContainer getQuest() const;

    const std::vector<QuestContainer>& getQuests() const { return _quests; }

private:
    bool isEligible(const QuestContainer& quest) const;

    std::vector<QuestContainer> _quests;
};
