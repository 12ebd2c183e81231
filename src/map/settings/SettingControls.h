#pragma once

#include "zb/ui/BlurredLayer.h"

// Shows the controls. Its layout finds the key of each bound action in the macro of that action's name.
class SettingControls final : public BlurredLayer {
public:
    ENGINE_CREATE(SettingControls)
    bool init() override;

    MenuCallback get_callback_by_description(const std::string& description) override;
};
