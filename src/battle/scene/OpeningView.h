#pragma once

#include "engine/base/Rect.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where the camera of a battle first looks. The map is shown as large as it can be, but never larger than where it
// covers the screen nor smaller than the farthest zoom-out, such that everything the player must see at once (the
// tower places and the gate) lies on the screen, and where they fit too the places where the roads come onto the map,
// for the raiders come from there; that is then centred between the score bar and the hand, as far as the map's edges
// allow.
struct OpeningView final {
    float scale = 1;
    engine::Vec2 position; // of the map's lower left corner on the screen
};

// How far the player may zoom out from the scale at which the map covers the screen: on a screen of any shape, the
// map is then no smaller than this much of the screen's width or of its height.
constexpr float kZoomOutLimit = 1.5f;

struct OpeningViewFrame final {
    engine::Size screen;
    engine::Size map; // unscaled
    float coveringScale = 1;
    float lowestScale = 1;
    float topStrip = 0;    // under the score bar
    float bottomStrip = 0; // under the hand
};

// The boxes are in map points, and only their part on the map counts. What is wanted besides what is needed shows as
// far as it fits: the view zooms out for it only so far as leaves the ground past the map's edges a strip, and where it
// still does not fit, the needed box keeps the screen. Given the height on the map of the roads' highest point, the
// view is lowered, where it has room to spare, until the raiders there walk clear of the score bar. The buildings (the
// gates' boxes) are then kept some way off the screen's sides where that fits, for one against an edge reads as cut;
// on a screen narrower than the map the view zooms out a little more for that room where it would otherwise push
// where a road comes in off the screen.
OpeningView frameOpeningView(const engine::Rect& needed, const OpeningViewFrame& frame,
                             std::optional<float> roadTop = std::nullopt,
                             std::optional<engine::Rect> wanted = std::nullopt,
                             std::span<const engine::Rect> buildings = {});

// Everything the player must see at once: each tower place and each road's end at the gate, with room round it, and
// the buildings that stand there (the gates' boxes on the map).
engine::Rect getOpeningNeeds(std::span<const engine::Vec2> places, std::span<const engine::Vec2> gates,
                             std::span<const engine::Rect> buildings = {});

// The same, and where each road comes onto the map.
engine::Rect getOpeningWants(std::span<const engine::Vec2> places, std::span<const engine::Vec2> gates,
                             std::span<const engine::Vec2> entries, std::span<const engine::Rect> buildings = {});

// Where on the screen that view shows each of them, with the room round it that the opening view keeps.
std::vector<engine::Rect> getShownNeeds(const OpeningView& view, std::span<const engine::Vec2> places,
                                        std::span<const engine::Vec2> gates, std::span<const engine::Vec2> entries,
                                        std::span<const engine::Rect> buildings = {});

// Where, on the map, the field's picture shows the gate at the end of that lane: it stands a little past the road's
// end, facing it, a tower at either side, and rises over the ground behind it. Nothing for a lane of fewer than two
// points.
std::optional<engine::Rect> getGateBox(std::span<const engine::Vec2> lane);

// The first point of each lane that lies on the map: where its raiders come into sight. A lane wholly past the map's
// edges has none.
std::vector<engine::Vec2> getRoadEntries(std::span<const std::vector<engine::Vec2>> lanes, engine::Size map);

// The height of the highest point that the lanes reach on the map, in map points; none where no lane crosses it.
std::optional<float> getRoadTop(std::span<const std::vector<engine::Vec2>> lanes, engine::Size map);

// The frame of a battle's field on a screen of that size, for a map of that size, given the scale that covers it and
// how far down from the screen's top the score bar reaches.
OpeningViewFrame getOpeningViewFrame(engine::Size screen, engine::Size map, float coveringScale, float scoreBarHeight);

// A field's picture may have an apron: the land past its edges, painted at the picture's own resolution, so that a road
// runs on past an edge in the same grain, and drawn behind it, centred on it, kApronScale times its size, as far as the
// farthest zoom-out shows. Aprons have a folder of their own, each named as its field's picture.
constexpr float kApronScale = 1;
std::string getApronPicture(std::string_view picture);
