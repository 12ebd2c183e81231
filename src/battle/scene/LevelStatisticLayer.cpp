#include "battle/scene/LevelStatisticLayer.h"

#include "battle/board/GameBoard.h"
#include "battle/hud/ScoreNode.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/scene/RestartShortage.h"
#include "cards/CardsController.h"
#include "engine/text/TextInterface.h"
#include "online/OnlineConnector.h"
#include "online/tournament/RecordTime.h"
#include "platform/Leaderboard.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "playerdata/rewards/UIReward.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The player's name of two words, "Sooty Tinwhistle", shrinks to fit its line rather than leave its last word alone
// on a second one.
std::string keepWhole(const std::string& name) {
    std::string whole;
    for (const char character : name) {
        whole += character == ' ' ? std::string("\u00a0") : std::string(1, character);
    }
    return whole;
}

constexpr int kStarMacros = 10;
// The places for what an endless level pays, named "socket1" onwards; a level that pays more shows the first ones.
constexpr std::size_t kWaveSockets = 3;
// Between the player's arena score and what this duel changed of it.
constexpr float kArenaChangeGap = 10;

} // namespace

bool LevelStatisticLayer::init(GameScene* scene, Result result, const FinishLevelParams& params) {
    if (!scene || !BlurredLayer::init()) {
        return false;
    }
    _scene = scene;
    _result = result;
    _stars = params.stars;
    initBlockLayer("other::loading.png");
    setMacros(params);
    showWavesOnTheBar(params);
    load(getLayoutPath());
    showRecord(params);
    showAdvice(params);
    if (_scene->getGameMode() == GameMode::Multiplayer) {
        showDuelEnding(params.duelEnding);
        if (params.isJudged) {
            _heardVerdict = _result;
        }
        requestDuelStatistics();
    }
    for (int star = 1; star <= _stars; ++star) {
        runEvent("star" + toStr(star));
    }
    return true;
}

void LevelStatisticLayer::onLoadedCsb(const std::string& /*path*/) {
    setDisapparanceOnBackButton(true);
}

std::string LevelStatisticLayer::getLayoutPath() const {
    if (_scene->getGameMode() == GameMode::Multiplayer) {
        return _result == Result::Defeat ? "ini/gamescene/online_levelstatistic_defeat.xml"
                                         : "ini/gamescene/online_levelstatistic_victory.xml";
    }
    if (_result == Result::Neutral) {
        return _scene->getGameMode() == GameMode::Tournament ? "ini/gamescene/levelstatistic_tournament.xml"
                                                             : "ini/gamescene/levelstatistic_neutral.xml";
    }
    return _result == Result::Defeat ? "ini/gamescene/levelstatistic_defeat.xml"
                                     : "ini/gamescene/levelstatistic_victory.xml";
}

void LevelStatisticLayer::setMacros(const FinishLevelParams& params) const {
    using xmlLoader::macros::set;
    // The "_count" figures are what a count-up runs to; the "_text" ones are the same as a player reads them.
    const Language& language = Language::shared();
    // The waves whose raiders have all set out, as the battle's record counts them, and how many the level has, for
    // the count to read as how far the player got: a gate that falls to the last wave's raiders counts them all, so
    // the tile's caption claims no wave beaten. An endless run has no end, and its rewards go by the same count: its
    // caption says that it counts the waves that came in full, the one that broke the gate among them, and not the
    // wave under way that the battle showed as it ended.
    const int waves = params.wavesFinished;
    const std::optional<int> total = getWavesOfTheLevel();
    set("waves_count", toStr(waves));
    set("waves_total", total ? "/" + toStr(*total) : "");
    set("waves_caption", total ? "battle_waves" : "result_waves_full");
    set("zombies_count", toStr(params.creepsKilled));
    set("score_count", toStr(params.score));
    set("waves_text", language.number(waves));
    set("zombies_text", language.number(params.creepsKilled));
    set("score_text", language.number(params.score));
    // The victory's line names its figures, so that a translation may put them in its own order, or say one twice.
    set("lives_text", language.number(params.livesLeft));
    set("record_text", language.number(levelRecordOf(params, _scene->getGameMode())));
    set("player_name", keepWhole(OnlineConnector::shared().localPlayer.nickname));
    set("player_score", language.number(OnlineConnector::shared().localPlayer.score));
    for (int star = 1; star <= kStarMacros; ++star) {
        set("star" + toStr(star) + "_visible", toStr(star <= _stars));
    }
    // The tournament ranks its players by the time they held out, as the decimal text that goes to the server: so the
    // run shows the very time that its group's list will show.
    if (_scene->getGameMode() == GameMode::Tournament) {
        const ScoreNode* score = _scene->getScoreNode();
        set("run_time", recordTimeText(strTo<float>(recordTimeValue(score ? score->getTime() : 0.f))));
    }
}

// A duel that one side's lives decided says whose ran out, for the player to see what decided it, as the board
// recorded it: its counters cannot tell, for a duel given up, cut off or decided by the server ends with the loser's
// lives at 0 as well. No other end has a line: the status above says what it can of a lost connection.
void LevelStatisticLayer::showDuelEnding(DuelEnding ending) {
    if (_result == Result::Defeat && ending == DuelEnding::ownLives) {
        runEvent("ended_own_lives");
    } else if (_result == Result::Victory && ending == DuelEnding::rivalLives) {
        runEvent("ended_rival_lives");
    }
}

std::optional<int> LevelStatisticLayer::getWavesOfTheLevel() const {
    const GameLayer* layer = _scene->getGameLayer();
    const GameBoard* board = layer ? layer->getGameBoard() : nullptr;
    if (!board || hasEndlessWaves(_scene->getGameMode()) || board->getWaveGenerator().isInfinityMode()) {
        return std::nullopt;
    }
    return board->getWaveGenerator().getWavesCount();
}

void LevelStatisticLayer::showWavesOnTheBar(const FinishLevelParams& params) const {
    if (ScoreNode* bar = _scene->getScoreNode(); bar && getWavesOfTheLevel()) {
        bar->updateWaves(params.wavesFinished, *getWavesOfTheLevel());
    }
}

// The map's trophy adds up the best result of every level, and a result is not the score on the tile above: the line
// "record" shows the lives kept multiplying the score into the battle's total, by the macros "lives_text" and
// "record_text", and "record_total" says what the trophy makes of it, by "best_total_text" and "trophy_total_text",
// with figures grouped as the player's language writes them. The board has put the total on the level's record by now.
void LevelStatisticLayer::showRecord(const FinishLevelParams& params) {
    const Language& language = Language::shared();
    if (auto* line = getChildByPath<Text>("window/record")) {
        line->setVerbatim(xmlLoader::macros::parse(language.plural("result_record", params.livesLeft)));
    }
    if (auto* line = getChildByPath<Text>("window/record_total")) {
        Leaderboard& records = Leaderboard::shared();
        const int level = static_cast<int>(_scene->getLevel().getPrimaryIndex());
        // Named, as the victory line's are, so that a translation may put them in its own order.
        const xmlLoader::macros::Temporal figures{{"best_total_text", language.number(records.getScoreLevel(level))},
                                                  {"trophy_total_text", language.number(records.getScoreGlobal())}};
        line->setVerbatim(xmlLoader::macros::parse(language.string("result_record_total")));
    }
}

// Of the tips under "window/tips", in the layout's order, the first that fit the battle take the rows "pos_tip0"
// onwards, and the rest stay hidden: a player who built nothing is told so, before a word on upgrading towers that
// he never had. A tip that names no condition here always fits.
void LevelStatisticLayer::showAdvice(const FinishLevelParams& params) {
    auto* tips = getChildByPath<NodeExt>("window/tips");
    if (!tips) {
        return;
    }
    const int gearsLeft = ScoreCounter::shared().getMoney(kScore::Gear);
    const int cheapestTower = CardsController::shared().getCheapestTowerInDeck();
    // Gears go on heroes and skills too, so they cannot tell whether a tower stood.
    const bool builtNothing = params.towersBuilt <= 0;
    const std::map<std::string_view, bool> fits{
        {"no_tower", builtNothing},
        {"gears_left", cheapestTower > 0 && gearsLeft >= cheapestTower},
        {"upgrade", !builtNothing},
    };
    const ParamCollection& rows = tips->getParamCollection();
    std::size_t row = 0;
    for (const auto& tip : tips->as_node_pointer()->getChildren()) {
        const auto rule = fits.find(tip->getName());
        const std::string place = "pos_tip" + std::to_string(row);
        const bool isShown = (rule == fits.end() || rule->second) && rows.isExist(place);
        tip->setVisible(isShown);
        if (isShown) {
            tip->setPosition(strToPoint(rows.get(place)));
            ++row;
        }
    }
    if (auto* text = getChildByPath<Text>("window/tips/gears_left/text"); text && !text->getKey().empty()) {
        text->setVerbatim(formatText(Language::shared().string(text->getKey()), Language::shared().number(gearsLeft)));
    }
}

void LevelStatisticLayer::requestDuelStatistics() {
    const ParamCollection& params = getParamCollection();
    _localScoreLabel = getNodeByPath(this, params.get("local_win_count"));
    _opponentScoreLabel = getNodeByPath(this, params.get("opponent_win_count"));
    _localChangeLabel = getNodeByPath(this, params.get("local_win_count_change"));
    _localTrophy = getNodeByPath(this, params.get("local_trophy"));
    OnlineConnector& server = OnlineConnector::shared();
    // The battle waits for the reply to its win report before the result opens, so the duel has mostly been counted
    // by then, and the score the player had before it is the last that the server told: the reply asked for below
    // brings the one it made of it.
    if (server.localPlayer.hasScore) {
        _arenaScoreBefore = server.localPlayer.score;
    }
    // Without the server's word on the player's own score, as when it could not be reached, neither side's is shown:
    // a 0 would read as a score, and the duel counts for nothing in the arena.
    _isArenaShown = server.localPlayer.hasScore;
    if (!_isArenaShown) {
        runEvent("arena_unknown");
    }
    // The layer holds both subscriptions, so that a reply after it has gone reaches nobody.
    _localStatistic = server.statisticLocalObserver.subscribe(
        [this](bool ok, const OnlineConnector::PlayerInfo& info) { multiplayerOnStatistic(ok, info, true); });
    server.statisticLocal();
    _verdict = server.gameResultObserver.subscribe([this](bool ok, bool hasWon) {
        if (ok) {
            followVerdict(hasWon);
        }
    });
    _uncounted = server.gameUncountedObserver.subscribe([this](bool ok) {
        if (ok) {
            showUncounted();
        }
    });
    // A computer rival has no record on the server: its score is the one the loader made up.
    if (!_scene->getSessionWithBot()) {
        _opponentStatistic = server.statisticOpponentObserver.subscribe(
            [this](bool ok, const OnlineConnector::PlayerInfo& info) { multiplayerOnStatistic(ok, info, false); });
        server.statisticOpponent();
    }
}

// The server's verdict is the duel's result, whatever the battle made of it: the window says what it says, and so
// does the record that the map reads. A verdict new to the window also says that the duel has been counted now: the
// score asked before may not show it yet. The answers to the player's choices go on telling the verdict, and the
// battle mostly waited for it before the window opened: told again, it asks for nothing.
void LevelStatisticLayer::followVerdict(bool hasWon) {
    const Result judged = hasWon ? Result::Victory : Result::Defeat;
    if (_result != Result::Neutral && judged != _result) {
        _result = judged;
        GameLayer::recordOverturnedResult(hasWon);
        runEvent(hasWon ? "verdict_victory" : "verdict_defeat");
    }
    if (!_isCounted) {
        _isCounted = true;
        runEvent(_isArenaShown ? "arena_known" : "arena_unknown");
    }
    if (_heardVerdict != judged) {
        _heardVerdict = judged;
        OnlineConnector::shared().statisticLocal();
    }
}

// Both sides claimed the win: the headline stays the battle's own, and the arena scores give way to a line that says
// the duel does not count, where they would have read as if it did.
void LevelStatisticLayer::showUncounted() {
    if (_heardVerdict || !_isCounted) {
        return;
    }
    _isCounted = false;
    runEvent("arena_not_counted");
}

void LevelStatisticLayer::multiplayerOnStatistic(bool ok, const OnlineConnector::PlayerInfo& info, bool local) {
    if (!ok) {
        return;
    }
    showArenaScore(local ? _localScoreLabel : _opponentScoreLabel, info.score);
    if (local && _arenaScoreBefore && _isCounted) {
        showArenaChange(info.score - *_arenaScoreBefore);
    }
    if (!local || _isArenaShown) {
        return;
    }
    // The player's score has come only now, so the computer rival's is made up from it now.
    OnlineConnector::PlayerInfo& opponent = OnlineConnector::shared().opponentPlayer;
    if (_scene->getSessionWithBot() && !opponent.hasScore) {
        opponent.score = LoadLevelScene::makeUpBotScore(info.score);
        opponent.hasScore = true;
        showArenaScore(_opponentScoreLabel, opponent.score);
    }
    _isArenaShown = true;
    if (_isCounted) {
        runEvent("arena_known");
    }
}

void LevelStatisticLayer::showArenaScore(const IntrusivePtr<engine::Node>& label, int score) {
    if (auto* text = dynamic_cast<engine::TextInterface*>(label.get())) {
        text->setString(Language::shared().number(score));
    }
}

// The trophy, the score and the change stand together under the player's name, centred where the trophy and the score
// stood alone, so that the change keeps clear of the caption between the two sides' scores.
void LevelStatisticLayer::showArenaChange(int change) {
    auto* text = dynamic_cast<engine::TextInterface*>(_localChangeLabel.get());
    if (!text || !_localScoreLabel || !_localTrophy) {
        return;
    }
    if (!_arenaHome) {
        _arenaHome = {_localTrophy->getPosition(), _localScoreLabel->getPosition()};
    }
    const auto shownWidth = [](const engine::Node& node) { return node.getContentSize().width * node.getScaleX(); };
    float shift = 0;
    if (change != 0) {
        // A true minus sign, as wide as the plus, rather than a hyphen.
        constexpr std::string_view kMinus = "\u2212";
        const std::string amount = Language::shared().number(std::abs(change));
        text->setString(change > 0 ? "+" + amount : std::string(kMinus) + amount);
        shift = (kArenaChangeGap + shownWidth(*_localChangeLabel)) / 2;
    }
    _localTrophy->setPosition(_arenaHome->trophy - engine::Vec2(shift, 0));
    _localScoreLabel->setPosition(_arenaHome->score - engine::Vec2(shift, 0));
    const engine::Node& score = *_localScoreLabel;
    _localChangeLabel->setPosition(score.getPositionX() + shownWidth(score) / 2 + kArenaChangeGap,
                                   score.getPositionY());
    if (change == 0) {
        _localChangeLabel->setVisible(false);
        return;
    }
    runEvent(change > 0 ? "arena_score_rose" : "arena_score_fell");
}

MenuCallback LevelStatisticLayer::get_callback_by_description(const std::string& description) {
    static const std::map<std::string_view, void (LevelStatisticLayer::*)()> kButtons{
        {"restart", &LevelStatisticLayer::restart},
        {"close", &LevelStatisticLayer::exit},
        {"x2", &LevelStatisticLayer::x2},
        {"leaderboard_level", &LevelStatisticLayer::openLeaderboard},
    };
    const auto button = kButtons.find(description);
    if (button == kButtons.end()) {
        return BlurredLayer::get_callback_by_description(description);
    }
    return [this, press = button->second](engine::Ref*) {
        // One that an editor scene file built belongs to no battle.
        if (_scene) {
            (this->*press)();
        }
    };
}

bool LevelStatisticLayer::setProperty(const std::string& name, const std::string& value) {
    if (name != "usedialog") {
        return BlurredLayer::setProperty(name, value);
    }
    _useDialog = readUseDialog(value);
    return true;
}

bool LevelStatisticLayer::isEndless() const {
    return _scene && ::isEndless(_scene->getGameMode());
}

void LevelStatisticLayer::setRewards(const LevelParams::LevelReward& reward, bool doubled) {
    _rewards = reward;

    bool isAnyShown = false;
    if (auto* shelf = getChildByPath<NodeExt>("reward")) {
        for (std::size_t index = 0; index < _rewards.size(); ++index) {
            isAnyShown |= _rewards[index] && showReward(*shelf, index, doubled);
        }
        xmlLoader::macros::erase("reward_delay");
    }
    if (isEndless()) {
        showWaveThresholds();
        const auto firstGap = std::ranges::find_if(_rewards, [](const auto& item) { return !item; });
        runEvent("show_waves_progress_" + std::to_string(firstGap - _rewards.begin()));
    }
    if (!isAnyShown) {
        runEvent("on_empty_reward");
    }
}

void LevelStatisticLayer::showWaveThresholds() {
    const int everyWaves = LevelParams::shared().getRewardEveryWaves();
    for (std::size_t index = 0; index < kWaveSockets; ++index) {
        engine::Node* socket = getChildByPath("window/socket" + std::to_string(index + 1));
        if (!socket) {
            continue;
        }
        // The level pays its n-th reward once n times so many waves are over, and no socket stands for one it lacks.
        socket->setVisible(index < _rewards.size());
        if (auto* hint = dynamic_cast<Text*>(socket->getChildByName("hint"))) {
            const int waves = static_cast<int>(index + 1) * everyWaves;
            hint->setVerbatim(formatText(Language::shared().string("result_survive"), waves));
        }
    }
    if (_rewards.empty()) {
        runEvent("no_wave_rewards");
    }
}

bool LevelStatisticLayer::showReward(NodeExt& shelf, std::size_t index, bool doubled) {
    if (isEndless()) {
        const float delay = strTo<float>(getParamCollection().get("rewardopen_delay"));
        xmlLoader::macros::set("reward_delay", toStr(delay * static_cast<float>(index)));
    }
    const auto widget = UIReward::create(_rewards[index].get(), UIReward::Size::Big, doubled);
    if (!widget) {
        return false;
    }
    const std::string name = std::to_string(index);
    widget->setPosition(strToPoint(shelf.getParamCollection().get("pos_reward" + name)));
    widget->setName(name);
    widget->open();

    engine::Node* parent = shelf.as_node_pointer();
    if (engine::Node* previous = parent->getChildByName(name)) {
        previous->removeFromParent();
    }
    parent->addChild(widget);
    return true;
}

void LevelStatisticLayer::onNotEnought(kScore /*kind*/) {
    offerGoldForRestart(*_scene, _useDialog);
}

void LevelStatisticLayer::destroySelf() {
    removeFromParent();
}

void LevelStatisticLayer::restart() {
    // The restart takes this layer off the scene.
    const IntrusivePtr<LevelStatisticLayer> keepAlive(this);
    if (_scene->tryRestartLevel(this)) {
        destroySelf();
    }
}

void LevelStatisticLayer::exit() {
    const IntrusivePtr<LevelStatisticLayer> keepAlive(this);
    const bool levelTakesOver = _result == Result::Victory && _scene->runGameBoardsEvent("level_completed");
    if (!levelTakesOver) {
        _scene->closeLevel();
    }
}

void LevelStatisticLayer::x2() {
    if (_isDoubled) {
        return;
    }
    _video.offer(Language::shared().string("tea_reward_doubled"));
    _video.show(this, "reward_x2", [this](bool watched) {
        if (watched) {
            doubleRewards();
        }
    });
}

void LevelStatisticLayer::doubleRewards() {
    _isDoubled = true;
    {
        const UserData::Transaction transaction;
        for (const auto& reward : _rewards) {
            if (reward) {
                reward->obtain();
            }
        }
        UserData::shared().save();
    }
    setRewards(_rewards, true);
    if (engine::Node* button = getChildByPath("menu/x2")) {
        button->setVisible(false);
    }
    runEvent("on_doubled");
}

void LevelStatisticLayer::openLeaderboard() {
    Leaderboard::shared().openLevel(static_cast<int>(_scene->getLevel().getPrimaryIndex()));
}
