#pragma once

#include "engine/base/IntrusivePtr.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/StringMap.h"
#include "engine/render/Texture.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// One picture within a texture. A sheet trims the transparent margins off its pictures; the frame remembers how large
// the picture was and where in it the rest belongs.
class SpriteFrame final : public Ref {
public:
    // The whole texture.
    explicit SpriteFrame(IntrusivePtr<Texture> texture);
    SpriteFrame(IntrusivePtr<Texture> texture, const Rect& rect);
    SpriteFrame(IntrusivePtr<Texture> texture, const Rect& rect, Vec2 offset, Size originalSize);

    Texture* getTexture() const { return _texture.get(); }
    // Measured from the texture's top left.
    const Rect& getRect() const { return _rect; }
    // From the centre of the untrimmed picture to the centre of the trimmed one, y up.
    Vec2 getOffset() const { return _offset; }
    Size getOriginalSize() const { return _originalSize; }

    // Where the trimmed picture lies when the untrimmed one fills (0, 0) to `size`, y up.
    Rect getTrimmedBox(Size size) const;
    // The same for what is solid of the picture, its soft shadow left out; none when the texture does not tell.
    std::optional<Rect> getSolidBox(Size size) const;
    // getRect() in texture coordinates.
    const Rect& getTexCoords() const { return _texCoords; }

private:
    IntrusivePtr<Texture> _texture;
    Rect _rect;
    Rect _texCoords;
    Vec2 _offset;
    Size _originalSize;
};

using SpriteSheet = std::map<std::string, IntrusivePtr<SpriteFrame>>;

// Reads a sheet's property list and loads its texture, but registers nothing. A missing or malformed sheet is empty.
SpriteSheet readSpriteSheet(const std::string& plistPath);

// The frames that are known by name.
class SpriteFrameCache final {
public:
    // Replaces any frame of that name.
    void add(const std::string& name, IntrusivePtr<SpriteFrame> frame);
    void remove(const std::string& name);
    // Null when there is none; this is a probe, so nothing is reported.
    SpriteFrame* find(const std::string& name) const;

    // What an image name means everywhere in the engine: the frame of that name, or else the whole of the picture file.
    // Null when it is neither, which is reported unless the name is empty.
    IntrusivePtr<SpriteFrame> resolve(const std::string& image) const;

private:
    StringMap<IntrusivePtr<SpriteFrame>> _frames;
};

SpriteFrameCache& spriteFrames();

} // namespace engine
