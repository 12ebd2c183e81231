/*
 * Describes pictures that lie within textures, reads them from a sheet's property list and finds
 * them by name. readSpriteSheet() loads the texture and has readFrame() check each entry against
 * it; putting the result into the SpriteFrameCache is left to the caller. A frame works out its
 * texture coordinates once, when made, while its boxes are scaled afresh for the size asked for.
 * resolve() tries the named frames first and then the texture cache.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Plist.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// The numbers of a text such as "{{1,2},{3,4}}".
template <std::size_t Count>
std::optional<std::array<float, Count>> readNumbers(std::string_view text) {
    std::array<float, Count> numbers{};
    for (float& number : numbers) {
        // With nothing but separators left, the search gives npos, which min() cuts to the length,
        // as remove_prefix() must not be given more than there is. The read after that fails, so
        // too few numbers give none at all.
        text.remove_prefix(std::min(text.find_first_not_of("{}, "), text.size()));
        const std::optional<float> read = consumeFloat(text);
        if (!read) {
            return std::nullopt;
        }
        number = *read;
    }
    return numbers;
}

IntrusivePtr<SpriteFrame> readFrame(const PlistValue& entry, Texture& texture) {
    const auto numbers = readNumbers<4>(entry["frame"].text);
    // A frame stores only an upright rectangle, so a rotated entry cannot be shown.
    if (!numbers || entry["rotated"].asBool()) {
        return nullptr;
    }
    const auto [x, y, width, height] = *numbers;
    const Rect rect(x, y, width, height);
    const Rect whole(Vec2(), texture.getSize());
    // The signs need their own test: a width of -5 from x = 10 would still have both corners
    // inside.
    if (width < 0 || height < 0 || !whole.contains(rect.origin) || !whole.contains({rect.maxX(), rect.maxY()})) {
        return nullptr;
    }

    // Without a readable offset or source size, the picture counts as untrimmed.
    const auto [offsetX, offsetY] = readNumbers<2>(entry["offset"].text).value_or(std::array{0.f, 0.f});
    const auto [fullWidth, fullHeight] = readNumbers<2>(entry["sourceSize"].text).value_or(std::array{width, height});
    return make<SpriteFrame>(&texture, rect, Vec2(offsetX, offsetY), Size(fullWidth, fullHeight));
}

} // namespace

// The texture is copied and not moved here, because the other argument reads it too and the order
// of the two is not fixed.
SpriteFrame::SpriteFrame(IntrusivePtr<Texture> texture)
    : SpriteFrame(texture, Rect(Vec2(), texture ? texture->getSize() : Size())) {}

SpriteFrame::SpriteFrame(IntrusivePtr<Texture> texture, const Rect& rect)
    : SpriteFrame(std::move(texture), rect, Vec2(), rect.size) {}

SpriteFrame::SpriteFrame(IntrusivePtr<Texture> texture, const Rect& rect, Vec2 offset, Size originalSize)
    : _texture(std::move(texture)), _rect(rect), _offset(offset), _originalSize(originalSize) {
    // A texture of no size would make the divisions below meaningless.
    if (_texture && !_texture->getSize().isEmpty()) {
        const auto [width, height] = _texture->getSize();
        _texCoords = {rect.origin.x / width, rect.origin.y / height, rect.size.width / width,
                      rect.size.height / height};
    }
}

Rect SpriteFrame::getTrimmedBox(Size size) const {
    if (_originalSize.isEmpty()) {
        return {};
    }
    // The offset joins two centres, so half of each size turns it into a corner. A 100 x 100
    // picture trimmed to 40 x 20 with offset (5, 10) has its corner at (35, 50); shown at 200 x
    // 100, the box is (70, 50), 80 wide and 20 high.
    const Vec2 corner = _originalSize.center() + _offset - _rect.size.center();
    const float scaleX = size.width / _originalSize.width;
    const float scaleY = size.height / _originalSize.height;
    return {corner.x * scaleX, corner.y * scaleY, _rect.size.width * scaleX, _rect.size.height * scaleY};
}

std::optional<Rect> SpriteFrame::getSolidBox(Size size) const {
    const std::optional<Rect> solid = _texture ? _texture->getSolidMask().findSolidBox(_rect) : std::nullopt;
    // None also comes back for a texture that was opaque when it was made, as that keeps no mask.
    // An empty rectangle is turned away before it becomes a divisor.
    if (!solid || _rect.size.isEmpty()) {
        return std::nullopt;
    }
    // Solid pixels are placed relative to the frame's rectangle. If that runs from y = 40 to 60
    // and the solid part from 44 to 52, the gap below is 60 - 52 = 8 pixels before scaling.
    const Rect trimmed = getTrimmedBox(size);
    const float scaleX = trimmed.size.width / _rect.size.width;
    const float scaleY = trimmed.size.height / _rect.size.height;
    // The mask counts rows from the top; the box, y up.
    return Rect(trimmed.minX() + (solid->minX() - _rect.minX()) * scaleX,
                trimmed.minY() + (_rect.maxY() - solid->maxY()) * scaleY, solid->size.width * scaleX,
                solid->size.height * scaleY);
}

SpriteSheet readSpriteSheet(const std::string& plistPath) {
    const std::optional<PlistValue> plist = readPlist(plistPath);
    if (!plist) {
        return {};
    }
    const std::string& textureName = (*plist)["metadata"]["textureFileName"].text;
    const PlistValue* frames = plist->find("frames");
    if (textureName.empty() || !frames) {
        log("{} is not a sprite sheet", plistPath);
        return {};
    }
    const IntrusivePtr<Texture> texture = textures().load(folderOf(plistPath) + textureName);
    if (!texture) {
        return {};
    }

    SpriteSheet sheet;
    for (const PlistValue& entry : frames->items) {
        auto frame = readFrame(entry, *texture);
        if (!frame) {
            log("{}: frame {} is not an upright rectangle within {}", plistPath, entry.key, textureName);
            // One bad frame gives up the whole sheet, though its texture stays in the texture
            // cache.
            return {};
        }
        sheet[entry.key] = std::move(frame);
    }
    return sheet;
}

void SpriteFrameCache::add(const std::string& name, IntrusivePtr<SpriteFrame> frame) {
    _frames[name] = std::move(frame);
}

void SpriteFrameCache::remove(const std::string& name) {
    _frames.erase(name);
}

SpriteFrame* SpriteFrameCache::find(const std::string& name) const {
    const auto entry = _frames.find(name);
    return entry == _frames.end() ? nullptr : entry->second.get();
}

IntrusivePtr<SpriteFrame> SpriteFrameCache::resolve(const std::string& image) const {
    if (SpriteFrame* frame = find(image); frame || image.empty()) {
        return frame;
    }
    // A name with "::" is never looked for as a file, but loadFromMemory() may have kept a texture
    // under such a key, so the loaded ones are asked first.
    if (image.find("::") != std::string::npos && !textures().find(image)) {
        reportMissing(Missing::SpriteFrame, image);
        return nullptr;
    }
    IntrusivePtr<Texture> texture = textures().load(image);
    // This frame is not added to the named ones; another call makes a new frame over the same
    // cached texture.
    return texture ? make<SpriteFrame>(std::move(texture)) : nullptr;
}

SpriteFrameCache& spriteFrames() {
    return immortal<SpriteFrameCache>();
}

} // namespace engine
