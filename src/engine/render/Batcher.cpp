/*
 * Packs runs of quads into few draw calls while overlapping quads keep their order. First each
 * quad gets a footprint on a coarse grid; then place gives every run a call, using _topCalls,
 * which holds the latest call to touch each cell. This is repeated with more textures per call
 * until the calls fit the budget. Last, gatherVertices follows the recorded placements to copy the
 * vertices in call order.
 */
#include "engine/render/Batcher.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <tuple>

namespace engine {
namespace {

// Up to this many draw calls are cheaper than sampling more textures in each.
constexpr std::size_t kCallBudget = 48;

// When the call lacks the texture, this gives textureCount, one past the last slot in use; callers
// test for that.
int slotOf(const DrawCall& call, const Texture* texture) {
    const auto used = std::span(call.textures).first(call.textureCount);
    return static_cast<int>(std::ranges::find(used, texture) - used.begin());
}

// By hand: without the processor's own instruction, std::has_single_bit calls a library routine, and every frame
// sorts some thousand textures by it.
bool isPowerOfTwo(int length) {
    return length > 0 && (length & (length - 1)) == 0;
}

// Software rasterisers compile a shader anew, for a tenth of a second, for every sequence of these traits that it
// samples. Sorting a call's textures by them keeps the sequences few.
auto samplingTraits(const Texture* texture) {
    if (!texture) {
        return std::tuple(PixelFormat::RGBA8888, true, true);
    }
    return std::tuple(texture->getPixelFormat(), isPowerOfTwo(texture->getPixelWidth()),
                      isPowerOfTwo(texture->getPixelHeight()));
}

} // namespace

void Batcher::build(std::span<const QuadRun> runs, std::span<const DeviceVertex> vertices, Size worldSize) {
    findFootprints(vertices, worldSize);
    int texturesPerCall = 1;
    // Each try starts from nothing. The loop ends without trying kMaxTextures, which is left to
    // the pass below, where no limit on calls can make it fail. Doubling has to land exactly on
    // kMaxTextures for that pass to run.
    while (texturesPerCall < DrawCall::kMaxTextures && !place(runs, texturesPerCall, kCallBudget)) {
        texturesPerCall *= 2;
    }
    if (texturesPerCall == DrawCall::kMaxTextures) {
        place(runs, texturesPerCall, std::numeric_limits<std::size_t>::max());
    }
    gatherVertices(runs, vertices);
}

void Batcher::findFootprints(std::span<const DeviceVertex> vertices, Size worldSize) {
    const Vec2 cellsPerPoint(kColumns / worldSize.width, kRows / worldSize.height);
    // NaN lands in the first cell.
    const auto cell = [](float place, float last) {
        // Places beyond the world count as the edge cells, so quads out there still have a
        // footprint and keep their order. Limiting comes before the cast, which drops the
        // fraction: 3.7 is cell 3.
        return static_cast<std::uint8_t>(place > 0 ? std::min(place, last) : 0);
    };
    _footprints.clear();
    for (std::size_t i = 0; i < vertices.size(); i += kQuadCorners) {
        const Vec2 a = vertices[i].position, b = vertices[i + 1].position;
        const Vec2 c = vertices[i + 2].position, d = vertices[i + 3].position;
        const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
        const auto [bottom, top] = std::minmax({a.y, b.y, c.y, d.y});
        _footprints.push_back({cell(left * cellsPerPoint.x, kColumns - 1), cell(bottom * cellsPerPoint.y, kRows - 1),
                               cell(right * cellsPerPoint.x, kColumns - 1), cell(top * cellsPerPoint.y, kRows - 1)});
    }
}

template <typename Visit>
void Batcher::forEachCell(const QuadRun& run, Visit visit) {
    for (const auto [left, bottom, right, top] : std::span(_footprints).subspan(run.firstQuad, run.quadCount)) {
        for (int row = bottom; row <= top; ++row) {
            // Cells lie row after row, and both ends of a footprint are included, so even the
            // smallest quad visits one cell. A cell under several quads of the run is visited more
            // than once.
            std::ranges::for_each(std::span(_topCalls).subspan(row * kColumns + left, right - left + 1), visit);
        }
    }
}

bool Batcher::canJoin(std::size_t callIndex, const QuadRun& run, int texturesPerCall) const {
    const DrawCall& call = _calls[callIndex];
    const bool hasTexture = slotOf(call, run.texture) < call.textureCount;
    if (!hasTexture && call.textureCount == texturesPerCall) {
        return false;
    }
    // A run is never split, so all its quads must fit in the call.
    if (call.shader != run.shader || call.blend != run.blend || call.clip != run.clip ||
        call.quadCount + run.quadCount > DrawCall::kMaxQuads) {
        return false;
    }
    // While a call keeps to one texture, it takes that texture's runs however large they are. The
    // conditions below matter only when it samples several, or would after this run.
    if (hasTexture && call.textureCount == 1) {
        return true;
    }

    const bool takesSeveral = !call.shader && call.clip.effect == ClipState::Effect::Paint;
    return takesSeveral && !_callIsLarge[callIndex] && run.area < QuadRun::kLargeArea;
}

bool Batcher::place(std::span<const QuadRun> runs, int texturesPerCall, std::size_t maxCalls) {
    _topCalls.assign(kColumns * kRows, 0);
    _placements.clear();
    _calls.clear();
    _callIsLarge.clear();

    for (const QuadRun& run : runs) {
        int index = 0;
        // The run may not go into a call before the latest one beneath it, or it would be drawn
        // under what it should cover. Over cells last touched by calls 0 and 2, the search starts
        // at 2. Joining call 2 itself is fine, as quads are added behind those already there.
        forEachCell(run, [&](int topCall) { index = std::max(index, topCall); });
        while (index < std::ssize(_calls) && !canJoin(index, run, texturesPerCall)) {
            ++index;
        }
        if (index == std::ssize(_calls)) {
            // Gives up at once; build then tries again with more textures per call.
            if (_calls.size() == maxCalls) {
                return false;
            }
            _calls.push_back({.shader = run.shader, .blend = run.blend, .clip = run.clip});
            _callIsLarge.push_back(false);
        }
        forEachCell(run, [index](int& topCall) { topCall = index; });

        DrawCall& call = _calls[index];
        if (slotOf(call, run.texture) == call.textureCount) {
            call.textures[call.textureCount++] = run.texture;
        }
        // Taken before the count grows: a run that joins a call of five quads starts at offset 5.
        _placements.push_back({index, call.quadCount});
        call.quadCount += run.quadCount;
        if (run.area >= QuadRun::kLargeArea) {
            _callIsLarge[index] = true;
        }
    }
    return true;
}

void Batcher::gatherVertices(std::span<const QuadRun> runs, std::span<const DeviceVertex> vertices) {
    int firstQuad = 0;
    for (DrawCall& call : _calls) {
        // Calls follow one another in the buffer: counts of 4 and 6 give first quads 0 and 4.
        call.firstQuad = firstQuad;
        firstQuad += call.quadCount;
        // Sorting moves textures to other slots, so the slots written into vertices are looked up
        // only after this loop.
        std::ranges::sort(std::span(call.textures).first(call.textureCount), {}, samplingTraits);
    }
    _vertices.resize(vertices.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Placement& placement = _placements[i];
        const DrawCall& call = _calls[placement.call];
        const int slot = slotOf(call, runs[i].texture);
        // With a first quad of 4 and an offset of 2, the run is written from quad 6 on. Each run
        // has its own stretch, so the runs can be copied in their original order.
        auto out = _vertices.begin() + (call.firstQuad + placement.offset) * kQuadCorners;
        for (DeviceVertex vertex :
             vertices.subspan(runs[i].firstQuad * kQuadCorners, runs[i].quadCount * kQuadCorners)) {
            vertex.slot = static_cast<float>(slot);
            *out++ = vertex;
        }
    }
}

} // namespace engine
