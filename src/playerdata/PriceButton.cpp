/*
 * Compares a price with the balance at the moment of the call, once to choose a button's look and
 * once to word the shortfall. Neither function follows later changes, so call again after the
 * balance moves.
 */
#include "playerdata/PriceButton.h"

#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/ui/zbMenuItem.h"

void showWhetherMoneyCovers(zbMenuItem& button, kScore kind, int price) {
    if (button.getImageDisabled().empty() || ScoreCounter::shared().getMoney(kind) >= price) {
        return;
    }
    const std::string grey = button.getImageDisabled();
    button.setImageNormal(grey);
    button.setImageSelected(grey);
}

std::string describeGoldMissing(int price, std::string_view text) {
    // A price of 100 with 45 gold gives 55.
    const int missing = price - ScoreCounter::shared().getMoney(kScore::Gold);
    if (missing <= 0) {
        return {};
    }
    const Language& language = Language::shared();
    return formatText(language.string(text), language.number(missing), language.number(price));
}
