#pragma once

#include "engine/base/IntrusivePtr.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The pictures of a skeletal figure: named regions on one or more texture pages, listed in a text file.
// docs/skeletons.md gives the format.
class SkeletonAtlas final : public Ref {
public:
    struct Page {
        IntrusivePtr<Texture> texture;
        bool repeatsX = false;
        bool repeatsY = false;
    };

    struct Region {
        std::size_t page = 0;
        Vec2 position; // On the page, from its top left corner.
        Size size;     // Of the trimmed picture, upright.
        Size untrimmedSize;
        Vec2 trimOffset;        // From the bottom left corner of the untrimmed picture.
        bool isRotated = false; // Stored a quarter turn counter-clockwise.
    };

    // Null when the file or one of its pages is missing or malformed. Nothing is cached but the textures.
    static IntrusivePtr<SkeletonAtlas> load(const std::string& path);

    SkeletonAtlas(std::vector<Page> pages, std::map<std::string, Region, std::less<>> regions);

    const std::vector<Page>& getPages() const { return _pages; }
    const Region* findRegion(std::string_view name) const;

private:
    std::vector<Page> _pages;
    std::map<std::string, Region, std::less<>> _regions;
};

} // namespace engine
