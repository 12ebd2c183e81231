#pragma once

#include "zb/ParamCollection.h"
#include "zb/Singlton.h"

// PENDING: the quests.
class QuestManager final : public Singlton<QuestManager> {
public:
    void dispatch(const ParamCollection& /*event*/) {}
};
