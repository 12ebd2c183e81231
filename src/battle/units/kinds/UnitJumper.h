#pragma once

#include "battle/units/Unit.h"

// A creep that leaps at its enemies: from its base to the side of a victim, and back when that is dead. In the air
// nothing can target it. Subclasses choose other places to land.
class UnitJumper : public Unit {
public:
    enum State { OnGround = 12, Jumping = 13 };
    enum Event { Jump = 11, Land = 12 };
    enum class JumpState { None, EnteringGround, OnGround, LeavingGround, TakingOff, InAir, Landing };

    struct BaseInfo {
        bool onBase = true; // on the ground: it stands on its base; in the air: it is bound there
        engine::Vec2 basePosition;
    };
    struct TargetInfo {
        void clear() { *this = {}; }

        IntrusivePtr<Unit> target;
        engine::Vec2 jumpPoint;
        engine::Vec2 direction;
        float distance = std::numeric_limits<float>::max(); // from the target to the end of the jumper's route
    };

    ENGINE_CREATE(UnitJumper)

    bool init() override;
    void leaveBoard() override;

    JumpState getLastJumpState() const { return _lastJumpState; }
    const BaseInfo& getBaseInfo() const { return _baseInfo; }

protected:
    void load_params(pugi::xml_node element) override;

    virtual void enemyNotFound();
    // The enemy farthest from the end of the route.
    virtual TargetInfo findNextJumpTarget();
    virtual BaseInfo updateBaseInfo();

private:
    void state_on_ground_start();
    void state_on_ground_update(float dt);
    void state_on_ground_finish();
    void state_jumping_start();
    void state_jumping_update(float dt);
    void state_jumping_finish();
    void lookForTarget();
    void fightTarget();
    void raise(int event);

    float _onGroundDuration = 0;
    float _onGroundTimer = 0;
    float _jumpDuration = 0;
    float _jumpTimer = 0;
    float _jumpDelay = 0;
    float _jumpEnding = 0;
    BaseInfo _baseInfo;
    TargetInfo _targetInfo;
    JumpState _lastJumpState = JumpState::None;
};
