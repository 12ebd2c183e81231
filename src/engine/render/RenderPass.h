#pragma once

#include "engine/base/IntrusivePtr.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

#include <vector>

namespace engine {

// The renderer's record of what is drawn into one target: it culls shapes as they come and finally groups them into
// draw calls.
class RenderPass final {
public:
    void begin(const RenderTarget& target);
    // Builds the draw calls. They, and the textures that they name, last until reset().
    void finish();
    void reset();

    void setGlobalZ(float z);
    // The quad is already in world space.
    void add(const Material& material, const Quad& quad);
    bool isVisible(const Rect& worldBox) const;

    void pushScissor(const Rect& worldRect);
    void popScissor();
    void drawMasked(const std::function<void()>& drawMask, float alphaThreshold,
                    const std::function<void()>& drawContent);

    const RenderTarget& getTarget() const { return _target; }
    std::span<const DeviceVertex> getVertices() const { return _vertices; }
    std::span<const DrawCall> getDrawCalls() const { return _calls; }

private:
    struct Bounds {
        float left, bottom, right, top;

        Bounds intersection(const Bounds& other) const;
        bool isEmpty() const { return !(left < right && bottom < top); }
    };

    // Consecutive quads that are drawn in the same way.
    struct Run {
        IntrusivePtr<Texture> texture;
        IntrusivePtr<ShaderProgram> shader;
        BlendFunc blend;
        ClipState clip;
        float globalZ;
        int firstQuad;
        int quadCount;
        // In square points.
        float area;
    };

    Run& runFor(Texture* texture, ShaderProgram* shader, BlendFunc blend);
    void applyScissor();
    void sortByGlobalZ();
    static bool canJoin(const DrawCall& call, bool callIsLarge, const Run& run);

    RenderTarget _target;
    IntrusivePtr<Texture> _targetTexture;

    // The last one is in force; the first is the whole target.
    std::vector<Bounds> _scissors;
    ClipState _clip;
    float _globalZ = 0;
    // The clipping or the global z has changed since the last run began.
    bool _stateChanged = false;

    std::vector<Run> _runs;
    std::vector<DeviceVertex> _vertices;
    std::vector<DeviceVertex> _sortedVertices;
    std::vector<DrawCall> _calls;
};

} // namespace engine
