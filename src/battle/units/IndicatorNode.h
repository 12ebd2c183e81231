#pragma once

#include "engine/render/ProgressTimer.h"
#include "zb/IntrusivePtr.h"

// The health bar over a unit, which flinches at a heavy hit. The unit decides when it shows.
class IndicatorNode : public engine::Node {
public:
    ENGINE_CREATE(IndicatorNode)

    bool init() override;

    virtual void setProgressHealth(float ratio);
    // Neither bar draws armour.
    virtual void setProgressArmor(float /*ratio*/) {}
    virtual void displayArmor(bool /*isShown*/) {}

    float getPercentage() const { return _bar->getPercentage(); }

protected:
    // Gives the background, which is null when its picture is missing.
    engine::Node* build(const std::string& backImage, const std::string& barImage);

    IntrusivePtr<engine::ProgressTimer> _bar;
};

// A bigger bar that stands still, with its origin at its lower left corner.
class ProgressIndicatorNode final : public IndicatorNode {
public:
    ENGINE_CREATE(ProgressIndicatorNode)

    bool init() override;
    void setProgressHealth(float ratio) override { _bar->setPercentage(100 * ratio); }
};
