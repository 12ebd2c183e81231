#include "battle/units/effects/BriefEffects.h"

#include "battle/board/Routes.h"
#include "battle/units/Chance.h"
#include "battle/units/effects/EffectLayers.h"
#include "engine/actions/Actions.h"
#include "zb/Geometry.h"
#include "zb/actions/FrameAnimations.h"
#include "zb/ui/ImageManager.h"

using engine::DelayTime;
using engine::make;
using engine::RemoveSelf;
using engine::sequence;
using engine::Vec2;

namespace {

void playOnce(engine::Sprite& sprite, IntrusivePtr<engine::Animation> animation, float delay) {
    sprite.runAction(sequence(make<DelayTime>(delay), make<engine::Animate>(std::move(animation)), make<RemoveSelf>()));
}

Vec2 scatter(float x, float y) {
    x *= chance::signedRoll();
    return {x, y * chance::signedRoll()};
}

} // namespace

IntrusivePtr<engine::Animation> ShootsEffectsBullet::loadAnimation() {
    return createAnimation("splash::splash1_00", 1, 11, ".png", 0.5f);
}

bool ShootsEffectsBullet::init(IntrusivePtr<engine::Animation> animation, Vec2 position, float delay) {
    const float ratio = getIsometricRatioY();
    setPosition(position + scatter(25, ratio != 0 ? 12 / ratio : 12));
    playOnce(*this, std::move(animation), delay);
    return true;
}

IntrusivePtr<engine::Animation> ShootsEffectsSplash::loadAnimation() {
    return createAnimation("gamescene::shot_splash/shot000", 1, 3, ".png", 0.05f);
}

bool ShootsEffectsSplash::init(IntrusivePtr<engine::Animation> animation, Vec2 position, float delay) {
    setPosition(position + Vec2(0, 20) + scatter(5, 5));
    setLocalZOrder(effectLayer::kAboveAll);
    setScale(0.5f + 0.1f * chance::signedRoll());
    setRotation(static_cast<float>(chance::index(360)));
    playOnce(*this, std::move(animation), delay);
    return true;
}

bool ShootsEffectLaser::init(Vec2 start, Vec2 end, float halfWidth, engine::Color3B color) {
    constexpr float kFadeSeconds = 0.1f;
    const IntrusivePtr<Sprite> beam = ImageManager::sprite("images/square.png");
    if (!beam) {
        return false;
    }
    const engine::Size picture = beam->getContentSize();
    beam->setScale(start.distance(end) / picture.width, 2 * halfWidth / picture.height);
    beam->setRotation(getDirectionByVector(end - start));
    beam->setAnchorPoint({0, 0.5f});
    beam->setPosition(start);
    beam->setColor(color);
    beam->setOpacity(0);
    beam->runAction(sequence(make<engine::FadeTo>(kFadeSeconds, 192), make<engine::FadeTo>(kFadeSeconds, 64)));
    addChild(beam);
    runAction(sequence(make<DelayTime>(2 * kFadeSeconds), make<RemoveSelf>()));
    return true;
}

bool ShootsEffectHealing::init(Vec2 position, const std::string& image, const std::string& animation) {
    constexpr float kSeconds = 1;
    constexpr float kFadeSeconds = 0.2f;
    if (!image.empty()) {
        setImage(image);
    }
    if (!animation.empty()) {
        runAction(make<engine::Animate>(createAnimation(animation, 1, 19, ".png", kSeconds)));
    }
    setAnchorPoint({0.5f, 0});
    setPosition(position);
    setLocalZOrder(effectLayer::kAboveWalkers);
    setOpacity(0);
    runAction(sequence(make<engine::FadeIn>(kFadeSeconds), make<DelayTime>(kSeconds - 2 * kFadeSeconds),
                       make<engine::FadeOut>(kFadeSeconds)));
    runAction(sequence(make<engine::EaseInOut>(make<engine::MoveBy>(kSeconds, Vec2(0, 20)), 1.f), make<RemoveSelf>()));
    return true;
}
