/*
 * Looks buffs up by name and moves their clocks each frame, calling the hooks when a running buff
 * ends or an idle looping one may start.
 */
#include "battle/heroes/robot/RobotBuffs.h"

RobotBuffs::Buff* RobotBuffs::find(const std::string& name) {
    const auto found = _buffs.find(name);
    return found != _buffs.end() ? &found->second : nullptr;
}

const RobotBuffs::Buff* RobotBuffs::find(const std::string& name) const {
    const auto found = _buffs.find(name);
    return found != _buffs.end() ? &found->second : nullptr;
}

void RobotBuffs::step(float dt, const Hook& start, const Hook& finish) {
    for (auto& [name, buff] : _buffs) {
        if (buff.timer > 0) {
            buff.timer -= dt;
            if (buff.timer <= 0) {
                finish(name);
            }
        } else if (buff.timer < 0) {
            // Clamped at 0: a rest of -0.01 with a dt of 0.016 would otherwise become 0.006 and
            // count as running.
            buff.timer = buff.timer + dt < 0 ? buff.timer + dt : 0;
        } else if (buff.loop) {
            start(name);
        }
    }
}
