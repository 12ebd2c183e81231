#pragma once

#include "battle/units/Unit.h"

#include <optional>

// A short-lived unit that carries its shooter's damage to a target, along a line or an arc. It flies only in the state
// "readyfire", arrives by raising "die", and hits as it enters "death". Unit::launchBullet() makes one.
class Bullet : public Unit {
public:
    ENGINE_CREATE(Bullet)
    Bullet();

    using Unit::setProperty;
    bool setProperty(const std::string& name, const std::string& value, Modifier modifier) override;

    // Binds the bullet and puts it on its start point. Both units must exist.
    void setParams(Unit* shooter, Unit* target, float angle, engine::Vec2 startPoint);
    Unit* getShooter() const { return _shooter; }
    Unit* getTarget() const { return _target; }

    void clear() override;
    void leaveBoard() override;
    void on_shoot(unsigned /*index*/) override {}

protected:
    void readyfire_update(float dt) override;
    void on_die() override;

    // Flies on from where it is, to another target.
    void redirect(Unit* target);

private:
    enum class Trajectory { Line, Parabolic };

    engine::Vec2 getBodyPartOffset() const;
    void updateTargetPoint();
    void prepare();
    engine::Vec2 computePosition(float dt);
    engine::Vec2 computePositionLine(float dt);
    engine::Vec2 computePositionParabolic(float dt);
    void arrive(engine::Vec2 position);
    void turn(engine::Vec2 next);
    void stickInto(Unit& target);
    void releaseUnits();

    std::string _bodyPart; // the target's parameter that holds the aim offset
    Trajectory _trajectory = Trajectory::Line;
    IntrusivePtr<Unit> _shooter;
    IntrusivePtr<Unit> _target;
    engine::Vec2 _startPoint;
    engine::Vec2 _targetPoint;
    engine::Vec2 _offset;
    bool _steering = false;
    bool _stuck = false;
    std::optional<bool> _hitIgnoreRadius; // by default an arc ignores the radius, and a line does not
    bool _useRotation = true;
    float _parabolicHeight = 0;
    float _elapsed = 0;
    float _parabolicDuration;
};
