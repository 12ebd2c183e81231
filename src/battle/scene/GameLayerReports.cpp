// GameLayer: what it makes of the board's reports of waves, arrivals, deaths and the end.

#include "battle/scene/GameLayer.h"

#include "battle/board/GameBoard.h"
#include "battle/board/UnitLoading.h"
#include "battle/heroes/Hero.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/BattleSounds.h"
#include "battle/scene/FieldCaptions.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/UnitInfoIcon.h"
#include "battle/units/TowerReach.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "engine/actions/Actions.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/editor/EditorScenes.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "meta/quests/QuestManager.h"
#include "meta/tutorial/TutorialManager.h"
#include "online/GameBoardOnline.h"
#include "online/OnlineConnector.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kShortestCountdown = 0.001f;
constexpr int kFireworksKinds = 2;
constexpr int kFireworksZ = 99999;
constexpr int kScoreFlyLift = 100; // over the creep's z
// How many things of the HUD, one under another, words rising over the field step down past at most.
constexpr int kRisingWordsDrops = 4;
constexpr float kSecondsToStatistics = 1.5f;
constexpr float kVerdictWaitSeconds = 5;
constexpr int kVerdictWaitTag = 0x7e1d;

// The values of the save key "lastgameresult".
constexpr int kLastGameLost = 1;
constexpr int kLastGameWon = 2;

} // namespace

int getEarlyCallBonus(int fullBonus, float elapsed, float duration) {
    if (duration <= kShortestCountdown) {
        return 0;
    }
    return static_cast<int>(static_cast<float>(fullBonus) * (1 - std::clamp(elapsed / duration, 0.f, 1.f)));
}

void GameLayer::showWaveIcon(const TripleRoute& route, const WaveInfo& wave, float delay) {
    if (GameInterface* interface = getPlayerInterface()) {
        interface->createIconForWave(route.main, wave, route.type, {}, delay);
    }
}

void GameLayer::startWave(WaveIcon* icon, float elapsed, float duration, WaveCaller caller) {
    if (const int bonus = getEarlyCallBonus(elapsed, duration); bonus > 0 && icon) {
        for (const char* event : {"any_earn", "waves_other"}) {
            QuestManager::shared().dispatch({{"name", event}, {"count", toStr(bonus)}});
        }
        ScoreCounter::shared().addMoney(kScore::Gear, bonus, false, "");
        createAddMoneyNodeForWave(bonus, icon->getPosition());
        AudioEngine::shared().playEffect(kSoundGameEarlyCallGears);
    }

    _nextWaveCaller = caller;
    _board->resumeWaves();
    if (GameInterface* interface = getPlayerInterface()) {
        interface->removeIconsForWave();
    }
    AudioEngine::shared().playMusic(kMusicGameBattle);
}

void GameLayer::createAddMoneyNodeForWave(unsigned amount, engine::Vec2 position) {
    if (GameInterface* interface = getPlayerInterface(); interface && amount > 0) {
        const xmlLoader::macros::Temporal macros{{"scores", toStr(amount)}, {"position", toStr(position)}};
        interface->addChild(xmlLoader::load_node("ini/gamescene/gearforwave.xml"));
    }
}

void GameLayer::startWaveAfter(const WaveInfo& wave, float delay) {
    if (wave.index == 0) {
        runEvent("deferred_starwave");
    }
    runAction(engine::callAfter(delay, [this] { startWave(nullptr, 0, 0, WaveCaller::Clock); }));
}

void GameLayer::onStartWave(const WaveInfo& wave) {
    if (_interface) {
        _interface->onStartWave(wave);
    }
    const GameMode mode = _board->getGameMode();
    if (mode == GameMode::Tournament) {
        _scene->startTournament();
    }
    if (mode == GameMode::Tournament || mode == GameMode::Survival) {
        // Players count from 1.
        const xmlLoader::macros::Temporal macros{{"wave_number", toStr(wave.index)},
                                                 {"wave_ordinal", toStr(wave.index + 1)}};
        addChild(xmlLoader::load_node("ini/new_wave_alert.xml"));
    }
    // A wave that its clock set out takes no line from the player before he has read it; one that he called does.
    const TutorialManager::Cause cause = std::exchange(_nextWaveCaller, WaveCaller::Player) == WaveCaller::Clock
                                             ? TutorialManager::Cause::Clock
                                             : TutorialManager::Cause::Player;
    const auto tellOfWave = [cause](const std::string& event) {
        TutorialManager::shared().dispatch(event, nullptr, cause);
    };
    tellOfWave("level_startwave");
    // A hint that says bigger waves are still to come holds only while there are some to come.
    if (const WaveGenerator& waves = _board->getWaveGenerator();
        !hasEndlessWaves(mode) && !waves.isInfinityMode() && waves.getWaveIndex() <= waves.getWavesCount()) {
        const std::string left = "level_waves_left_" + toStr(waves.getWavesCount() - waves.getWaveIndex());
        tellOfWave(left);
        // With the level's text too, for a hint on one level's waves that points at its map's places.
        tellOfWave(left + "_" + TutorialManager::levelText(_board->getLevel()));
    }
}

// Only the player's own field teaches, and not in a duel, as with a kind's first sight.
void GameLayer::onCreepHint(const std::string& hint) {
    if (_board->getGameMode() != GameMode::Multiplayer && getPlayerInterface()) {
        tellTutorial("level_wave_" + hint);
    }
}

void GameLayer::onWaveFinished() {
    if (GameInterface* interface = getPlayerInterface()) {
        interface->showWaveIcons();
    }
    tellTutorial("level_finishwave");
}

void GameLayer::onCreateUnit(Unit* unit) {
    switch (unit->getType()) {
    case UnitType::Desant:
        showFireworks(*unit);
        tellTutorial("level_create_ability");
        break;
    case UnitType::Creep: introduceCreep(*unit); break;
    case UnitType::Tower:
        showFireworks(*unit);
        showUseCaption(*unit);
        tellTutorial("level_create_tower");
        // A tower whose use its card does not show, the Guardhouse's guards say, has a line of its own.
        tellTutorial("level_create_" + unit->getName());
        break;
    case UnitType::Hero: tellTutorial("level_create_hero"); break;
    case UnitType::RoadMover:
        beginRouteSelection(*unit);
        showRouteCaption(*unit);
        showTutorialAnimation(unit->getName());
        break;
    default:
        // Most abilities, a bomb say, are units of no kind of their own: their card tells them.
        if (const Card* card = CardsController::shared().getCard(unit->getCardName());
            card && card->type == Card::Type::Ability) {
            tellTutorial("level_create_ability");
        }
        break;
    }
}

void GameLayer::showFireworks(const Unit& unit) {
    const int kind = engine::plainRandom() % kFireworksKinds;
    if (const auto fireworks = xmlLoader::load_node("ini/effects/fireworks_" + toStr(kind) + ".xml")) {
        fireworks->setPosition(unit.getPosition());
        _objects->addChild(fireworks, kFireworksZ);
    }
}

void GameLayer::addObject(IntrusivePtr<engine::Node> node, int z) {
    BoardStage::addObject(node, z);
    // The hero and the robot come by the level's own list as well as by a card.
    if (auto* unit = dynamic_cast<Unit*>(node.get()); unit && unit->getType() == UnitType::Hero) {
        showUseCaption(*unit);
    }
}

// The hero of the hero room, who fights in the levels built for a hero, is named by the lines that teach him: the
// player has just been told of a hero card's hero, and should know which of the two he meets. The first line on him
// names a hero card's hero too, once the hand is dealt.
void GameLayer::nameRoomHero() {
    const std::string roomHero = resolveUnitName("current_hero");
    constexpr std::string_view kPrefix = "hero_";
    if (roomHero.starts_with(kPrefix)) {
        xmlLoader::macros::set("room_hero_name",
                               Language::shared().string("hero_name_" + roomHero.substr(kPrefix.size())));
    }
    GameInterface::nameHeroLine();
}

// The first-sight lines on flyers and skiffs name the towers of the hand that reach them: a card the player owns but
// left out of his deck is not his to build in this battle. An armoured raider's page names his towers that go
// through its plating; where he has none, those that he may win, as such, and where the game has none, only that hits
// wear it down.
void GameLayer::nameTowersThatReach() {
    std::vector<std::string> hand;
    if (const GameInterface* interface = getPlayerInterface()) {
        for (const auto& child : interface->getChildren()) {
            const Card* card =
                dynamic_cast<CardsStack*>(child.get()) ? CardsController::shared().getCard(child->getName()) : nullptr;
            if (card && card->type == Card::Type::Tower) {
                hand.push_back(card->name);
            }
        }
    }
    xmlLoader::macros::set("sky_towers", tower_reach::handTowersPhrase(hand, UnitLayer::Sky));
    const bool reachesSky = !tower_reach::handTowers(hand, UnitLayer::Sky).reaching.empty();
    xmlLoader::macros::set("sky_call", Language::shared().string(reachesSky ? "tutorial_flyer_call_early"
                                                                            : "tutorial_flyer_call_unreached"));
    xmlLoader::macros::set("river_towers", tower_reach::handTowersPhrase(hand, UnitLayer::Sea));
    const tower_reach::Split piercers = tower_reach::ownArmourPiercers();
    xmlLoader::macros::set("armour_towers", tower_reach::towersPhrase(piercers));
    xmlLoader::macros::set("armour_note", piercers.reaching.empty() ? "unit_armour_worn"
                                          : piercers.owned          ? "unit_armour_pierced"
                                                                    : "unit_armour_unpierced");
}

// A kind whose page the player has read is no longer new; a kind already announced is not announced twice at once.
void GameLayer::introduceCreep(const Unit& creep) {
    const std::string& name = creep.getName();
    GameInterface* interface = getPlayerInterface();
    if (!interface || _board->getGameMode() == GameMode::Multiplayer ||
        UserData::shared().get<bool>(UnitInfoIcon::getReadKey(name)) ||
        !engine::files().exists(UnitInfoIcon::getPagePath(name))) {
        return;
    }
    const auto& shown = interface->getOwnChildren();
    if (std::ranges::any_of(shown, [&](const auto& child) {
            const auto* icon = dynamic_cast<const UnitInfoIcon*>(child.get());
            return icon && icon->getUnitName() == name;
        })) {
        return;
    }
    if (const auto icon =
            UnitInfoIcon::create(name, UnitInfoIcon::Stats{creep.getMaxHealth(), creep.getMover().getDefaultVelocity(),
                                                           creep.getDefaultArmor()})) {
        icon->placeIn(*interface, *this);
        // A kind that is taught at first sight, a flyer say, is told of beside its icon.
        tellTutorial("level_introduce_" + name);
    }
}

// Once for each player.
void GameLayer::showTutorialAnimation(const std::string& name) {
    const std::string file = "animations/tutorial/" + name + ".csb";
    const std::string key = "tutorial_gl_" + name + "count";
    const int timesShown = UserData::shared().get<int>(key);
    if (!_shownTutorialAnimations.insert(name).second || timesShown >= 1 || !engine::files().exists(file)) {
        return;
    }
    UserData::shared().write(key, timesShown + 1);

    const auto animation = engine::editorScenes().loadNode(file);
    const auto timeline = engine::editorScenes().loadTimeline(file);
    if (!animation || !timeline) {
        return;
    }
    const auto layer = engine::Layer::create();
    layer->setName("tutorial_animation");
    animation->setPosition(engine::director().getDesignSize().center());
    layer->addChild(animation);
    _scene->pushLayer(layer, true, false, false);

    animation->runAction(timeline);
    timeline->setAnimationEndCallback("default", [layer = layer.get()] { layer->removeFromParent(); });
    timeline->playFromStart(false);
}

void GameLayer::onDeathUnit(Unit* unit) {
    if (unit->getType() == UnitType::Creep && _board->getGameMode() == GameMode::Survival) {
        showScoreFly(*unit);
    } else if (unit->getType() == UnitType::Hero) {
        if (unit == _selectedUnit) {
            selectUnit(nullptr);
        }
        auto* hero = dynamic_cast<Hero*>(unit);
        if (GameInterface* interface = getPlayerInterface(); interface && hero) {
            interface->onHeroDead(hero);
        }
    }
}

void GameLayer::showScoreFly(Unit& creep) {
    xmlLoader::macros::set("score", toStr(_board->getScoreForUnit(&creep)));
    if (const auto node = xmlLoader::load_node("ini/gamescene/scorefly.xml")) {
        node->setPosition(creep.getPosition());
        _objects->addChild(node, creep.getLocalZOrder() + kScoreFlyLift);
        keepRisingWordsInSight(*node);
        if (auto* extension = dynamic_cast<NodeExt*>(node.get())) {
            extension->runEvent("run");
        }
    }
}

void GameLayer::onReachedGate(Unit& creep) {
    showLivesLost(creep.getPosition(), creep.getLifeCost(), creep.getLocalZOrder() + kScoreFlyLift);
    // Only the player's own gate teaches, not in a duel, and not once it has fallen: the battle is over then.
    if (_board->getGameMode() != GameMode::Multiplayer && getPlayerInterface() &&
        ScoreCounter::shared().getMoney(kScore::Life) > 0) {
        tellTutorial("level_gate_reached");
    }
}

// The gate takes the blow where the creep got through, and the lives it cost rise from there: above the gate, or
// below it where above they would rise under the score bar or a button of the HUD and be lost to sight; lower still
// where the road ends past the screen's top, and within the screen where it ends past a side.
void GameLayer::showLivesLost(engine::Vec2 mapPoint, int lives, int z) {
    xmlLoader::macros::set("lives_lost", toStr(lives));
    const auto node = xmlLoader::load_node("ini/effects/gate_hit.xml");
    if (!node) {
        return;
    }
    node->setPosition(mapPoint);
    _objects->addChild(node, z);
    auto* hit = dynamic_cast<NodeExt*>(node.get());
    engine::Node* lost = node->getChildByName("lost");
    if (!hit || !lost) {
        return;
    }
    const ParamCollection& params = hit->getParamCollection();
    // Measured at the size that it grows to, at the height that it rises to: there it stands highest.
    const float scaleX = lost->getScaleX();
    const float scaleY = lost->getScaleY();
    lost->setScale(1);
    const engine::Rect grown = getShownBox(*lost);
    lost->setScale(scaleX, scaleY);
    const engine::Vec2 above = lost->getPosition();
    const engine::Vec2 below = strTo<engine::Vec2>(params.get("pos_below", "0x0"));
    const float rise = strTo<float>(params.get("rise", "0"));
    const engine::Vec2 lift =
        node->convertToWorldSpace(above + engine::Vec2(0, rise)) - node->convertToWorldSpace(above);
    const engine::Vec2 down = node->convertToWorldSpace(below) - node->convertToWorldSpace(above);
    // Points of the screen to one of the map, as the field is zoomed now.
    const float zoom = rise > 0 && lift.y > 0 ? lift.y / rise : 1;
    engine::Vec2 place = above;
    engine::Rect shown(grown.origin + lift, grown.size);
    if (getDropClearOfHud(shown) > 0) {
        shown.origin += down;
        const float drop = getDropClearOfHud(shown);
        place = below - engine::Vec2(0, drop / zoom);
        shown.origin.y -= drop;
    }
    // A road that runs on out of the field, a river say, ends past the screen's side: the lives it cost show at the
    // side, where the player can read them.
    const engine::Size screen = engine::director().getDesignSize();
    const float margin = strTo<float>(params.get("screen_margin", "0"));
    const float pushRight = std::max(0.f, margin - shown.minX());
    const float pushLeft = std::max(0.f, shown.maxX() - (screen.width - margin));
    // Measured where it starts, which is where it stands lowest.
    const float pushUp = std::max(0.f, margin - (shown.minY() - lift.y));
    place += engine::Vec2(pushRight - pushLeft, pushUp) / zoom;
    lost->setPosition(place);
    hit->runEvent("run");
}

float GameLayer::getDropClearOfHud(const engine::Rect& box, std::optional<float> below) const {
    float drop = std::max(0.f, box.maxY() - (engine::director().getDesignSize().height - getScoreBarHeight()));
    // Its words too, such as the line under a skull, which would run into those on the field.
    recursiveApply(getPlayerInterface(), [&](engine::Node* node) {
        if (!dynamic_cast<zbMenuItem*>(node) && !dynamic_cast<engine::Label*>(node)) {
            return;
        }
        for (const engine::Node* up = node; up; up = up->getParent()) {
            if (!up->isVisible()) {
                return;
            }
        }
        // The hand's cards stand below: coming down does not clear them.
        const engine::Rect button = getShownBox(*node);
        if (button.intersects(box) && button.center().y > below.value_or(box.center().y)) {
            drop = std::max(drop, box.maxY() - button.minY());
        }
    });
    return drop;
}

void GameLayer::keepRisingWordsInSight(engine::Node& words) {
    const auto* own = dynamic_cast<const NodeExt*>(&words);
    engine::Node* parent = words.getParent();
    if (!own || !parent || !own->getParamCollection().isExist("rise")) {
        return;
    }
    const ParamCollection& params = own->getParamCollection();
    const float scaleX = words.getScaleX();
    const float scaleY = words.getScaleY();
    const float grown = strTo<float>(params.get("grown", toStr(scaleX)));
    words.setScale(grown);
    engine::Rect shown = getShownBox(words);
    words.setScale(scaleX, scaleY);
    if (shown.size.isEmpty()) {
        return;
    }
    const engine::Vec2 at = parent->convertToWorldSpace(words.getPosition());
    shown.origin +=
        parent->convertToWorldSpace(words.getPosition() + engine::Vec2(0, strTo<float>(params.get("rise")))) - at;
    const float width = engine::director().getDesignSize().width;
    const float margin = strTo<float>(params.get("screen_margin", "0"));
    const float pushRight = std::max(0.f, margin - shown.minX());
    const float pushLeft = std::max(0.f, shown.maxX() - (width - margin));
    shown.origin.x += pushRight - pushLeft;
    // Down past what stands beside them too, such as a skull's line, and past what that brings them onto; not below
    // the screen's foot.
    float drop = 0;
    for (int tries = 0; tries < kRisingWordsDrops; ++tries) {
        const float more = std::min(getDropClearOfHud(shown, shown.minY()), shown.minY() - margin);
        if (more <= 0) {
            break;
        }
        shown.origin.y -= more;
        drop += more;
    }
    if (drop > 0 || pushRight > 0 || pushLeft > 0) {
        words.setPosition(parent->convertToNodeSpace(at + engine::Vec2(pushRight - pushLeft, -drop)));
    }
}

void GameLayer::onDeathCanceled(Unit* unit) {
    auto* hero = unit->getType() == UnitType::Hero ? dynamic_cast<Hero*>(unit) : nullptr;
    if (GameInterface* interface = getPlayerInterface(); interface && hero) {
        interface->onHeroResurrected(hero);
    }
}

void GameLayer::onFinishGame(FinishLevelParams* result) {
    tellTutorial("level_finish");
    if (_board->getGameMode() == GameMode::Multiplayer &&
        OnlineConnector::shared().connectionState != OnlineConnector::ConnectionState::disconnected) {
        awaitDuelVerdict(*result);
    } else {
        endBattle(*result);
    }
}

void GameLayer::awaitDuelVerdict(const FinishLevelParams& result) {
    OnlineConnector& server = OnlineConnector::shared();
    // A second reply must not end the battle again.
    const auto stopWaiting = [this] {
        _verdictSubscription.reset();
        _uncountedSubscription.reset();
        stopAllActionsByTag(kVerdictWaitTag);
    };
    _verdictSubscription = server.gameResultObserver.subscribe([this, result, stopWaiting](bool /*ok*/, bool hasWon) {
        stopWaiting();
        FinishLevelParams judged = result;
        judged.livesLeft = hasWon ? std::max(result.livesLeft, 1) : std::min(result.livesLeft, 0);
        judged.isJudged = true;
        if (hasWon != (result.livesLeft > 0)) {
            judged.duelEnding = DuelEnding::verdict;
        }
        endBattle(judged);
    });
    // Both sides claimed the win, and the server has said that it decides nothing: no verdict is coming, and the
    // board's own result stands.
    _uncountedSubscription = server.gameUncountedObserver.subscribe([this, result, stopWaiting](bool /*ok*/) {
        stopWaiting();
        endBattle(result);
    });
    // A server that has gone answers nothing: the board's own result stands then.
    const auto timeout = engine::callAfter(kVerdictWaitSeconds, [this, result] {
        _verdictSubscription.reset();
        _uncountedSubscription.reset();
        endBattle(result);
    });
    timeout->setTag(kVerdictWaitTag);
    runAction(timeout);
    // A loss that the player's own board made tells the lives that it ended on, as its snapshots do: the rival's
    // result shows how the duel was won without waiting for the last of them, which may come late from a slow
    // machine. Any other end is the silence's or the rival's, and the lives where it left them tell nothing.
    const auto* duelBoard = dynamic_cast<const GameBoardOnline*>(_board.get());
    const bool isOwnEnd = result.duelEnding == DuelEnding::ownLives || result.duelEnding == DuelEnding::conceded;
    const bool hasWon = result.livesLeft > 0;
    server.winReport(hasWon, _scene->getSessionWithBot(),
                     !hasWon && isOwnEnd && duelBoard ? std::optional(duelBoard->getToldLives()) : std::nullopt);
}

void GameLayer::endBattle(const FinishLevelParams& result) {
    runAction(engine::callAfter(kSecondsToStatistics, [this, result] { openStatisticWindow(result); }));
    if (GameInterface* interface = getPlayerInterface()) {
        interface->setEnabled(false);
        interface->cancelCardWaitingForField();
    }

    const bool hasWon = result.livesLeft > 0;
    AudioEngine::shared().playEffect(hasWon ? kSoundGameFinishSuccess : kSoundGameFinishFailed);
    recordResult(hasWon);
}

void GameLayer::recordResult(bool hasWon) {
    UserData& store = UserData::shared();
    store.write("lastgameresult", hasWon ? kLastGameWon : kLastGameLost);
    if (hasWon) {
        store.write("gamewincounter", store.get<int>("gamewincounter") + 1);
    }
}

void GameLayer::recordOverturnedResult(bool hasWon) {
    if (!hasWon) {
        UserData& store = UserData::shared();
        store.write("gamewincounter", std::max(store.get<int>("gamewincounter") - 1, 0));
    }
    recordResult(hasWon);
}

void GameLayer::onLevelFinished(FinishLevelParams result) {
    _scene->onLevelFinished(result);
}

void GameLayer::openStatisticWindow(const FinishLevelParams& result) {
    using Result = LevelStatisticLayer::Result;
    unscheduleUpdate();
    unschedule(kFieldCaptionsKey);

    const GameMode mode = _board->getGameMode();
    Result outcome = result.livesLeft > 0 ? Result::Victory : Result::Defeat;
    if (isEndless(mode)) {
        outcome = Result::Neutral;
    }
    _scene->pushLayer(_scene->openLevelStatistic(outcome, result), true, false, false);

    // The jingle takes the music's place, at its volume: a player who keeps the music and not the effects still hears
    // how the battle ended.
    AudioEngine::shared().stopMusic();
    AudioEngine::shared().playJingle(outcome == Result::Victory ? kMusicVictory : kMusicDefeat);
}
