#pragma once

#include "engine/base/IntrusivePtr.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderProgram.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Consecutive quads that are drawn in the same way.
struct QuadRun {
    // From this many square points, the cost of a run's pixels outweighs that of a draw call.
    static constexpr float kLargeArea = 450 * 450;

    IntrusivePtr<Texture> texture;
    IntrusivePtr<ShaderProgram> shader;
    BlendFunc blend;
    ClipState clip;
    float globalZ = 0;
    int firstQuad = 0;
    int quadCount = 0;
    float area = 0;
};

// Groups runs into few draw calls that paint the very same picture. Units that are sorted by y come from their sheets
// in any order, so it has two means beyond joining neighbours:
//
// - A run may join any earlier call, as long as nothing that is drawn in between lies under it.
// - When that is not enough, a call takes in several textures. This comes second because every pixel then costs more.
class Batcher final {
public:
    // The runs are in painting order.
    void build(std::span<const QuadRun> runs, std::span<const DeviceVertex> vertices, Size worldSize);

    std::span<const DrawCall> getDrawCalls() const { return _calls; }
    std::span<const DeviceVertex> getVertices() const { return _vertices; }

private:
    // Overlap is judged on a coarse grid over the target.
    static constexpr int kColumns = 96;
    static constexpr int kRows = 54;

    // The cells that a quad touches, both ends included.
    struct Footprint {
        std::uint8_t left, bottom, right, top;
    };

    struct Placement {
        int call;
        // From the call's first quad.
        int offset;
    };

    void findFootprints(std::span<const DeviceVertex> vertices, Size worldSize);
    // Gives up, and answers false, when it needs more than `maxCalls`.
    bool place(std::span<const QuadRun> runs, int texturesPerCall, std::size_t maxCalls);
    bool canJoin(std::size_t callIndex, const QuadRun& run, int texturesPerCall) const;
    template <typename Visit>
    void forEachCell(const QuadRun& run, Visit visit);
    void gatherVertices(std::span<const QuadRun> runs, std::span<const DeviceVertex> vertices);

    // One for each quad.
    std::vector<Footprint> _footprints;
    // For each cell, the last call that draws there.
    std::vector<int> _topCalls;
    // One for each run.
    std::vector<Placement> _placements;
    std::vector<DrawCall> _calls;
    // For each call, whether it holds a large run.
    std::vector<bool> _callIsLarge;
    std::vector<DeviceVertex> _vertices;
};

} // namespace engine
