/*
 * Builds short-lived sprites for hits, shots, laser beams and healing. Each init() places its
 * node, starts its actions and lets them remove the node at the end, so the caller only has to add
 * it to the scene. The two frame effects get their animation from outside, made by their
 * loadAnimation(), and scatter their position at random so that repeated shots do not cover each
 * other exactly. The laser and healing effects take their look from the arguments and run on fixed
 * times.
 */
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

// The steps run one after another, so the sprite removes itself only when the animation has been
// played through.
void playOnce(engine::Sprite& sprite, IntrusivePtr<engine::Animation> animation, float delay) {
    sprite.runAction(sequence(make<DelayTime>(delay), make<engine::Animate>(std::move(animation)), make<RemoveSelf>()));
}

// Each axis gets a roll of its own, so the offsets spread over an area and not along a line.
Vec2 scatter(float x, float y) {
    x *= chance::signedRoll();
    return {x, y * chance::signedRoll()};
}

} // namespace

IntrusivePtr<engine::Animation> ShootsEffectsBullet::loadAnimation() {
    constexpr int kFrames = 11;
    constexpr float kSeconds = 0.5f;
    return createAnimation("splash::splash1_00", 1, kFrames, ".png", kSeconds);
}

bool ShootsEffectsBullet::init(IntrusivePtr<engine::Animation> animation, Vec2 position, float delay) {
    constexpr Vec2 kScatter{25, 12};
    const float ratio = getIsometricRatioY();
    // The vertical spread is divided by the isometric ratio, so a ratio of 0.5 turns 12 into 24. A
    // ratio of 0 leaves it at 12 and avoids the division.
    setPosition(position + scatter(kScatter.x, ratio != 0 ? kScatter.y / ratio : kScatter.y));
    playOnce(*this, std::move(animation), delay);
    return true;
}

IntrusivePtr<engine::Animation> ShootsEffectsSplash::loadAnimation() {
    constexpr int kFrames = 3;
    constexpr float kSeconds = 0.05f;
    return createAnimation("gamescene::shot_splash/shot000", 1, kFrames, ".png", kSeconds);
}

bool ShootsEffectsSplash::init(IntrusivePtr<engine::Animation> animation, Vec2 position, float delay) {
    constexpr Vec2 kChestHeight{0, 20};
    constexpr float kScatter = 5;
    constexpr float kScale = 0.5f;
    constexpr float kScaleSpread = 0.1f;
    constexpr std::size_t kDegrees = 360;
    // Raised by 20 from the given position before the scatter is added.
    setPosition(position + kChestHeight + scatter(kScatter, kScatter));
    setLocalZOrder(effectLayer::kAboveAll);
    // For a roll from -1 to 1 the scale lies between 0.4 and 0.6. Together with the random
    // rotation, it makes one picture look different each time.
    setScale(kScale + kScaleSpread * chance::signedRoll());
    setRotation(static_cast<float>(chance::index(kDegrees)));
    playOnce(*this, std::move(animation), delay);
    return true;
}

bool ShootsEffectLaser::init(Vec2 start, Vec2 end, float halfWidth, engine::Color3B color) {
    constexpr float kFadeSeconds = 0.1f;
    constexpr std::uint8_t kFlashOpacity = 192;
    constexpr std::uint8_t kGlowOpacity = 64;
    // Without the picture there is no beam, and init fails before anything has been added.
    const IntrusivePtr<Sprite> beam = ImageManager::sprite("images/square.png");
    if (!beam) {
        return false;
    }
    const engine::Size picture = beam->getContentSize();
    // Stretches the picture to the beam's size: over a distance of 200, a picture 50 wide is
    // scaled by 4. The width is given as a half, hence the 2.
    beam->setScale(start.distance(end) / picture.width, 2 * halfWidth / picture.height);
    beam->setRotation(getDirectionByVector(end - start));
    // With the anchor in the middle of the left edge, the beam turns and stretches from its start,
    // so its other end lands on the target point.
    beam->setAnchorPoint({0, 0.5f});
    beam->setPosition(start);
    beam->setColor(color);
    // Starts unseen, flares up to 192 in 0.1 seconds and sinks to 64 in another 0.1.
    beam->setOpacity(0);
    beam->runAction(
        sequence(make<engine::FadeTo>(kFadeSeconds, kFlashOpacity), make<engine::FadeTo>(kFadeSeconds, kGlowOpacity)));
    addChild(beam);
    // Waits 0.2 seconds, as long as both fades together, and then takes the beam away along with
    // its parent.
    runAction(sequence(make<DelayTime>(2 * kFadeSeconds), make<RemoveSelf>()));
    return true;
}

// Image and animation are both optional, and an empty name skips that part.
bool ShootsEffectHealing::init(Vec2 position, const std::string& image, const std::string& animation) {
    constexpr float kSeconds = 1;
    constexpr float kFadeSeconds = 0.2f;
    constexpr int kFrames = 19;
    constexpr Vec2 kRise{0, 20};
    if (!image.empty()) {
        setImage(image);
    }
    if (!animation.empty()) {
        runAction(make<engine::Animate>(createAnimation(animation, 1, kFrames, ".png", kSeconds)));
    }
    // Anchored at the middle of its lower edge, so the picture stands on the position.
    setAnchorPoint({0.5f, 0});
    setPosition(position);
    setLocalZOrder(effectLayer::kAboveWalkers);
    setOpacity(0);
    // Fading in, holding and fading out take 0.2, 0.6 and 0.2 seconds, which is the same second
    // that the rise below lasts.
    runAction(sequence(make<engine::FadeIn>(kFadeSeconds), make<DelayTime>(kSeconds - 2 * kFadeSeconds),
                       make<engine::FadeOut>(kFadeSeconds)));
    // Runs alongside the fade. The removal hangs on this sequence, so a longer fade would be cut
    // off unless the rise lasted longer too.
    runAction(sequence(make<engine::EaseInOut>(make<engine::MoveBy>(kSeconds, kRise), 1.f), make<RemoveSelf>()));
    return true;
}
