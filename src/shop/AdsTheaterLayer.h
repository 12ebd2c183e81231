#pragma once

#include "zb/ui/BlurredLayer.h"

// PENDING: the theatre of rewarded videos. Until then it offers no fuel, and a start without fuel does nothing.
class AdsTheaterLayer final : public BlurredLayer {
public:
    ENGINE_CREATE(AdsTheaterLayer)

    static void showFuel() {}
};
