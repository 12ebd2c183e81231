// The save file. The store is read once per process, so each input is put in its place as the game would have read
// it, and the services that read the store at start read it again.

#include "FuzzWorld.h"
#include "Targets.h"

#include "battle/board/LevelParams.h"
#include "battle/heroes/progression/HeroSerializer.h"
#include "cards/CardsController.h"
#include "engine/scene/Director.h"
#include "map/MapLayer.h"
#include "playerdata/SaveFile.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "support/GameServices.h"

#include <fstream>
#include <set>

namespace fuzz {
namespace {

constexpr const char* kSaveName = "/xmlfile_pugi.xml";
constexpr int kMapFrames = 3;
constexpr kScore kRestoredKinds[] = {kScore::Gold, kScore::Star, kScore::Ticket,
                                     kScore::Key,  kScore::Fuel, kScore::FuelTimer};

void loadSheetsOnce() {
    static bool isLoaded = false;
    if (!std::exchange(isLoaded, true)) {
        loadTitleSheets();
    }
}

// What SaveFile makes of the bytes, put into the store as if it had read them at start.
void putInStore(std::string_view input) {
    const std::string path = getSaveFolder() + kSaveName;
    std::ofstream(path, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
    pugi::xml_document document;
    SaveFile(path).load(document);

    UserData& store = UserData::shared();
    store.clear();
    std::set<std::string, std::less<>> seen;
    for (const pugi::xml_node element : document.child("root").children()) {
        // The store keeps the first of two elements of one name.
        if (element.type() == pugi::node_element && seen.insert(element.name()).second) {
            store.write_string(element.name(), element.attribute("value").value());
        }
    }
}

void readEveryService() {
    ScoreCounter& scores = ScoreCounter::shared();
    for (const kScore kind : kRestoredKinds) {
        scores.setMoney(kind, 0, false);
    }
    scores.onCreate();
    CardsController& cards = CardsController::shared();
    cards.onCreate();
    if (cards.isCardUpgrading()) {
        cards.getSecondsToCardUpgrade();
    }
    // Its hook is private, but public in the base that every service shares.
    static_cast<Singlton<HeroSerializer>&>(HeroSerializer::shared()).onCreate();

    UserData& store = UserData::shared();
    store.hero_getSelected();
    for (int level = 0; level < LevelParams::shared().getLevelsCount(GameMode::Normal, true); ++level) {
        const LevelDescriptor descriptor(static_cast<unsigned long>(level), GameMode::Normal);
        store.level_getComplete(descriptor);
        store.level_getStars(descriptor);
        store.level_getCountReplay(descriptor);
    }
    for (const auto& [name, card] : cards.getAllCards()) {
        store.tower_upgradeLevel(name);
        store.tower_damage(name);
    }
}

void showMap() {
    loadSheetsOnce();
    engine::director().runScene(MapLayer::scene());
    passFrames(kMapFrames);
}

} // namespace

void saveFile(std::string_view input) {
    startGameOnce();
    putInStore(input);
    readEveryService();
    showMap();
}

} // namespace fuzz
