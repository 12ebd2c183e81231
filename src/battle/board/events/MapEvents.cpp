/*
 * Lets a level event change where units can walk, send a hero to a point, or open a window over
 * the battle. The grid command gets its board from the unit that runs it, while the other two look
 * up the board or scene from whatever node they are given and do nothing when there is none.
 */
#include "battle/board/events/MapEvents.h"

#include "battle/board/GameBoard.h"
#include "battle/heroes/Hero.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/HeroTestDriveLayer.h"

#include <algorithm>

void EventGrid::setParam(const std::string& name, const std::string& value) {
    if (name == "passed") {
        _isPassed = strToBool(value);
    } else if (name == "grid_rect") {
        // Each rectangle adds a block, and the one passed flag applies to all of them, whatever
        // the order of the parameters.
        _blocks.push_back(strToRect(value));
    } else if (!name.starts_with("grid_")) {
        EventBase::setParam(name, value);
    }
}

void EventGrid::run(Unit& /*owner*/, GameBoard& board) {
    AStarGrid& grid = *board.getGrid();
    const engine::Rect whole(0, 0, static_cast<float>(grid.getRows()), static_cast<float>(grid.getCols()));
    for (const engine::Rect& block : _blocks) {
        // Clipping keeps the loops inside the grid. With 30 rows and 20 columns, a block at 28, 5
        // of size 4 by 2 comes down to rows 28 and 29 and columns 5 and 6.
        const engine::Rect inside = block.intersection(whole);
        if (inside.size.isEmpty()) {
            continue;
        }
        for (int row = static_cast<int>(inside.minX()); row < static_cast<int>(inside.maxX()); ++row) {
            for (int col = static_cast<int>(inside.minY()); col < static_cast<int>(inside.maxY()); ++col) {
                grid.setPassed(row, col, _isPassed);
            }
        }
    }
}

void EventHeroMoveTo::setParam(const std::string& name, const std::string& value) {
    if (name == "hero" || name == "target") {
        _hero = value;
    } else if (name == "to") {
        _to = strToPoint(value);
    } else {
        EventBase::setParam(name, value);
    }
}

void EventHeroMoveTo::execute(NodeExt* owner) {
    const GameBoard* board = GameBoard::findFor(owner ? owner->as_node_pointer() : nullptr);
    if (!board) {
        return;
    }
    const GameBoard::Units& units = board->getUnits();
    // Only the first unit of that name counts; if it is not a Hero, nothing moves.
    const auto named = std::ranges::find_if(units, [this](const auto& unit) { return unit->getName() == _hero; });
    if (const auto hero = named != units.end() ? engine::dynamicCast<Hero>(*named) : nullptr) {
        hero->moveTo(_to);
    }
}

void EventHeroTestDrive::setParam(const std::string& name, const std::string& value) {
    if (name == "hero") {
        _hero = value;
    } else {
        EventBase::setParam(name, value);
    }
}

void EventHeroTestDrive::execute(NodeExt* owner) {
    auto* scene = dynamic_cast<GameScene*>(owner ? owner->getSmartScene() : nullptr);
    if (const auto window = scene ? HeroTestDriveLayer::create(_hero) : nullptr) {
        scene->pushLayer(window, true, false, false);
    }
}
