#pragma once

#include "engine/render/Batcher.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

namespace engine {

// The renderer's record of what is drawn into one target. It keeps track of the clipping, and culls shapes as they
// come.
class RenderPass final {
public:
    void begin(const RenderTarget& target);
    // Builds the draw calls, which keep their textures only until reset().
    const Batcher& finish();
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

private:
    struct Bounds {
        float left, bottom, right, top;

        // Inline: every quad drawn asks for one.
        Bounds intersection(const Bounds& other) const {
            return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
                    std::min(top, other.top)};
        }
        bool isEmpty() const { return !(left < right && bottom < top); }
    };

    QuadRun& runFor(Texture* texture, ShaderProgram* shader, BlendFunc blend);
    void applyScissor();

    RenderTarget _target;
    IntrusivePtr<Texture> _targetTexture;

    // The last one is in force; the first is the whole target.
    std::vector<Bounds> _scissors;
    ClipState _clip;
    float _globalZ = 0;
    // The clipping or the global z has changed since the last run began.
    bool _stateChanged = false;

    std::vector<QuadRun> _runs;
    std::vector<DeviceVertex> _vertices;
    Batcher _batcher;
};

} // namespace engine
