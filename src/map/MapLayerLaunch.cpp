// The way from a tapped flag on the world map to the loading screen of its battle.
#include "battle/board/GameBoard.h"
#include "battle/scene/LoadLevelScene.h"
#include "engine/actions/Composites.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Director.h"
#include "map/LaunchLevelLayer2.h"
#include "map/MapLayer.h"
#include "map/MapLocations.h"
#include "meta/tutorial/TutorialManager.h"
#include "online/lobby/LoginLayer.h"
#include "playerdata/FuelManager.h"
#include "playerdata/PriceButton.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "shop/AdsTheaterLayer.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/XmlLoader.h"

namespace {

const std::string kLocationLocked = "ini/map/location_locked.xml";
const std::string kLevelLocked = "ini/map/level_locked.xml";
const std::string kTournamentLocked = "ini/map/level_locked_tournament.xml";
const std::string kMultiplayerLocked = "ini/map/multiplayer_locked.xml";
const std::string kComingSoon = "ini/map/level_soon.xml";
const std::string kFirstCutscene = "spine/cutscenes/level_0/node.xml";

IntrusivePtr<engine::Layer> loadWindow(const std::string& path) {
    // The pointer that load_node returns lives until the end of this statement, long enough for
    // the new one to take its share of the node. A layout whose root is not a layer gives null.
    return IntrusivePtr<engine::Layer>(dynamic_cast<engine::Layer*>(xmlLoader::load_node(path).get()));
}

// A level that won levels open says how many more wins it waits for, in so many words.
void sayWinsToGo(engine::Layer* window, int unlockAfter) {
    // With 10 wins needed and 7 made, 3 are left to go. At zero or below, without a window or
    // without a "window/text" node, the layout's own wording stays.
    const int toGo = unlockAfter - UserData::shared().level_getCountPassed();
    if (auto* text = window && toGo > 0 ? getNodeByPath<Text>(window, "window/text") : nullptr) {
        text->setVerbatim(formatText(Language::shared().plural("map_open_after_wins", toGo), toGo));
    }
}

// Replaces the running scene, and with it the map, by the level's loading screen.
void startLoading(const LevelDescriptor& level) {
    UserData::shared().write("lastgameresult", 0);
    // When no loading scene can be made the map stays on screen and only the log tells of it.
    if (const auto loading = LoadLevelScene::create(level, false)) {
        engine::director().replaceScene(loading);
    } else {
        engine::log("Level {} cannot be loaded", level.toString(LevelDescriptor::ZeroBased, '_'));
    }
}

} // namespace

// Runs a tapped flag through its gates in order: padlock, wins needed for survival, tournament,
// missing level file. Only a level that passes them all gets the window of choice. Each gate
// returns, so one tap opens one window at most.
void MapLayer::cb_showChoose(engine::Ref* sender, const LevelDescriptor& level) {
    // A finger that dragged the map and came up over a flag has not chosen that flag.
    if (_dragged) {
        return;
    }
    // Stored ahead of the gates: cb_game and the level leaderboard read it later, when the tap's
    // own argument is gone.
    _currentLevel = level;
    if (_locations && _locations->getLocationLocked(level)) {
        push(buildWindowLevelLocked(kLocationLocked, level));
        return;
    }
    const int index = static_cast<int>(level.getPrimaryIndex());
    // Filled in by the availability checks, for the windows to show.
    int unlockAfter = 0;
    if (level.getMode() == GameMode::Survival && _locations &&
        !_locations->isAvailabledSurvivalLevel(index, unlockAfter)) {
        push(buildWindowLevelLocked(kLevelLocked, index, unlockAfter));
        return;
    }
    // Tournament levels never reach the window of choice: both branches end in the return below.
    // The check here uses the index of the tapped flag, while cb_open_tournament tests the first
    // entry itself.
    if (level.getMode() == GameMode::Tournament) {
        if (_locations && !_locations->isAvailabledTournamentLevel(index, unlockAfter)) {
            IntrusivePtr<engine::Layer> window;
            {
                const xmlLoader::macros::Temporal macros{
                    {"unlock_after_level", std::to_string(unlockAfter)},
                    {"levels_won", std::to_string(UserData::shared().level_getCountPassed())}};
                window = loadWindow(kTournamentLocked);
            }
            sayWinsToGo(window.get(), unlockAfter);
            push(window);
        } else {
            cb_open_tournament(sender);
        }
        return;
    }
    if (isComingSoon(level)) {
        // A threshold of 0 leaves no wins to go, so sayWinsToGo keeps the text of the layout.
        push(buildWindowLevelLocked(kComingSoon, index, 0));
        return;
    }
    if (const auto popup = buildChooseWindow(_currentLevel)) {
        push(popup);
    } else {
        // Without a window of choice the level starts directly in normal mode.
        cb_game(sender, GameMode::Normal);
    }
}

// A level counts as coming soon when the map has a flag for it but its file does not exist.
bool MapLayer::isComingSoon(const LevelDescriptor& level) const {
    return !engine::files().exists(GameBoard::getPathToLevel(level));
}

IntrusivePtr<engine::Layer> MapLayer::buildChooseWindow(const LevelDescriptor& level) {
    // Has to stay alive while the window is created, so it is declared ahead of the call.
    const xmlLoader::ScopedDirectory booking(this);
    const auto popup = LaunchLevelLayer2::create(level);
    return popup ? IntrusivePtr<engine::Layer>(popup) : nullptr;
}

// Serves locks that open by wins or show no price. The index is zero-based and the text counts
// from one: index 4 is shown as 5.
IntrusivePtr<engine::Layer> MapLayer::buildWindowLevelLocked(const std::string& path, int levelIndex, int unlockAfter) {
    // The windows count the won levels beside the number that opens them.
    const xmlLoader::macros::Temporal macros{{"levelindex", std::to_string(levelIndex + 1)},
                                             {"unlock_after_level", std::to_string(unlockAfter)},
                                             {"levels_won", std::to_string(UserData::shared().level_getCountPassed())}};
    IntrusivePtr<engine::Layer> window = loadWindow(path);
    // Runs after the load, since it overwrites a text node of the finished window.
    sayWinsToGo(window.get(), unlockAfter);
    return window;
}

// Serves padlocks that are paid for. Without _locations it gives null, which push ignores.
IntrusivePtr<engine::Layer> MapLayer::buildWindowLevelLocked(const std::string& path, const LevelDescriptor& level) {
    if (!_locations) {
        return nullptr;
    }
    const MapLocations::Location& location = _locations->getLocation(level);
    const int money = ScoreCounter::shared().getMoney(location.unlockKind);
    // The level goes in under three spellings; level_id carries the mode as well and is what the
    // unlock button hands back to unlockCallback. The button counts as enabled from the exact
    // price on: 500 owned for a price of 500 is enough.
    const xmlLoader::macros::Temporal macros{
        {"level_id", level.toString(LevelDescriptor::ZeroBased | LevelDescriptor::ModeLast, '_')},
        {"level_index", level.toString(LevelDescriptor::ZeroBased, '_')},
        {"level_number", level.toString(LevelDescriptor::OneBased, '_')},
        {"unlock_currency", toStr(location.unlockKind)},
        {"unlock_amount", std::to_string(location.unlockAmount)},
        {"unlock_currency_alt", toStr(_locations->getUnlockAlternativeCurrency())},
        {"unlock_amount_alt", std::to_string(_locations->getUnlockAlternativeCurrencyAmount(level))},
        {"unlock_enabled", toStr(location.unlockAmount <= money)},
    };
    const xmlLoader::ScopedDirectory booking(this);
    IntrusivePtr<engine::Layer> window = loadWindow(path);
    // The button is optional: a window without one is shown as it was loaded.
    if (auto* unlock = window ? getNodeByPath<zbMenuItem>(window.get(), "window/menu/unlock") : nullptr) {
        showWhetherMoneyCovers(*unlock, location.unlockKind, location.unlockAmount);
    }
    // Beside a grey button the window says what is missing, where it would otherwise only ask to pay.
    auto* how = window ? getNodeByPath<Text>(window.get(), "window/how") : nullptr;
    // Only a price in gold gets this sentence. For other currencies the string stays empty and the
    // layout's text is kept.
    if (const std::string missing =
            location.unlockKind == kScore::Gold ? describeGoldMissing(location.unlockAmount) : std::string();
        how && !missing.empty()) {
        how->setVerbatim(missing + " " + Language::shared().string("map_location_locked_where"));
    }
    return window;
}

// The multiplayer branch returns before setMode, so the chosen level keeps the mode it had.
void MapLayer::cb_game(engine::Ref* /*sender*/, GameMode mode) {
    if (mode == GameMode::Multiplayer) {
        if (UserData::shared().level_getCountPassed() < kPassedForOnline) {
            // The threshold reaches the window twice, as a macro and as the count of wins still to
            // go. Below kPassedForOnline levels the lobby is not even created.
            push(buildWindowLevelLocked(kMultiplayerLocked, 0, kPassedForOnline));
            return;
        }
        const auto lobby = engine::make<LoginLayer>();
        if (lobby->init()) {
            push(lobby);
        }
        return;
    }
    engine::Scene* running = engine::director().getRunningScene();
    // Held by an owning pointer and looked up before the launch, because runLevel may replace the
    // running scene.
    const IntrusivePtr<engine::Node> choose = running ? running->getChildByName("choose") : nullptr;
    _currentLevel.setMode(mode);
    // runLevel comes first in the condition, so it runs with or without a choice window. If it
    // refuses for want of fuel, the window stays open for another try.
    if (runLevel(_currentLevel) && choose) {
        choose->removeFromParent();
    }
}

// Launches the first tournament level without changing _currentLevel, unlike cb_game.
void MapLayer::startlevel() {
    engine::Scene* running = engine::director().getRunningScene();
    const IntrusivePtr<engine::Node> choose = running ? running->getChildByName("choose") : nullptr;
    if (runLevel(LevelDescriptor(0, GameMode::Tournament)) && choose) {
        choose->removeFromParent();
    }
}

// False means only that fuel is lacking. True can also mean that a cut-scene is now playing and
// the battle will load after it. Fuel is checked here, not deducted.
bool MapLayer::runLevel(const LevelDescriptor& level) {
    if (!FuelManager::shared().canStartLevel()) {
        AdsTheaterLayer::showFuel();
        return false;
    }
    TutorialManager::shared().dispatch("level_pushed");

    UserData& store = UserData::shared();
    SmartScene* scene = getSmartScene();
    IntrusivePtr<LayerExt> cutscene;
    // All conditions must hold, the scene included, since the cut-scene needs one to be pushed on.
    // If its layout fails to load, cutscene stays null and the battle starts at once.
    if (level.getPrimaryIndex() == 0 && !store.get<bool>("cutscene_level0", false) &&
        engine::files().exists(kFirstCutscene) && scene) {
        cutscene = xmlLoader::load_node<LayerExt>(kFirstCutscene);
    }
    if (cutscene) {
        // Marked as seen when it is shown, not when it ends, so leaving halfway does not bring it
        // back.
        store.write("cutscene_level0", true);
        scene->pushLayer(cutscene, true, false, false);
        // The battle follows the cut-scene once it has gone, not while another layer merely covers it.
        const std::function<void()> sceneHook = cutscene->getOnExitCallback();
        // The exit callback may run several times and schedule several actions. They share this
        // one flag, so that only one of them loads the level.
        const auto started = std::make_shared<bool>(false);
        // The layer keeps this callback, so a strong pointer to itself in it would keep the layer
        // alive for good. The scene is held weakly too, and once it is gone nothing is started.
        cutscene->setOnExitCallback([scene = engine::WeakPtr<SmartScene>(scene),
                                     layer = engine::WeakPtr<LayerExt>(cutscene.get()), sceneHook, started, level] {
            // The callback set before, read after pushLayer, would be lost by the replacement, so
            // it is called from here first.
            if (sceneHook) {
                sceneHook();
            }
            const auto host = scene.lock();
            if (!host) {
                return;
            }
            // Put off by an action of zero delay, because during the exit itself the layer may
            // still have its parent. By then a removed layer has none, while a covered one still
            // does.
            host->runAction(engine::callAfter(0, [layer, started, level] {
                const auto node = layer.lock();
                // The order matters: while the layer still has a parent the exchange is not
                // evaluated, so being covered does not use up the single start.
                if ((node && node->getParent()) || std::exchange(*started, true)) {
                    return;
                }
                startLoading(level);
            }));
        });
    } else {
        startLoading(level);
    }
    // Stores the cut-scene mark, or the result that startLoading has just reset.
    store.save();
    return true;
}
