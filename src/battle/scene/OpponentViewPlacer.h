#pragma once

#include "engine/base/Rect.h"

#include <optional>
#include <vector>

class GameLayer;

namespace engine {
class Node;
}

// Places the small view of the opponent's field in a duel. It goes into a corner of the screen under the score bar,
// as large as it can be while it covers nothing that the player needs of his own side: his road to its end, his gate,
// his tower places, his towers with the reach of their menus, and his hand where it rests, and his score bar. His field
// may scroll or zoom under it, so the place is asked again whenever the field has moved.
class OpponentViewPlacer final {
public:
    struct Placement {
        float scale = 0;
        // Of the view's layer, which scales about its middle.
        engine::Vec2 position;
        // Where the view then lies on the screen.
        engine::Rect box;
        // How much of what must stay clear it covers: nothing, unless no corner of the screen is free.
        float covered = 0;
        // Whether the bubble that stands beside the view, if there is one, goes sideways of it.
        bool sideways = false;
    };

    // Keeps the view where it stands from one look to the next. It goes at once when the screen changes its shape, when
    // a bubble comes to stand beside it or goes, or when where it stands covers what another place would not; to a
    // larger or better place only once that place has stayed the best for a while.
    class Steady {
    public:
        Placement settle(engine::Size screen, const engine::Rect& viewInLayer, float topLimit,
                         const std::vector<engine::Rect>& keepClear, std::optional<engine::Size> bubble = {});
        // A hint that is due to stand beside the view, with a bubble of that size: the view keeps room for it from
        // its first look, and on once the hint has closed, so that neither the hint nor its end makes it move.
        void keepRoomFor(std::optional<engine::Size> bubble) { _room = bubble; }
        // What the view keeps clear of has changed at a stroke, as when the hand is dealt before the duel shows: the
        // next look places it at once, as the first did.
        void lookAfresh() { _current.reset(); }

    private:
        std::optional<engine::Size> _room;
        std::optional<Placement> _current;
        std::optional<Placement> _candidate;
        engine::Size _screen;
        std::optional<engine::Size> _bubble;
        int _looks = 0;
    };

    // A box of the view's layer, in its own points, that must lie clear; the layer is as large as the screen. A
    // bubble that stands beside the view, of the given size, must lie clear and on the screen as well.
    static Placement choose(engine::Size screen, const engine::Rect& viewInLayer, float topLimit,
                            const std::vector<engine::Rect>& keepClear, std::optional<engine::Size> bubble = {});

    // What of the player's own side must stay clear, in screen points. A hint's bubble is not of it: one that tells
    // of the view stands beside it, and goes where the view goes.
    static std::vector<engine::Rect> ownField(const GameLayer& own);
    // Of that, what lies on his field itself: his road, his gate, his tower places and his towers with their menus.
    static std::vector<engine::Rect> ownGround(const GameLayer& own);
    // His gates, each with the last stretch of road before it, where the raiders that cost him lives are seen.
    static std::vector<engine::Rect> ownGates(const GameLayer& own);
    // The stacks of his hand, each where it rests.
    static std::vector<engine::Rect> ownHand(const GameLayer& own);
    // Square points of those boxes that the box lies over, counted once for each.
    static float coverOf(const engine::Rect& box, const std::vector<engine::Rect>& keepClear);

    // Where the opponent's view stands on the screen, its frame with its name plate; none while it is hidden.
    static std::optional<engine::Rect> shownBox(const GameLayer& view);

    // Moves and scales the opponent's view by the player's side. True when its scale changed.
    static bool place(engine::Node& view, const GameLayer& own, Steady& steady);

    // However large or small the view is drawn, its "nameplate" looks the same, its name as large as the bar's texts.
    // It scales about its origin, the plate's top right corner.
    static void keepNameReadable(engine::Node& view, float scale);
};
