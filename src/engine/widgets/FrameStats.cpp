/*
 * Shows rendering figures in a label on the director's overlay. The label counts its own draw()
 * calls and renews its text about twice a second. No pointer to it is kept: the functions below
 * find it by its node name.
 */
#include "engine/widgets/FrameStats.h"

#include "engine/base/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <fmt/core.h>

#include <limits>

namespace engine {
namespace {

constexpr const char* kNodeName = "framestats";
constexpr double kRefreshSeconds = 0.5;

// Counts the frames that it is drawn in.
class FrameStats final : public Label {
public:
    FrameStats() {
        setName(kNodeName);
        setAnchorPoint({0, 0});
        setPosition(8, 6);
        setGlobalZOrder(std::numeric_limits<float>::max());
        enableOutline(kBlack, 2);
    }

    void draw(Renderer& renderer, const Affine& toWorld) override {
        const double elapsed = monotonicSeconds() - _countingSince;
        // The empty text makes the first draw fill in the figures at once, with 0 fps as no frame
        // has been counted yet. Later, 30 frames in 0.5 seconds give 60.0.
        if (elapsed >= kRefreshSeconds || getString().empty()) {
            const RenderStats& stats = renderer.getStats();
            setString(fmt::format("{:.1f} fps\n{} draw calls, {} quads\n{} objects", _frames ? _frames / elapsed : 0,
                                  stats.drawCalls, stats.quads, Ref::getLiveCount()));
            // Moves the start to the instant measured above, so no time is lost between periods.
            _countingSince += elapsed;
            _frames = 0;
        }
        ++_frames;
        Label::draw(renderer, toWorld);
    }

private:
    double _countingSince = monotonicSeconds();
    int _frames = 0;
};

} // namespace

void setFrameStatsVisible(bool visible) {
    // The lookup by name keeps a repeated request from adding a second label.
    if (!visible) {
        director().getOverlay().removeChildByName(kNodeName);
    } else if (!isFrameStatsVisible()) {
        director().getOverlay().addChild(make<FrameStats>());
    }
}

bool isFrameStatsVisible() {
    return director().getOverlay().getChildByName(kNodeName) != nullptr;
}

} // namespace engine
