#pragma once

#include "zb/nodes/NodeExt_.h"

#include <string>

// PENDING: the place's looks and its hit test. HeadlessStage constructs one and never calls init().
class TowerPlace final : public NodeExt_ {
public:
    const std::string& getTowerAngles() const { return _towerAngles; }
    void setTowerAngles(std::string angles) { _towerAngles = std::move(angles); }

private:
    std::string _towerAngles;
};
