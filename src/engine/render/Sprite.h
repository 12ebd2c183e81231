#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {

// A node that shows a picture, anchored at its centre. A new picture gives the sprite that picture's size; setting the
// content size afterwards stretches it, in nine slices when there is a centre rectangle.
class Sprite : public Node {
public:
    // A rectangle of the picture, and the part of the texture that it shows: see Renderer::drawRect().
    struct Patch {
        Rect box;
        Rect texCoords;
    };

    ENGINE_CREATE(Sprite)

    Sprite();

    using Node::init;
    // These fail when there is no such picture. `image` is a frame name or a file.
    bool init(const std::string& image);
    bool init(IntrusivePtr<SpriteFrame> frame);
    bool init(IntrusivePtr<Texture> texture);

    // Shows a frame or a file by name. When there is none, the sprite stays as it was and the answer is false.
    bool setImage(const std::string& image);
    // Null shows nothing.
    void setSpriteFrame(IntrusivePtr<SpriteFrame> frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    // Shows the whole texture.
    void setTexture(IntrusivePtr<Texture> texture);
    Texture* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }
    // Shows a part of the present texture, measured from its top left. With no texture, the sprite becomes a rectangle
    // of plain colour.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return _frame ? _frame->getRect() : Rect{}; }

    // The part of the picture that stretches, in fractions of it from its top left. (0, 0, 1, 1), all of it, turns
    // slicing off. Where the sprite is too small for its borders, they shrink.
    void setCenterRectNormalized(const Rect& center);
    const Rect& getCenterRectNormalized() const { return _center; }
    // The same, in points.
    void setCenterRect(const Rect& center);

    // These mirror the picture within the sprite's box, and leave the children alone.
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const { return _blend; }

    // The one to nine patches that make up the picture at that size. The common one, of an unsliced picture, is handed
    // over without a call through std::function, as every sprite takes this way in every frame.
    template <class Use>
    void forEachPatch(Size size, Use&& use) const {
        if (!_frame || size.isEmpty()) {
            return;
        }
        if (!_sliced) {
            use(flipped({_frame->getTrimmedBox(size), _frame->getTexCoords()}, size));
            return;
        }
        forEachSlice(size, std::ref(use));
    }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    Patch flipped(Patch patch, Size size) const;
    void forEachSlice(Size size, const std::function<void(const Patch&)>& use) const;

    IntrusivePtr<SpriteFrame> _frame;
    Rect _center{0, 0, 1, 1};
    BlendFunc _blend = BlendFunc::kAlphaPremultiplied;
    bool _sliced = false;
    bool _flippedX = false;
    bool _flippedY = false;
};

} // namespace engine
