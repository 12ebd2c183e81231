/*
 * Places sprites anew each frame from the positions of the units they hold. The bolt ends by its
 * own clock, while the effects built on ShootsEffectsElectro end when checkClean() turns true. The
 * base init() and update() call checkClean() and initWithAnimation() virtually, so a derived
 * effect changes its picture and its end without repeating the life cycle. The freezing effect
 * also switches children of its target, and its destructor switches them back.
 */
#include "battle/units/effects/FollowingEffects.h"

#include "battle/units/effects/EffectLayers.h"
#include "engine/actions/Actions.h"
#include "zb/Geometry.h"
#include "zb/actions/FrameAnimations.h"
#include "zb/xml/XmlLoader.h"

using engine::make;
using engine::Vec2;

namespace {

constexpr float kNegligible = 0.001f;
constexpr float kMaxShownResist = 0.5f;
constexpr int kFireZOffset = -2;

// Loops the frames PREFIX1.png to PREFIXcount.png, and shows the first at once.
void loopFrames(engine::Sprite& sprite, const std::string& prefix, int count, float seconds) {
    const IntrusivePtr<engine::Animation> animation = createAnimation(prefix, 1, count, ".png", seconds);
    if (!animation->getFrames().empty()) {
        // Gives the sprite its size before the action's first step. The bolt needs it at once, as
        // update(0) in its init() divides by the width.
        sprite.setSpriteFrame(animation->getFrames().front());
        sprite.runAction(make<engine::RepeatForever>(make<engine::Animate>(animation)));
    }
}

void loopActionOfFile(engine::Sprite& sprite, const std::string& path) {
    const IntrusivePtr<engine::Action> action = xmlLoader::load_action_from_file(path);
    // RepeatForever needs an action that ends. One that is endless already fails the cast and runs
    // as it is.
    if (const auto once = engine::dynamicCast<engine::FiniteAction>(action)) {
        sprite.runAction(make<engine::RepeatForever>(once));
    } else {
        sprite.runAction(action);
    }
}

} // namespace

bool ShootsEffectsLighting::init(Unit* owner, Node* target, Vec2 offset, Vec2 aim, const std::string& animationPath,
                                 float lifetime) {
    _owner = owner;
    _target = target;
    _offset = offset;
    _aim = aim;
    _lifetime = lifetime;
    if (animationPath.empty()) {
        loopFrames(*this, "lighting::lighting000", 6, 0.1f);
    } else {
        loopActionOfFile(*this, animationPath);
    }
    // The middle of the left edge is the pivot, so the bolt's start stays on the owner while
    // rotation and scale carry its other end to the target.
    setAnchorPoint({0, 0.5f});
    setLocalZOrder(effectLayer::kAboveAll);
    // Lays the bolt out before its first frame. There is no parent yet, so even a lifetime of 0
    // does not remove it here.
    update(0);
    scheduleUpdate();
    return true;
}

void ShootsEffectsLighting::update(float dt) {
    _lifetime -= dt;
    if (_lifetime <= 0 && getParent()) {
        removeFromParent();
        return;
    }
    const Vec2 start = _owner->getPosition() + _offset;
    const Vec2 span = _target->getPosition() + _aim - start;
    setPosition(start);
    setRotation(getDirectionByVector(span));
    if (const float width = getContentSize().width; width > 0) {
        // A picture 100 wide over a span of 250 gets a scale of 2.5. Only the length is stretched,
        // not the thickness.
        setScaleX(span.length() / width);
    }
}

bool ShootsEffectsElectro::init(Node* target, Vec2 offset, float scale, const std::string& animationPath) {
    _target = dynamic_cast<Unit*>(target);
    // The null test must come first, because checkClean() reads _target. For a derived effect this
    // already applies its own end condition, so it is never created on a unit that lacks the
    // state.
    if (!_target || checkClean()) {
        return false;
    }
    _offset = offset;
    setPosition(_target->getPosition() + offset);
    initWithAnimation(animationPath);
    setLocalZOrder(effectLayer::kAboveAll);
    setScale(scale);
    scheduleUpdate();
    return true;
}

void ShootsEffectsElectro::initWithAnimation(const std::string& path) {
    if (path.empty()) {
        loopFrames(*this, "electro::electro_man_000", 4, 0.1f);
    } else {
        loopActionOfFile(*this, path);
    }
}

bool ShootsEffectsElectro::isTargetFreeOf(Element element) const {
    const BattleEffect& effect = _target->getEffect();
    // Strong resistance hides the effect even while some of the element is left: 0.6 counts as
    // free of it, whereas at exactly 0.5 the accumulated amount decides.
    return effect.positive.of(element).resist > kMaxShownResist || effect.getActive(element).accumulated <= kNegligible;
}

bool ShootsEffectsElectro::checkClean() const {
    return isTargetGone() || isTargetFreeOf(Element::Electro);
}

void ShootsEffectsElectro::update(float) {
    if (checkClean()) {
        removeFromParent();
    } else {
        setPosition(_target->getPosition() + _offset);
    }
}

void ShootsEffectsFire::initWithAnimation(const std::string&) {
    loopFrames(*this, "fire2::fire2_00", 10, 0.5f);
    setAnchorPoint({0.5f, 0});
}

bool ShootsEffectsFire::checkClean() const {
    // Stricter than the base: the flames go as soon as the unit enters its death state.
    return isTargetGone() || _target->isInState(UnitState::Death) || isTargetFreeOf(Element::Fire);
}

void ShootsEffectsFire::update(float dt) {
    // Read again each frame, because a walking unit's z order changes with its y. At a target
    // order of -300 the flames get -302, just behind it.
    setLocalZOrder(_target->getLocalZOrder() + kFireZOffset);
    ShootsEffectsElectro::update(dt);
}

bool ShootsEffectsFreezing::init(Node* target, Vec2 offset, Vec2 anchor, float scale, bool hideUnit, int zOffset) {
    if (!ShootsEffectsElectro::init(target, offset, scale, {})) {
        return false;
    }
    setAnchorPoint(anchor);
    _zOffset = zOffset;
    // Set only after the base init() has succeeded. Otherwise _target may be null and no child has
    // been switched, so the destructor must leave both alone.
    _hasFrozenTarget = true;
    if (hideUnit) {
        showChildOfTarget("skin", false);
    }
    showChildOfTarget("freezing_skin", true);
    return true;
}

ShootsEffectsFreezing::~ShootsEffectsFreezing() {
    if (_hasFrozenTarget) {
        showChildOfTarget("skin", true);
        showChildOfTarget("freezing_skin", false);
    }
}

void ShootsEffectsFreezing::showChildOfTarget(std::string_view name, bool isVisible) const {
    if (Node* child = _target->getChildByName(name)) {
        child->setVisible(isVisible);
    }
}

void ShootsEffectsFreezing::initWithAnimation(const std::string&) {
    setImage("images/effects/ice_block.png");
}

bool ShootsEffectsFreezing::checkClean() const {
    const BattleEffect::ActiveEffect& slowDown = _target->getEffect().getActive(Element::Velocity);
    // Either value running out ends the ice. Unlike isTargetFreeOf(), this takes no account of
    // resistance.
    return isTargetGone() || slowDown.accumulated < kNegligible || slowDown.remaining <= kNegligible;
}

void ShootsEffectsFreezing::update(float dt) {
    setLocalZOrder(_target->getLocalZOrder() + _zOffset);
    ShootsEffectsElectro::update(dt);
}
