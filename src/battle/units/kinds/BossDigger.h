#pragma once

#include "battle/units/Unit.h"

// A boss that travels underground, out of reach, and comes up on open stretches of its route to unload its cargo.
class BossDigger final : public Unit {
public:
    enum State { GetOut = 12, Unloading = 13, GetIn = 14 };
    enum Event { Unload = 11 };

    ENGINE_CREATE(BossDigger)

    bool init() override;

private:
    struct StateData {
        void load(pugi::xml_node element);

        float timer = 0;
        float duration = 0;
        float delay = 0;
    };

    void load_params(pugi::xml_node element) override;
    void on_move() override;
    void move_update(float dt) override;

    // Whether the route runs straight on far enough ahead to come up.
    bool checkDist() const;
    void runFacingEvent(std::string_view stem);
    void runClock(StateData& state, float dt);
    float getUnloadPeriod() const { return _unload.duration / static_cast<float>(_unloadCount + 1); }
    void state_get_out_start();
    void state_unload_start();
    void state_unload_update(float dt);
    void state_get_in_start();

    StateData _getOut;
    StateData _unload;
    StateData _getIn;
    int _unloadCount = 0;
    int _unloaded = 0;
    float _unloadInterval = 0;
    float _moveTimer = 0;
    float _moveDuration = 0;
};
