/*
 * Simulates and draws the particles of one shared effect. Each update ages and moves the living,
 * drops the dead and then, while active, emits new ones, which first move in the next update.
 * Birthplaces are kept in the space that toAnchorSpace leads to; draw brings them back into the
 * emitter's space and adds each particle's own offset. A reset clears the counters that emit
 * advances.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {

// Particles have a stream of chance to themselves, so that retouching an effect cannot change how a battle goes.
float randomBetween(float from, float to) {
    // One generator with the default seed serves all systems, so the sequence is the same in every
    // run.
    static std::minstd_rand generator;
    return std::lerp(from, to, static_cast<float>(generator()) / static_cast<float>(std::minstd_rand::max()));
}

float randomIn(ParticleEffect::Range range) {
    return randomBetween(range.min, range.max);
}

float mix(float from, float to, float fraction) {
    return from + (to - from) * fraction;
}

Color4B mix(Color4B from, Color4B to, float fraction) {
    const auto channel = [&](float first, float second) {
        // The cast cuts off, so adding a half rounds to the nearest: halfway from 0 to 255 is
        // 127.5, which becomes 128.
        return static_cast<std::uint8_t>(mix(first, second, fraction) + 0.5f);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

// The value at a fraction of the way along evenly spaced stops.
template <typename T>
T sample(const std::vector<T>& stops, float fraction) {
    // Needs at least one stop, or the subtraction wraps round. With stops 16, 8, 0 and a fraction
    // of 0.75, place is 1.5 and the result is halfway from 8 to 0, which is 4. A single stop is
    // mixed with itself.
    const float place = fraction * static_cast<float>(stops.size() - 1);
    const std::size_t before = std::min(static_cast<std::size_t>(place), stops.size() - 1);
    return mix(stops[before], stops[std::min(before + 1, stops.size() - 1)], place - static_cast<float>(before));
}

} // namespace

bool ParticleSystem::init() {
    return initWithTotalParticles(ParticleEffect().count);
}

bool ParticleSystem::initWithTotalParticles(int count) {
    setTotalParticles(count);
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistPath) {
    auto effect = ParticleEffect::load(plistPath);
    if (!effect) {
        return false;
    }
    setEffect(std::move(effect));
    return true;
}

void ParticleSystem::setEffect(std::shared_ptr<const ParticleEffect> effect) {
    _effect = std::move(effect);
    if (_effect) {
        // An image that does not resolve leaves the frame that was there before.
        if (auto frame = spriteFrames().resolve(_effect->image)) {
            _frame = std::move(frame);
        }
        // Replaces any blend set earlier, so setBlendFunc has to come after the effect to have a
        // say.
        _blend = _effect->additive ? BlendFunc::kAdditive : BlendFunc::kAlphaPremultiplied;
        setTotalParticles(_effect->count);
    }
    resetSystem();
}

void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::clamp(count, 0, ParticleEffect::kMaxParticles);
    // Newborns are added at the end and removal keeps the order, so a lower limit cuts off the
    // youngest particles.
    _particles.resize(std::min(getParticleCount(), _totalParticles));
}

void ParticleSystem::setPositionType(PositionType type) {
    const Affine toWorld = getNodeToWorldTransform();
    // Must be worked out before the type changes, since toAnchorSpace depends on it. Birthplaces
    // go from the old space through the emitter's into the new one, so living particles do not
    // jump.
    const Affine fromOldSpace = toAnchorSpace(toWorld).inverted();
    _positionType = type;
    const Affine toNewSpace = toAnchorSpace(toWorld) * fromOldSpace;
    for (Particle& particle : _particles) {
        particle.birthplace = toNewSpace.apply(particle.birthplace);
    }
}

void ParticleSystem::resetSystem() {
    _particles.clear();
    _elapsed = 0;
    _particlesDue = 0;
    _burstDue = true;
    _active = true;
    scheduleUpdate();
}

void ParticleSystem::setTexture(IntrusivePtr<Texture> texture) {
    _frame = texture ? make<SpriteFrame>(std::move(texture)) : nullptr;
}

// From the emitter's space to the one in which birthplaces stand still.
Affine ParticleSystem::toAnchorSpace(const Affine& toWorld) const {
    switch (_positionType) {
    case PositionType::Free: return toWorld;
    case PositionType::Relative: return getNodeToParentTransform();
    case PositionType::Grouped: break;
    }
    return {};
}

void ParticleSystem::update(float dt) {
    if (!_effect) {
        return;
    }
    for (Particle& particle : _particles) {
        move(particle, dt);
    }
    // Comes before emitting, so that the dead make room for births in the same frame.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.life; });

    if (_active) {
        emit(dt);
    }
    // Has to stay the last step, as leaving the parent may release this node.
    if (_autoRemove && !_active && _particles.empty()) {
        removeFromParent();
    }
}

void ParticleSystem::emit(float dt) {
    const bool endless = _effect->duration < 0;
    // The last step counts only the time that remains: with a duration of 1, 0.9 elapsed and a dt
    // of 0.25, particles are due for 0.1.
    const float emittingTime = endless ? dt : std::min(dt, _effect->duration - _elapsed);
    const float meanLife = (_effect->life.min + _effect->life.max) / 2;
    // Births balance deaths: room for 50 and a mean life of 2 give 25 a second.
    const float rate = _effect->rate < 0 ? static_cast<float>(_totalParticles) / meanLife : _effect->rate;
    // The exchange lets the burst count once after each reset, in the first step that emits.
    _particlesDue += rate * emittingTime + (std::exchange(_burstDue, false) ? static_cast<float>(_effect->burst) : 0);
    _elapsed += dt;
    _active = endless || _elapsed < _effect->duration;

    // Particles that there is no room for are not saved up for later.
    const float whole = std::floor(_particlesDue);
    // The fraction waits for the next frame: at 20 a second and a dt of 0.125, 2.5 are due, so two
    // may be born and 0.5 stays.
    _particlesDue -= whole;
    const int births = static_cast<int>(std::min(whole, static_cast<float>(_totalParticles - getParticleCount())));
    if (births > 0) {
        const Vec2 birthplace = toAnchorSpace(getNodeToWorldTransform()).apply(Vec2());
        for (int i = 0; i < births; ++i) {
            _particles.push_back(makeParticle(birthplace));
        }
    }
}

ParticleSystem::Particle ParticleSystem::makeParticle(Vec2 birthplace) const {
    const ParticleEffect& effect = *_effect;
    const float angle = toRadians(randomIn(effect.angle));
    return {
        .birthplace = birthplace,
        .position = {effect.area.x * randomBetween(-0.5f, 0.5f), effect.area.y * randomBetween(-0.5f, 0.5f)},
        .velocity = Vec2(std::cos(angle), std::sin(angle)) * randomIn(effect.speed),
        .life = randomIn(effect.life),
        .sizeFactor = randomIn(effect.scale),
        .rotation = randomIn(effect.rotation),
        .spin = randomIn(effect.spin),
    };
}

void ParticleSystem::move(Particle& particle, float dt) const {
    particle.age += dt;
    particle.velocity += _effect->gravity * dt;
    // Stops at zero, because drag * dt above 1 would otherwise reverse the motion.
    particle.velocity *= std::max(0.f, 1 - _effect->drag * dt);
    particle.position += particle.velocity * dt;
    particle.rotation += particle.spin * dt;
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toWorld) {
    // Also covers a missing effect: particles are born only with one, and setEffect clears them
    // even when given null. The code below can thus use _effect untested.
    if (_particles.empty()) {
        return;
    }
    const Material material{getTexture(), _blend, getShaderProgram()};
    const Affine fromAnchorSpace = toAnchorSpace(toWorld).inverted();

    // The picture, one unit wide and centred on the particle. With no picture, particles are squares.
    const Size picture = _frame && !_frame->getOriginalSize().isEmpty() ? _frame->getOriginalSize() : Size(1, 1);
    // Dividing by the width makes a particle's size its width and keeps the proportions: 64 by 32
    // becomes 1 by 0.5.
    const Size unit = picture / picture.width;
    Rect box = _frame ? _frame->getTrimmedBox(unit) : Rect(Vec2(), unit);
    box.origin -= unit.center();
    const Rect texCoords = _frame ? _frame->getTexCoords() : Rect();

    for (const Particle& particle : _particles) {
        const float fraction = particle.age / particle.life;
        const float size = sample(_effect->sizes, fraction) * particle.sizeFactor;
        const Color4B color = sample(_effect->colors, fraction);

        const float heading = _effect->alignToMotion ? std::atan2(particle.velocity.y, particle.velocity.x) : 0;
        // Rotation is subtracted, so positive values turn the opposite way to the heading's angle.
        const float angle = heading - toRadians(particle.rotation);
        // One vector holds both turn and scale; the matrix below uses it as the first axis and its
        // quarter turn as the second.
        const Vec2 axis = Vec2(std::cos(angle), std::sin(angle)) * size;
        const Vec2 center = fromAnchorSpace.apply(particle.birthplace) + particle.position;
        renderer.drawRect(material, toWorld * Affine{axis.x, axis.y, -axis.y, axis.x, center.x, center.y}, box,
                          texCoords, {color.rgb() * getDisplayedColor(), modulate(color.a, getDisplayedOpacity())});
    }
}

} // namespace engine
