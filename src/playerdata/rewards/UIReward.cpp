#include "playerdata/rewards/UIReward.h"

#include "cards/CardsController.h"
#include "playerdata/rewards/RewardCard.h"
#include "playerdata/rewards/RewardScore.h"
#include "zb/xml/Macros.h"

namespace {

// The amounts at which a layout may change to a larger heap.
constexpr int kLeastMedium = 3;
constexpr int kLeastHigh = 6;

template <class T>
void setMacro(std::string_view name, const T& value) {
    xmlLoader::macros::set(name, toStr(value));
}

} // namespace

bool UIReward::init(const Reward* reward, Size size, bool doubled) {
    if (!reward || !init()) {
        return false;
    }
    _doubled = doubled;
    _size = size;
    const std::string layout = reward->type() == Reward::Type::Score
                                   ? describe(static_cast<const RewardScore&>(*reward))
                                   : describe(static_cast<const RewardCard&>(*reward));
    if (layout.empty()) {
        return false;
    }
    xmlLoader::macros::set("size", size == Size::Small ? "small" : "big");
    setMacro("size_big", size == Size::Big);
    setMacro("size_small", size == Size::Small);
    load(layout);
    return true;
}

std::string UIReward::describe(const RewardScore& reward) const {
    const int count = reward.getCount();
    setMacro("count", getShownCount(count));
    setMacro("low", count > 0 && count < kLeastMedium);
    setMacro("medium", count >= kLeastMedium && count < kLeastHigh);
    setMacro("high", count >= kLeastHigh);
    return "ini/rewards/reward_" + reward.getScoreName() + ".xml";
}

std::string UIReward::describe(const RewardCard& reward) const {
    const Card* card = CardsController::shared().getCard(reward.getCardName());
    if (!card) {
        return {};
    }
    // Not the reward's own text, which the data may leave out: the type is part of the portrait's name.
    setMacro("card_type", card->getTypeName());
    setMacro("card_name", card->name);
    setMacro("card_max_collected_level", card->getMaxCollectedLevel());
    setMacro("card_rarity", card->rarity);
    setMacro("card_experience_percent", card->getExperience() * 100);
    setMacro("card_experience_cur", card->getExperianceDivisionsFill());
    setMacro("card_experience_max", card->getExperianceDivisions());
    setMacro("card_count", getShownCount(reward.getCount()));
    setMacro("card_background", card->getBackground());
    // A card left to chance lies face down on the big reward, to be turned over; the small one, in a level's popup,
    // shows the card that the level will pay, which has been drawn already.
    const bool faceDown = reward.isRandomName() && _size == Size::Big;
    setMacro("random_card_name", faceDown);
    setMacro("not_random_card_name", !faceDown);
    return "ini/rewards/reward_card.xml";
}
