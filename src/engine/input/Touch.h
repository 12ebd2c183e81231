#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

#include <vector>

namespace engine {

// One finger, or the left mouse button, from going down to coming up. The same object moves along with it, so a
// listener may keep it. Locations are in world space.
class Touch final : public Ref {
public:
    Touch(int touchId, Vec2 location) : _touchId(touchId), _start(location), _previous(location), _location(location) {}

    int getTouchId() const { return _touchId; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }

    void moveTo(Vec2 location) {
        _previous = _location;
        _location = location;
    }

private:
    int _touchId;
    Vec2 _start;
    Vec2 _previous;
    Vec2 _location;
};

using Touches = std::vector<Touch*>;

} // namespace engine
