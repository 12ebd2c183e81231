#pragma once

#include "playerdata/ScoreCounter.h"
#include "playerdata/rewards/Reward.h"

// An amount of one currency: <reward type="rewardscore" score="ticket" count="3"/>. Without "score" it is gold.
class RewardScore final : public Reward {
public:
    Type type() const override { return Type::Score; }
    // Writes the save store; getting it to disk is up to the caller.
    void obtain() const override;
    void load(pugi::xml_node element) override;
    void checkGenerate() override {}
    IntrusivePtr<Reward> clone() const override { return engine::make<RewardScore>(*this); }

    kScore getKind() const { return _kind; }
    int getCount() const { return _count; }
    // As in the names of the reward layouts, where gold is "crystall".
    std::string getScoreName() const;

private:
    kScore _kind = kScore::Gold;
    int _count = 0;
};
