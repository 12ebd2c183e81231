/*
 * Works on a glyph's coverage in place to thicken it or soften it, and makes a copy at half the
 * size. Both in-place operations read from a snapshot while writing, so that results do not feed
 * back into later pixels. Rows lie one after another, so a step of the width moves one row down.
 */
#include "engine/text/GlyphImage.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

constexpr int kFull = 255;

} // namespace

// Stamps a soft-edged disc on every pixel of the glyph's rim, larger where the pixel is covered more. Unlike
// offsetting the contours, this leaves no holes when the radius is larger than the eye of an "e".
void GlyphImage::dilate(float radius) {
    const int reach = static_cast<int>(std::ceil(radius));
    const int span = 2 * reach + 1;
    std::vector<int> disc;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            // Holds how far a disc reaches past each pixel, in coverage units, and is negative
            // beyond the radius. With radius 2, the offset (2, 1) is 2.236 away and gives -60.
            disc.push_back(static_cast<int>(std::lround((radius - std::hypot(x, y)) * kFull)));
        }
    }

    const std::vector<std::uint8_t> source = coverage;
    // The loops leave out the margin, so that neither the neighbours nor the stamped disc can fall
    // outside the image.
    for (int y = reach + 1; y < height - reach - 1; ++y) {
        for (int x = reach + 1; x < width - reach - 1; ++x) {
            const std::uint8_t* pixel = &source[y * width + x];
            const int covered = *pixel;
            // Skips empty pixels and those that are full with four full neighbours; only the rim
            // is left to stamp.
            if (covered == 0 || std::min({*pixel, pixel[-1], pixel[1], pixel[-width], pixel[width]}) == kFull) {
                continue;
            }
            for (int row = 0; row < span; ++row) {
                std::uint8_t* target = &coverage[(y - reach + row) * width + x - reach];
                for (int column = 0; column < span; ++column) {
                    // Keeps the larger of the old and the stamped value, up to full. A rim pixel
                    // of 255 at the offset (2, 1) stamps 255 - 60 = 195, so overlapping discs
                    // neither add up nor darken what is there.
                    target[column] = std::clamp<int>(disc[row * span + column] + covered, target[column], kFull);
                }
            }
        }
    }
}

// Gaussian blur done along the rows and then along the columns, which gives the same shape as a
// square kernel for far less work. The radius must be above 0, since sigma derives from it and is
// a divisor.
void GlyphImage::blur(float radius) {
    const int reach = static_cast<int>(std::ceil(radius));
    const float sigma = radius / 2.5f;
    std::vector<float> weights;
    for (int offset = -reach; offset <= reach; ++offset) {
        weights.push_back(std::exp(-0.5f * static_cast<float>(offset * offset) / (sigma * sigma)));
    }
    const float total = std::accumulate(weights.begin(), weights.end(), 0.f);

    const auto blurAlong = [&](int length, int step, int lineCount, int lineStep) {
        const std::vector<std::uint8_t> source = coverage;
        for (int line = 0; line < lineCount; ++line) {
            for (int i = 0; i < length; ++i) {
                float sum = 0;
                // Samples beyond the image are left out, yet the sum is still divided by the full
                // total, so they count as empty.
                for (int j = std::max(0, i - reach); j <= std::min(length - 1, i + reach); ++j) {
                    sum += weights[j - i + reach] * source[line * lineStep + j * step];
                }
                coverage[line * lineStep + i * step] = static_cast<std::uint8_t>(sum / total + 0.5f);
            }
        }
    };
    // First along each row, pixels 1 apart and lines a width apart; then down each column with the
    // two steps swapped.
    blurAlong(width, 1, height, width);
    blurAlong(height, width, width, 1);
}

GlyphImage GlyphImage::halved() const {
    GlyphImage half{width / 2, height / 2, left / 2, bottom / 2, {}};
    half.coverage.reserve(coverage.size() / 4);
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            const std::uint8_t* pixel = &coverage[y * width + x];
            // Adding 2 rounds to the nearest: two full and two empty pixels give 512 / 4 = 128.
            half.coverage.push_back((pixel[0] + pixel[1] + pixel[width] + pixel[width + 1] + 2) / 4);
        }
    }
    return half;
}

} // namespace engine
