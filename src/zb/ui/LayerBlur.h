#pragma once

#include "engine/base/Affine.h"
#include "engine/input/EventDispatcher.h"
#include "zb/IntrusivePtr.h"

namespace engine {
class Renderer;
class RenderTexture;
} // namespace engine

// Lets a covered layer show as a blurred still: its content is drawn once into a texture, which is blurred a little
// more in each of the next frames and from then on costs one quad. Screens get it through BlurredLayer.
class LayerBlur {
public:
    LayerBlur();
    virtual ~LayerBlur();

    // Follows the application into the background, where the picture is given up, and out again.
    bool init();

    // The layout property "useblur".
    void setIsUseBlur(bool use);
    bool getIsUseBlur() const { return _useBlur; }

    // Draws the still while isBlurActive(), and the content otherwise.
    void visitWithBlur(engine::Renderer& renderer, const engine::Affine& parentToWorld);

    virtual bool isBlurActive() const = 0;
    // The layer's plain drawing.
    virtual void visitContent(engine::Renderer& renderer, const engine::Affine& parentToWorld) = 0;

private:
    void capture(const engine::Affine& parentToWorld);
    void blurOnce();
    void releasePictures();

    // A texture cannot be drawn into itself, so each pass goes from the picture to the spare one, and they swap.
    IntrusivePtr<engine::RenderTexture> _picture;
    IntrusivePtr<engine::RenderTexture> _spare;
    int _frame = 0; // drawn since the layer was covered; negative while waiting after a return from the background
    bool _useBlur = false;
    engine::ScopedListener _backgroundListener;
    engine::ScopedListener _foregroundListener;
};
