/*
 * Turns a sprite frame into one to nine textured rectangles and hands them to the renderer. The
 * ways of giving a sprite its picture lead to setSpriteFrame(). When drawing, forEachPatch() picks
 * either the single trimmed box or the slices that cutAxis() measures, flipped() mirrors each
 * patch, and draw() submits it with one material and colour.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr Rect kWholePicture{0, 0, 1, 1};

// The four cuts across one axis of a nine-slice picture, from its left or its top.
struct Cuts {
    std::array<float, 4> inPicture; // fractions
    std::array<float, 4> inBox;     // points
};

// Borders keep their length and the middle takes the rest. A centre from 0.25 to 0.75 of a
// 40-point picture in a box of 100 gives cuts at 0, 10, 90 and 100. In a box of 10, shrink is 10 /
// 20 and the cuts are 0, 5, 5 and 10, so the middle vanishes.
Cuts cutAxis(float centerStart, float centerEnd, float pictureLength, float boxLength) {
    centerStart = std::clamp(centerStart, 0.f, 1.f);
    // Uses the start that was just clamped as its lower bound, so the cuts cannot run backwards.
    centerEnd = std::clamp(centerEnd, centerStart, 1.f);
    const float before = centerStart * pictureLength;
    const float after = (1 - centerEnd) * pictureLength;
    const float shrink = before + after > boxLength ? boxLength / (before + after) : 1;
    return {{0, centerStart, centerEnd, 1}, {0, before * shrink, boxLength - after * shrink, boxLength}};
}

} // namespace

Sprite::Sprite() {
    setAnchorPoint(kAnchorMiddle);
}

bool Sprite::init(const std::string& image) {
    return init(spriteFrames().resolve(image));
}

bool Sprite::init(IntrusivePtr<SpriteFrame> frame) {
    if (!frame) {
        return false;
    }
    setSpriteFrame(std::move(frame));
    return true;
}

bool Sprite::init(IntrusivePtr<Texture> texture) {
    return texture && init(make<SpriteFrame>(std::move(texture)));
}

bool Sprite::setImage(const std::string& image) {
    return init(image);
}

void Sprite::setSpriteFrame(IntrusivePtr<SpriteFrame> frame) {
    _frame = std::move(frame);
    setContentSize(_frame ? _frame->getOriginalSize() : Size());
}

void Sprite::setTexture(IntrusivePtr<Texture> texture) {
    setSpriteFrame(texture ? make<SpriteFrame>(std::move(texture)) : nullptr);
}

void Sprite::setTextureRect(const Rect& rect) {
    // The new frame takes its own reference to the texture before the old frame is let go.
    setSpriteFrame(make<SpriteFrame>(getTexture(), rect));
}

void Sprite::setCenterRectNormalized(const Rect& center) {
    // The comparisons also turn away the NaN of a centre that was worked out from an empty picture.
    const bool valid = center.size.width >= 0 && center.size.height >= 0 && kWholePicture.contains(center.origin);
    // Only the origin has to lie within the picture; a far edge beyond 1 is clamped later, in
    // cutAxis().
    _center = valid ? center : kWholePicture;
    _sliced = _center != kWholePicture;
}

void Sprite::setCenterRect(const Rect& center) {
    const auto [width, height] = getTextureRect().size;
    // The centre is stored as fractions of the present picture, so a later picture of another size
    // is cut in proportion. Without a picture the call changes nothing.
    if (width > 0 && height > 0) {
        setCenterRectNormalized({center.origin.x / width, center.origin.y / height, center.size.width / width,
                                 center.size.height / height});
    }
}

// Moves the box to the mirrored place and reads the texture backwards through a negative extent.
// In a width of 100, a box from 10 to 30 starts at 70 instead, and coordinates from 0.2 with width
// 0.3 become 0.5 with width -0.3.
Sprite::Patch Sprite::flipped(Patch patch, Size size) const {
    auto& [box, texCoords] = patch;
    if (_flippedX) {
        box.origin.x = size.width - box.maxX();
        texCoords = {texCoords.maxX(), texCoords.minY(), -texCoords.size.width, texCoords.size.height};
    }
    if (_flippedY) {
        box.origin.y = size.height - box.maxY();
        texCoords = {texCoords.minX(), texCoords.maxY(), texCoords.size.width, -texCoords.size.height};
    }
    return patch;
}

// Needs a frame, which forEachPatch() has checked.
void Sprite::forEachSlice(Size size, const std::function<void(const Patch&)>& use) const {
    const Rect& picture = _frame->getTexCoords();
    const auto [u, x] = cutAxis(_center.minX(), _center.maxX(), _frame->getRect().size.width, size.width);
    const auto [v, y] = cutAxis(_center.minY(), _center.maxY(), _frame->getRect().size.height, size.height);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Rows count from the top but boxes are y up, so the top row's box starts at
            // size.height - y[1].
            const Rect box(x[column], size.height - y[row + 1], x[column + 1] - x[column], y[row + 1] - y[row]);
            const Rect texCoords(
                picture.minX() + u[column] * picture.size.width, picture.minY() + v[row] * picture.size.height,
                (u[column + 1] - u[column]) * picture.size.width, (v[row + 1] - v[row]) * picture.size.height);
            // A border of no width, or a middle squeezed out by shrinking, leaves nothing to draw.
            if (!box.size.isEmpty()) {
                use(flipped({box, texCoords}, size));
            }
        }
    }
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) {
    const Material material{getTexture(), _blend, getShaderProgram()};
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const auto drawPatch = [&](const Patch& patch) {
        renderer.drawRect(material, toWorld, patch.box, patch.texCoords, color);
    };
    forEachPatch(getContentSize(), drawPatch);
}

} // namespace engine
