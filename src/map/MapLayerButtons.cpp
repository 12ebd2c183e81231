// The map's buttons: the callbacks that their descriptions name, and the windows they open.

#include "map/MapLayer.h"

#include "battle/heroes/room/HeroRoomLayer.h"
#include "cards/UICardInfo.h"
#include "cards/screens/CardUpgrader.h"
#include "cards/screens/HangarLayer.h"
#include "engine/scene/Director.h"
#include "map/MapLocations.h"
#include "meta/quests/QuestLayer.h"
#include "meta/tutorial/TutorialManager.h"
#include "online/tournament/TournamentLayer.h"
#include "platform/Leaderboard.h"
#include "playerdata/UserData.h"
#include "shop/AdsTheaterLayer.h"
#include "shop/ShopLayer2.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/xml/XmlLoader.h"

#include <string_view>
#include <utility>

namespace {

const std::string kTournamentLocked = "ini/map/level_locked_tournament.xml";
const std::string kSettingsLayout = "ini/map/settings.xml";
// The shop that the map's own shop button opens: its layout and its first tab.
constexpr int kShopLayout = 1;
constexpr int kShopTab = 1;
constexpr const char* kSoundUnlocked = "audio/sound/unlock.mp3";

} // namespace

// Callers hand over the result of a factory or a loader unchecked: a null layer, or a map that
// stands in no SmartScene, gives false and nothing opens. Those that must act only on a window
// really shown, such as the tutorial hints, test the result.
bool MapLayer::push(IntrusivePtr<engine::Layer> layer) {
    SmartScene* scene = getSmartScene();
    if (!scene || !layer) {
        return false;
    }
    scene->pushLayer(layer, true, false, false);
    return true;
}

void MapLayer::cb_open_quest(engine::Ref* /*sender*/) {
    // The hint that points at the button is over once the quests are in front of the player.
    if (const auto quests = engine::make<QuestLayer>(); quests->init() && push(quests)) {
        // The short circuit keeps the order: a quest layer whose init fails is not pushed, and a
        // push that fails sends no event, so the hint stays until the window is there.
        TutorialManager::shared().dispatch("maplayer_quests_opened");
    }
}

// Asks about the first tournament entry only, whichever flag was tapped last. Without _locations
// there is nothing to ask, and the tournament opens straight away.
void MapLayer::cb_open_tournament(engine::Ref* /*sender*/) {
    int unlockAfter = 0;
    if (_locations && !_locations->isAvailabledTournamentLevel(0, unlockAfter)) {
        IntrusivePtr<engine::Layer> window;
        {
            // The inner braces keep the macros alive for just this one load. With an entry that
            // opens after 10 levels and 7 passed, the layout reads "10" and "7".
            const xmlLoader::macros::Temporal macros{
                {"unlock_after_level", std::to_string(unlockAfter)},
                {"levels_won", std::to_string(UserData::shared().level_getCountPassed())}};
            window = xmlLoader::load_node<LayerExt>(kTournamentLocked);
        }
        push(window);
        return;
    }
    const auto tournament = engine::make<TournamentLayer>();
    if (tournament->init()) {
        // The delegate is set before the push, so the layer already knows its map when it enters
        // the scene.
        tournament->setDelegate(this);
        push(tournament);
    }
}

void MapLayer::cb_hero_room(engine::Ref* /*sender*/) {
    if (push(HeroRoomLayer::create())) {
        TutorialManager::shared().dispatch("maplayer_hero_room_opened");
    }
}

void MapLayer::cb_back(engine::Ref* /*sender*/) {
    engine::director().popScene();
}

void MapLayer::cb_shop(engine::Ref* /*sender*/, int layoutIndex, int tab) {
    // A shop that could not be created comes back as null and is dropped by push.
    push(createShop(layoutIndex, tab));
}

// Gives the shop the one-argument signature that the table of buttons requires.
void MapLayer::cb_open_shop(engine::Ref* sender) {
    cb_shop(sender, kShopLayout, kShopTab);
}

void MapLayer::cb_leaderboard(engine::Ref* /*sender*/) {
    Leaderboard::shared().openGLobal();
}

void MapLayer::cb_leaderboard_level(engine::Ref* /*sender*/) {
    // The level is the one cb_showChoose stored at the last tap on a flag, also when that tap
    // ended at a locked window.
    Leaderboard::shared().openLevel(static_cast<int>(_currentLevel.getPrimaryIndex()));
}

void MapLayer::cb_hangar(engine::Ref* /*sender*/) {
    // Sent before the push and whatever its outcome, unlike the quest and hero room events, which
    // wait for their window.
    TutorialManager::shared().dispatch("maplayer_hangar_clicked");
    push(HangarLayer::create());
}

void MapLayer::cb_card_upgrader(engine::Ref* /*sender*/) {
    push(CardUpgrader::create());
}

void MapLayer::cb_settings(engine::Ref* /*sender*/) {
    IntrusivePtr<engine::Node> settings;
    {
        const xmlLoader::ScopedDirectory booking(this);
        settings = xmlLoader::load_node(kSettingsLayout);
    }
    // The loader returns a plain node, so a layout whose root is not a layer opens nothing. The
    // raw pointer borrows from settings, which must live until pushLayer has run.
    auto* layer = dynamic_cast<engine::Layer*>(settings.get());
    if (SmartScene* scene = getSmartScene(); scene && layer) {
        // Goes past push because the last flag differs here: push always passes false for it.
        scene->pushLayer(layer, true, false, true);
    }
}

// Resolves a description in a fixed order: game modes, exact button names, prefixes with an
// argument, then the base class. The first match wins. Most of the returned callbacks hold a bare
// pointer to this map, so they must not be called after it is gone.
MenuCallback MapLayer::get_callback_by_description(const std::string& description) {
    struct Mode {
        std::string_view description;
        GameMode mode;
    };
    static constexpr Mode kModes[] = {{"pushgame_normalmode", GameMode::Normal},
                                      {"pushgame_hardmode", GameMode::Hard},
                                      {"pushgame_survivalmode", GameMode::Survival},
                                      {"pushgame_tournamentmode", GameMode::Tournament},
                                      {"multiplayer", GameMode::Multiplayer}};
    for (const auto& [name, mode] : kModes) {
        if (description == name) {
            // All five modes share cb_game, which applies the mode to the level chosen last. The
            // mode is captured by value, as the loop variable ends with this call.
            return [this, mode](engine::Ref* sender) { cb_game(sender, mode); };
        }
    }
    // The map's own buttons, by the exact description that layouts give them.
    using Handler = void (MapLayer::*)(engine::Ref*);
    // A new button needs one row here and a handler that takes just the sender. Names are compared
    // whole, so "leaderboard" does not catch "leaderboard_level".
    static constexpr std::pair<std::string_view, Handler> kButtons[] = {
        {"open_quest", &MapLayer::cb_open_quest},
        {"open_tournament", &MapLayer::cb_open_tournament},
        {"hero_room", &MapLayer::cb_hero_room},
        {"back", &MapLayer::cb_back},
        {"shop", &MapLayer::cb_open_shop},
        {"leaderboard", &MapLayer::cb_leaderboard},
        {"leaderboard_level", &MapLayer::cb_leaderboard_level},
        {"hangar", &MapLayer::cb_hangar},
        {"card_upgrader", &MapLayer::cb_card_upgrader},
        {"settings", &MapLayer::cb_settings},
    };
    for (const auto& [name, handler] : kButtons) {
        if (description == name) {
            return [this, handler](engine::Ref* sender) { (this->*handler)(sender); };
        }
    }
    // A bare "shop" was matched in the table above, so only descriptions with an argument after
    // the colon get here.
    if (description.starts_with("shop:")) {
        return ShopLayer2::dispatch_query(description);
    }
    // The test also fills key, which the callback copies because the local string dies with this
    // block.
    if (std::string key; startsWith(description, "video:", key)) {
        return [this, key](engine::Ref* sender) { ShopLayer2::video(key, this, sender); };
    }
    if (description.starts_with("unlock:")) {
        return unlockCallback(description);
    }
    if (std::string type; startsWith(description, "ads_theater:", type)) {
        return [type](engine::Ref*) { AdsTheaterLayer::show(type); };
    }
    // Names the map does not know are left to the base layer.
    return BlurredLayer::get_callback_by_description(description);
}

// Expects "unlock:<level id>" with an optional ":alternatively" at the end. Fewer than two parts
// give an empty callback.
MenuCallback MapLayer::unlockCallback(const std::string& description) {
    std::vector<std::string> parts;
    split(parts, description, ':');
    if (parts.size() < 2) {
        return nullptr;
    }
    // Flags and separator must match those with which buildWindowLevelLocked writes the level_id
    // macro, or the id would not be read back as the same level.
    LevelDescriptor level(parts[1], LevelDescriptor::ZeroBased | LevelDescriptor::ModeLast, '_');
    const bool alternatively = parts.back() == "alternatively";
    return [this, level, alternatively](engine::Ref*) {
        // Lock and price are examined at the tap, not when the button is built. On false, for a
        // place already open or too little money, there is no sound and the window stays.
        if (!_locations || !_locations->unlockLocation(level, alternatively)) {
            return;
        }
        AudioEngine::shared().playEffect(kSoundUnlocked);
        SmartScene* scene = getSmartScene();
        if (!scene) {
            return;
        }
        // The lock window holds the button, and is the topmost layer.
        engine::Node* top = nullptr;
        // The greatest z order wins, and among equals the later child, because of the >=. Children
        // that are not a LayerExt are passed over.
        for (const auto& child : scene->getChildren()) {
            if (dynamic_cast<LayerExt*>(child.get()) && (!top || child->getLocalZOrder() >= top->getLocalZOrder())) {
                top = child;
            }
        }
        // When the map itself is the topmost one there is no window to close, and it must not
        // dismiss itself.
        if (auto* window = dynamic_cast<LayerExt*>(top); window && window != this) {
            window->disappearance();
        }
    };
}
