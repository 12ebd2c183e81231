#pragma once

#include "playerdata/rewards/Reward.h"

#include <string>

// Copies of a card, at level 1: <reward type="rewardcard" cardname="archer" cardtype="tower" count="2"/>. Each of the
// three may be "random"; "rarity_max" then limits the card, and "count_min" and "count_max" the count.
class RewardCard final : public Reward {
public:
    Type type() const override { return Type::Card; }
    void obtain() const override;
    void load(pugi::xml_node element) override;
    void checkGenerate() override;
    IntrusivePtr<Reward> clone() const override { return engine::make<RewardCard>(*this); }

    // Empty when no card could be drawn; such a reward gives nothing.
    const std::string& getCardName() const { return _cardName; }
    const std::string& getCardType() const { return _cardType; }
    int getCount() const { return _count; }
    // The attribute "rarity", for the screens that fill a pack themselves. It is not the rarity of the card.
    int getRarity() const { return _rarity; }
    bool isRandomName() const { return _drawsName; }

private:
    static constexpr int kAnyRarity = 10;

    void drawType();
    void drawName();
    void drawCount();

    std::string _cardName;
    std::string _cardType;
    int _count = 1;
    int _countMin = 0;
    int _countMax = 0;
    int _rarityMax = kAnyRarity;
    int _rarity = kAnyRarity;
    bool _drawsName = false;
    bool _drawsType = false;
    bool _drawsCount = false;
};
