/*
 * Boils a picture's alpha down to one byte for each 4 x 4 square, then answers questions about
 * solid areas from those bytes alone. The constructor makes the one pass over the pixels;
 * findSolidBox() turns an area into a range of squares, takes the bounds of the set ones and cuts
 * them to the area. No pixels are kept, so a changed picture needs a new mask.
 */
#include "engine/render/SolidMask.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

SolidMask::SolidMask(const Image& image)
    : _columns((image.getWidth() + kCell - 1) / kCell), _rows((image.getHeight() + kCell - 1) / kCell) {
    _cells.assign(static_cast<std::size_t>(_columns) * _rows, 0);
    const std::span<const Color4B> pixels = image.getPixels();
    const int width = image.getWidth();
    // Every picture is measured as it loads, so a square already found solid is not looked at again, and the alphas of
    // a square's line are merged before the one test: at least half opaque is the top bit.
    static_assert(kSolidAlpha == 0x80 && kCell == 4);
    const int wholeColumns = width / kCell;
    for (int y = 0; y < image.getHeight(); ++y) {
        std::uint8_t* row = &_cells[static_cast<std::size_t>(y / kCell) * _columns];
        const Color4B* line = &pixels[static_cast<std::size_t>(y) * width];
        for (int column = 0; column < wholeColumns; ++column) {
            if (!row[column]) {
                const Color4B* square = line + column * kCell;
                row[column] = static_cast<std::uint8_t>((square[0].a | square[1].a | square[2].a | square[3].a) >> 7);
            }
        }
        // The pixels left over when the width is no multiple of 4. For a width of 10, x takes 8
        // and 9 into column 2, which exists because the column count was rounded up.
        for (int x = wholeColumns * kCell; x < width; ++x) {
            row[wholeColumns] |= static_cast<std::uint8_t>(line[x].a >> 7);
        }
    }
}

std::optional<Rect> SolidMask::findSolidBox(const Rect& pixels) const {
    if (_cells.empty()) {
        return std::nullopt;
    }
    const auto cell = [](float pixel) { return static_cast<int>(std::floor(pixel / kCell)); };
    const int left = std::max(cell(pixels.minX()), 0);
    const int top = std::max(cell(pixels.minY()), 0);
    // The far edge is exclusive: an area that ends at 8 gives ceil(8) - 1 = 7, so column 1 is the
    // last. An area off the picture leaves an empty range, and the loops do not run.
    const int right = std::min(cell(std::ceil(pixels.maxX()) - 1), _columns - 1);
    const int bottom = std::min(cell(std::ceil(pixels.maxY()) - 1), _rows - 1);
    int low = _columns, high = -1, first = _rows, last = -1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (_cells[static_cast<std::size_t>(y) * _columns + x]) {
                low = std::min(low, x);
                high = std::max(high, x);
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
    }
    if (high < 0) {
        return std::nullopt;
    }
    const Rect solid(static_cast<float>(low * kCell), static_cast<float>(first * kCell),
                     static_cast<float>((high - low + 1) * kCell), static_cast<float>((last - first + 1) * kCell));
    // Squares can reach past the area, and past the picture's own right and bottom edges.
    return solid.intersection(pixels);
}

} // namespace engine
