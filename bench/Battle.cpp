// The benchmarks "battle" and "spawn": shipped units on the first map, with no window; and the battle's own screen of
// the first level, where the skull that calls the first wave waits on a field at rest.

#include "Benchmark.h"
#include "Stepping.h"
#include "WindowlessGame.h"
#include "battle/board/GameBoard.h"
#include "battle/board/HeadlessStage.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/screens/DeckSelector.h"
#include "engine/app/Window.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "playerdata/UserData.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace {

constexpr const char* kCreeps[] = {"creep_raider", "creep_scuttler", "creep_boiler", "creep_gyro"};
constexpr const char* kTowers[] = {"tower_gunman", "archer", "tower_mortar", "tower_frost", "tower_tesla"};
constexpr const char* kBullet = "ini/units/bullets/rivet.xml";
// Tough enough for the creeps to fill the road from end to end.
constexpr float kCreepRate = 10;
constexpr float kTowerOffset = 60;
constexpr int kWarmUpFrames = 300;
constexpr int kFrames = 1200;
constexpr int kSpawns = 2000;
// Long enough for a level to load, its deck to be chosen, and its fly-over to end.
constexpr int kSettleFrames = 60 * 20;
constexpr int kSkullFrames = 600;

template <class T>
T require(T object, std::string_view name) {
    if (!object) {
        throw std::runtime_error(fmt::format("cannot build {}", name));
    }
    return object;
}

// Along the road, on alternate sides.
void buildTowers(GameBoard& board, int count) {
    const Route& road = board.getCreepsRoutes().front().main;
    for (int i = 0; i < count; ++i) {
        const auto place = engine::make<TowerPlace>();
        place->setPosition(road[road.size() * i / count] + engine::Vec2(0, i % 2 ? kTowerOffset : -kTowerOffset));
        const char* name = kTowers[i % std::size(kTowers)];
        require(board.createTower(name, place.get(), false), name);
    }
}

// Each newcomer starts somewhere along its lane, so that the crowd stays spread out.
void fillUpCreeps(GameBoard& board, int count) {
    const auto isCreep = [](const auto& unit) { return unit->getType() == UnitType::Creep; };
    for (auto present = std::ranges::count_if(board.getUnits(), isCreep); present < count; ++present) {
        const char* name = kCreeps[engine::plainRandom() % std::size(kCreeps)];
        const auto creep = require(board.createCreep(name, RouteSubType::Random, 0), name);
        const Route& lane = creep->getMover().getRoute();
        creep->getMover().setRoute(Route(lane.begin() + engine::plainRandom() % (std::ssize(lane) - 1), lane.end()));
        creep->setRate(kCreepRate);
    }
}

// The first level, for a player who has said no to the help, past its deck: the first wave's skull waits for a tap.
WaveIcon& openFirstBattle() {
    UserData& save = UserData::shared();
    for (const char* key : {"gdpr_accepted", "cutscene_level0", "TutorialManager_checkenabled_v20", "userRateUs"}) {
        save.write(key, true);
    }
    save.write("usetutorial", false);
    engine::director().runScene(LoadLevelScene::create(LevelDescriptor(0, GameMode::Normal), false));
    bool started = false;
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        stepGame();
        if (DeckSelector* selector = started ? nullptr : findShown<DeckSelector>()) {
            selector->get_callback_by_description("start")(nullptr);
            started = true;
        }
    }
    return *require(findShown<WaveIcon>(), "the first wave's skull");
}

// What the skull costs a frame, in microseconds, while it waits on a field that does not move. The field's summary is
// worked out once a frame, by the first that asks, here the skull: the rest of each frame passes untimed.
double measureSkull() {
    WaveIcon& skull = openFirstBattle();
    double milliseconds = 0;
    for (int frame = 0; frame < kSkullFrames; ++frame) {
        const Stopwatch stopwatch;
        skull.update(engine::Director::kFrameSeconds);
        milliseconds += stopwatch.getMilliseconds();
        stepGame();
    }
    return milliseconds * 1000 / kSkullFrames;
}

std::string measureBattle(std::span<const int> arguments) {
    const WindowlessGame game;
    const auto board = engine::make<GameBoard>();
    const auto stage = engine::make<HeadlessStage>(board);
    const auto scene = engine::Scene::create();
    scene->addChild(stage);
    engine::director().runScene(scene);

    board->loadLevel({0, GameMode::Normal});
    board->getWaveGenerator().clear();
    board->onStartWave({});
    board->setStartHealth(std::numeric_limits<int>::max());
    buildTowers(*board, arguments[1]);

    std::vector<double> times;
    for (int frame = -kWarmUpFrames; frame < kFrames; ++frame) {
        const Stopwatch stopwatch;
        fillUpCreeps(*board, arguments[0]);
        stage->step(engine::Director::kFrameSeconds);
        // With no window open, this does all the work up to handing the batches to GL.
        engine::window().drawFrame();
        if (frame >= 0) {
            times.push_back(stopwatch.getMilliseconds());
        }
    }
    const double skull = measureSkull();
    engine::director().shutDown();

    std::ranges::sort(times);
    return fmt::format("step_ms={:.3f} p99_ms={:.3f} skull_us={:.1f}",
                       std::reduce(times.begin(), times.end()) / kFrames, times[kFrames * 99 / 100], skull);
}

template <class Build>
double measureMicroseconds(std::string_view name, Build build) {
    // The first one fills the loader's caches.
    require(build(), name);
    const Stopwatch stopwatch;
    for (int i = 0; i < kSpawns; ++i) {
        build();
    }
    return stopwatch.getMilliseconds() * 1000 / kSpawns;
}

std::string measureSpawn(std::span<const int> /*arguments*/) {
    const WindowlessGame game;
    const auto board = engine::make<GameBoard>();
    return fmt::format("creep_us={:.1f} bullet_us={:.1f}",
                       measureMicroseconds(kCreeps[0], [&] { return board->buildCreep(kCreeps[0], UnitType::Creep); }),
                       measureMicroseconds(kBullet, [] { return xmlLoader::load_node<Unit>(kBullet); }));
}

const Benchmark kBattle("battle", {{"CREEPS", 300}, {"TOWERS", 40}}, measureBattle);
const Benchmark kSpawn("spawn", {}, measureSpawn);

} // namespace
