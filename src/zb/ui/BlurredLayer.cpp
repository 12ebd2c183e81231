/*
 * Draws the layer through the blur when it is visible and uses blur, and plainly otherwise.
 */
#include "zb/ui/BlurredLayer.h"

bool BlurredLayer::init() {
    return LayerExt::init() && LayerBlur::init();
}

void BlurredLayer::visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) {
    if (getIsUseBlur() && isVisible()) {
        visitWithBlur(renderer, parentToWorld);
    } else {
        visitContent(renderer, parentToWorld);
    }
}

void BlurredLayer::visitContent(engine::Renderer& renderer, const engine::Affine& parentToWorld) {
    // Calling visit() here would enter the choice of blur again.
    LayerExt::visit(renderer, parentToWorld);
}
