#pragma once

#include "engine/base/Rect.h"
#include "zb/ui/EvenLines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Text;
namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

// How a tutorial page finds and measures the nodes of the running scene that it points at.
namespace tutorial {

// A step of the path that names several children, such as the faces of the raiders that a level brings in, goes on
// from each of them in turn (findNodeByPathThroughEach).
engine::Node* findFromRunningScene(const std::string& path);

// The paths written one after another with "|" between them.
std::vector<std::string_view> splitPaths(std::string_view paths);

// The first node found of such paths, so that a page can stand on whichever of several nodes the player made.
engine::Node* findFirstFromRunningScene(std::string_view paths);

// Every node of such paths, in their order: a path names each child of its parent that bears its last name, so that
// "shelf/card" gives all the cards of the shelf.
std::vector<engine::Node*> findAllFromRunningScene(std::string_view paths);

engine::Vec2 getWorldPosition(const engine::Node& node);

// Whether one of the two nodes holds the other, or they are the same: a button and its picture.
bool isSameOrWithin(const engine::Node& first, const engine::Node& second);

// Whether the node is a button or a card, rather than something on the field such as a tower or a hero.
bool isControl(const engine::Node& node);

// Whether the node is a flag of the world map, which a hand presses on its pole, beside its cloth.
bool isMapFlag(const engine::Node& node);

// The ways on the world map that lead on from the flags won to those not won yet, where the player goes next, in
// small pieces: each dot of a curve, and an arrow in stretches as long as it is thick. The box round a turned arrow
// would take in the land on either side of it, far from the way. None for a screen other than the map's.
std::vector<engine::Rect> findMapWays(const engine::Node& screen);

// The cloth of a flag of the map, which bears the level's number or mark: the right of its picture above the middle,
// where the pole is in the left. None for any other node.
std::optional<engine::Rect> findFlagCloth(const engine::Node& flag);

// What is shown of the node between its bobs: a flag of the map, whose picture swells now and then to be noticed, at
// its picture's own size; any other node as it is shown.
engine::Rect getShownBoxAtRest(const engine::Node& node);

// The box of the button's face, its words and marks beside it left out.
engine::Rect getFaceBox(const engine::Node& button);

// Where the letters of the button's own words stand on its face, with their outline and shadow: a box for each of its
// labels that is shown and stands on the face, cut to the face. A tag that hangs on its rim, such as a price or a
// level, is not among them. None for a button with no words on its face, or for a card.
std::vector<engine::Rect> findLabelBoxes(const engine::Node& button);

// The boxes, on the screen, of the pictures that the button's face shows of its own beside its words, such as the
// binoculars of the deck's scout or the coin of a price: shown sprites that stand on the face and are smaller than
// it, other than the face's own pictures for its states. None for a card.
std::vector<engine::Rect> findFacePictures(const engine::Node& button);

// What a card shows of itself on the screen, its counter and price tag too, but for the glow round it, which is lit
// only while the card is picked and reaches past it on every side: unlit, it is not seen, and counted it would keep
// a bubble a glow's width off the hand.
engine::Rect getCardShownBox(const engine::Node& card);

// The picture on a card, or on the front card of a stack of the battle's hand, by which the player knows it. None for
// another node.
std::optional<engine::Rect> findCardPicture(const engine::Node& card);

// Whether the node is a card of the battle's hand, or lies on one, that may not be played now: too few gears, a charge
// still running, no free place for a tower. A hand that shows the player what to do with it waits out of sight.
bool isCardNotPlayable(const engine::Node& node);

// The bar across the foot of a card that charges, an ability's or a robot skill's, or of the front card of its stack,
// where its bolt lights once the card may be played: what the player watches for it, so a hand on the card leaves it
// seen. None for another node.
std::optional<engine::Rect> findChargeBar(const engine::Node& card);

// How hints measure and wrap their texts, as dialogs do theirs.
using ::endsOnALoneWord;
using ::endsOnAShortLine;
using ::wrapEvenly;

// The hand's picture pointing up, around its fingertip, in the points of the hand's parent.
engine::Rect getHandPicture(const engine::Sprite& picture);

} // namespace tutorial
