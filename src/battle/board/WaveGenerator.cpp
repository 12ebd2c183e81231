/*
 * Runs a level's waves: it reads them into a queue, then releases their creeps one by one onto the
 * board. load fills the queue, start resets the counters, and update moves on by one step a call.
 * A wave is announced, started, emptied creep by creep and then taken off the queue, with the
 * board told at each change of stage. Board callbacks may clear the queue, so the steps copy what
 * they pass on and look at the queue again afterwards. In infinity mode a saved copy refills the
 * queue when it runs out.
 */
#include "battle/board/WaveGenerator.h"

#include "app/ABTest.h"
#include "battle/board/GameBoard.h"
#include "battle/units/Unit.h"
#include "devtools/CheatNode.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/xml/Elements.h"

#include <algorithm>

namespace {

constexpr int kDefaultScore = 10;
constexpr float kDefaultCreepDelay = 15;
constexpr float kDefaultWaveStretch = 1.5f;

// The saved difficulty, the wins on this level so far and the A/B test all toughen its creeps.
float getPlayerRate(const LevelDescriptor& level) {
    const UserData& save = UserData::shared();
    // With a setting of 0.1, three wins multiply the rate by 0.1 * 3 + 1 = 1.3.
    const float perWin = Config::shared().get<float>("increment_difficult_rate_levels");
    return save.get<float>("difficult_rate", 1) * (perWin * static_cast<float>(save.level_getCountReplay(level)) + 1) *
           ABTest::shared().getLevelHpRate().getRate(level);
}

// These values stand in for what a creep leaves out. The hint stays empty, so a wave's creeps do
// not inherit one.
WaveInfo::Creep readDefaultCreep(pugi::xml_node wave) {
    return {.name = wave.attribute("defaultname").as_string(),
            .delay = wave.attribute("defaultdelay").as_float(kDefaultCreepDelay),
            .score = wave.attribute("defaultscore").as_int(kDefaultScore),
            .routeSubType = strToRouteSubType(wave.attribute("defaultroutesubtype").as_string()),
            .routeIndex = wave.attribute("defaultrouteindex").as_int(),
            .healthRate = wave.attribute("defaulthealthrate").as_float(1),
            .hint = {}};
}

WaveInfo::Creep readCreep(pugi::xml_node creep, const WaveInfo::Creep& defaults) {
    // Random means that the wave's default lane is taken, so a creep cannot ask for a random lane
    // when its wave names a fixed one.
    const RouteSubType lane = strToRouteSubType(creep.attribute("routesubtype").as_string());
    // The score is read as a float and cut to a whole number: "7.9" gives 7.
    return {.name = creep.attribute("name").as_string(defaults.name.c_str()),
            .delay = creep.attribute("delay").as_float(defaults.delay),
            .score = static_cast<int>(creep.attribute("score").as_float(static_cast<float>(defaults.score))),
            .routeSubType = lane != RouteSubType::Random ? lane : defaults.routeSubType,
            .routeIndex = creep.attribute("routeindex").as_int(defaults.routeIndex),
            .healthRate = creep.attribute("healthrate").as_float(defaults.healthRate),
            .hint = creep.attribute("hint").as_string()};
}

std::deque<WaveInfo::Creep> readCreeps(pugi::xml_node wave) {
    const WaveInfo::Creep defaults = readDefaultCreep(wave);
    std::deque<WaveInfo::Creep> creeps;
    // A positive count makes that many identical creeps from the defaults, and the wave's child
    // elements are then not read.
    if (const int count = wave.attribute("count").as_int(); count > 0) {
        creeps.assign(count, defaults);
    } else {
        forEachElement(wave, [&](pugi::xml_node creep) { creeps.push_back(readCreep(creep, defaults)); });
    }
    return creeps;
}

} // namespace

bool WaveInfo::usesRoute(int routeIndex) const {
    return std::ranges::any_of(creeps, [routeIndex](const Creep& creep) { return creep.routeIndex == routeIndex; });
}

// Waves are added behind those already queued, so clear comes first when another level is loaded.
void WaveGenerator::load(const pugi::xml_node& waves, const LevelDescriptor& level, bool infinity) {
    _isInfinityMode = infinity;
    _unitsRate = waves.attribute("rate").as_float(1) * getPlayerRate(level);
    const float creepHpRate = Config::shared().get<float>("creepHPRate");
    // A setting of 0 counts as 1, as it would otherwise wipe out the rate of each creep.
    _creepHpRate = creepHpRate != 0 ? creepHpRate : 1;
    // Kept as a factor: a "rateinc" of 0.1 becomes 1.1, so a rate of 2 is 2.2 in the second wave
    // and 2.42 in the third. Without the attribute the rate stays level.
    _unitsRateInc = waves.attribute("rateinc").as_float() + 1;
    _infinityModeWaveStretch = waves.attribute("infinitymodewavestrech").as_float(kDefaultWaveStretch);

    const float defaultPause = waves.attribute("defaultdelayonewave").as_float();
    for (const pugi::xml_node wave : waves.children("wave")) {
        // A skipped wave takes no index, so the numbering has no gaps.
        if (wave.attribute("dev").as_bool() && !CheatNode::isDeveloperMode()) {
            continue;
        }
        _waves.push_back({.creeps = readCreeps(wave),
                          .routeType = strToUnitLayer(wave.attribute("routetype").as_string()),
                          .index = static_cast<int>(_waves.size()),
                          .delayOneWave = wave.attribute("delayonewave").as_float(defaultPause),
                          .hint = wave.attribute("hint").as_string()});
    }
    // The queue is used up creep by creep, while this copy stays full for infinity mode.
    _savedWaves = _waves;
}

void WaveGenerator::start() {
    _isInWave = false;
    _isAnnounced = false;
    _waveIndex = 0;
    // Taken from the queue as it stands, so the waves have to be loaded before this call.
    _wavesCount = static_cast<unsigned>(_waves.size());
    _creepTimer = 0;
    notifyObservers();
}

void WaveGenerator::clear() {
    _waves.clear();
    _isInWave = false;
    _isAnnounced = false;
    _waveIndex = 0;
    _wavesCount = 0;
    _creepTimer = 0;
}

void WaveGenerator::addWave(WaveInfo wave) {
    wave.index = static_cast<int>(_waveIndex + _waves.size());
    _waves.push_back(std::move(wave));
    _savedWaves = _waves;
    _wavesCount = _waveIndex + static_cast<unsigned>(_waves.size());
}

void WaveGenerator::update(float dt) {
    // An empty queue also means that all waves are done or were cleared.
    if (!_isRunning || _waves.empty()) {
        return;
    }
    if (!_isInWave) {
        // Announcing and starting take separate calls. The pause is handed to the board and not
        // counted here: if update goes on being called while running, the next call starts the
        // wave.
        _isAnnounced ? startWave() : announceWave();
    } else if (_waves.front().creeps.empty()) {
        onFinishWave();
    } else if ((_creepTimer -= dt) <= 0) {
        generateCreep();
        waitForNextCreep();
    }
}

// Counts by name the creeps still to come, in the running wave and the queued ones. Those already
// released are gone from the queue.
std::map<std::string, int> WaveGenerator::getCreepsRemained() const {
    std::map<std::string, int> counts;
    for (const WaveInfo& wave : _waves) {
        for (const WaveInfo::Creep& creep : wave.creeps) {
            ++counts[creep.name];
        }
    }
    return counts;
}

void WaveGenerator::announceWave() {
    _isAnnounced = true;
    // A copy, because whoever is told may clear the waves.
    const WaveInfo wave = _waves.front();
    notifyObservers();
    // _waveIndex is 0 until the first wave starts, so that wave gets no pause.
    _board->onPredelayWave(wave, _waveIndex == 0 ? 0 : wave.delayOneWave);
}

void WaveGenerator::startWave() {
    _isAnnounced = false;
    _isInWave = true;
    // Counts started waves, so it is 1 during the first. In infinity mode it may pass _wavesCount.
    _waveIndex = _isInfinityMode ? _waveIndex + 1 : std::min(_waveIndex + 1, _wavesCount);
    _board->onStartWave(WaveInfo(_waves.front()));
    notifyObservers();
    // The first creep waits out its own delay too.
    waitForNextCreep();
}

void WaveGenerator::generateCreep() {
    std::deque<WaveInfo::Creep>& creeps = _waves.front().creeps;
    // Moved out and popped before the board is called, so nothing here still refers to the queue
    // if the board clears it.
    const WaveInfo::Creep entry = std::move(creeps.front());
    creeps.pop_front();
    // An entry that makes no creep has still used its turn, and its hint is not shown.
    if (const auto creep = _board->createCreep(entry.name, entry.routeSubType, entry.routeIndex)) {
        creep->setCost(entry.score);
        creep->setRate(_unitsRate * entry.healthRate * _creepHpRate);
        if (!entry.hint.empty()) {
            _board->getStage().onCreepHint(entry.hint);
        }
    }
}

void WaveGenerator::waitForNextCreep() {
    // The board may have cleared the waves just before this. If the wave has no creeps left, the
    // next update finishes it.
    if (!_waves.empty() && !_waves.front().creeps.empty()) {
        _creepTimer = _waves.front().creeps.front().delay;
    }
}

void WaveGenerator::onFinishWave() {
    _waves.pop_front();
    _isInWave = false;
    _unitsRate *= _unitsRateInc;
    if (_isInfinityMode && _waves.empty()) {
        // Numbering goes on across rounds: saved waves 0, 1, 2 return as 3, 4, 5 and then as 6, 7,
        // 8, because the saved copy itself is renumbered.
        int index = _savedWaves.back().index;
        for (WaveInfo& wave : _savedWaves) {
            wave.index = ++index;
        }
        _waves = _savedWaves;
    }
    _board->onFinishWave();
    // Checked after the board was told, so a wave added in that callback puts off the end. In
    // infinity mode the queue is full again by now, unless the callback cleared it.
    if (_waves.empty()) {
        onFinishAllWaves();
    }
}

void WaveGenerator::onFinishAllWaves() {
    _board->onFinishWaves();
}

void WaveGenerator::notifyObservers() {
    // Observers get the number of waves started and the total.
    waveObservers.pushevent(static_cast<int>(_waveIndex), static_cast<int>(_wavesCount));
}
