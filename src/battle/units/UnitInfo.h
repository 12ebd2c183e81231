#pragma once

#include "battle/board/BattleEnums.h"
#include "zb/Singlton.h"

#include <map>
#include <string>

// What can be known of a unit without building it. Names are those of files directly under "ini/units".
class UnitInfo final : public Singlton<UnitInfo> {
public:
    struct Info {
        UnitLayer unitLayer = UnitLayer::Earth;
        // The layers it may hit: ground (earth and sea), sky or both.
        UnitLayer allowTargets = UnitLayer::Any;
        // The chance that a hit of its own goes straight through armour.
        float armorPenetrate = 0;
    };

    // Reads the file; a record that exists stays.
    void fetch(const std::string& name);
    bool isUnitExist(const std::string& name);
    // A name without a file gets the defaults.
    const Info& info(const std::string& name);

private:
    std::map<std::string, Info> _infos;
};
