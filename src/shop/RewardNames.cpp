/*
 * Fills the language's reward pattern with the currency's name and its formatted amount, and gives
 * an empty string for a currency outside the four listed.
 */
#include "shop/RewardNames.h"

#include "zb/text/Strings.h"
#include "zb/ui/Language.h"

#include <algorithm>
#include <array>

std::string nameCurrencyReward(kScore kind, int amount) {
    static constexpr std::array kNamed{kScore::Gold, kScore::Gear, kScore::Ticket, kScore::Fuel};
    if (std::ranges::find(kNamed, kind) == kNamed.end()) {
        return {};
    }
    const Language& language = Language::shared();
    return formatText(language.string("tea_reward_amount"), language.string("tea_reward_" + toStr(kind)),
                      language.number(amount));
}
