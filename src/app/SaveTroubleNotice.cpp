/*
 * Shows one of two dialogs, at most once a run, when progress cannot be saved. install() listens
 * for failed saves and also tests the store at once; tell() notes the layout and starts a repeated
 * look at the running scene; showWhenPossible() ends that look when a lasting scene is found, and
 * puts the dialog there. One shared State links them: pending is filled during the wait, and
 * hasTold is set after it.
 */
#include "app/SaveTroubleNotice.h"

#include "battle/scene/LoadLevelScene.h"
#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"
#include "engine/text/TextInterface.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/SmartScene.h"

#include <utility>

namespace {

const std::string kUnkeptLayout = "ini/dialogs/save_unkept.xml";
const std::string kFailedLayout = "ini/dialogs/save_failed.xml";
constexpr std::string_view kLookKey = "SaveTroubleNotice";
constexpr float kLookSeconds = 0.5f;
// The store's observers are keyed by id; this is no engine object's.
constexpr int kObserverId = -1;

struct State {
    std::string pending;
    bool hasTold = false;
};

// Its address stays the same for the whole run, which matters because the scheduler knows the
// repeated look by it.
State& state() {
    static State instance;
    return instance;
}

bool isPassing(const SmartScene& scene) {
    return scene.getName() == "TitleScene" || dynamic_cast<const LoadLevelScene*>(&scene);
}

} // namespace

void SaveTroubleNotice::install() {
    UserData& store = UserData::shared();
    store.saveFailureObservers.add(kObserverId, [] { tell(kFailedLayout); });
    if (!store.canKeepAnything()) {
        tell(kUnkeptLayout);
    }
}

void SaveTroubleNotice::tell(const std::string& layout) {
    State& told = state();
    // The first trouble wins: a save that fails while the notice of an unwritable folder still
    // waits changes nothing.
    if (told.hasTold || !told.pending.empty()) {
        return;
    }
    told.pending = layout;
    engine::scheduler().schedule(&told, kLookKey, kLookSeconds, [](float) { showWhenPossible(); });
}

void SaveTroubleNotice::showWhenPossible() {
    State& told = state();
    SmartScene* scene = SmartScene::getRunning();
    if (!scene || isPassing(*scene)) {
        return;
    }
    engine::scheduler().unschedule(&told, kLookKey);
    // Set before the dialog is built, so a layout that fails to load uses up the one notice
    // instead of being tried again every half second.
    told.hasTold = true;
    const auto dialog = engine::make<DialogLayer>();
    if (!dialog->init(std::exchange(told.pending, {}), {})) {
        return;
    }
    // Only a layout with such a label shows the folder; for the others this step is skipped.
    if (auto* folder = getNodeByPath<engine::TextInterface>(dialog.get(), "window/folder")) {
        folder->setString(engine::files().getWritablePath());
    }
    scene->pushLayer(dialog, true, false, false);
}
