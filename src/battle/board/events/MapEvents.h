#pragma once

#include "battle/board/events/UnitCommand.h"
#include "engine/base/Rect.h"

// "eventgrid": opens or closes a block of cells of the walkability grid.
class EventGrid final : public UnitCommand {
public:
    void setParam(const std::string& name, const std::string& value) override;

private:
    void run(Unit& owner, GameBoard& board) override;

    std::vector<engine::Rect> _blocks; // x counts rows, y columns
    bool _isPassed = false;
};

// "heromove": sends the hero of that name to a point. For any node of a battle.
class EventHeroMoveTo final : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;

private:
    std::string _hero;
    engine::Vec2 _to;
};

// "herotestsrive": opens the window that offers a hero on trial. For any node of the battle scene.
class EventHeroTestDrive final : public EventBase {
public:
    void execute(NodeExt* owner) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) const override { return name == "hero" ? _hero : std::string(); }

private:
    std::string _hero;
};
