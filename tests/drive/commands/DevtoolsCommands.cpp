// What journeys through the developer tools need: the end of an automatic run, and what it has won.

#include "battle/board/GameBoard.h"
#include "battle/board/LevelParams.h"
#include "battle/board/WaveGenerator.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/units/Unit.h"
#include "devtools/AutoPlayer.h"
#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "engine/scene/Director.h"
#include "playerdata/UserData.h"

#include <map>

namespace drive {
namespace {

void waitAutoplay(Driver& driver, const Words& arguments) {
    const AutoPlayer& player = AutoPlayer::shared();
    if (!driver.stepUntil([&] { return !player.isActive(); }, toNumber(arguments[0]))) {
        fail("it is still at level {}", player.getLevelIndex() + 1);
    }
}

// Every level of the campaign's map, sub-levels aside.
void expectCampaignWon(Driver&, const Words&) {
    const int count = LevelParams::shared().getLevelsCount(GameMode::Normal, false);
    if (count == 0) {
        fail("the campaign has no levels");
    }
    for (int i = 0; i < count; ++i) {
        if (!UserData::shared().level_getComplete(LevelDescriptor(static_cast<unsigned long>(i), GameMode::Normal))) {
            fail("level {} of {} is not won", i + 1, count);
        }
    }
}

// The battle's one wave, with what of it has come out already, holds each of these creeps once and no creep twice.
void expectWaveHoldsOnce(Driver& driver, const Words& names) {
    const auto* scene = dynamic_cast<GameScene*>(engine::director().getRunningScene());
    if (!scene) {
        fail("no battle is on");
    }
    const GameBoard& board = *scene->getGameLayer()->getGameBoard();
    if (const unsigned waves = board.getWaveGenerator().getWavesCount(); waves != 1) {
        fail("the battle has {} waves", waves);
    }
    std::map<std::string, int> counts = board.getWaveGenerator().getCreepsRemained();
    for (const auto& unit : board.getUnits()) {
        if (unit->getType() == UnitType::Creep) {
            ++counts[unit->getName()];
        }
    }
    for (const auto& [name, count] : counts) {
        if (count != 1) {
            fail("it holds {} of {}", count, name);
        }
    }
    for (const std::string& name : names) {
        if (!counts.contains(name)) {
            fail("it holds no {}", name);
        }
    }
    driver.step();
}

const CommandTable kCommands{
    {"expect-wave-holds-once NAME...", expectWaveHoldsOnce},
    {"wait-autoplay S", waitAutoplay},
    {"expect-campaign-won", expectCampaignWon},
};

} // namespace
} // namespace drive
