#pragma once

#include <functional>
#include <map>
#include <string>

// The robot's timed buffs by name: a chance to start, a length, and the unit properties that they change while they
// run. It keeps the clocks only; the robot applies and undoes the properties through the two hooks of step().
class RobotBuffs final {
public:
    struct Buff {
        // A start succeeds when a draw in [0, 1) is below it; 1 or more always does.
        float probability = 0;
        // How long it runs, and how long it rests after a failed start.
        float duration = 1;
        // Above 0: running, with that much left. Below 0: resting after a failed start. 0: idle.
        float timer = 0;
        // An idle looping buff starts again by itself.
        bool loop = false;
        std::map<std::string, float> properties;

        bool isRunning() const { return timer > 0; }
    };
    using Hook = std::function<void(const std::string& name)>;

    // Made with the defaults when it is new.
    Buff& get(const std::string& name) { return _buffs[name]; }
    // Null for a name that is no buff.
    Buff* find(const std::string& name);
    const Buff* find(const std::string& name) const;
    const std::map<std::string, Buff>& all() const { return _buffs; }

    // One frame, in name order: a running buff counts down and finishes at 0, a resting one counts up to exactly 0,
    // and an idle looping one starts.
    void step(float dt, const Hook& start, const Hook& finish);

private:
    std::map<std::string, Buff> _buffs;
};
