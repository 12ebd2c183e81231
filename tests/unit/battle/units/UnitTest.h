#pragma once

#include "unit/battle/board/BoardTest.h"

// A started battle on the board's test road, for units that a test describes itself.
class UnitTest : public BoardTest {
protected:
    // The transitions of a unit that fires whenever it has a target, and those of a guard.
    static const std::string kShooter;
    static const std::string kGuard;

    UnitTest();

    // Builds a description, and puts the unit on the board.
    template <class T = Unit>
    IntrusivePtr<T> add(const std::string& xml, engine::Vec2 position = {}) {
        return engine::dynamicCast<T>(addUnit(xml, position));
    }
    // A fixture unit that stands still, with more attributes and child elements.
    IntrusivePtr<Unit> addPost(const std::string& attributes, const std::string& children = "",
                               engine::Vec2 position = {});
    // An events element whose lists, when they run, note their names in takeEvents().
    static std::string noting(const std::vector<std::string>& lists);
    static std::vector<std::string> takeEvents();
    // Makes stand-ins for the frames PREFIX1.png and on, numbered to one width.
    static void addFrames(const std::string& prefix, int count);

private:
    IntrusivePtr<Unit> addUnit(const std::string& xml, engine::Vec2 position);
};
