// What journeys through the developer tools need: the end of an automatic run, what it has won, and what a long run
// leaves behind.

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
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "playerdata/UserData.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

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

constexpr double kBattlePatienceSeconds = 1200;

bool isMapReady() {
    const engine::Scene* scene = engine::director().getRunningScene();
    return scene && scene->getName() == "MapScene" && engine::events().isInputEnabled();
}

// What is left once a battle is over and the map is back.
struct Remains {
    std::size_t objects = 0;
    double mebibytes = 0;
};

Remains playBattle(Driver& driver, std::uint64_t level) {
    AutoPlayer& player = AutoPlayer::shared();
    player.start(level, AutoPlayer::Mode::cheats, AutoPlayer::State::startLevel);
    // Once it has closed the statistics it would start the next level at once.
    if (!driver.stepUntil([&] { return player.getLevelIndex() != level || !player.isActive(); },
                          kBattlePatienceSeconds)) {
        fail("level {} did not end", level + 1);
    }
    player.stop();
    if (!driver.stepUntil(isMapReady, kBattlePatienceSeconds)) {
        fail("the map did not come back after level {}", level + 1);
    }
    // The scenes that have gone are released at the next switch, and their last objects with the frame after.
    driver.step(2);
    // Each battle's statistics count to new numbers, whose actions the loader keeps, up to a bound: only what
    // something else holds is counted.
    xmlLoader::flushActionCache();
    return {engine::Ref::getLiveCount(), getResidentMebibytes()};
}

// The auto-play, with cheats, plays that many battles from the map, round the campaign as often as it takes. The
// first round also meets the story, the tutorials and the first rewards, and fills the caches; after it, what the
// battles leave behind must not grow. The map differs by a few objects from one battle to the next, as its ribbons
// come and go, while a leak grows with every battle: so the battles of the last round may leave, on average, no more
// than half an object a battle of a round more than the same levels did in the round before.
void playBattles(Driver& driver, const Words& arguments) {
    const int battles = static_cast<int>(toNumber(arguments[0]));
    const int levels = LevelParams::shared().getLevelsCount(GameMode::Normal, false);
    if (levels == 0 || battles <= 2 * levels) {
        fail("{} battles do not go round the campaign's {} levels more than twice", battles, levels);
    }
    std::vector<Remains> remains;
    for (int battle = 0; battle < battles; ++battle) {
        remains.push_back(playBattle(driver, battle % levels));
        fmt::print("battle={} level={} objects={} rss_mib={:.0f}\n", battle + 1, battle % levels + 1,
                   remains.back().objects, remains.back().mebibytes);
    }
    double last = 0;
    double before = 0;
    const int firstOfLastRound = battles - (battles - 1) % levels - 1;
    for (int battle = firstOfLastRound; battle < battles; ++battle) {
        last += static_cast<double>(remains[battle].objects);
        before += static_cast<double>(remains[battle - levels].objects);
    }
    const int count = battles - firstOfLastRound;
    fmt::print("objects_last_round={:.1f} objects_round_before={:.1f}\n", last / count, before / count);
    if (last / count > before / count + levels / 2.0) {
        fail("the battles of the last round left {:.1f} live objects on average, where the same levels left {:.1f} a "
             "round before",
             last / count, before / count);
    }
}

const CommandTable kCommands{
    {"expect-wave-holds-once NAME...", expectWaveHoldsOnce},
    {"wait-autoplay S", waitAutoplay},
    {"expect-campaign-won", expectCampaignWon},
    {"play-battles N", playBattles},
};

} // namespace
} // namespace drive
