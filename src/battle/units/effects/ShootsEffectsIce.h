#pragma once

#include "engine/render/Sprite.h"
#include "zb/IntrusivePtr.h"

class Unit;

// A patch of ice on the road near a freezing tower. It lasts as long as the tower's slow-down.
class ShootsEffectsIce final : public engine::Sprite {
public:
    ENGINE_CREATE(ShootsEffectsIce)
    ~ShootsEffectsIce() override { leaveRegister(); }

    // Gives the new patches. While the owner has patches there are none: those start their time anew.
    static std::vector<IntrusivePtr<Node>> coverRoads(const Unit& owner);
    static void forgetAll();

    bool init(const Unit& owner, engine::Vec2 position, float duration);
    void update(float dt) override;
    void setDuration(float duration);

private:
    static std::vector<engine::Vec2> computePoints(const Unit& owner);
    void leaveRegister();

    int _ownerId = 0;
    float _duration = 0;
    float _elapsed = 0;
};
