#pragma once

#include "engine/widgets/Slider.h"

#include <functional>
#include <string>

// A slider whose value runs from 0 to 1, in whole per cent. Images are frame keys, files or empty.
class zbSlider : public engine::ui::Slider {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    ENGINE_CREATE(zbSlider)

    using Slider::init;
    bool init(const std::string& bar, const std::string& progressBar, const std::string& ballNormal,
              const std::string& ballPressed, const std::string& ballDisabled, Callback callback);

    void setBarTexture(const std::string& image) { loadBarTexture(image); }
    void setProgressBarTexture(const std::string& image) { loadProgressBarTexture(image); }
    void setSlidBallTextureNormal(const std::string& image) { loadBallTextureNormal(image); }
    void setSlidBallTexturePressed(const std::string& image) { loadBallTexturePressed(image); }
    void setSlidBallTextureDisabled(const std::string& image) { loadBallTextureDisabled(image); }

    void setProgress(float progress);
    float getProgress() const { return static_cast<float>(getPercent()) / 100; }

    // Called each time the player changes the value.
    void setCallback(Callback callback);
};
