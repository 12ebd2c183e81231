// The timed upgrade.

#include "cards/CardsController.h"
#include "engine/base/Clock.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"

#include <limits>

namespace {

// "name,level,end in seconds since the epoch", or empty.
constexpr char kUpgradeKey[] = "cards_to_upgrade";
constexpr std::int64_t kMillisecondsPerSecond = 1000;
// The largest end in seconds that still fits once multiplied into milliseconds;
// loadCardToUpgrade() caps the saved value with it.
constexpr std::int64_t kLatestEnd = std::numeric_limits<std::int64_t>::max() / kMillisecondsPerSecond;

} // namespace

// Zero means no wait. A level outside the table takes the nearest entry: with five times, level 9
// reads the fifth and level 0 the first.
float CardsController::getCardUpgradeTime(int level) const {
    const int firstTimedLevel = Config::shared().get<int>("instantUpgradeCardsBeforeLevel");
    if (_upgradeTimes.empty() || UserData::shared().level_getCountPassed() < firstTimedLevel) {
        return 0;
    }
    return _upgradeTimes[std::clamp(level, 1, static_cast<int>(_upgradeTimes.size())) - 1];
}

// Without enough copies to merge, isRunning is false, and the save then clears any earlier record.
void CardsController::setCardToUpgrade(const std::string& name, int level, int seconds) {
    const Card* card = getCard(name);
    _upgrade = {.cardName = name,
                .level = level,
                .endMilliseconds = engine::wallClockMilliseconds() + seconds * kMillisecondsPerSecond,
                .isRunning = card && card->getCopies(level) >= kCopiesToMerge};
    saveCardToUpgrade();
}

// Reads the record anew on each call, so a change to _upgrade must be saved before this runs or it
// can be lost.
bool CardsController::isCardUpgrading() {
    loadCardToUpgrade();
    return _upgrade.isRunning;
}

int CardsController::getSecondsToCardUpgrade() const {
    // Rounds down: 1999 ms left give 1, and 999 ms give 0.
    const std::int64_t left = (_upgrade.endMilliseconds - engine::wallClockMilliseconds()) / kMillisecondsPerSecond;
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

void CardsController::setCardToUpgradeTimeToNow() {
    _upgrade.endMilliseconds = engine::wallClockMilliseconds();
    saveCardToUpgrade();
}

void CardsController::decSecondsToCardUpgrade(int seconds) {
    _upgrade.endMilliseconds -= std::min(seconds, getSecondsToCardUpgrade()) * kMillisecondsPerSecond;
    saveCardToUpgrade();
}

void CardsController::applyCardUpgrade() {
    const UserData::Transaction transaction;
    _upgrade.isRunning = false;
    Card* card = getCard(_upgrade.cardName);
    if (card) {
        if (card->getCopies(_upgrade.level) >= kCopiesToMerge) {
            // The copies leave the old level before ++ moves _upgrade.level on to the one that
            // gains the merged card.
            card->collect(_upgrade.level, -kCopiesToMerge);
            card->collect(++_upgrade.level, 1);
        }
        const std::string highest = toStr(card->getMaxCollectedLevel());
        reportOnce(card->name + highest, "card_upgrade_to_level:" + highest);
        saveCards();
    }
    saveCardToUpgrade();
    onCardUpdated(card);
}

int CardsController::getCopiesOnceMerged(const Card& card, int level) {
    const int copies = card.getCopies(level);
    // isCardUpgrading() goes first, since it loads the name and level compared after it.
    if (!isCardUpgrading() || card.name != _upgrade.cardName || card.getCopies(_upgrade.level) < kCopiesToMerge) {
        return copies;
    }
    // For a merge at level 2, level 2 counts kCopiesToMerge fewer, level 3 one more, and other
    // levels as they are.
    return level == _upgrade.level ? copies - kCopiesToMerge : level == _upgrade.level + 1 ? copies + 1 : copies;
}

void CardsController::loadCardToUpgrade() {
    std::vector<std::string> fields;
    split(fields, UserData::shared().get_string(kUpgradeKey));
    // A record without exactly three fields means no upgrade; the other members then keep their
    // old values.
    _upgrade.isRunning = fields.size() == 3;
    if (_upgrade.isRunning) {
        _upgrade.cardName = fields[0];
        _upgrade.level = strToInt(fields[1]);
        _upgrade.endMilliseconds =
            std::clamp<std::int64_t>(strToInt64(fields[2]), 0, kLatestEnd) * kMillisecondsPerSecond;
    }
}

void CardsController::saveCardToUpgrade() const {
    // The end loses its milliseconds: 5999 is saved as 5 and loads as 5000.
    const std::string record =
        formatText("%s,%d,%d", _upgrade.cardName, _upgrade.level, _upgrade.endMilliseconds / kMillisecondsPerSecond);
    UserData::shared().write_string(kUpgradeKey, _upgrade.isRunning ? record : "");
    UserData::shared().save();
}
