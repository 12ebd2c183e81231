// The benchmark "hint": the game as a German player meets it at 4:3 on the third level, where the robot's first line
// is up over a field at rest and its bubble finds no place near the robot in any of its shapes. Every frame is
// timed: the frames in which the bubble looks again for a shape stand out of the others.

#include "Benchmark.h"
#include "Stepping.h"
#include "app/TitleLayer.h"
#include "battle/scene/LoadLevelScene.h"
#include "cards/screens/DeckSelector.h"
#include "desktop/Launch.h"
#include "engine/app/Window.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialBubbleShared.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/ui/SmartScene.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// The level, the page and the player: the robot's line in German at 4:3 finds no near place, where English does.
constexpr int kLevel = 2;
constexpr const char* kPage = "first_robot";
constexpr const char* kRobot = "gamelayer/mainlayer/objects/robot";
constexpr const char* kLanguage = "de";
constexpr const char* kScreenRatio = "4:3";
// Game seconds that a screen may take to come, stepped as fast as the machine can.
constexpr double kPatienceSeconds = 60;
// As a player first reads the line.
constexpr double kReadingSeconds = 1;

// A save of its own, thrown away at the end, that has won the first levels and takes the help.
class PreparedSave final {
public:
    PreparedSave() : _folder(fs::temp_directory_path() / fmt::format("tinwall-bench-hint-{}", getpid())) {
        fs::create_directories(_folder);
        setenv("XDG_DATA_HOME", _folder.c_str(), 1);
    }
    PreparedSave(const PreparedSave&) = delete;
    PreparedSave& operator=(const PreparedSave&) = delete;
    ~PreparedSave() { fs::remove_all(_folder); }

    static void fill() {
        UserData& save = UserData::shared();
        for (const char* key : {"gdpr_accepted", "TutorialManager_checkenabled_v20", "userRateUs", "usetutorial"}) {
            save.write(key, true);
        }
        // The flyers' line would otherwise hold the first wave of this level.
        save.write("tutorialflyer_call", 2);
        save.write("language_id", kLanguage);
        for (int level = 0; level < kLevel; ++level) {
            save.level_setComplete(LevelDescriptor(level, GameMode::Normal));
        }
        save.save();
    }

private:
    fs::path _folder;
};

void stepUntil(const std::function<bool()>& isDone, std::string_view what) {
    for (double seconds = 0; !isDone(); seconds += engine::Director::kFrameSeconds) {
        if (seconds > kPatienceSeconds) {
            throw std::runtime_error(fmt::format("{} did not come within {} s", what, kPatienceSeconds));
        }
        stepGame();
    }
}

bool isPageUp() {
    const Tutorial* page = TutorialManager::shared().getCurrent();
    const engine::Node* hint = page ? getNodeByPath(const_cast<Tutorial*>(page), "content/hint") : nullptr;
    return page && page->getName() == kPage && hint && hint->isVisibleInTree();
}

bool isBubbleNearTheRobot() {
    auto* page = const_cast<Tutorial*>(TutorialManager::shared().getCurrent());
    const engine::Node* bubble = getNodeByPath(page, "content/hint/bubble");
    const engine::Node* robot = getNodeByPath(engine::director().getRunningScene(), kRobot);
    if (!bubble || !robot) {
        throw std::runtime_error("the robot's line or the robot is not where this case looks for them");
    }
    return getShownBox(*bubble).distanceTo(getShownBox(*robot)) <= tutorial_bubble::kFarFromAim;
}

std::string measureHint(std::span<const int> arguments) {
    const PreparedSave save;
    engine::freezeClocks(0);
    engine::pinRandomSeed(1);
    engine::audio().setSilent(true);
    engine::window().setOffscreen(true);
    LaunchOptions options;
    options.screenRatio = kScreenRatio;
    setUpFolders(options);
    PreparedSave::fill();
    const std::unique_ptr<engine::Application> game = makeGameApplication(options);
    if (!game->launch()) {
        throw std::runtime_error("the game did not launch");
    }
    stepUntil(
        [] {
            const SmartScene* scene = SmartScene::getRunning();
            return scene && scene->getMainLayer() && !dynamic_cast<const TitleLayer*>(scene->getMainLayer());
        },
        "the world map");
    engine::director().runScene(LoadLevelScene::create(LevelDescriptor(kLevel, GameMode::Normal), false));
    stepUntil([] { return findShown<DeckSelector>() != nullptr; }, "the deck selector");
    findShown<DeckSelector>()->get_callback_by_description("start")(nullptr);
    stepUntil(isPageUp, "the robot's line");
    for (double seconds = 0; seconds < kReadingSeconds; seconds += engine::Director::kFrameSeconds) {
        stepGame();
    }
    // What is timed is a bubble that found no place near the robot: one that found room would time plain frames.
    if (isBubbleNearTheRobot()) {
        throw std::runtime_error(
            "the robot's line found a place near him: it no longer times a bubble that finds none");
    }

    const int frames = std::max(arguments[0], 1) * 60;
    std::vector<double> times;
    for (int frame = 0; frame < frames && isPageUp(); ++frame) {
        engine::advanceClocks(engine::Director::kFrameSeconds);
        engine::textures().waitForLoads();
        const Stopwatch stopwatch;
        engine::director().step();
        times.push_back(stopwatch.getMilliseconds());
    }
    game->shutDown();
    if (std::ssize(times) < frames) {
        throw std::runtime_error("the robot's line closed by itself");
    }

    std::ranges::sort(times);
    return fmt::format("frame_ms={:.3f} p99_ms={:.3f} worst_ms={:.3f}",
                       std::reduce(times.begin(), times.end()) / frames, times[frames * 99 / 100], times.back());
}

const Benchmark kHint("hint", {{"SECONDS", 20}}, measureHint);

} // namespace
