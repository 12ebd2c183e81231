#pragma once

#include "engine/particles/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Emits and moves the particles of an effect (see docs/particles.md). It starts emitting when it enters the stage.
class ParticleSystem : public Node {
public:
    // What living particles move with: nothing, the emitter's parent, or the emitter.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    ENGINE_CREATE(ParticleSystem)

    bool init() override;
    bool init(const std::string& plistPath) { return initWithFile(plistPath); }

    // Makes room for that many particles of an effect that emits none.
    bool initWithTotalParticles(int count);
    // Starts afresh with the effect in that file. When it is missing or malformed, nothing changes.
    bool initWithFile(const std::string& plistPath);
    void setEffect(std::shared_ptr<const ParticleEffect> effect);

    // The most that live at once. An effect that gives no rate of its own emits just fast enough to keep up that many.
    void setTotalParticles(int count);
    int getTotalParticles() const { return _totalParticles; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }

    void setPositionType(PositionType type);
    PositionType getPositionType() const { return _positionType; }

    // Removes the living particles and emits from the start.
    void resetSystem();
    // Stops emitting; the living particles live on.
    void stopSystem() { _active = false; }
    bool isActive() const { return _active; }

    // Leaves the parent when emitting has stopped and the last particle has died.
    void setAutoRemoveOnFinish(bool remove) { _autoRemove = remove; }

    void setSpriteFrame(IntrusivePtr<SpriteFrame> frame) { _frame = std::move(frame); }
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    void setTexture(IntrusivePtr<Texture> texture);
    Texture* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const { return _blend; }
    bool isBlendAdditive() const { return _blend == BlendFunc::kAdditive; }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    struct Particle {
        // Where the emitter was at the particle's birth, in the space that the position type names.
        Vec2 birthplace;
        // From the birthplace, along the emitter's own axes.
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 0;
        float sizeFactor = 1;
        float rotation = 0;
        float spin = 0;
    };

    void emit(float dt);
    Particle makeParticle(Vec2 birthplace) const;
    void move(Particle& particle, float dt) const;
    Affine toAnchorSpace(const Affine& toWorld) const;

    std::shared_ptr<const ParticleEffect> _effect;
    IntrusivePtr<SpriteFrame> _frame;
    std::vector<Particle> _particles;
    BlendFunc _blend = BlendFunc::kAlphaPremultiplied;
    PositionType _positionType = PositionType::Free;
    int _totalParticles = 0;
    float _elapsed = 0;
    float _particlesDue = 0;
    bool _burstDue = true;
    bool _active = true;
    bool _autoRemove = false;
};

} // namespace engine
