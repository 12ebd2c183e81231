#pragma once

#include "battle/units/Unit.h"

// A guard: it holds a base point, walks over the grid to the enemies that come near that point, fights them hand to
// hand and walks back. The base of a spawner's soldiers and of heroes.
class UnitDesant : public Unit {
public:
    ENGINE_CREATE(UnitDesant)

    using Unit::setProperty;
    bool setProperty(const std::string& name, const std::string& value, Modifier modifier) override;
    void update(float dt) override;
    void leaveBoard() override;

    bool checkTargetByDistance(const Unit* target) const override;
    void capture_targets(const Targets& targets) override;
    void applyDamage(Unit* damager, bool critical, float multiplier) override;
    // The guard goes for this unit, wherever it is, whenever it has no other target.
    void setTargetForce(Unit* target) { _forcedTarget = target; }
    Unit* getTargetForce() const { return _forcedTarget; }

    // (0, 0) stands for none yet.
    virtual engine::Vec2 getBasePosition() const { return _basePosition; }
    virtual void setBasePosition(engine::Vec2 position) { _basePosition = position; }
    virtual void changeBasePoint(engine::Vec2 point);
    // Walks to the reachable cell nearest the point, which becomes the base. False for a dead guard.
    virtual bool moveTo(engine::Vec2 point);
    // Whether an enemy within reach ends a walk.
    virtual bool stopOnFindTarget() const { return true; }

    float getHandRadius() const { return _handRadius; }
    float getHandRadiusSector() const { return _handRadiusSector; }

protected:
    void on_move() override;

    bool isNearestBase();
    void moveToTarget();
    void moveToBase() { walkTo(_basePosition); }

private:
    void searchWhileWalking(float dt);
    void followTarget();
    Mover::Route buildPath(engine::Vec2 goal) const;
    void walkTo(engine::Vec2 goal);
    void finalizateRoute(Mover::Route& route) const;

    engine::Vec2 _basePosition;
    float _handRadius = 60;
    float _handRadiusSector = 30;
    float _searchTimer = 0;
    bool _retaliatoryAttack = false;
    IntrusivePtr<Unit> _forcedTarget;
};
