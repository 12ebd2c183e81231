#pragma once

#include "battle/board/BattleEnums.h"
#include "battle/board/events/UnitCommand.h"
#include "engine/actions/Action.h"

#include <set>

// The commands with which a unit acts on those round it. docs/levels.md lists their parameters.

// "areadamage": one area hit with the owner's damage, but with a reach and a side of its own.
class EventAreaDamage final : public UnitCommand {
public:
    void setParam(const std::string& name, const std::string& value) override;

private:
    void run(Unit& owner, GameBoard& board) override;

    float _radius = 0;
    float _sector = 360;
    UnitType _asUnitType = UnitType::Skill;
};

// "createeffect": a shot effect from the owner onto itself.
class EventCreateEffect final : public UnitCommand {
public:
    void setParam(const std::string& name, const std::string& value) override;

private:
    void run(Unit& owner, GameBoard& board) override;

    std::string _description;
};

// "destroytarget": kills a few units of the given names outright, for gears.
class EventDestroyTarget final : public UnitCommand {
public:
    void setParam(const std::string& name, const std::string& value) override;

private:
    void run(Unit& owner, GameBoard& board) override;

    std::vector<std::string> _allowedUnits;
    IntrusivePtr<engine::Action> _action;
    int _count = 0;
    int _gears = 0;
    float _radius = 0;
};

// "ratetowers": scales the time between the shots of the towers near by, for good; "inverted" undoes it.
class EventRateTowers final : public UnitCommand {
public:
    void setParam(const std::string& name, const std::string& value) override;

private:
    void run(Unit& owner, GameBoard& board) override;

    std::string _property;
    IntrusivePtr<engine::Action> _action;
    float _rate = 1;
    float _radius = 0;
    bool _isInverted = false;
};

// "stun": freezes the owner's targets, or all units of some kinds, for a while. Nobody new takes aim at them meanwhile.
class EventStun final : public UnitCommand {
public:
    static constexpr int kActionTag = 335881;

    void setParam(const std::string& name, const std::string& value) override;

private:
    void run(Unit& owner, GameBoard& board) override;
    // Answers the action that will wake the victim.
    IntrusivePtr<engine::Action> freeze(Unit& victim) const;

    std::set<UnitType> _unitTypes;
    bool _isMassive = false;
    float _duration = 1;
};

// "jumptonearestunit": any node of a battle leaps onto a unit of the given kinds.
class EventJumpToNearestUnit final : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;

private:
    std::set<UnitType> _unitTypes;
    float _randomness = 0;
    float _duration = 0;
};
