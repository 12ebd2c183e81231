#pragma once

#include "zb/ObServer.h"
#include "zb/Singlton.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

// Counts the player's progress toward the goals of "ini/achievements.xml". An achievement is only a counter in the
// save store, under its own name: nothing is paid or shown for it.
class Achievements final : public Singlton<Achievements> {
public:
    struct Info {
        std::string event;
        int value = 0; // the target
        int progress = 0;
    };

    void load();

    // Advances every unfinished achievement that listens to the event. The last step may overshoot the target.
    void process(std::string_view event, int count);

    // All empty for an unknown name.
    Info info(std::string_view name) const;
    // Adds the name of every achievement.
    void fetch(std::set<std::string>& names) const;

    void update(float /*dt*/) {}

    // Hears the name of each achievement as its progress reaches its target.
    ObServer<Achievements, std::function<void(const std::string& name)>> obtainedObserver;

private:
    std::map<std::string, Info, std::less<>> _achievements;
};
