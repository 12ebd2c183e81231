#pragma once

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <optional>

namespace engine {

// A picture that is painted into and kept. It is shown by a child sprite that is centred on the node's position, and it
// has as many pixels as it would cover in the window, so it is crisp at any window size.
//
//     node->visit(canvas->begin(), Affine{});
//     canvas->end();
//
// Painting may happen at any time, also in the middle of drawing something clipped or another render texture. The
// sprite may be painted into its own picture: visit it with the transform that puts it in the middle.
class RenderTexture : public Node {
public:
    ENGINE_CREATE(RenderTexture)

    // The size is in points. The picture starts transparent.
    bool init(int width, int height);

    // Until end(), the renderer paints over the picture, whose bottom left is (0, 0).
    Renderer& begin();
    Renderer& beginWithClear(Color4F color);
    void end();
    void clear(Color4F color);

    Sprite* getSprite() const { return _sprite.get(); }
    // Nothing has been painted since it was made or cleared to transparent.
    bool isBlank() const { return _blank; }
    // The pixels as they stand; empty with no device.
    Image readImage() const;

protected:
    void visitChild(Node& child, Renderer& renderer, const Affine& toWorld) override;

private:
    Renderer& beginPainting(std::optional<Color4B> clearColor);

    Size _size;
    IntrusivePtr<Sprite> _sprite;
    // A picture that is known to be empty is not drawn, which saves a screenful of blending.
    bool _blank = true;
};

} // namespace engine
