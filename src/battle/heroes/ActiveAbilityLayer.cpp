/*
 * Shows one active ability as a button with a cooldown bar, and casts it when pressed.
 * setAbility() must follow init(): it fills in the icon and creates the timer, without which a
 * press does nothing. A press runs the timer, whose callbacks drive the rest: begin() hides the
 * button and asks the doll to cast, percent() moves the bar each frame, and finish() shows the
 * button again.
 */
#include "battle/heroes/ActiveAbilityLayer.h"

#include "battle/heroes/progression/HeroSerializer.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/TutorialManager.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"

#include <algorithm>
#include <fmt/core.h>

namespace {

constexpr float kFull = 100;

} // namespace

ActiveAbilityLayer::AbilityTimer::AbilityTimer(engine::Node* owner, float duration, std::function<void()> onRun,
                                               std::function<void()> onFinish, std::function<void(float)> onProgress)
    : _owner(owner),
      _duration(std::max(duration, 0.f)),
      _onRun(std::move(onRun)),
      _onFinish(std::move(onFinish)),
      _onProgress(std::move(onProgress)) {}

// The flag goes up before the callback, so isRunning() already holds while the cast begins.
void ActiveAbilityLayer::AbilityTimer::run() {
    _running = true;
    _onRun();
    _elapsed = 0;
}

void ActiveAbilityLayer::AbilityTimer::update(float dt) {
    if (!_running) {
        return;
    }
    // Capped at the duration, so the bar never passes its end: 2 seconds into a cooldown of 8 it
    // shows 25, and a long last frame still shows 100.
    _elapsed = std::min(_elapsed + dt, _duration);
    // A cooldown of nothing is over at the first frame, with the bar full.
    _onProgress(_duration > 0 ? _elapsed / _duration * kFull : kFull);
    // The exact comparison works because std::min() returns the duration itself once it is
    // reached. The flag is settled before _onFinish(), so a callback that runs the timer again is
    // not undone here.
    _running = _elapsed != _duration;
    if (!_running) {
        _onFinish();
    }
}

bool ActiveAbilityLayer::init() {
    if (!LayerExt::init()) {
        return false;
    }
    load(kLayout);
    scheduleUpdate();
    return true;
}

void ActiveAbilityLayer::setAbility(heroes::Ability ability) {
    // Measured from the right edge: on a design width of 1000 the first button stands at 860 and
    // the second at 948.
    const float right = engine::director().getDesignSize().width;
    if (ability == heroes::Ability::FirstActive) {
        setPosition({right - kFirstRightInset, kHeight});
    } else if (ability == heroes::Ability::SecondActive) {
        setPosition({right - kSecondRightInset, kHeight});
    }
    if (static_cast<std::size_t>(ability) < heroes::kAbilityCount) {
        setName("ability_" + heroes::toName(ability));
    }
    // Each part round its own centre: the layer itself is as large as the screen.
    for (const char* part : {"menu/skill", "progress", "progress_background"}) {
        if (engine::Node* node = getPart(part)) {
            node->setScale(kScale);
        }
    }
    heroes::IPersonalHeroData* hero = HeroesPlayer::shared().getCurrentHero();
    // With no hero chosen the layer keeps its place and scale but gets no timer, so it cannot
    // cast.
    if (!hero) {
        return;
    }
    if (auto* name = getPart<Text>("name"); name && static_cast<std::size_t>(ability) < heroes::kAbilityCount) {
        name->setString(
            fmt::format("hero_ability_{}_{}_name", hero->getDescriptor()->getName(), heroes::toName(ability)));
    }
    const std::string icon = hero->getResources()->getIconPath(ability);
    if (auto* button = getPart<zbMenuItem>("menu/skill")) {
        button->setImageNormal(icon);
    }
    if (auto* progress = getPart<engine::ProgressTimer>("progress")) {
        progress->setSprite(engine::Sprite::create(icon));
    }
    if (auto* background = getPart<engine::Sprite>("progress_background")) {
        background->setSpriteFrame(engine::spriteFrames().resolve(icon));
    }
    _ability = ability;
    _timer = std::make_unique<AbilityTimer>(
        this, hero->getAbilities()->getParam(ability, heroes::AbilityParam::Cooldown), [this] { begin(); },
        [this] { finish(); }, [this](float value) { percent(value); });
}

MenuCallback ActiveAbilityLayer::get_callback_by_description(const std::string& description) {
    if (description == "cast") {
        return [this](engine::Ref*) {
            // The timer is looked up at the press, since setAbility() creates it only after init()
            // has loaded the layout. Without a doll the cooldown does not start either.
            if (_timer && HeroesPlayer::shared().getDoll()) {
                _timer->run();
            }
        };
    }
    return LayerExt::get_callback_by_description(description);
}

void ActiveAbilityLayer::update(float dt) {
    if (_timer) {
        _timer->update(dt);
    }
}

// Without a living caster there is no doll, and nothing is cast.
void ActiveAbilityLayer::begin() {
    if (auto* button = getChildByPath("menu/skill")) {
        button->setVisible(false);
    }
    if (heroes::IHeroDoll* doll = HeroesPlayer::shared().getDoll()) {
        doll->playerWannaRun(_ability);
    }
    TutorialManager::shared().dispatch("level_hero_skill_used");
}

void ActiveAbilityLayer::finish() {
    if (auto* button = getChildByPath("menu/skill")) {
        button->setVisible(true);
    }
}

void ActiveAbilityLayer::percent(float value) {
    if (auto* progress = getChildByPath<engine::ProgressTimer>("progress")) {
        progress->setPercentage(value);
    }
}
