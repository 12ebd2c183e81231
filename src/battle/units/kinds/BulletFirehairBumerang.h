#pragma once

#include "battle/units/kinds/Bullet.h"

// A bullet that bounces from target to target. Its data leads each arrival to "charging", where it hits.
class BulletFirehairBumerang final : public Bullet {
public:
    ENGINE_CREATE(BulletFirehairBumerang)

private:
    void on_charging(float duration) override;
    // Of those in reach, the one at the middle distance.
    void selectTarget();

    int _hitsLeft = 3;
};
