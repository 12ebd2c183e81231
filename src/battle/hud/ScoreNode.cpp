#include "battle/hud/ScoreNode.h"

#include "battle/board/GameBoard.h"
#include "battle/scene/BattleSounds.h"
#include "battle/scene/GameLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"
#include "online/tournament/RecordTime.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/actions/TextActions.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/xml/Macros.h"
#include "zb/xml/Properties.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

namespace {

constexpr int kCountActionTag = 1;
constexpr int kPulseActionTag = 18;
constexpr int kScoreActionTag = 291;
constexpr float kCountSeconds = 0.2f;
constexpr float kScoreCountSeconds = 1;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.5f;
// The heart all but fills the height of its room already, between the screen's top edge and what hangs under it (a
// duel's names, the survival score, the tournament clock): it swells less than the figure beside it, and the layouts
// leave room under it for this much.
constexpr float kLivesIconPulseScale = 1.2f;
constexpr int kFlashActionTag = 19;
// Gears given rise from under the counter towards it, and fade before they reach it.
constexpr const char* kGearsGivenLayout = "ini/gamescene/gearsgiven.xml";
constexpr float kGearsGivenBelow = 52;
constexpr const char* kGearsGivenGiveWayKey = "giveway";
// Lives lost flash red and lives won back green, so that a raider at the gate or a repair is seen where it counts.
constexpr engine::Color3B kLivesLostColour{255, 72, 60};
constexpr engine::Color3B kLivesGainedColour{96, 240, 104};
constexpr float kFlashInSeconds = 0.08f;
constexpr float kFlashHoldSeconds = 1;
constexpr float kFlashOutSeconds = 0.35f;
// A raider at the gate shakes the lives' counter from side to side, ever less: above and below it there is no room
// to spare.
constexpr int kShakeActionTag = 20;
constexpr float kShakeReach[] = {9, -8, 7, -6, 5, -4, 3, -2, 0};
constexpr float kShakeStepSeconds = 0.07f;
// With a quarter of the battle's lives or fewer the gate is falling: the lives stay red, and the heart beats, twice and
// a rest, no bigger than it swells at a hit.
constexpr int kFallingShare = 4;
constexpr int kHeartbeatActionTag = 21;
constexpr float kBeatScale = 1.16f;
constexpr float kAfterBeatScale = 1.1f;
constexpr float kBeatSeconds = 0.1f;
constexpr float kBeatBackSeconds = 0.16f;
constexpr float kBeatRestSeconds = 0.6f;
constexpr std::string_view kBeatPaceKey = "heartbeat_pace";

// How long an effect of the score bar runs on the battle's clock to last that long on the player's: at double speed
// the battle's time runs twice as fast, and a hit shown for half as long passes unseen.
float onPlayersClock(float seconds) {
    return seconds * engine::scheduler().getTimeScale();
}

void setText(engine::Label* label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

void count(engine::Label* label, int value, float seconds, int tag) {
    if (label) {
        label->stopActionByTag(tag);
        label->runAction(ActionText::create(seconds, value), tag);
    }
}

void pulse(engine::Node* node, float factor) {
    if (node && !node->getActionByTag(kPulseActionTag)) {
        const float scale = node->getScale();
        const float seconds = onPlayersClock(kPulseSeconds);
        const auto swell = engine::sequence(engine::make<engine::ScaleTo>(seconds, scale * factor),
                                            engine::make<engine::ScaleTo>(seconds, scale));
        node->runAction(engine::make<engine::EaseBackInOut>(swell), kPulseActionTag);
    }
}

void flash(engine::Node* node, engine::Color3B colour, engine::Color3B own) {
    if (node) {
        node->stopActionByTag(kFlashActionTag);
        node->runAction(engine::sequence(engine::make<engine::TintTo>(onPlayersClock(kFlashInSeconds), colour),
                                         engine::make<engine::DelayTime>(onPlayersClock(kFlashHoldSeconds)),
                                         engine::make<engine::TintTo>(onPlayersClock(kFlashOutSeconds), own)),
                        kFlashActionTag);
    }
}

} // namespace

template <class T>
IntrusivePtr<T> ScoreNode::findPart(const std::string& parameter, std::string_view defaultPath) {
    return IntrusivePtr<T>(getChildByPath<T>(getParamCollection().get(parameter, defaultPath)));
}

bool ScoreNode::init(GameLayer* layer, const std::string& layoutPath, GameMode mode) {
    const bool isReady = NodeExt_::init();
    _layer = layer;
    load(layoutPath);
    _isClockRunning = true;

    if (Config::shared().get<bool>("use_tournaments")) {
        _timer = findPart<engine::Label>("pathto_timer", "timer");
        const auto icon = findPart<engine::Sprite>("pathto_timericon", "icon");
        for (engine::Node* part : std::initializer_list<engine::Node*>{_timer.get(), icon.get()}) {
            if (part) {
                part->setVisible(mode == GameMode::Tournament);
            }
        }
    }
    _waves = findPart<engine::Label>("pathto_waves", "waves");
    _gold = findPart<engine::Label>("pathto_crystals", "crystals");
    _player = findSide("");
    _opponent = findSide("_opponent");

    subscribe();
    on_change_crystals(ScoreCounter::shared().getMoney(kScore::Gold));
    return isReady;
}

ScoreNode::Side ScoreNode::findSide(const std::string& suffix) {
    Side side{
        .lives = findPart<engine::Label>("pathto_health" + suffix, "health"),
        .livesIcon = findPart<engine::Sprite>("pathto_healthicon" + suffix, "healthicon"),
        .gears = findPart<engine::Label>("pathto_gold" + suffix, "gold"),
        .score = findPart<engine::Label>("pathto_survivalscore" + suffix, "survivalscore"),
        .shownLives = std::nullopt,
        .fullLives = 0,
        .livesColour = engine::kWhite,
        .heartScale = 1,
        .counter = {},
    };
    if (side.lives) {
        side.livesColour = side.lives->getColor();
    }
    if (side.livesIcon) {
        side.heartScale = side.livesIcon->getScale();
    }
    const IntrusivePtr<engine::Node> plate = findPart<engine::Node>("pathto_lifeplate" + suffix, "life_plate");
    for (engine::Node* part : {plate.get(), static_cast<engine::Node*>(side.livesIcon.get()),
                               static_cast<engine::Node*>(side.lives.get())}) {
        if (part) {
            side.counter.push_back({IntrusivePtr<engine::Node>(part), part->getPosition()});
        }
    }
    return side;
}

void ScoreNode::subscribe() {
    const auto watch = [this](kScore kind, std::function<void(int)> callback) {
        _subscriptions.push_back(ScoreCounter::shared().observer(kind).subscribe(std::move(callback)));
    };
    watch(kScore::Gold, [this](int gold) { on_change_crystals(gold); });
    watch(kScore::Gear, [this](int gears) { on_change_money(gears, false); });
    watch(kScore::Life, [this](int lives) { on_change_lifes(lives, false); });
    watch(kScore::Points, [this](int score) { updateSurvivalScore(score, false); });
    watch(kScore::OpponentGear, [this](int gears) { on_change_money(gears, true); });
    watch(kScore::OpponentLife, [this](int lives) { on_change_lifes(lives, true); });
    watch(kScore::OpponentPoints, [this](int score) { updateSurvivalScore(score, true); });
    _subscriptions.push_back(_layer->getGameBoard()->getWaveGenerator().waveObservers.subscribe(
        [this](int current, int total) { updateWaves(current, total); }));
}

void ScoreNode::showGearsGiven(int gears) {
    engine::Label* counter = _player.gears.get();
    if (gears <= 0 || !counter) {
        return;
    }
    const xmlLoader::macros::Temporal macros{{"scores", toStr(gears)}};
    if (const auto flyOut = xmlLoader::load_node(kGearsGivenLayout)) {
        flyOut->setPosition(counter->getPosition() - engine::Vec2(0, kGearsGivenBelow));
        addChild(flyOut);
        // A tower's menu that opens what an upgrade does under the score bar, as on a narrow screen, is what the
        // player reads then: the gears, seen already, go.
        flyOut->schedule(kGearsGivenGiveWayKey, 0, [layer = _layer, node = flyOut.get()](float) {
            const engine::Rect box = getShownBox(*node);
            if (layer && std::ranges::any_of(layer->getTowerMenuBoxes(),
                                             [&box](const engine::Rect& part) { return part.intersects(box); })) {
                node->setVisible(false);
                node->unschedule(kGearsGivenGiveWayKey);
            }
        });
    }
    AudioEngine::shared().playEffect(kSoundGameEarlyCallGears);
}

void ScoreNode::on_change_money(int gears, bool opponent) {
    countTo(opponent ? kScore::OpponentGear : kScore::Gear, getSide(opponent).gears.get(), gears);
}

void ScoreNode::on_change_crystals(int gold) {
    countTo(kScore::Gold, _gold.get(), gold);
}

void ScoreNode::countTo(kScore kind, engine::Label* label, int value) {
    if (int& shown = _shownValues[kind]; value != shown) {
        shown = std::max(value, 0);
        count(label, shown, kCountSeconds, kCountActionTag);
    }
}

void ScoreNode::on_change_lifes(int lives, bool opponent) {
    Side& side = getSide(opponent);
    setText(side.lives.get(), toStr(std::max(lives, 0)));
    // The battle's first count of lives is no change to show, nor is a count told again: each snapshot of a duel's
    // rival repeats his, and the heart swelled over his name whenever one came.
    const bool wasFalling = isGateFalling(side);
    const std::optional<int> before = std::exchange(side.shownLives, lives);
    side.fullLives = std::max(side.fullLives, lives);
    if (!before || *before == lives) {
        return;
    }
    if (!runEvent("onPlayerDamaged")) {
        pulse(side.lives.get(), kPulseScale);
        // A heart that beats already beats on.
        if (!wasFalling) {
            pulse(side.livesIcon.get(), kLivesIconPulseScale);
        }
    }
    const bool isFalling = isGateFalling(side);
    if (lives < *before) {
        showHit(side);
    }
    flash(side.lives.get(), lives < *before ? kLivesLostColour : kLivesGainedColour,
          isFalling ? kLivesLostColour : side.livesColour);
    if (isFalling != wasFalling) {
        showGateFalling(side, isFalling);
    }
}

bool ScoreNode::isGateFalling(const Side& side) {
    return side.shownLives && side.fullLives > 0 && *side.shownLives * kFallingShare <= side.fullLives;
}

void ScoreNode::showHit(Side& side) {
    for (const auto& [part, place] : side.counter) {
        engine::FiniteActions steps;
        for (const float reach : kShakeReach) {
            steps.push_back(
                engine::make<engine::MoveTo>(onPlayersClock(kShakeStepSeconds), place + engine::Vec2(reach, 0)));
        }
        part->stopActionByTag(kShakeActionTag);
        part->setPosition(place);
        part->runAction(engine::make<engine::Sequence>(steps), kShakeActionTag);
    }
}

void ScoreNode::showGateFalling(Side& side, bool isFalling) {
    engine::Sprite* heart = side.livesIcon.get();
    if (!heart) {
        return;
    }
    heart->stopActionByTag(kPulseActionTag);
    heart->unschedule(kBeatPaceKey);
    if (!isFalling) {
        heart->stopActionByTag(kHeartbeatActionTag);
        heart->setScale(side.heartScale);
        return;
    }
    startHeartbeat(side);
    // The beat's steps are timed on the battle's clock, so a change of speed would quicken or slow it.
    heart->schedule(kBeatPaceKey, 0, [&side](float) {
        if (engine::scheduler().getTimeScale() != side.beatPace) {
            startHeartbeat(side);
        }
    });
}

void ScoreNode::startHeartbeat(Side& side) {
    engine::Sprite* heart = side.livesIcon.get();
    heart->stopActionByTag(kHeartbeatActionTag);
    heart->setScale(side.heartScale);
    side.beatPace = engine::scheduler().getTimeScale();
    const float scale = side.heartScale;
    const auto beat =
        engine::sequence(engine::make<engine::ScaleTo>(onPlayersClock(kBeatSeconds), scale * kBeatScale),
                         engine::make<engine::ScaleTo>(onPlayersClock(kBeatBackSeconds), scale),
                         engine::make<engine::ScaleTo>(onPlayersClock(kBeatSeconds), scale * kAfterBeatScale),
                         engine::make<engine::ScaleTo>(onPlayersClock(kBeatBackSeconds), scale),
                         engine::make<engine::DelayTime>(onPlayersClock(kBeatRestSeconds)));
    heart->runAction(engine::make<engine::RepeatForever>(beat), kHeartbeatActionTag);
}

void ScoreNode::updateSurvivalScore(int score, bool opponent) {
    if (opponent) {
        setText(_opponent.score.get(), Language::shared().number(score));
    } else {
        count(_player.score.get(), score, kScoreCountSeconds, kScoreActionTag);
    }
}

void ScoreNode::updateWaves(int current, int total) {
    const bool isEndless = hasEndlessWaves(_layer->getGameBoard()->getGameMode());
    const char* formatKey = isEndless ? "waves_format_infinity" : "waves_format";
    if (isEndless && !getParamCollection().isExist(formatKey)) {
        showEndlessWaves();
    } else if (const auto text = formatText(getParamCollection().get(formatKey, "%d/%d"), current, total);
               !text.empty()) {
        setText(_waves.get(), text);
    }
}

// A picture of the infinity sign or, failing that, an 8 on its side.
void ScoreNode::showEndlessWaves() {
    const std::string image = Config::shared().get("resourceGameSceneFolder") + "icon_wave_inf.png";
    if (engine::files().exists(image)) {
        if (_waves) {
            _waves->setVisible(false);
        }
        if (auto* icon = getChild<engine::Sprite>("waves_icon")) {
            xmlLoader::setProperty(icon, xmlLoader::kImage, image);
            icon->setAnchorPoint({0.25f, 0.5f});
        }
    } else if (_waves) {
        _waves->setString("8");
        _waves->setRotation(90);
        _waves->setAnchorPoint({0.2f, -0.3f});
    }
}

void ScoreNode::update(float dt) {
    if (_isClockRunning) {
        _time += dt;
        setText(_timer.get(), getTimeRemainT(true));
    }
}

std::string ScoreNode::getTimeRemainT(bool precise) const {
    const int seconds = static_cast<int>(_time);
    const int minutes = seconds % engine::kSecondsPerHour / engine::kSecondsPerMinute;
    if (!precise) {
        return formatText("%02d:%02d", seconds / engine::kSecondsPerHour, minutes);
    }
    // As the tournament's lists and the run's result write it, so that the time at the end is found there again.
    return recordTimeText(_time);
}

void ScoreNode::displayName(const std::string& name, bool opponent) {
    const std::string parameter = opponent ? "pathto_nickname_opponent" : "pathto_nickname";
    const auto label = findPart<engine::Label>(parameter, parameter);
    if (auto* translated = dynamic_cast<Text*>(label.get())) {
        translated->setVerbatim(name);
    } else {
        setText(label.get(), name);
    }
}
