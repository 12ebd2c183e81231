/*
 * Draws a layer either plainly or as a still picture that is captured once and then blurred over
 * several frames. _frame drives the sequence: the content is captured at 0, each frame below
 * kBlurFrames adds one pass, and after that just the finished picture is drawn. Whatever releases
 * the pictures must also see to it that _frame gets back to 0, as no other value starts a capture.
 */
#include "zb/ui/LayerBlur.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "zb/ui/CustomShadersCache.h"

#include <utility>

namespace {

constexpr int kBlurFrames = 10;
// A phone's graphics context needs a moment after the application returns.
constexpr int kFramesToWaitInForeground = 3;
constexpr engine::Color4F kTransparent{0, 0, 0, 0};

IntrusivePtr<engine::RenderTexture> makeScreenPicture() {
    const engine::Size screen = engine::director().getDesignSize();
    auto picture = engine::RenderTexture::create(static_cast<int>(screen.width), static_cast<int>(screen.height));
    picture->setPosition(screen.center());
    return picture;
}

} // namespace

LayerBlur::LayerBlur() = default;
LayerBlur::~LayerBlur() = default;

bool LayerBlur::init() {
    _backgroundListener = engine::ScopedListener("appDidEnterBackground", [this] {
        releasePictures();
        engine::logDebug("!!! release render texture");
    });
    _foregroundListener = engine::ScopedListener("appWillEnterForeground", [this] {
        // The next three frames count -3, -2, -1 without a capture and, with the pictures
        // released, draw nothing; the fourth finds 0 and captures anew.
        _frame = -kFramesToWaitInForeground;
        engine::logDebug("!!! reset render texture");
    });
    return true;
}

void LayerBlur::setIsUseBlur(bool use) {
    _useBlur = use;
    _frame = 0;
    releasePictures();
}

void LayerBlur::visitWithBlur(engine::Renderer& renderer, const engine::Affine& parentToWorld) {
    if (!isBlurActive()) {
        // Resetting here makes the next covering capture the content as it is then, not show an
        // old still.
        _frame = 0;
        releasePictures();
        visitContent(renderer, parentToWorld);
        return;
    }

    if (_frame < kBlurFrames) {
        if (_frame == 0) {
            capture(parentToWorld);
        }
        if (_frame >= 0 && _picture) {
            blurOnce();
        }
        if (++_frame == kBlurFrames) {
            // After the last pass no further swap needs a target, so one screen-sized texture is
            // given back.
            _spare = nullptr;
        }
    }
    if (_picture) {
        // The capture already applied parentToWorld, so the picture is drawn with the identity;
        // passing the transform again would apply it twice.
        _picture->visit(renderer, engine::Affine());
    }
}

void LayerBlur::capture(const engine::Affine& parentToWorld) {
    _picture = makeScreenPicture();
    _spare = makeScreenPicture();
    visitContent(_picture->beginWithClear(kTransparent), parentToWorld);
    _picture->end();
}

void LayerBlur::blurOnce() {
    engine::Sprite& source = *_picture->getSprite();
    source.setShaderProgram(CustomShadersCache::shared().program("shaders/bloor"));
    _picture->visit(_spare->beginWithClear(kTransparent), engine::Affine());
    _spare->end();
    // After the swap this texture is the next pass's target and is then drawn plainly, so the
    // shader must not stay on its sprite.
    source.setShaderProgram(nullptr);
    std::swap(_picture, _spare);
}

void LayerBlur::releasePictures() {
    _picture = _spare = nullptr;
}
