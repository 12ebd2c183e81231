#pragma once

#include "drive/Options.h"
#include "engine/scene/Scene.h"

namespace drive {

// A scene that `-stage NAME` starts on in place of the game, to try one part of it by itself. Each file in stages/
// defines one at namespace scope.
struct Stage {
    // Called once the window is open, at 1366 x 768 points, and the -root folder is first in the search paths. The
    // options hold what -set gave.
    using Builder = engine::IntrusivePtr<engine::Scene> (*)(const LaunchOptions& options);

    Stage(const char* name, Builder build);
};

// An application that shows the stage. Like the game, it raises "appDidEnterBackground" and "appWillEnterForeground".
std::unique_ptr<engine::Application> makeStageApplication(const std::string& name, const LaunchOptions& options);

} // namespace drive
