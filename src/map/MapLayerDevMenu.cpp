// The developer console of the world map: progress, money and cards at a key's press.
#include "battle/board/LevelParams.h"
#include "battle/heroes/progression/HeroSerializer.h"
#include "cards/CardsController.h"
#include "devtools/AutoPlayer.h"
#include "devtools/CheatNode.h"
#include "devtools/TestScene.h"
#include "engine/scene/Director.h"
#include "map/MapLayer.h"
#include "map/MapLocations.h"
#include "meta/quests/QuestManager.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "shop/RateUsLayer.h"
#include "shop/SpecialOfferNode.h"
#include "zb/Config.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

namespace {

const std::string kABTestsLayout = "dev/abtests.xml";
constexpr int kCheatGold = 10000;
constexpr int kCheatKeys = 10;
constexpr int kCheatFuel = 2;
constexpr int kFullStars = 3;
// Paired by position with kCardKeys, so both arrays need the same length: the fifth entry puts
// level 5 on F8, the sixth level 9 on F9.
constexpr int kCardLevels[] = {1, 2, 3, 4, 5, 9};
constexpr engine::KeyCode kCardKeys[] = {engine::KeyCode::F4, engine::KeyCode::F5, engine::KeyCode::F6,
                                         engine::KeyCode::F7, engine::KeyCode::F8, engine::KeyCode::F9};

// Changes the store alone. Flags already on the map follow only after setDirty and
// activateLocations, which the callers see to.
void winLevel(const LevelDescriptor& level) {
    UserData& store = UserData::shared();
    store.level_setStars(level, kFullStars);
    store.level_setComplete(level);
}

} // namespace

void MapLayer::createDevMenu() {
    const auto console = CheatNode::create();
    // Without a console an empty node takes its name, so that a search for that name among the
    // map's children still finds one. No button is registered then.
    if (!console) {
        const auto placeholder = engine::Node::create();
        placeholder->setName(CheatNode::nodeName);
        addChild(placeholder);
        return;
    }
    console->setActivatable(true);
    // The console becomes the map's own child, and several callbacks below capture the map through
    // this.
    addChild(console, CheatNode::kZOrder);

    console->addButton(
        "Clear All", static_cast<engine::KeyCode>(1),
        [] {
            // The game quits straight after the clear, so the running map never has to be redrawn
            // from an emptied store.
            UserData::shared().clear();
            engine::director().quit();
        },
        true);
    console->addButton(
        "Language", engine::KeyCode::F12, [] { Language::shared().setNext(); }, false);
    console->addButton(
        "Open All", engine::KeyCode::F1,
        [this] {
            // Only the levels that the map has are won: sub-levels that no list holds stay untouched, and the count of
            // passed levels is set last, over whatever the bookkeeping of the wins has counted.
            const int count = _locations ? static_cast<int>(_locations->getLevelsCount()) : 0;
            // Without _locations the count is 0 and the body never runs, which is why the pointer
            // is used unchecked inside.
            for (int i = 0; i < count; ++i) {
                const LevelDescriptor level(static_cast<unsigned long>(i), GameMode::Normal);
                winLevel(level);
                // No count bounds this loop; the first index missing from the level's own list
                // ends it. If level 4 has two sub-levels, j = 0 and j = 1 are won and j = 2 stops.
                // A level with no list stops at j = 0.
                for (unsigned long j = 0;; ++j) {
                    const LevelDescriptor sublevel(static_cast<unsigned long>(i), j, GameMode::Normal);
                    if (!_locations->findLocation(sublevel)) {
                        break;
                    }
                    winLevel(sublevel);
                }
            }
            UserData::shared().level_setCountPassed(count);
            // Sets the stars instead of adding them, so a second press leaves the same total: 20
            // levels make 60 stars.
            ScoreCounter::shared().setMoney(
                kScore::Star, kFullStars * LevelParams::shared().getLevelsCount(GameMode::Normal, true), true);
            // MapLocations::build returns at once unless it is marked dirty, so the mark has to
            // come before the flags are activated.
            if (_locations) {
                _locations->setDirty();
            }
            activateLocations();
        },
        false);
    console->addButton(
        "Open One", engine::KeyCode::A,
        [this] {
            const int count = _locations ? static_cast<int>(_locations->getLevelsCount()) : 0;
            // Wins the first storyline level that is not complete and stops there: with levels 0
            // to 3 done, level 4 is won. Sub-levels are not touched, and once everything is
            // complete no level changes.
            for (int i = 0; i < count; ++i) {
                const LevelDescriptor level(static_cast<unsigned long>(i), GameMode::Normal);
                if (!UserData::shared().level_getComplete(level)) {
                    winLevel(level);
                    break;
                }
            }
            if (_locations) {
                _locations->setDirty();
            }
            activateLocations();
        },
        false);
    console->addButton(
        "Gold", engine::KeyCode::F2, [] { ScoreCounter::shared().addMoney(kScore::Gold, kCheatGold, true, "cheat"); },
        true);
    console->addButton(
        "Key", engine::KeyCode::F3, [] { ScoreCounter::shared().addMoney(kScore::Key, kCheatKeys, true, "cheat"); },
        false);
    console->addButton(
        "+Fuel", engine::KeyCode::F, [] { ScoreCounter::shared().addMoney(kScore::Fuel, kCheatFuel, true, "cheat"); },
        false);
    console->addButton(
        "-Fuel", engine::KeyCode::G,
        [] {
            ScoreCounter& score = ScoreCounter::shared();
            // Takes no more than there is: 1 unit of fuel loses min(1, 2) = 1 and ends at 0, and
            // an empty tank loses 0.
            score.subMoney(kScore::Fuel, std::min(score.getMoney(kScore::Fuel), kCheatFuel), true, "cheat");
        },
        false);
    for (std::size_t i = 0; i < std::size(kCardLevels); ++i) {
        // Copied for the callback, which runs long after the loop has ended.
        const int level = kCardLevels[i];
        // Only the first button carries the words; the others show just their level, as in " [9]
        // ".
        const std::string title = i == 0 ? "Add Cards [1]" : " [" + std::to_string(level) + "] ";
        console->addButton(
            title, kCardKeys[i],
            [level] {
                CardsController& cards = CardsController::shared();
                const auto mask = static_cast<Card::Type>(15);
                // Adds each card that matches the mask at the captured level, one call per card.
                for (const auto& [name, card] : cards.getCards(mask)) {
                    cards.addToCollection(name, level);
                }
            },
            i == 0);
    }
    console->addButton(
        "All Rewards", engine::KeyCode::F10,
        [] {
            // Nothing records them as collected: each press grants them again.
            const LevelParams& params = LevelParams::shared();
            // Walks the storyline levels by zero-based index and grants whatever each of them
            // lists, passed or not.
            for (int i = 0; i < params.getLevelsCount(GameMode::Normal, false); ++i) {
                for (const auto& reward :
                     params.getLevelReward(LevelDescriptor(static_cast<unsigned long>(i), GameMode::Normal))) {
                    // A reward list may hold empty entries; they are skipped.
                    if (reward) {
                        reward->obtain();
                    }
                }
            }
        },
        true);
    console->addButton(
        "Next Spec.reward", engine::KeyCode::F11,
        [] {
            // With no offer of the default type the key does nothing.
            if (SpecialOfferContainer* offer =
                    SpecialOfferNode::instance()->getSpecialOffer(SpecialOfferContainer::defaultOfferType)) {
                offer->load(true);
            }
        },
        true);
    using Mode = AutoPlayer::Mode;
    const struct {
        const char* title;
        engine::KeyCode key;
        Mode mode;
    } autoPlays[] = {
        {"AutoPlay (normal)", engine::KeyCode::Digit1, Mode::normal},
        {"AutoPlay (cheats)", engine::KeyCode::Digit2, Mode::cheats},
        {"AutoPlay (open all levels)", engine::KeyCode::Digit3, Mode::openAllLevels},
        {"AutoPlay (all creeps)", engine::KeyCode::Digit4, Mode::allCreeps},
    };
    // The flag at the end compares pointers, not texts: title is the very pointer held in the
    // first row, so it is true for that row alone. The mode is captured by value because this
    // table is local and gone when a key is pressed.
    for (const auto& [title, key, mode] : autoPlays) {
        console->addButton(
            title, key,
            [mode] {
                // With cheats the run goes on from the first level not yet passed; the others start from the first.
                const auto first =
                    mode == Mode::cheats ? static_cast<std::uint64_t>(UserData::shared().level_getCountPassed()) : 0;
                AutoPlayer::shared().start(first, mode, AutoPlayer::State::startLevel);
            },
            title == autoPlays[0].title);
    }
    console->addButton(
        "A/B Tests", engine::KeyCode::B, [this] { push(xmlLoader::load_node<LayerExt>(kABTestsLayout)); }, true);
    // Pushed on top of the map's scene instead of replacing it, so the map is still there when the
    // test scene is popped.
    console->addButton(
        "Tutorials", engine::KeyCode::N, [] { engine::director().pushScene(TestScene::create()); }, false);
    constexpr engine::KeyCode kTaskKeys[] = {engine::KeyCode::T, engine::KeyCode::Y, engine::KeyCode::U};
    // Slots count from 1 and the keys from 0, hence slot - 1: slot 1 answers to T, slot 3 to U.
    for (int slot = 1; slot <= static_cast<int>(std::size(kTaskKeys)); ++slot) {
        console->addButton(
            "Task " + std::to_string(slot), kTaskKeys[slot - 1],
            [slot] { QuestManager::shared().cheateForQuest(slot); }, true);
    }
    // Opens the dialog whether or not the player has already rated.
    console->addButton(
        "Rate US", engine::KeyCode::R, [this] { push(RateUsLayer::create()); }, true);
    console->addButton(
        "Reset Hero Room", engine::KeyCode::H,
        [] {
            // With the hero room switched off in the configuration the button leaves the heroes
            // alone.
            if (Config::shared().get<bool>("use_hero_room")) {
                HeroSerializer::shared().resetHeroes();
            }
        },
        false);
    // The next start reads the switch: tutorials stay off from then on, on this install.
    if (!UserData::shared().get<bool>("dev_disable_tutor")) {
        console->addButton(
            "No Tutor", engine::KeyCode::Digit5,
            [] {
                UserData::shared().write("dev_disable_tutor", true);
                // The save must come before the quit, so that the switch is stored by the time the
                // game closes.
                UserData::shared().save();
                engine::director().quit();
            },
            true);
    }
}
