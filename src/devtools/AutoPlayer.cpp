/*
 * Plays levels without a person, as a state machine that a timer drives. Each update() sets the
 * speed, gets past a cut-scene and calls the handler of the current state. Most handlers look for
 * their screen in the running scene and return if it is not there yet, so the next step tries
 * again. A level goes from startLevel() through openScout() to playBattle(), usually by way of
 * chooseDeck(); closeStatistics() then tidies the cards and goes back to startLevel() or ends the
 * run.
 */
#include "devtools/AutoPlayer.h"

#include "devtools/AutoPlayerScene.h"

#include "battle/board/GameBoard.h"
#include "battle/board/LevelParams.h"
#include "battle/hud/GameInterface.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/LevelStatisticLayer.h"
#include "battle/scene/LevelSummaryLayer.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/units/Unit.h"
#include "cards/CardsController.h"
#include "cards/screens/DeckSelector.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/widgets/MenuItem.h"
#include "engine/widgets/Widget.h"
#include "map/MapLayer.h"
#include "playerdata/FuelManager.h"
#include "playerdata/ScoreCounter.h"

#include <algorithm>
#include <functional>

using autoplayer::findInRunningScene;
using autoplayer::isPlayable;
using autoplayer::pickFrom;

namespace {

constexpr std::string_view kTimerKey = "AutoPlayer::update";
constexpr float kStepSeconds = 0.1f;
constexpr float kScoutSeconds = 2;
constexpr float kFuelWaitSeconds = 5;
constexpr float kNormalTimeScale = 3;
constexpr float kFastTimeScale = 10;

// Cut-scenes and the story before the first battle wait for taps; their skip button ends them.
void skipCutscene() {
    const auto isSkip = [](engine::Node& node) { return node.getName() == "skip" && node.isVisibleInTree(); };
    if (auto* item = findInRunningScene<engine::MenuItem>(isSkip); item && item->isEnabled()) {
        // The call may take the item out of the scene, so a reference is held until it returns.
        const IntrusivePtr<engine::MenuItem> keepAlive(item);
        item->activate();
    } else if (auto* button = findInRunningScene<engine::ui::Widget>(isSkip);
               button && button->isEnabled() && button->getClickCallback()) {
        const IntrusivePtr<engine::ui::Widget> keepAlive(button);
        button->getClickCallback()(button);
    }
}

// Draws without repeats, as each pick leaves the candidates. `count` limits the whole of `names`,
// including what was there before the call, and a small collection may run out before it is
// reached.
void pickRandomCards(Card::Type type, std::size_t count, std::vector<std::string>& names) {
    CardsController::CardList candidates = CardsController::shared().getCollection(type);
    while (!candidates.empty() && names.size() < count) {
        const auto entry = pickFrom(candidates);
        names.push_back(entry->first);
        candidates.erase(entry);
    }
}

// The part before the first underscore: "wing_2" gives "wing". A name without one comes back
// whole, since find() then gives npos.
std::string getKindOfPart(const std::string& name) {
    return name.substr(0, name.find('_'));
}

} // namespace

void AutoPlayer::start(std::uint64_t levelIndex, Mode mode, State state) {
    _waveBuilt = false;
    _levelIndex = levelIndex;
    _mode = mode;
    _state = state;
    _delay = 0;
    engine::scheduler().schedule(this, kTimerKey, kStepSeconds, [this](float dt) { update(dt); });
}

void AutoPlayer::stop() {
    engine::scheduler().unscheduleAll(this);
}

void AutoPlayer::update(float dt) {
    // The step that uses up the delay goes on to do its work; only the steps before it are
    // skipped.
    if (_delay > 0) {
        _delay -= dt;
        if (_delay > 0) {
            return;
        }
    }
    // Set on each step, so a speed that something else sets meanwhile lasts only until the next
    // one.
    engine::scheduler().setTimeScale(getTimeScale());
    skipCutscene();
    handleState(dt);
}

float AutoPlayer::getTimeScale() const {
    return _mode == Mode::normal ? kNormalTimeScale : kFastTimeScale;
}

void AutoPlayer::handleState(float dt) {
    switch (_state) {
    case State::startLevel: startLevel(); break;
    case State::openScout: openScout(); break;
    case State::chooseDeck: chooseDeck(); break;
    case State::playBattle: playBattle(dt); break;
    case State::closeStatistics: closeStatistics(); break;
    case State::idle: finish(); break;
    default: stop(); break;
    }
}

void AutoPlayer::startLevel() {
    MapLayer* map = findInRunningScene<MapLayer>();
    if (!map) {
        return;
    }
    // Between levels nothing is loading, and the last level's pictures that nothing holds any more can go. Sheets
    // stay: the image manager holds them.
    engine::textures().removeUnused();
    // Indices start at 0: with 50 levels, 49 is the last one played, and 50 ends the run.
    if (_levelIndex >= static_cast<std::uint64_t>(LevelParams::shared().getLevelsCount(GameMode::Normal, false))) {
        _state = State::idle;
        return;
    }
    // Without fuel the map would offer to buy some; the run waits for the tank to fill instead.
    if (!FuelManager::shared().canStartLevel()) {
        // The state stays startLevel, so the fuel is checked again once the wait is over.
        _delay = kFuelWaitSeconds;
        return;
    }
    map->runLevel(LevelDescriptor(static_cast<unsigned long>(_levelIndex), GameMode::Normal));
    _state = State::openScout;
}

void AutoPlayer::openScout() {
    if (DeckSelector* selector = findInRunningScene<DeckSelector>()) {
        selector->openLevelScout();
        // Leaves the scout on the screen for a while before chooseDeck() removes it.
        _delay = kScoutSeconds;
        _state = State::chooseDeck;
    } else if (GameLayer* layer = findInRunningScene<GameLayer>(); layer && isPlayable(*layer)) {
        // A battle that skipped the deck selector, as the first one may.
        _battleTime = 0;
        _state = State::playBattle;
    }
}

void AutoPlayer::chooseDeck() {
    // Removing the scout takes up this step; the deck is chosen in a later one, which finds no
    // scout.
    if (LevelSummaryLayer* scout = findInRunningScene<LevelSummaryLayer>()) {
        scout->removeFromParent();
        return;
    }
    DeckSelector* selector = findInRunningScene<DeckSelector>();
    if (!selector) {
        return;
    }
    CardsController::shared().setDeck(chooseDeckNames(useCheats()), Card::kBattleTypes);
    _battleTime = 0;
    _state = State::playBattle;
    // The state is already changed and a reference held, because starting the battle may take the
    // selector out of the scene.
    const IntrusivePtr<DeckSelector> keepAlive(selector);
    if (const MenuCallback start = selector->get_callback_by_description("start")) {
        start(nullptr);
    }
}

std::vector<std::string> AutoPlayer::chooseDeckNames(bool cheats) {
    CardsController& cards = CardsController::shared();
    std::vector<std::string> names;
    if (cheats) {
        for (const auto& [name, card] : cards.getCards(Card::Type::Hero)) {
            names.push_back(name);
        }
        return names;
    }
    const auto size = static_cast<std::size_t>(cards.getMaxDeckSize());
    // Both calls share one limit: with a deck size of 6 and 4 towers in the collection, 2 places
    // are left for abilities.
    pickRandomCards(Card::Type::Tower, size, names);
    pickRandomCards(Card::Type::Ability, size, names);
    return names;
}

void AutoPlayer::closeStatistics() {
    LevelStatisticLayer* statistics = findInRunningScene<LevelStatisticLayer>();
    if (!statistics) {
        return;
    }
    // Without cheats a lost level keeps its index, so startLevel() plays it again, unless the mode
    // ends the run here.
    if (useCheats() || statistics->getOutcome() == LevelStatisticLayer::Result::Victory) {
        ++_levelIndex;
    }
    {
        // The inner block drops this reference once the layer is closed, so the layer is not held
        // through the work on the cards.
        const IntrusivePtr<LevelStatisticLayer> keepAlive(statistics);
        if (const MenuCallback close = statistics->get_callback_by_description("close")) {
            close(nullptr);
        }
    }
    mergeDuplicateCards();
    fitHangarDeck();
    _state = _mode == Mode::allCreeps ? State::idle : State::startLevel;
}

void AutoPlayer::mergeDuplicateCards() {
    CardsController& cards = CardsController::shared();
    // Gives the first card and level held more than once, or an empty name when there is none,
    // which ends the loop below.
    const auto findDuplicate = [&cards]() -> std::pair<std::string, int> {
        for (const auto& [name, card] : cards.getCards(Card::kCollectibleTypes)) {
            for (const auto& [level, count] : card.getCollected()) {
                if (count > 1) {
                    return {name, level};
                }
            }
        }
        return {};
    };
    // Searches from the beginning after each upgrade, since that changes the counts being walked.
    // The loop relies on the upgrade using duplicates up: while a count stays above 1, it goes on.
    for (auto [name, level] = findDuplicate(); !name.empty(); std::tie(name, level) = findDuplicate()) {
        cards.setCardToUpgrade(name, level, 0);
        cards.setCardToUpgradeTimeToNow();
        cards.applyCardUpgrade();
    }
}

void AutoPlayer::fitHangarDeck() {
    CardsController& cards = CardsController::shared();
    CardsController::CardList parts = cards.getCollection(Card::Type::Hangar);
    std::vector<std::string> kept;
    // Walked from the back, so the last part of each kind is the one kept. With "wing_1" before
    // "wing_3", "wing_3" is taken first, and "wing_1" then finds its kind already there.
    for (auto entry = parts.rbegin(); entry != parts.rend(); ++entry) {
        const std::string kind = getKindOfPart(entry->first);
        if (std::ranges::none_of(kept, [&kind](const std::string& name) { return name.starts_with(kind); })) {
            kept.push_back(entry->first);
        }
    }
    // The flag is written for the parts left out too, so one chosen earlier does not stay beside
    // the one that replaces it.
    for (auto& [name, card] : parts) {
        card.setInDeck(std::ranges::find(kept, name) != kept.end());
    }
    cards.processAchievementsOnChangeDeck();
    cards.saveCards();
}

void AutoPlayer::finish() {
    // The time scale belongs to the scheduler and would outlast this timer, so it is put back to
    // normal here.
    engine::scheduler().setTimeScale(1);
    stop();
}
