/*
 * Brings the game up without a window, all in one constructor: the writable path is set to a
 * folder named by the process id before the save store is opened, and the sprite sheets are loaded
 * last. The destructor removes that folder with all that is in it.
 */
#include "WindowlessGame.h"

#include "app/GameApplication.h"
#include "app/Registration.h"
#include "desktop/Launch.h"
#include "engine/audio/Audio.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "zb/ui/ImageManager.h"

#include <fmt/format.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void loadSheets(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(engine::files().getResourceRoot() / folder)) {
        if (const fs::path& file = entry.path(); file.extension() == ".plist") {
            // The listing needs the full path, but the sheet is loaded by its path below the
            // resource root: `images/ui/buttons.plist`, with `buttons` beside it.
            ImageManager::shared().load_plist(folder / file.filename(), file.stem());
        }
    }
}

} // namespace

WindowlessGame::WindowlessGame(std::initializer_list<std::string_view> sheetFolders)
    : _saveFolder(fs::temp_directory_path() / fmt::format("tinwall-bench-{}", getpid())) {
    engine::pinRandomSeed(1);
    engine::audio().setSilent(true);
    LaunchOptions options;
    setUpFolders(options);
    engine::files().setWritablePath(_saveFolder.string());
    GameApplication::openSaveStore();
    registration();
    GameApplication::applyConfigurations();
    GameApplication::connectAudioSettings();
    GameApplication::loadXmlValues();
    for (const std::string_view folder : sheetFolders) {
        loadSheets(folder);
    }
}

WindowlessGame::~WindowlessGame() {
    fs::remove_all(_saveFolder);
}
