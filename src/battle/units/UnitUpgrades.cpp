// What a unit gains from the level of its card, and from the upgrades bought for it in battle.

#include "battle/board/GameBoard.h"
#include "battle/units/Unit.h"
#include "cards/CardsController.h"
#include "devtools/CheatNode.h"
#include "meta/quests/QuestManager.h"

#include <algorithm>

namespace {

// Values go through setProperty(), so a set can also hold changes such as "addradius", which build
// on what the unit has at that moment.
void applyProperties(Unit& unit, const ParamCollection& properties) {
    for (const auto& [name, value] : properties) {
        unit.setProperty(name, value);
    }
}

} // namespace

// A unit without a card, or whose card has no upgrade data, keeps the properties from its
// description.
void Unit::loadUpgrades() {
    const Card* card = CardsController::shared().getCard(getCardName());
    if (!card) {
        return;
    }
    UnitUpgrader& upgrader = UnitUpgrader::shared();
    // For a developer, edits of the data take effect with the next unit.
    if (CheatNode::isDeveloperMode()) {
        upgrader.reload();
    }
    if (!upgrader.isExist(getCardName())) {
        return;
    }
    // A copy, so that each unit counts its own progress and a later reload does not touch it.
    _upgrades = upgrader.getInfo(getCardName()).upgrades;
    const int cardLevel = card->getMaxCollectedLevel();
    for (UnitUpgradeInfo::Info& line : _upgrades) {
        // Counts the levels that the card is high enough for. At card level 2, levels asking for
        // 1, 2 and 4 give 2.
        line.unlockedLevels = static_cast<std::size_t>(std::ranges::count_if(
            line.levels, [&](const ParamCollection& level) { return strToInt(level.get("cardlevel")) <= cardLevel; }));
    }
    applyUpgrade();
}

// Empties the effect, then applies the card level's set, then the current level of each line. A
// later set wins where two of them set the same property.
void Unit::applyUpgrade() {
    _effect.clear();
    const Card* card = CardsController::shared().getCard(getCardName());
    // A card not yet collected counts as level 1, as does a unit without a card.
    const int cardLevel = card ? std::max<int>(card->getMaxCollectedLevel(), 1) : 1;
    if (const ParamCollection* properties = UnitUpgrader::shared().getInfo(getCardName()).findCardLevel(cardLevel)) {
        applyProperties(*this, *properties);
    }
    for (const UnitUpgradeInfo::Info& line : _upgrades) {
        if (!line.levels.empty()) {
            applyProperties(*this, line.levels[line.currentLevel]);
        }
    }
}

void Unit::upgrade(std::size_t line) {
    if (line >= _upgrades.size() || !isCanUpgrade(line)) {
        return;
    }
    // Only towers count for the quest, and with a board only those on the player's side.
    if (_type == UnitType::Tower && (!getGameBoard() || getGameBoard()->isPlayerSide())) {
        QuestManager::shared().dispatch(ParamCollection{{"name", "tower_improvement"}, {"level", "0"}});
    }
    const std::size_t level = ++_upgrades[line].currentLevel;
    applyUpgrade();
    const std::string event = "on_upgrade" + std::to_string(line);
    runEvent(event + "_" + std::to_string(level));
    runEvent(event);
}

std::size_t Unit::getMaxUpgradeLevel(std::size_t line) const {
    // The highest index, so 4 levels give 3. The lower bound of 1 keeps an empty line at 0, where
    // the unsigned subtraction would otherwise wrap round.
    return std::max<std::size_t>(_upgrades.at(line).levels.size(), 1) - 1;
}

// Asks whether the next level is unlocked. With 2 unlocked, level 0 can go on to 1, but level 1
// cannot go on to 2.
bool Unit::isUpgradeAvailabled(std::size_t line) const {
    return getCurrentUpgradeLevel(line) + 1 < _upgrades.at(line).unlockedLevels;
}

// A level past the end gives an empty string, while an unknown line throws.
std::string Unit::getUpgradeParameter(std::size_t line, std::size_t level, std::string_view name) const {
    const std::vector<ParamCollection>& levels = _upgrades.at(line).levels;
    return level < levels.size() ? levels[level].get(name) : std::string();
}
