#pragma once

#include "engine/base/Rect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Image;

// Where a picture is solid, a square of kCell pixels at a time: a square counts when one of its pixels is at least half
// opaque, so that the soft shadow and the clear margin round a figure do not. A texture keeps one, to tell what of a
// padded frame is drawn.
class SolidMask final {
public:
    static constexpr int kCell = 4;
    static constexpr std::uint8_t kSolidAlpha = 128;

    SolidMask() = default;
    explicit SolidMask(const Image& image);

    // The box, in pixels from the top left, of the solid squares that meet the area, cut to it. None when no square
    // there is solid, or when the mask measured nothing.
    std::optional<Rect> findSolidBox(const Rect& pixels) const;
    bool measures() const { return !_cells.empty(); }

private:
    int _columns = 0;
    int _rows = 0;
    std::vector<std::uint8_t> _cells;
};

} // namespace engine
