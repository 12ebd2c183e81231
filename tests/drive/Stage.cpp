/*
 * Keeps a table of test stages by name and wraps the chosen one in an application. Each Stage
 * object adds its builder to the table as it is constructed; makeStageApplication() only looks the
 * name up, and the scene is built later, in onLaunch().
 */
#include "drive/Stage.h"

#include "drive/Failure.h"
#include "engine/app/Window.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <map>

namespace drive {
namespace {

// Stages at namespace scope in other files register before main(), in no set order between files.
// A static inside the function exists from the first call, whichever of them comes first.
std::map<std::string, Stage::Builder>& stagesByName() {
    static std::map<std::string, Stage::Builder> stages;
    return stages;
}

class StageApplication final : public engine::Application {
public:
    StageApplication(Stage::Builder build, LaunchOptions options) : _build(build), _options(std::move(options)) {}

private:
    bool onLaunch() override {
        // The window comes before the builder, which may count on its being open.
        engine::window().open({.title = "Tinwall test stage"});
        const auto scene = _build(_options);
        engine::director().runScene(scene);
        return static_cast<bool>(scene);
    }
    void onBackground() override { engine::events().dispatchCustom("appDidEnterBackground"); }
    void onForeground() override { engine::events().dispatchCustom("appWillEnterForeground"); }

    Stage::Builder _build;
    LaunchOptions _options;
};

} // namespace

Stage::Stage(const char* name, Builder build) {
    // emplace() leaves an existing entry alone and answers false, so a second stage of the same
    // name is caught and does not replace the first.
    if (!stagesByName().emplace(name, build).second) {
        fail("two stages are called \"{}\"", name);
    }
}

std::unique_ptr<engine::Application> makeStageApplication(const std::string& name, const LaunchOptions& options) {
    const auto stage = stagesByName().find(name);
    if (stage == stagesByName().end()) {
        fail("there is no stage called \"{}\"", name);
    }
    return std::make_unique<StageApplication>(stage->second, options);
}

} // namespace drive
