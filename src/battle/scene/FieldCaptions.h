#pragma once

#include "battle/board/Routes.h"
#include "engine/base/Rect.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class Node;
}
class GameBoard;
class GameLayer;

// The short lines of the battle field (over the skull that calls a wave, a built tower, the hero, the robot, a card of
// the hand) all take their places here, together: one line never lies over another, nor over a button, card or text
// of the HUD, a tower, a free tower place or the road where the raiders walk.

// A line of the field and what it speaks of: the skull's button, a unit, or a card's stack of the hand. The line
// shows only while its owner does.
struct FieldLine {
    engine::Node* caption;
    const engine::Node* owner;
    // It found no clear place, and stands where it covers the least of what lies round it (see CaptionAsk::neverWaits).
    bool crowded = false;
    // It is due, and found no place at all: it does not show.
    bool unplaced = false;
};

// The farthest a line stands from its owner, box to box on the screen: its own height. Farther out, a player does not
// tie the two.
constexpr float getCaptionReach(engine::Size line) {
    return line.height;
}

// Whether a line there is tied to its owner there: within its reach above, below or beside it; at a corner, where the
// two share no column and no row, within half of it, since the gap across a corner reads twice as far.
bool isWithinReach(const engine::Rect& line, const engine::Rect& owner);

// Whether a line there reads as its owner's among things like it, as a card's among the hand's other cards: its middle
// stands over the owner, and it reaches over the middle half of none of the others. A line as wide as two cards,
// centred over one, reads as its neighbour's as much.
bool standsOverItsOwner(const engine::Rect& line, const engine::Rect& owner, std::span<const engine::Rect> others);

// The widest that such a line may be and still stand over its owner alone, on the screen, centred over it or from one
// of its edges: a line any wider wraps within this.
float getRoomOverOwner(const engine::Rect& owner, std::span<const engine::Rect> others, const engine::Rect& screen);

// What a line measures its owner by, on the screen: a unit by what is drawn of it, not its padded picture; the skull's
// button or a card as a whole, where it rests in the hand while the player drags it.
engine::Rect getOwnerBox(const engine::Node& owner);

// A line to place beside its owner, both boxes on the screen.
struct CaptionAsk {
    engine::Rect owner;
    engine::Size size;
    // The side that it stood on last, or -1: it keeps that while that is clear, rather than hop about.
    int lastSide = -1;
    // Lines of one group other than 0, such as the skulls' calls, each stand nearer their own owner than any other
    // owner of the group by at least their height, so that a player can tell whose each one is.
    int group = 0;
    // Where the owner's reach is measured from, when that is less than the owner: a skull at the low of its pulse
    // without its arrow, while the owner box holds it at its largest. Empty for the owner.
    engine::Rect reachFrom{};
    // What this line keeps clear of besides what all do, such as the skull's call, which keeps off the room where a
    // tower may yet stand, so that it does not move the skull that it stands by once one does. Null for nothing more.
    const std::vector<engine::Rect>* alsoClear = nullptr;
    // Things beside the owner that the line could be taken for, such as the hand's other cards beside a card: the line
    // stands as its owner's among them (see standsOverItsOwner). Null for none.
    const std::vector<engine::Rect>* likeOwner = nullptr;
    // A line that stands only for a moment, as a card's does while the player points at the card, cannot wait for a
    // clear side: where none is, it takes the side that covers the least of the field round it.
    bool neverWaits = false;
};

struct CaptionPlace {
    int side;
    engine::Rect box;
    // It found no clear side, and covers some of what lies round it, as little as it could.
    bool crowded = false;
};

// In the order asked, which is the order of their weight: each line takes the first side of its owner (above, beside,
// below, then a step farther out, never beyond its reach; a corner only after all those) that lies on the screen and
// over none of the boxes, those of the field and the rest, of the owners and of the lines placed before it. None where
// no side is clear: that line waits until one is, unless it never waits. Then it takes, of the sides that lie on the
// screen within its reach, over none of the other boxes, the lines placed before it and what it also keeps clear of,
// and that stand as its owner's among those like it, the one that covers the least area of the field's boxes and the
// owners; the side it stood on last where that covers no more. None where there is no such side.
std::vector<std::optional<CaptionPlace>> placeCaptions(std::span<const CaptionAsk> asks,
                                                       std::span<const engine::Rect> keepClear,
                                                       const engine::Rect& screen,
                                                       std::span<const engine::Rect> field = {});

// The pieces of the road on the ground that lie on the screen: squares round points of each route's middle lane, so
// close that they leave none of it out. Flyers pass over anything, so their routes are not the road.
std::vector<engine::Rect> findGroundRoadOnScreen(const GameBoard& board, const engine::Node& map,
                                                 const engine::Rect& screen);

// The first stretch of each road on the ground, where the raiders come on to the screen: its pieces as above, as far as
// `length` points along it from where it comes on, each as high as the raiders who walk in on it stand. The player
// watches there for what each wave brings, and so it stays to be seen: this far, in points.
constexpr float kRoadFirstStretch = 300;
// How high a raider stands over the middle of the road he walks, in map points.
constexpr float kTallestRaider = 70;
std::vector<engine::Rect> findGroundRoadEntryOnScreen(const GameBoard& board, const engine::Node& map,
                                                      const engine::Rect& screen, float length);

// Where the node shows on the screen; a card that the player holds, or that springs back, counts where it rests in the
// hand, so that the lines do not flee from his drag.
engine::Rect getRestingBox(const engine::Node& node);

// The name of each line over a unit or a card.
inline constexpr char kUseCaptionName[] = "use_caption";
// The battle's timer that places them.
inline constexpr char kFieldCaptionsKey[] = "field_captions";

// Whether the node is one of the field's lines: the skull's, or one over a unit or a card.
bool isFieldCaption(const engine::Node& node);
// Whether it is the skull's line. Once placed it holds its side while the skull stands still: a hint that opens is no
// reason for it to move, and the hint's bubble and hand make way for it instead.
bool isWaveCaption(const engine::Node& node);
// The room on the screen of the skull whose button the node is, arrow and pulse included; empty for any other node.
// The skull holds its spot while hints open: their bubbles keep their tails off it, or it would seem what they mean.
engine::Rect getWaveIconRoom(const engine::Node& node);

// What the lines keep clear of on the battle's screen: the road, the towers and the free tower places, the open tower
// menu, the buttons, cards and texts of the player's HUD, those of the lines themselves (and what lies within them)
// left out, and the hint that is up, its bubble and its hand wherever that goes: the hint does not step aside for
// them. Without the hint, for the skull choosing its place: a hint that points at the skull would chase it. Given
// `field`, the road, the towers and the free tower places go there instead, apart from what is pressed and read.
std::vector<engine::Rect> findCaptionKeepClear(GameLayer& layer, engine::Node* interface,
                                               std::span<const engine::Node* const> captions, bool withHint = true,
                                               std::vector<engine::Rect>* field = nullptr);

// What the skull's line keeps clear of: the road, every tower place with the room of a tower over it, built on or not,
// and the HUD, so that building a tower or opening its menu does not move the skull that the line stands by.
std::vector<engine::Rect> findWaveCaptionKeepClear(GameLayer& layer, engine::Node* interface,
                                                   std::span<const engine::Node* const> captions);

// Folds values into a running hash, for summaries that tell cheaply whether something has changed.
class FieldHash final {
public:
    void add(std::size_t value) { _hash ^= value + 0x9e3779b97f4a7c15ULL + (_hash << 6) + (_hash >> 2); }
    void add(float value) { add(static_cast<std::size_t>(std::bit_cast<std::uint32_t>(value))); }
    void add(float one, float other) {
        add(static_cast<std::size_t>(std::bit_cast<std::uint32_t>(one)) << 32 | std::bit_cast<std::uint32_t>(other));
    }
    void add(const void* pointer) { add(reinterpret_cast<std::uintptr_t>(pointer)); }
    void add(bool value) { add(static_cast<std::size_t>(value)); }
    void add(int value) { add(static_cast<std::size_t>(static_cast<unsigned>(value))); }
    void add(const engine::Rect& box) {
        add(box.origin.x, box.origin.y);
        add(box.size.width, box.size.height);
    }
    // The node's place, size and look, and those of all under it that show, and what a text says: letters of one
    // width still ink another box.
    void addTree(const engine::Node& node);

    std::size_t get() const { return _hash; }

private:
    std::size_t _hash = 0;
};

// A summary of where all that the skull and the lines keep clear of stands: the map's place and zoom, the towers, the
// free tower places, the open tower menu, the HUD's nodes (the skulls and the field's lines left out) and their texts,
// and the hint that is up. It changes whenever one of them moves, appears, goes or says something else, and costs far
// less than gathering their boxes.
std::size_t getFieldFingerprint(GameLayer& layer, const engine::Node* interface);
