#pragma once

#include "engine/base/Vec2.h"
#include "zb/NodeComponent.h"

#include <cstdint>
#include <string>

// Shows the damage that a unit takes as floating numbers. Small hits that follow each other closely are summed until
// they are worth showing.
class ShowDamageComponent final : public NodeComponent {
public:
    void load(pugi::xml_node element) override;
    // On anything but a unit it does nothing.
    void onAdded() override;

private:
    void onDamage(float damage);
    void show(float damage);

    std::string _nodePath;
    engine::Vec2 _offset;
    float _minDamage = 0;
    float _accumulated = 0;
    std::int64_t _lastHitMilliseconds = 0;
};
