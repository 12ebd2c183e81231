#pragma once

#include "zb/nodes/LayerExt.h"
#include "zb/ui/LayerBlur.h"

// The base of most screens: a LayerExt that shows blurred while another screen covers it, provided that its layout
// says useblur="yes".
class BlurredLayer : public LayerExt, public LayerBlur {
public:
    ENGINE_CREATE(BlurredLayer)

    bool init() override;
    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;

    bool isBlurActive() const override { return !isRunning(); }
    void visitContent(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;
};
