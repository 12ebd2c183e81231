/*
 * Reads a currency and an amount from a data element, and pays them into the score counter when
 * obtained.
 */
#include "playerdata/rewards/RewardScore.h"

void RewardScore::obtain() const {
    ScoreCounter::shared().addMoney(_kind, _count, true, "reward");
}

void RewardScore::load(pugi::xml_node element) {
    _count = element.attribute("count").as_int();
    _kind = strTo<kScore>(element.attribute("score").as_string());
}

std::string RewardScore::getScoreName() const {
    return _kind == kScore::Gold ? "crystall" : toStr(_kind);
}
