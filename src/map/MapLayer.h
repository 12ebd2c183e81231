#pragma once

#include "zb/nodes/LayerExt.h"
#include "zb/ui/SmartScene.h"

// PENDING: the world map. Until then it is only the currency bar and the consent layer on a backdrop.
class MapLayer final : public LayerExt {
public:
    ENGINE_CREATE(MapLayer)

    static IntrusivePtr<SmartScene> scene();

    void disappearance() override;
};
