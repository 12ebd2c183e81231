/*
 * Brings up the game's services in a fixed order, and separately loads the sheets named by the
 * title layout, the "other" sheet and the card portraits.
 */
#include "support/GameServices.h"

#include "app/GameApplication.h"
#include "app/MainThreadFunc.h"
#include "app/Registration.h"
#include "cards/CardPortraits.h"
#include "desktop/DesktopHost.h"
#include "engine/base/Clock.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "zb/ui/ImageManager.h"
#include "zb/xml/Documents.h"

#include <cstdint>

namespace {

// Monday 6 January 2025, noon UTC.
constexpr std::int64_t kStartTime = 1'736'164'800;

} // namespace

void startGameServices(const std::string& saveFolder) {
    // Time and seed are fixed before any service starts, so that what a service reads or draws
    // while starting is the same in every run.
    engine::freezeClocks(kStartTime);
    engine::pinRandomSeed(1);
    engine::files().setWritablePath(saveFolder);

    DesktopHost::install();
    MainThreadFunc::shared();
    GameApplication::openSaveStore();
    registration();
    GameApplication::applyConfigurations();
    GameApplication::connectAudioSettings();
    GameApplication::loadXmlValues();
}

void loadTitleSheets() {
    ImageManager::shared().load_plist("images/other.plist", "other");
    const auto title = xmlLoader::loadDoc("ini/title/layer.xml");
    // The nodes are only handles into `title`, which must outlive the loop. Where an element on
    // the way is missing, pugixml gives an empty node and the loop does nothing.
    for (const pugi::xml_node atlas : title->document_element().child("resources").child("atlases").children()) {
        ImageManager::shared().load_plist(atlas.attribute("path").value(), atlas.attribute("name").value());
    }
    loadCardPortraits();
}
