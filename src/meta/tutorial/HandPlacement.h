#pragma once

#include "engine/base/Rect.h"

#include <span>
#include <vector>

// Where a hint's pointing hand stands: the pose in which it presses a button or drags a card, leaving seen what the
// player must read, and the shape of its picture that those choices measure.

// How a pointing hand stands: where its fingertip presses, and how far it is turned, in degrees clockwise from
// pointing up.
struct HandPose {
    engine::Vec2 tip;
    float rotation = 0;
    bool operator==(const HandPose&) const = default;
};

// Whether a hand so turned points straight up, down or to a side: a turn within a touch of a whole quarter, as float
// maths leaves one (89.99, 359.9999), counts as one.
bool isStraightTurn(float rotation);

// The outline of the hand that its picture shows, on the screen, for the picture pointing up as a box around its
// fingertip in points.
std::vector<engine::Vec2> getHandOutline(const HandPose& pose, const engine::Rect& picture);

// Whether the point, in the points of the picture's box, lies on the hand rather than on the clear room round it.
bool liesOnHand(engine::Vec2 point, const engine::Rect& picture);

// The share of the box that the hand lies over.
float getHandCoveredShare(const HandPose& pose, const engine::Rect& picture, const engine::Rect& box);

// The corners of the hand's picture as it is drawn: its box, clear room and all, turned about the fingertip. Letters
// under any of it are hidden, or blurred by its soft edge.
std::vector<engine::Vec2> getHandCorners(const HandPose& pose, const engine::Rect& picture);

// The share of the box that the outline, on the screen, lies over.
float getCoveredShare(std::span<const engine::Vec2> outline, const engine::Rect& box);

// The middle of a button's face, where its mark stands: a third as wide and high as the face.
engine::Rect getMarkBox(const engine::Rect& button);

// The part of a button's face that its picture and words take, where nothing tells more: all of it but a fifth at each
// edge.
engine::Rect getPictureBox(const engine::Rect& button);

// The parts of a button's face that its picture and words take: the letters of each of its labels where it has any,
// however far they run towards its ends, the pictures that it shows beside them wherever they stand, and its middle as
// getPictureBox has it where it has no labels.
std::vector<engine::Rect> getPictureBoxes(const engine::Rect& button, std::span<const engine::Rect> labels,
                                          std::span<const engine::Rect> pictures = {});

// Where a hand that presses a button may stand: as laid out while its picture lies over none of the boxes kept clear
// (but for a touch of its clear corners) and the whole of its drawn box over none of the texts,
// stays on the screen and leaves most of what is seen of the button (its face with its marks), and its picture and
// words (the mark in its middle, where no side can leave more) all but a touch, seen; otherwise pressing the face near
// one of its edges or corners from beyond it, on the side nearest to the laid-out turn where it does all that. So the
// button's own words and what is written beside it stay readable. When no side does, the one that lies over least of
// the boxes. The picture is left to its own rule where asked: a flag's cloth, given as what is seen of it, is left seen
// all but a touch, and the middle of its picture, where its pole stands, may be pressed. What "mayMove" holds, such
// as the page's own bubble, which steps aside from the hand, the hand keeps off where it can, but it lies over that
// rather than over any of the rest. The button's picture and words are where "labels" and "pictures" say, as
// getPictureBoxes has it. The "figures" hung on its rim, such as the level and the price round an upgrade's tick, are
// read with it: the drawn box keeps off them before all else, pressing at the edge where it must.
HandPose findClearHandPose(const HandPose& laidOut, const engine::Rect& picture, const engine::Rect& button,
                           const engine::Rect& seen, std::span<const engine::Rect> keepClear,
                           std::span<const engine::Rect> texts, const engine::Rect& screen,
                           bool leavesPictureSeen = true, std::span<const engine::Rect> mayMove = {},
                           std::span<const engine::Rect> labels = {}, std::span<const engine::Rect> pictures = {},
                           std::span<const engine::Rect> figures = {});

// A hand that presses the button from the side where the point lies, near that edge, turned by a whole eighth: so it
// stands between the button and what is there, such as the bubble that points at the button.
HandPose getPoseFacing(const engine::Rect& button, engine::Vec2 from);

// Where a hand that drops a card on a place, such as a stone pad of the battle field, has its fingertip, turned so:
// from the place's middle back the way its wrist lies, straight or aslant, to near the rim of the oval that the place's
// box holds, so that it presses the place from its edge, as a hand that presses a button does, its palm beyond it and
// the middle seen.
engine::Vec2 getDropAtRim(const engine::Rect& place, float rotation);

// How much a hand in that pose lies over, as findClearHandPose weighs it: any of the boxes kept clear or the texts
// counts for more than all of what may move; the most a float holds for a pose that leaves the screen.
float getHandPoseCover(const HandPose& pose, const engine::Rect& picture, std::span<const engine::Rect> keepClear,
                       std::span<const engine::Rect> texts, const engine::Rect& screen,
                       std::span<const engine::Rect> mayMove = {});

// The way a hand drags a card: out of the row of cards, up or down to a height on its way, and from there on to the
// place.
struct DragWay {
    engine::Vec2 start;
    engine::Vec2 lift;
    engine::Vec2 end;
    // Where the fingertip is once the share of the way, between 0 and 1, is behind it.
    engine::Vec2 at(float share) const;
};
// Going along first, it goes to the height, and then along it to below or above the place before it goes on to it: so
// it passes under what stands beside the row of cards.
DragWay getDragWay(engine::Vec2 start, engine::Vec2 place, float liftTo, bool alongFirst = false);

// Where a hand that drags from a card to a place, its turn kept all the way, may take the card: as laid out while,
// all the way to the place, its picture lies over none of the boxes kept clear (but for a touch of its clear corners),
// its drawn box over none of the texts, and it stays on the screen, and it leaves most of what is seen of the card
// seen; otherwise near one of the card's edges from beyond it, on the side nearest to the laid-out turn where it does
// all that. So the card's counter, and what the hand passes on its way, stay readable. When no side does, the one that
// lies over least on the way. Of those, it takes the one that passes least near what "passBy" holds, such as buttons
// beside its way, once it has taken the card: that counts for less than all of the rest.
HandPose findClearDragPose(const HandPose& laidOut, const engine::Rect& picture, const engine::Rect& card,
                           const engine::Rect& seen, engine::Vec2 place, float liftTo,
                           std::span<const engine::Rect> keepClear, std::span<const engine::Rect> texts,
                           const engine::Rect& screen, std::span<const engine::Rect> passBy = {},
                           bool alongFirst = false);

// The room round a button within which a hand that drags a card past it, turned so, seems to point at it: that far at
// its sides and above it, and a quarter of that below it while the hand points downwards, away from it.
engine::Rect getPassingRoom(const engine::Rect& button, float rotation, float room);

// Whether a hand that lifts the card out of its row cannot but pass the button: it stands right above or below the
// card, nearer to it than twice the length of the hand as large as it is drawn there.
bool standsOverTheCard(const engine::Rect& button, const engine::Rect& card, const engine::Rect& picture);

// Where a dragging hand's fingertip is seen to take the card, not to point at what lies beside: on the card, and as far
// above and below it as the hand lifts it out of its row.
engine::Rect getTakingRoom(const engine::Rect& card);

// How much of the boxes a hand that drags, turned so all the way, lies over on its way, summed over the steps at which
// it is looked at, in square points: 0 for a way that keeps off them, but for a touch of its picture's clear corners.
// While its fingertip is where it takes the card, what lies beside counts nothing.
float getDragWayCover(const DragWay& way, float rotation, const engine::Rect& picture, const engine::Rect& card,
                      std::span<const engine::Rect> boxes);
