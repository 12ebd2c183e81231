#include "playerdata/PriceButton.h"

#include "zb/ui/zbMenuItem.h"

void showWhetherMoneyCovers(zbMenuItem& button, kScore kind, int price) {
    if (button.getImageDisabled().empty() || ScoreCounter::shared().getMoney(kind) >= price) {
        return;
    }
    const std::string grey = button.getImageDisabled();
    button.setImageNormal(grey);
    button.setImageSelected(grey);
}
