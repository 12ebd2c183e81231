// Checks on the tutorial's pages as they stand on the screen.

#include "battle/board/GameBoard.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/scene/FieldCaptions.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/UICard.h"
#include "cards/screens/DeckController.h"
#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/LayoutCheck.h"
#include "drive/Nodes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/HandPlacement.h"
#include "meta/tutorial/SceneLookup.h"
#include "meta/tutorial/Tutorial.h"
#include "zb/NodeUtils.h"
#include "zb/ui/Scroller.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace drive {
namespace {

// Rounding: less than this, in points, is no overlap and no step off the screen.
constexpr float kTolerance = 1.5f;
// A hand that presses a target, or passes by another, leaves most of it to be seen.
constexpr float kMostOfTargetAHandMayCover = 1.f / 3;
// The hand's drawn box, clear room and all, may reach this far, in points, into the box of a text's letters, where
// their cells are mostly air and its soft edge blurs nothing, and no farther.
constexpr float kTextMarginAHandMayTouch = 2;
// The size, in points, that every bubble's text keeps once it has shrunk to fit: that of the house's other texts.
constexpr float kLeastTextSize = 18;
// A pressing hand's fingertip may stand this far, in points, beyond what is seen of what it presses.
constexpr float kFingertipReach = 4;
// A fingertip nearer than this, in points, to two edges of a button's face at once presses its corner, where the hand
// stands in the gap beside the button and seems to point at its neighbour as much as at it.
constexpr float kCornerOfAFace = 10;
// It leaves the mark in the middle of what it presses, a tick or a picture, seen but for a touch,
constexpr float kMostOfAMarkAHandMayCover = 0.1f;
// and presses at the edge, leaving the picture and the words of what it presses seen but for a touch too.
constexpr float kMostOfAPictureAHandMayCover = 0.05f;
// The words on what it presses keep this much room, in points, round their letters, into which only a touch of the
// hand's body reaches: a finger laid up against the letters reads as lying over them, though it hides none.
constexpr float kRoomRoundPressedWords = 10;
constexpr float kMostOfTheRoomRoundWordsAHandMayCover = 0.02f;
// A hand that presses a button with words has its fingertip at most this far, in points, inside the face's edge.
constexpr float kDeepestPressAtTheEdge = 8;
// A skill's dial tells how long it still recharges by how far its sweep has come round, which the hand leaves seen but
// for a touch of its box's corner.
constexpr float kMostOfADialAHandMayCover = 0.05f;
// A tail's tip stands at most this far, in points, from what it points at, or from the hand that presses it: farther,
// it seems to point at what lies between.
constexpr float kFarthestTailTip = 80;

float getOverlapArea(const engine::Rect& first, const engine::Rect& second) {
    const float width = std::min(first.maxX(), second.maxX()) - std::max(first.minX(), second.minX());
    const float height = std::min(first.maxY(), second.maxY()) - std::max(first.minY(), second.minY());
    return width > kTolerance && height > kTolerance ? width * height : 0;
}

// The share of the box that the hand covers, as turned on the screen, the clear room round it in its picture left
// out: the share of a grid of points across the box that lie on it.
float getCoveredShare(const engine::Rect& box, const engine::Sprite& picture) {
    constexpr int kSteps = 40;
    if (!picture.getSpriteFrame() || box.size.isEmpty()) {
        return 0;
    }
    const engine::Rect local = picture.getSpriteFrame()->getTrimmedBox(picture.getContentSize());
    int covered = 0;
    for (int column = 0; column < kSteps; ++column) {
        for (int row = 0; row < kSteps; ++row) {
            const engine::Vec2 point(box.minX() + box.size.width * (static_cast<float>(column) + 0.5f) / kSteps,
                                     box.minY() + box.size.height * (static_cast<float>(row) + 0.5f) / kSteps);
            covered += liesOnHand(picture.convertToNodeSpace(point), local) ? 1 : 0;
        }
    }
    return static_cast<float>(covered) / (kSteps * kSteps);
}

std::string describe(const engine::Rect& box) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", box.minX(), box.minY(), box.size.width, box.size.height);
}

// Whether the tail, drawn pointing down and turned as it stands, points at the box: the line from its root at the
// bubble the way it points runs into the box, or passes it by less than the tail's width, as a slanted tail does.
bool pointsAt(const engine::Node& tail, const engine::Rect& box) {
    const engine::Size size = tail.getContentSize();
    const float slant = std::max(size.width, size.height);
    const engine::Vec2 root = tail.convertToWorldSpace(engine::Vec2(size.width / 2, size.height));
    const engine::Vec2 tip = tail.convertToWorldSpace(engine::Vec2(size.width / 2, 0));
    const float dx = tip.x - root.x;
    const float dy = tip.y - root.y;
    if (std::abs(dy) >= std::abs(dx)) {
        const bool across = root.x >= box.minX() - slant && root.x <= box.maxX() + slant;
        return across && (dy < 0 ? box.maxY() <= root.y + kTolerance : box.minY() >= root.y - kTolerance);
    }
    const bool across = root.y >= box.minY() - slant && root.y <= box.maxY() + slant;
    return across && (dx < 0 ? box.maxX() <= root.x + kTolerance : box.minX() >= root.x - kTolerance);
}

// How far apart the two boxes stand: none where they touch.
float getGap(const engine::Rect& first, const engine::Rect& second) {
    const float across = std::max({0.f, first.minX() - second.maxX(), second.minX() - first.maxX()});
    const float up = std::max({0.f, first.minY() - second.maxY(), second.minY() - first.maxY()});
    return std::hypot(across, up);
}

// How far the tail's tip stands from the box: none where it lies on it.
float getTipGap(const engine::Node& tail, const engine::Rect& box) {
    const engine::Size size = tail.getContentSize();
    const engine::Vec2 tip = tail.convertToWorldSpace(engine::Vec2(size.width / 2, 0));
    return box.distanceTo(engine::Rect(tip, {}));
}

// Whether the tail lies on the bubble's face rather than standing out from its edge: its tip, drawn pointing down,
// stands less than half its length outside the bubble, whichever way it is turned.
bool isInsideItsBubble(const engine::Node& tail, const engine::Rect& bubble) {
    const engine::Size size = tail.getContentSize();
    const engine::Vec2 tip = tail.convertToWorldSpace(engine::Vec2(size.width / 2, 0));
    const float length = tail.convertToWorldSpace(engine::Vec2(size.width / 2, size.height)).distance(tip);
    return bubble.distanceTo(engine::Rect(tip, {})) < length / 2 - kTolerance;
}

// Whether the one node lies in the other, or round it.
bool isPartOf(const engine::Node* node, const engine::Node* other) {
    for (const engine::Node* up = node; up; up = up->getParent()) {
        if (up == other) {
            return true;
        }
    }
    for (const engine::Node* up = other; up; up = up->getParent()) {
        if (up == node) {
            return true;
        }
    }
    return false;
}

std::string describe(const Tutorial::Shown& thing) {
    if (const auto* label = dynamic_cast<const engine::Label*>(thing.node)) {
        return fmt::format("the text \"{}\" {}", label->getString(), describe(thing.box));
    }
    const char* kind = thing.kind == Tutorial::Shown::Kind::Card     ? "card"
                       : thing.kind == Tutorial::Shown::Kind::Tower  ? "tower"
                       : thing.kind == Tutorial::Shown::Kind::Dial   ? "dial"
                       : thing.kind == Tutorial::Shown::Kind::Reward ? "reward"
                       : thing.kind == Tutorial::Shown::Kind::Icon   ? "icon"
                                                                     : "button";
    return fmt::format("the {} {} {}", kind, getNodeFullPath(thing.node), describe(thing.box));
}

// A text's letters do not fill its box: a hand on its way with a card may lie over this much of the box, and at most
// this many square points of it, a corner of a letter's cell, and leave all of the letters seen.
constexpr float kMostOfATextADragMayTouch = 0.1f;
constexpr float kMostAreaOfATextADragMayTouch = 48;

// Whether the hand itself, not the clear room round it in its picture, lies over the letters of a text.
bool passesOverText(const Tutorial::Shown& thing, const engine::Sprite& hand, float& share) {
    share = getCoveredShare(thing.box, hand);
    const float area = thing.box.size.width * thing.box.size.height;
    return thing.kind == Tutorial::Shown::Kind::Text &&
           share * area > std::min(kMostOfATextADragMayTouch * area, kMostAreaOfATextADragMayTouch);
}

// The corners of the hand's picture as it is drawn, its trimmed box turned and placed on the screen, at rest: the
// press shrinks it towards the fingertip, so that no frame of it lies over more.
std::vector<engine::Vec2> getDrawnCorners(const engine::Sprite& hand) {
    if (!hand.getSpriteFrame() || !hand.getParent()) {
        return {};
    }
    engine::Node& pulse = *const_cast<engine::Node*>(hand.getParent());
    const float scale = pulse.getScale();
    pulse.setScale(1);
    const engine::Rect box = hand.getSpriteFrame()->getTrimmedBox(hand.getContentSize());
    std::vector<engine::Vec2> corners;
    for (const engine::Vec2 corner : {engine::Vec2(box.minX(), box.minY()), engine::Vec2(box.maxX(), box.minY()),
                                      engine::Vec2(box.maxX(), box.maxY()), engine::Vec2(box.minX(), box.maxY())}) {
        corners.push_back(hand.convertToWorldSpace(corner));
    }
    pulse.setScale(scale);
    return corners;
}

// Whether the hand's drawn box reaches into the letters of a text farther than a touch at their edge; the share it
// lies over of them.
bool hidesText(const Tutorial::Shown& thing, const engine::Sprite& hand, float& share) {
    const engine::Rect& letters = thing.box;
    share = ::getCoveredShare(getDrawnCorners(hand), letters);
    if (thing.kind != Tutorial::Shown::Kind::Text ||
        std::min(letters.size.width, letters.size.height) <= 2 * kTextMarginAHandMayTouch) {
        return false;
    }
    const engine::Rect inside(letters.minX() + kTextMarginAHandMayTouch, letters.minY() + kTextMarginAHandMayTouch,
                              letters.size.width - 2 * kTextMarginAHandMayTouch,
                              letters.size.height - 2 * kTextMarginAHandMayTouch);
    return ::getCoveredShare(getDrawnCorners(hand), inside) * inside.size.width * inside.size.height > kTolerance;
}

// Where the hand takes the card that it drags, and holds it a while, it leaves the card's picture seen, by which the
// player knows the card, and its charge bar, which tells him when it may be played, each but for a touch.
void findFaultsOnTheTakenCard(const std::string& name, engine::Vec2 tip, const engine::Sprite& hand,
                              const std::vector<Tutorial::Shown>& shown, std::vector<std::string>& faults) {
    for (const Tutorial::Shown& thing : shown) {
        if (thing.kind != Tutorial::Shown::Kind::Card ||
            thing.box.distanceTo(engine::Rect(tip, {})) > kFingertipReach) {
            continue;
        }
        if (const std::optional<engine::Rect> picture = tutorial::findCardPicture(*thing.node)) {
            if (const float share = getCoveredShare(*picture, hand); share > kMostOfAMarkAHandMayCover) {
                faults.push_back(fmt::format("{}: taking the card, the hand hides {:.0f}% of the picture of {}", name,
                                             100 * share, describe(thing)));
            }
        }
        if (const std::optional<engine::Rect> bar = tutorial::findChargeBar(*thing.node)) {
            if (const float share = getCoveredShare(*bar, hand); share > kMostOfADialAHandMayCover) {
                faults.push_back(fmt::format("{}: taking the card, the hand hides {:.0f}% of the charge bar {} of {}",
                                             name, 100 * share, describe(*bar), describe(thing)));
            }
        }
        // The copies of a stack lie one on another: the front one is the card.
        break;
    }
}

// A hand that presses beside a reward, such as one that a level's window promises, or beside the icon that names a
// well, leaves that picture, and the reward's words, seen but for a touch.
constexpr float kMostOfAPictureBesideAHandMayCover = 0.02f;

// The share of the box that the hand covers at its largest, at the top of its pulse, wherever the pulse is now.
float getCoveredShareAtLargest(const engine::Rect& box, const engine::Sprite& hand) {
    if (!hand.getParent()) {
        return getCoveredShare(box, hand);
    }
    engine::Node& pulse = *const_cast<engine::Node*>(hand.getParent());
    const float scale = pulse.getScale();
    pulse.setScale(std::max(scale, 1.f));
    const float share = getCoveredShare(box, hand);
    pulse.setScale(scale);
    return share;
}

// A hand on its way with a card keeps this far, in points, from a button that it does not mean, but for less below it
// while it points down: nearer, it seems to point at it, as a new player reads a raider's bubble or the skull beside
// its way. It may touch that room by this many square points, a corner of its picture's clear room.
constexpr float kRoomADragLeavesAButton = 24;
constexpr float kMostAreaOfAButtonsRoomADragMayTouch = 48;

// Whether the fingertip there is seen to take the card: on it, or lifting it out of its row.
bool isTakingTheCard(engine::Vec2 tip, const engine::Rect& face) {
    return getTakingRoom(face).contains(tip);
}

// Whether the button is what the drag means: the card that it takes, or where it drops it.
bool isMeantByDrag(const Tutorial& page, const Tutorial::Drag& drag, const Tutorial::Shown& thing) {
    if (const engine::Node* card = page.findDragStart();
        card && (isPartOf(thing.node, card) || isPartOf(card, thing.node))) {
        return true;
    }
    return thing.box.contains(drag.way.end);
}

// Dropping the card on a tower place, the hand presses the place from its rim, straight or aslant: the stone pad that
// it asks the player to build on stays to be seen, its middle all but a touch.
void findDropFaults(const std::string& name, const Tutorial::Drag& drag, engine::Sprite& hand,
                    std::vector<std::string>& faults) {
    const auto* battle = dynamic_cast<GameScene*>(engine::director().getRunningScene());
    if (!battle || !battle->getGameLayer()) {
        return;
    }
    engine::Node& fingertip = *hand.getParent();
    fingertip.setPosition(fingertip.getParent()->convertToNodeSpace(drag.way.end));
    for (const IntrusivePtr<TowerPlace>& place : battle->getGameLayer()->getFreeTowerPlaces()) {
        const engine::Rect box = getShownBox(*place);
        if (!place->isVisibleInTree() || !box.contains(drag.way.end)) {
            continue;
        }
        if (const float share = getCoveredShare(getMarkBox(box), hand); share > kMostOfAMarkAHandMayCover) {
            faults.push_back(fmt::format("{}: dropping the card on {}, the hand hides {:.0f}% of its middle {}", name,
                                         getNodeFullPath(place.get()), 100 * share, describe(getMarkBox(box))));
        }
    }
}

// A hand that shows a drag, wherever it stands on its way from the card to the place, hides no text: not the card's
// counter as it takes the card, nor what it passes. The row of cards is too tight for the whole of its drawn box to
// keep off every counter: the hand itself does. Nor does it pass, at its largest, over a button that it does not mean.
void findDragFaults(const Tutorial& page, const Tutorial::Drag& drag, engine::Sprite& hand,
                    const std::vector<Tutorial::Shown>& shown, std::vector<std::string>& faults) {
    const std::string name = page.getName();
    const engine::Node* card = page.findDragStart();
    constexpr int kSteps = 24;
    engine::Node& fingertip = *hand.getParent();
    const engine::Vec2 was = fingertip.getPosition();
    const float turn = hand.getRotation();
    hand.setRotation(drag.rotation);
    std::vector<const engine::Node*> hidden;
    for (int step = 0; step <= kSteps; ++step) {
        const engine::Vec2 tip = drag.way.at(static_cast<float>(step) / kSteps);
        fingertip.setPosition(fingertip.getParent()->convertToNodeSpace(tip));
        if (step == 0) {
            findFaultsOnTheTakenCard(name, tip, hand, shown, faults);
        }
        for (const Tutorial::Shown& thing : shown) {
            if (float share = 0; passesOverText(thing, hand, share) && std::ranges::count(hidden, thing.node) == 0) {
                hidden.push_back(thing.node);
                faults.push_back(fmt::format("{}: on its way, at {:.0f},{:.0f}, the hand hides {:.0f}% of {}", name,
                                             tip.x, tip.y, 100 * share, describe(thing)));
            }
            if (thing.kind != Tutorial::Shown::Kind::Button || thing.givesWay ||
                std::ranges::count(hidden, thing.node) > 0 ||
                (card && (isTakingTheCard(tip, tutorial::getFaceBox(*card)) ||
                          standsOverTheCard(thing.box, tutorial::getFaceBox(*card), tutorial::getHandPicture(hand)))) ||
                isMeantByDrag(page, drag, thing)) {
                continue;
            }
            const engine::Rect room = getPassingRoom(thing.box, drag.rotation, kRoomADragLeavesAButton);
            if (const float share = getCoveredShareAtLargest(room, hand);
                share * room.size.width * room.size.height > kMostAreaOfAButtonsRoomADragMayTouch) {
                hidden.push_back(thing.node);
                faults.push_back(fmt::format("{}: on its way, at {:.0f},{:.0f}, the hand passes within {:.0f} points "
                                             "of {}, which it does not mean, over {:.0f} square points of that room",
                                             name, tip.x, tip.y, kRoomADragLeavesAButton, describe(thing),
                                             share * room.size.width * room.size.height));
            }
        }
    }
    findDropFaults(name, drag, hand, faults);
    fingertip.setPosition(was);
    hand.setRotation(turn);
}

// A hand that lays a copy on the workshop's bench, where a copy lies already, takes one that makes a pair with it: any
// other would put that one back on the shelf, and merge nothing.
void findBenchFaults(const std::string& name, const Tutorial& page, const Tutorial::Drag& drag,
                     std::vector<std::string>& faults) {
    const auto* copy = dynamic_cast<const UICard*>(page.findDragStart());
    const auto* bench = copy ? dynamic_cast<const DeckController*>(copy->getParent()) : nullptr;
    if (!drag.slot || !bench || bench->getMode() != DeckController::Mode::Upgrade) {
        return;
    }
    for (const IntrusivePtr<UICard>& laid : bench->getDeck()) {
        if (laid.get() == copy || !(*laid == *copy)) {
            faults.push_back(fmt::format("{}: the hand lays {} at level {} on the bench by {} at level {}, which it "
                                         "makes no pair with",
                                         name, copy->getName(), copy->getCardLevel(), laid->getName(),
                                         laid->getCardLevel()));
        }
    }
}

// How near to the robot, in points, a drop counts as one on the robot itself.
constexpr float kOnTheRobot = 12;

// A hand that drags a card of the robot's skills drops it where the skill strikes a raider, while one is within its
// reach: not on the robot itself, in the middle of the ring, which a skill that strikes round where it lands misses.
void findSkillDropFaults(const std::string& name, const Tutorial& page, const Tutorial::Drag& drag,
                         std::vector<std::string>& faults) {
    const engine::Node* card = page.findDragStart();
    const GameBoard* board = GameBoard::findFor(const_cast<Tutorial*>(&page));
    const UnitRobot* robot = board ? board->getRobot() : nullptr;
    if (!card || !robot || !robot->getSkillParameter(card->getName()).isExist("radius")) {
        return;
    }
    const engine::Vec2 drop = drag.way.end;
    if ((drop - tutorial::getWorldPosition(*robot)).length() > kOnTheRobot) {
        return;
    }
    for (const IntrusivePtr<Unit>& unit : board->getUnits()) {
        if (unit->getType() == UnitType::Creep && unit->isAlive() && unit->isVisibleInTree() &&
            robot->isCanActivateSkill(card->getName(), unit->getPosition())) {
            faults.push_back(fmt::format("{}: the hand drops {} on the robot, where {} stands within its reach", name,
                                         card->getName(), getNodeFullPath(unit.get())));
            return;
        }
    }
}

// A hand that presses a flag of the map leaves its cloth, which bears the level's number or mark, seen but for this
// share: it presses the pole or the foot.
constexpr float kMostOfAClothAHandMayCover = 0.02f;

// Where a hand presses a flag of the map: its pole, a little left of the picture's middle from the foot up, or the
// foot itself, a disc under the pole.
std::vector<engine::Rect> findFlagPressPlaces(const engine::Node& pressed) {
    const engine::Node* picture = pressed.getChildByName("normal");
    if (!tutorial::isMapFlag(pressed) || !picture) {
        return {};
    }
    const engine::Rect box = getShownBox(*picture);
    return {{box.minX() + 0.40f * box.size.width, box.minY() + 0.12f * box.size.height, 0.08f * box.size.width,
             0.86f * box.size.height},
            {box.minX() + 0.15f * box.size.width, box.minY(), 0.7f * box.size.width, 0.15f * box.size.height}};
}

// A bubble lies over at most this share of a panel of its screen that it does not point at.
constexpr float kMostOfAPanelABubbleMayCover = 0.4f;

// The screen that the page stands over: the layer of the running scene that holds it.
const engine::Node* findScreenOf(const engine::Node& page) {
    const engine::Node* scene = engine::director().getRunningScene();
    const engine::Node* screen = &page;
    while (screen->getParent() && screen->getParent() != scene) {
        screen = screen->getParent();
    }
    return screen->getParent() == scene && screen != &page ? screen : nullptr;
}

// A bubble that stands over a panel or a well of its screen that it does not point at leaves most of it, and every
// word written on it, to be read: even a note that the page lets it lie over belongs to the panel, not to the page.
void findPanelFaults(const Tutorial& page, const engine::Rect& bubble, const std::vector<engine::Node*>& targets,
                     std::vector<std::string>& faults) {
    const engine::Node* screen = findScreenOf(page);
    if (!screen) {
        return;
    }
    std::vector<std::pair<const engine::Node*, engine::Rect>> panels;
    std::vector<std::pair<const engine::Label*, engine::Rect>> texts;
    recursiveApply(const_cast<engine::Node*>(screen), [&](engine::Node* node) {
        for (const engine::Node* up = node; up; up = up->getParent()) {
            if (up == &page) {
                return;
            }
        }
        if (!node->isVisibleInTree() || !node->isRunning() || node->getDisplayedOpacity() == 0) {
            return;
        }
        if (isPanel(*node)) {
            const bool pointedAt = std::ranges::any_of(
                targets, [&](const engine::Node* target) { return tutorial::isSameOrWithin(*node, *target); });
            if (const engine::Rect box = getShownBox(*node); !pointedAt && !box.size.isEmpty()) {
                panels.emplace_back(node, box);
            }
        } else if (const auto* label = dynamic_cast<const engine::Label*>(node);
                   label && label->getString().find_first_not_of(" \t\r\n") != std::string::npos) {
            if (const engine::Rect letters = engine::getInkBox(label->getLayout()); !letters.size.isEmpty()) {
                texts.emplace_back(label, label->getNodeToWorldTransform().apply(letters));
            }
        }
    });
    for (const auto& [panel, box] : panels) {
        if (const float share = getOverlapArea(bubble, box) / (box.size.width * box.size.height);
            share > kMostOfAPanelABubbleMayCover) {
            faults.push_back(fmt::format("{}: the bubble {} covers {:.0f}% of the panel {} {}", page.getName(),
                                         describe(bubble), 100 * share, getNodeFullPath(panel), describe(box)));
        }
        for (const auto& [label, letters] : texts) {
            if (box.contains(letters.center()) && label->isInFrontOf(*panel) && getOverlapArea(bubble, letters) > 0) {
                faults.push_back(fmt::format("{}: the bubble {} covers the text \"{}\" {} of the panel {}",
                                             page.getName(), describe(bubble), label->getString(), describe(letters),
                                             getNodeFullPath(panel)));
            }
        }
    }
}

// A page on the world map lies over none of the map's own panels that it does not point at, such as the daily
// reward's, nor over a region's name unless it says that it may: neither its bubble, cross and all, nor the hand, but
// for a touch of its picture. Over the map, nothing frames such a panel but its own edge, which a line on it hides.
constexpr float kMostOfAMapPanelAHandMayCover = 48; // square points, as a drag may touch a button's room

void findMapPanelFaults(const Tutorial& page, const engine::Rect& bubble, const engine::Sprite* hand,
                        const std::vector<engine::Node*>& targets, std::vector<std::string>& faults) {
    const engine::Node* screen = findScreenOf(page);
    if (!screen || screen->getName() != "maplayer") {
        return;
    }
    recursiveApply(const_cast<engine::Node*>(screen), [&](engine::Node* node) {
        for (const engine::Node* up = node; up; up = up->getParent()) {
            if (up == &page) {
                return;
            }
        }
        const bool regionName = node->getName() == "plate" && node->getParent() && node->getParent()->getParent() &&
                                node->getParent()->getParent()->getName() == "regions";
        if ((!isPanel(*node) && !regionName) || !node->isVisibleInTree() || !node->isRunning() ||
            node->getDisplayedOpacity() == 0 || page.mayLieOver(*node) ||
            std::ranges::any_of(targets, [&](const engine::Node* target) {
                return tutorial::isSameOrWithin(*node, *target) || tutorial::isSameOrWithin(*target, *node);
            })) {
            return;
        }
        const engine::Rect box = getShownBox(*node);
        if (box.size.isEmpty()) {
            return;
        }
        if (!bubble.size.isEmpty() && getOverlapArea(bubble, box) > 0) {
            faults.push_back(fmt::format("{}: the bubble {} lies over the map's panel {} {}", page.getName(),
                                         describe(bubble), getNodeFullPath(node), describe(box)));
        }
        if (hand && hand->isVisibleInTree()) {
            if (const float covered = getCoveredShare(box, *hand) * box.size.width * box.size.height;
                covered > kMostOfAMapPanelAHandMayCover) {
                faults.push_back(fmt::format("{}: the hand lies over {:.0f} square points of the map's panel {} {}",
                                             page.getName(), covered, getNodeFullPath(node), describe(box)));
            }
        }
    });
}

// A bubble without a tail stands at most this far, in points, from the hand that presses what it speaks of, or without
// a hand from that itself: farther, nothing ties the two together, and it seems to speak of what lies beneath it.
constexpr float kFarthestTaillessBubble = 120;

// On the world map a line without a tail points at one of the things round its edge by its hand alone, or where it has
// none by standing beside it, and the map behind it is full of flags and names that it might be taken to speak of: it
// stands beside its hand, or beside what it speaks of.
void findTaillessMapFaults(const Tutorial& page, const engine::Rect& bubble, const engine::Sprite* hand,
                           const std::vector<engine::Node*>& targets, std::vector<std::string>& faults) {
    const engine::Node* screen = findScreenOf(page);
    if (!screen || screen->getName() != "maplayer" || bubble.size.isEmpty() || (!hand && targets.empty())) {
        return;
    }
    const engine::Rect beside = hand ? getShownBox(*hand) : getShownBox(*targets.front());
    if (const float gap = getGap(bubble, beside); gap > kFarthestTaillessBubble) {
        faults.push_back(fmt::format("{}: the bubble {} has no tail and stands {:.0f} points from {}", page.getName(),
                                     describe(bubble), gap,
                                     hand ? std::string("its hand") : getNodeFullPath(targets.front())));
    }
}

// What is drawn of a page's bubble, each part on its own: the box round them all takes in the corner between the body
// and a tail turned to a side, where nothing is drawn.
std::vector<engine::Rect> getBubbleParts(const Tutorial& page) {
    std::vector<engine::Rect> parts;
    if (const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(&page), "content/hint")) {
        for (const auto& child : hint->getOwnChildren()) {
            if (const engine::Rect box = getShownBox(*child); child->isVisible() && !box.size.isEmpty()) {
                parts.push_back(box);
            }
        }
    }
    return parts;
}

bool liesOver(std::span<const engine::Rect> parts, const engine::Rect& box) {
    return std::ranges::any_of(parts, [&](const engine::Rect& part) { return getOverlapArea(part, box) > 0; });
}

// A bubble over the battle field lies over no free tower place and over none of the first stretch of the roads, but
// what lies on what it points at.
void findFieldFaults(const Tutorial& page, const engine::Rect& bubble, const std::vector<engine::Node*>& targets,
                     std::vector<std::string>& faults) {
    const auto* layer = dynamic_cast<const GameLayer*>(findScreenOf(page));
    const Scroller* map = layer ? layer->getScroller() : nullptr;
    if (!map || !map->isVisible() || !layer->getGameBoard()) {
        return;
    }
    const engine::Rect screen({}, engine::director().getDesignSize());
    const auto onTarget = [&](const engine::Rect& box) {
        return std::ranges::any_of(targets,
                                   [&](const engine::Node* target) { return getShownBox(*target).intersects(box); });
    };
    const std::vector<engine::Rect> parts = getBubbleParts(page);
    for (const IntrusivePtr<TowerPlace>& place : layer->getFreeTowerPlaces()) {
        if (const engine::Rect box = getShownBox(*place);
            place->getActive() && place->isVisible() && !onTarget(box) && liesOver(parts, box)) {
            faults.push_back(fmt::format("{}: the bubble {} covers the free tower place {} {}", page.getName(),
                                         describe(bubble), place->getName(), describe(box)));
        }
    }
    for (const engine::Rect& road :
         findGroundRoadEntryOnScreen(*layer->getGameBoard(), *map, screen, kRoadFirstStretch)) {
        if (!onTarget(road) && liesOver(parts, road)) {
            faults.push_back(fmt::format("{}: the bubble {} covers the road {} where the raiders come in",
                                         page.getName(), describe(bubble), describe(road)));
            break;
        }
    }
}

// A bubble over the world map leaves every flag in view to be read, whatever the page lets it lie over: its cloth with
// the level's number or mark, and the stars below it that tell how the level went.
void findFlagFaults(const Tutorial& page, const engine::Rect& bubble, std::vector<std::string>& faults) {
    recursiveApply(engine::director().getRunningScene(), [&](engine::Node* node) {
        if (!dynamic_cast<const engine::MenuItem*>(node) || !tutorial::isMapFlag(*node) || !node->isVisibleInTree() ||
            !node->isRunning() || node->getDisplayedOpacity() == 0) {
            return;
        }
        std::vector<std::pair<std::string, engine::Rect>> marks;
        if (const std::optional<engine::Rect> cloth = tutorial::findFlagCloth(*node)) {
            marks.emplace_back("cloth", *cloth);
        }
        for (const char* part : {"number", "stars"}) {
            if (const engine::Node* child = node->getChildByName(part); child && child->isVisible()) {
                if (const engine::Rect box = getShownBox(*child); !box.size.isEmpty()) {
                    marks.emplace_back(part, box);
                }
            }
        }
        for (const auto& [part, box] : marks) {
            if (getOverlapArea(bubble, box) > 0) {
                faults.push_back(fmt::format("{}: the bubble {} covers the {} of the flag {} {}", page.getName(),
                                             describe(bubble), part, getNodeFullPath(node), describe(box)));
            }
        }
    });
}

// A bubble over the world map leaves the ways between its flags seen, where the player's road goes on: no part of it
// lies over a dot of a curve or a stretch of an arrow, but on the flag that the page points at.
void findMapWayFaults(const Tutorial& page, const engine::Rect& bubble, std::vector<std::string>& faults) {
    const std::vector<engine::Rect> parts = getBubbleParts(page);
    for (const engine::Rect& way : page.findMapWays()) {
        if (liesOver(parts, way)) {
            faults.push_back(fmt::format("{}: the bubble {} covers the way between the map's flags {}", page.getName(),
                                         describe(bubble), describe(way)));
            return;
        }
    }
}

// The target that the page's hand presses, or that holds what it presses; none where it presses none of them.
const engine::Node* findPressedTarget(const Tutorial& page, std::span<engine::Node* const> targets) {
    const engine::Node* pressed = page.findPressed();
    if (!pressed) {
        return nullptr;
    }
    for (const engine::Node* target : targets) {
        if (tutorial::isSameOrWithin(*pressed, *target)) {
            return target;
        }
    }
    return nullptr;
}

// The tail and the hand show the player one thing: no other target stands nearer the tail's tip than the one the tail
// points at, nor on its way where that one does not, where the bubble may point at any of several, such as the towers
// of a field. A hand that drags there leads the eye on from the tip as it comes; one that presses it stands still
// beside it, and another target nearer the tip than the one that it presses is what the tail seems to point at.
void findTailAndHandFaults(const Tutorial& page, const engine::Node& tail, const engine::Node& aimed,
                           const engine::Rect& reached, std::span<engine::Node* const> targets,
                           std::vector<std::string>& faults) {
    const engine::Rect own = getShownBox(aimed);
    const engine::Node* pressed = page.findPressed();
    const float gap = getTipGap(tail, pressed ? own : reached);
    for (const engine::Node* other : targets) {
        if (isPartOf(other, &aimed)) {
            continue;
        }
        const engine::Rect box = getShownBox(*other);
        const bool seemsAimed = getTipGap(tail, box) < gap || (pointsAt(tail, box) && !pointsAt(tail, reached));
        if (seemsAimed) {
            faults.push_back(fmt::format("{}: the tail points at {} {}, the hand at {} {}", page.getName(),
                                         getNodeFullPath(other), describe(box),
                                         getNodeFullPath(pressed ? pressed : &aimed), describe(own)));
        }
    }
}

// The page's hand: the one that it lays on its screen, or one that a window of it holds beside its buttons.
const engine::Sprite* findPageHand(const Tutorial& page) {
    const engine::Sprite* found = nullptr;
    recursiveApply(const_cast<Tutorial*>(&page), [&](engine::Node* node) {
        const auto* picture = dynamic_cast<const engine::Sprite*>(node);
        if (!found && picture && picture->getName() == "hand" && picture->getParent() &&
            picture->getParent()->getName() == "hand" && picture->isVisibleInTree()) {
            found = picture;
        }
    });
    return found;
}

// A hint's words where they stand on the screen, by the ink of their letters, with the part of the hint that they are
// measured against: none while either is hidden or there are no words.
struct ShownWords {
    const engine::Label* label;
    engine::Rect words;
    const engine::Node* part;
};

std::optional<ShownWords> findShownWords(const engine::Node& hint, const char* partPath) {
    const auto* label = getNodeByPath<engine::Label>(const_cast<engine::Node*>(&hint), "text");
    const engine::Node* part = getNodeByPath(const_cast<engine::Node*>(&hint), partPath);
    if (!label || !part || !label->isVisibleInTree() || !part->isVisibleInTree()) {
        return std::nullopt;
    }
    const engine::Rect letters = engine::getInkBox(label->getLayout());
    if (letters.size.isEmpty()) {
        return std::nullopt;
    }
    return ShownWords{label, label->getNodeToWorldTransform().apply(letters), part};
}

// A bubble's words fill it: its widest line stands at most this far, in points, in from either of the bubble's sides.
// Farther, the lines sit squeezed in the middle of a wide bubble, as if wrapped for another box.
constexpr float kFarthestTextFromTheBubblesSide = 70;

void findEmptyBubbleFaults(const Tutorial& page, const engine::Node& hint, std::vector<std::string>& faults) {
    const std::optional<ShownWords> shown = findShownWords(hint, "bubble");
    if (!shown) {
        return;
    }
    const engine::Label* label = shown->label;
    const engine::Rect words = shown->words;
    const engine::Rect bubble = getShownBox(*shown->part);
    const float left = words.minX() - bubble.minX();
    const float right = bubble.maxX() - words.maxX();
    if (std::max(left, right) > kFarthestTextFromTheBubblesSide) {
        faults.push_back(fmt::format("{}: the bubble {} is {:.0f} points wider than its words \"{}\", which stand "
                                     "{:.0f} points in from its left and {:.0f} from its right",
                                     page.getName(), describe(bubble), bubble.size.width - words.size.width,
                                     label->getString(), left, right));
    }
}

// A bubble's words stand at least this far, in points, in from its sides, and from its top and its bottom: nearer,
// they seem to spill over the rim, as no other bubble's do. A low bubble of one line keeps less above and below it.
constexpr float kLeastRoomBesideTheWords = 13;
constexpr float kLeastRoomOverAndUnderTheWords = 8;

void findCrampedBubbleFaults(const Tutorial& page, const engine::Node& hint, std::vector<std::string>& faults) {
    const std::optional<ShownWords> shown = findShownWords(hint, "bubble");
    if (!shown) {
        return;
    }
    const engine::Label* label = shown->label;
    const engine::Rect words = shown->words;
    const engine::Rect bubble = getShownBox(*shown->part);
    const float left = words.minX() - bubble.minX();
    const float right = bubble.maxX() - words.maxX();
    const float top = bubble.maxY() - words.maxY();
    const float bottom = words.minY() - bubble.minY();
    // A hundredth of a point covers the rounding of the words' box to whole pixels.
    if (std::min(left, right) < kLeastRoomBesideTheWords - 0.01f ||
        std::min(top, bottom) < kLeastRoomOverAndUnderTheWords - 0.01f) {
        faults.push_back(
            fmt::format("{}: the bubble's words {} \"{}\" stand {:.0f} points in from its left, {:.0f} from "
                        "its right, {:.0f} from its top and {:.0f} from its bottom, nearer its rim than "
                        "the {:.0f} beside them and {:.0f} over and under them of the others",
                        page.getName(), describe(words), label->getString(), left, right, top, bottom,
                        kLeastRoomBesideTheWords, kLeastRoomOverAndUnderTheWords));
    }
}

// A bubble's cross stands at least this far, in points, from its words: nearer, it touches the last letters of a line,
// such as a comma, and seems to belong to them.
constexpr float kLeastGapFromCrossToWords = 2;

void findCrossFaults(const Tutorial& page, const engine::Node& hint, std::vector<std::string>& faults) {
    const std::optional<ShownWords> shown = findShownWords(hint, "menu/close");
    if (!shown) {
        return;
    }
    const engine::Label* label = shown->label;
    const engine::Rect words = shown->words;
    const engine::Rect box = getShownBox(*shown->part);
    if (const float gap = getGap(words, box); gap < kLeastGapFromCrossToWords) {
        faults.push_back(fmt::format("{}: the bubble's cross {} stands {:.0f} points from its words {} \"{}\"",
                                     page.getName(), describe(box), gap, describe(words), label->getString()));
    }
}

// What is wrong with one page: a bubble off the screen, naming nothing it points at or pointing at it out of sight,
// lying over what it points at or
// over its hand or over a text, card, button or tower of its screen, over any free tower place of its battle, the first
// stretch of its roads or the road near what it points at, or over more free tower places than it must to point at it
// with its tail,
// over much of a panel or any of its words, or whose text ends on a line of one word or a few short ones, or whose
// cross, or rim, stands against its words, with a tail that points elsewhere or ends far from what it points at, or
// without the tail that its layout gives it; a hand that hides much of a target, or any of a text or of a skill's dial,
// or that presses beside what it presses, on its mark or on a neighbour, or that presses nothing at all. A window or a
// panel drawn in front of the page, such as the small view of a duel's rival field, hides what of the bubble it lies
// over, whatever the page keeps clear of.
void findCoveredBubbleFaults(const Tutorial& page, const engine::Node& hint, const engine::Rect& bubble,
                             std::vector<std::string>& faults) {
    const engine::Node* body = getNodeByPath(const_cast<engine::Node*>(&hint), "bubble");
    const engine::Node& drawn = body ? *body : hint;
    recursiveApply(engine::director().getRunningScene(), [&](engine::Node* node) {
        if (isPartOf(node, &page) || !node->isVisibleInTree() || !node->isRunning() ||
            node->getDisplayedOpacity() == 0 || (!isPanel(*node) && !findFrameOpeningOnScreen(*node)) ||
            !node->isInFrontOf(drawn)) {
            return;
        }
        if (const engine::Rect box = getShownBox(*node); getOverlapArea(bubble, box) > 0) {
            faults.push_back(fmt::format("{}: the bubble {} is hidden under {} {}, drawn in front of it",
                                         page.getName(), describe(bubble), getNodeFullPath(node), describe(box)));
        }
    });
}

void findFaults(const Tutorial& page, std::vector<std::string>& faults) {
    const std::string name = page.getName();
    const std::vector<engine::Node*> targets = page.findTargets();
    const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(&page), "content/hint");
    // A window of the page, such as the question whether to help, holds its hand beside its own buttons.
    const engine::Sprite* hand = findPageHand(page);
    const bool showsHand = hand && hand->isVisibleInTree();
    const std::vector<Tutorial::Shown> shown = page.findShownThings();
    if (hint && hint->isVisibleInTree()) {
        const engine::Rect bubble = getShownBox(*hint);
        const engine::Size screen = engine::director().getDesignSize();
        if (bubble.minX() < -kTolerance || bubble.minY() < -kTolerance || bubble.maxX() > screen.width + kTolerance ||
            bubble.maxY() > screen.height + kTolerance) {
            faults.push_back(fmt::format("{}: the bubble {} is cut by the screen's edge", name, describe(bubble)));
        }
        if (const auto* label = getNodeByPath<engine::Label>(const_cast<engine::Node*>(hint), "text");
            label && tutorial::endsOnAShortLine(*label)) {
            faults.push_back(fmt::format("{}: the bubble's text ends on a line of one word or a few short ones: \"{}\"",
                                         name, label->getString()));
        }
        if (const engine::Node* text = getNodeByPath(const_cast<engine::Node*>(hint), "text")) {
            // A hundredth of a point covers the rounding of the text's box to whole pixels.
            if (const std::optional<float> size = findShownFontSize(*text); size && *size < kLeastTextSize - 0.01f) {
                faults.push_back(fmt::format("{}: the bubble's text is shrunk to {:.1f} points, below the {:.0f} of "
                                             "the others",
                                             name, *size, kLeastTextSize));
            }
        }
        findEmptyBubbleFaults(page, *hint, faults);
        findCrossFaults(page, *hint, faults);
        findCrampedBubbleFaults(page, *hint, faults);
        findCoveredBubbleFaults(page, *hint, bubble, faults);
        // A line that names nothing to point at, the word on a fallen hero say, stands over its screen alone.
        if (const engine::Node* tail = getNodeByPath(const_cast<engine::Node*>(hint), "tail");
            page.namesNoTarget() && tail && tail->isVisibleInTree()) {
            faults.push_back(
                fmt::format("{}: the bubble's tail points, where the page names nothing to point at", name));
        } else if (targets.empty() && !page.namesNoTarget()) {
            faults.push_back(fmt::format("{}: the bubble points at nothing that is there", name));
        }
        for (const engine::Node* target : targets) {
            if (const engine::Rect box = getShownBox(*target); getOverlapArea(bubble, box) > 0) {
                faults.push_back(fmt::format("{}: the bubble {} covers {} {}", name, describe(bubble),
                                             getNodeFullPath(target), describe(box)));
            }
        }
        if (page.hidesItsTail()) {
            faults.push_back(
                fmt::format("{}: the bubble {} has lost its tail, standing in line with nothing it points at", name,
                            describe(bubble)));
        }
        if (const engine::Node* tail = getNodeByPath(const_cast<engine::Node*>(hint), "tail");
            tail && tail->isVisibleInTree() && !targets.empty()) {
            // It points at the target that the hand presses, where the hand presses one; else at the first.
            const engine::Node* pressedTarget = findPressedTarget(page, targets);
            const engine::Node& aimed = pressedTarget ? *pressedTarget : *targets.front();
            // The hand that presses the target leads on to it from the tip: the tail may point at the two together.
            // A hand that drags a card there counts where it holds the card, wherever it is on its way.
            engine::Rect reached = getShownBox(aimed);
            if (const engine::Node* fingers = getNodeByPath(const_cast<Tutorial*>(&page), "content/hand");
                showsHand && fingers && fingers->getParent()) {
                engine::Rect hand = getShownBox(*fingers);
                if (const std::optional<Tutorial::Drag> drag = page.getDrag()) {
                    hand.origin += drag->way.end - fingers->getParent()->convertToWorldSpace(fingers->getPosition());
                }
                if (hand.intersects(reached)) {
                    reached = reached.unite(hand);
                }
            }
            if (!pointsAt(*tail, getShownBox(aimed)) && !pointsAt(*tail, reached)) {
                faults.push_back(fmt::format("{}: the tail points away from {}", name, getNodeFullPath(&aimed)));
            }
            // What lies past the screen's edge the player cannot see: a tail pointing there shows him nothing.
            if (const engine::Rect box = getShownBox(aimed); !box.intersects(engine::Rect({}, screen))) {
                faults.push_back(fmt::format("{}: the tail points at {} {}, out of sight", name,
                                             getNodeFullPath(&aimed), describe(box)));
            }
            if (const engine::Node* body = getNodeByPath(const_cast<engine::Node*>(hint), "bubble");
                body && isInsideItsBubble(*tail, getShownBox(*body))) {
                faults.push_back(fmt::format("{}: the tail stands inside its bubble {}, its tip on the bubble's face",
                                             name, describe(getShownBox(*body))));
            }
            const float gap = getTipGap(*tail, reached);
            if (gap > kFarthestTailTip) {
                faults.push_back(
                    fmt::format("{}: the tail's tip stands {:.0f} points from {}", name, gap, getNodeFullPath(&aimed)));
            }
            // A control nearer to the tip than what the tail points at, beside its way or on it, is what it seems
            // to point at.
            for (const Tutorial::Shown& thing : shown) {
                if (thing.kind == Tutorial::Shown::Kind::Text || isPartOf(thing.node, hint) ||
                    std::ranges::any_of(targets,
                                        [&](const engine::Node* target) { return isPartOf(thing.node, target); })) {
                    continue;
                }
                if (const float other = getTipGap(*tail, thing.box); other < gap) {
                    faults.push_back(
                        fmt::format("{}: the tail's tip ends {:.0f} points from {}, nearer than the {:.0f} "
                                    "from {}",
                                    name, other, describe(thing), gap, getNodeFullPath(&aimed)));
                }
            }
            findTailAndHandFaults(page, *tail, aimed, reached, targets, faults);
        }
        for (const Tutorial::Shown& thing : shown) {
            if (!thing.underBubble && getOverlapArea(bubble, thing.box) > 0) {
                faults.push_back(fmt::format("{}: the bubble {} covers {}", name, describe(bubble), describe(thing)));
            }
        }
        // Over the battle, the field where the player builds and the raiders walk stays to be seen.
        for (const engine::Rect& ground : page.findPlayGround()) {
            if (liesOver(getBubbleParts(page), ground)) {
                faults.push_back(fmt::format("{}: the bubble {} covers a free tower place or the road {}", name,
                                             describe(bubble), describe(ground)));
                break;
            }
        }
        // While the player's next tap goes on the field, to send a hero or the robot or to play a card, all of the
        // road is where it may go.
        if (auto* battle = dynamic_cast<GameScene*>(engine::director().getRunningScene());
            battle && battle->getGameLayer() && battle->getGameLayer()->isAwaitingFieldTap() &&
            battle->getGameLayer()->getScroller()) {
            const GameLayer& layer = *battle->getGameLayer();
            const engine::Rect screenBox({}, screen);
            for (const engine::Rect& road :
                 findGroundRoadOnScreen(*layer.getGameBoard(), *layer.getScroller(), screenBox)) {
                if (getOverlapArea(bubble, road) > 0) {
                    faults.push_back(fmt::format("{}: the bubble {} covers the road {} where the player is to tap",
                                                 name, describe(bubble), describe(road)));
                    break;
                }
            }
        }
        // Any free tower place may be where the player builds next, however far from what the bubble points at, and
        // the first stretch of each road is where he watches the raiders come in: the bubble leaves them all seen.
        findFieldFaults(page, bubble, targets, faults);
        // Where every place in line with what it points at covers some, the bubble stands where it covers the fewest.
        if (const std::optional<Tutorial::PlacesCovered> places = page.countPlacesCoveredInLine();
            places && places->fewest && places->now > *places->fewest) {
            faults.push_back(fmt::format("{}: the bubble {} covers {} free tower places, where in line with {} it "
                                         "could cover {}",
                                         name, describe(bubble), places->now, getNodeFullPath(targets.front()),
                                         *places->fewest));
        }
        findPanelFaults(page, bubble, targets, faults);
        findMapPanelFaults(page, bubble, showsHand ? hand : nullptr, targets, faults);
        findFlagFaults(page, bubble, faults);
        findMapWayFaults(page, bubble, faults);
        if (showsHand && getCoveredShare(bubble, *hand) > 0) {
            faults.push_back(fmt::format("{}: the bubble {} covers the hand", name, describe(bubble)));
        }
        if (const engine::Node* tail = getNodeByPath(const_cast<engine::Node*>(hint), "tail");
            !tail || !tail->isVisibleInTree()) {
            findTaillessMapFaults(page, bubble, showsHand ? hand : nullptr, targets, faults);
        }
    }
    if (!showsHand) {
        return;
    }
    // Left where nothing that it may press stands, such as a skill button that hides while it recharges, it would
    // seem to press whatever lies there, or the screen's corner.
    if (page.handPresses() && !page.findPressed()) {
        faults.push_back(fmt::format("{}: the hand presses nothing that is there", name));
    }
    // A hand may press a card, but not on its words; nor may one that shows a drag on a way of its own, which no
    // check can follow, lie over them where it stands.
    for (const Tutorial::Shown& thing : shown) {
        if (float share = 0; !page.getDrag() && hidesText(thing, *hand, share)) {
            faults.push_back(fmt::format("{}: the hand hides {:.0f}% of {}", name, 100 * share, describe(thing)));
        }
    }
    if (const std::optional<Tutorial::Drag> drag = page.getDrag()) {
        findDragFaults(page, *drag, const_cast<engine::Sprite&>(*hand), shown, faults);
        findSkillDropFaults(name, page, *drag, faults);
        findBenchFaults(name, page, *drag, faults);
    }
    for (const Tutorial::Shown& thing : shown) {
        if (const float share = getCoveredShare(thing.box, *hand);
            thing.kind == Tutorial::Shown::Kind::Dial && share > kMostOfADialAHandMayCover) {
            faults.push_back(fmt::format("{}: the hand hides {:.0f}% of {}", name, 100 * share, describe(thing)));
        }
    }
    for (const engine::Node* target : targets) {
        const engine::Rect box = getShownBox(*target);
        const float share = getCoveredShare(box, *hand);
        if (share > kMostOfTargetAHandMayCover) {
            faults.push_back(fmt::format("{}: the hand hides {:.0f}% of {} {}", name, 100 * share,
                                         getNodeFullPath(target), describe(box)));
        }
        // What it points at, drawn over the hand, would seem to stand between the hand and the player.
        if (share > 0 && !hand->isInFrontOf(*target)) {
            faults.push_back(fmt::format("{}: the hand is drawn beneath {}", name, getNodeFullPath(target)));
        }
    }
    if (const engine::Node* pressed = page.findPressed(); pressed && page.handPresses()) {
        // It presses the one it asks for, not a neighbour too, and leaves that one's mark to be seen.
        for (const Tutorial::Shown& thing : shown) {
            if (thing.kind == Tutorial::Shown::Kind::Text ||
                (thing.kind == Tutorial::Shown::Kind::Tower && tutorial::isControl(*pressed)) ||
                tutorial::isSameOrWithin(*thing.node, *pressed)) {
                continue;
            }
            const bool isPicture =
                thing.kind == Tutorial::Shown::Kind::Reward || thing.kind == Tutorial::Shown::Kind::Icon;
            if (const float share = getCoveredShareAtLargest(thing.box, *hand);
                isPicture && share > kMostOfAPictureBesideAHandMayCover) {
                faults.push_back(fmt::format("{}: the hand, pressing {}, hides {:.0f}% of {}", name,
                                             getNodeFullPath(pressed), 100 * share, describe(thing)));
                continue;
            }
            if (const float share = getCoveredShare(thing.box, *hand); share > kMostOfTargetAHandMayCover) {
                faults.push_back(fmt::format("{}: the hand, pressing {}, hides {:.0f}% of {}", name,
                                             getNodeFullPath(pressed), 100 * share, describe(thing)));
            }
        }
        if (const std::optional<engine::Rect> cloth = tutorial::findFlagCloth(*pressed)) {
            if (const float share = getCoveredShare(*cloth, *hand); share > kMostOfAClothAHandMayCover) {
                faults.push_back(fmt::format("{}: the hand hides {:.0f}% of the cloth of {} {}", name, 100 * share,
                                             getNodeFullPath(pressed), describe(*cloth)));
            }
        }
        if (!tutorial::findFlagCloth(*pressed)) {
            for (const engine::Rect& inner :
                 getPictureBoxes(tutorial::getFaceBox(*pressed), tutorial::findLabelBoxes(*pressed),
                                 tutorial::findFacePictures(*pressed))) {
                if (const float share = getCoveredShare(inner, *hand); share > kMostOfAPictureAHandMayCover) {
                    faults.push_back(fmt::format("{}: the hand hides {:.0f}% of the picture and words of {} {}", name,
                                                 100 * share, getNodeFullPath(pressed), describe(inner)));
                }
            }
        }
        // On a button with words a hand that points straight at it presses at the edge, its body beyond the face,
        // not up against the words; one turned aslant presses a corner's side, clear of them.
        const bool straight = isStraightTurn(hand->getRotation());
        if (const engine::Rect face = tutorial::getFaceBox(*pressed);
            straight && !page.getDrag() && tutorial::isControl(*pressed) && !tutorial::findFlagCloth(*pressed) &&
            !tutorial::findLabelBoxes(*pressed).empty()) {
            const engine::Node& finger = *hand->getParent();
            const engine::Vec2 at = finger.getParent()->convertToWorldSpace(finger.getPosition());
            const float inside =
                std::min({at.x - face.minX(), face.maxX() - at.x, at.y - face.minY(), face.maxY() - at.y});
            if (inside > kDeepestPressAtTheEdge) {
                faults.push_back(fmt::format("{}: the hand presses {:.0f} points inside the edge of {} {}", name,
                                             inside, getNodeFullPath(pressed), describe(face)));
            }
        }
        for (const engine::Rect& letters : tutorial::findLabelBoxes(*pressed)) {
            const engine::Rect room(letters.origin - engine::Vec2(kRoomRoundPressedWords, kRoomRoundPressedWords),
                                    engine::Size(letters.size.width + 2 * kRoomRoundPressedWords,
                                                 letters.size.height + 2 * kRoomRoundPressedWords));
            if (const float share = getCoveredShare(room, *hand); share > kMostOfTheRoomRoundWordsAHandMayCover) {
                faults.push_back(fmt::format("{}: the hand lies over {:.0f}% of the room round the words of {} {}",
                                             name, 100 * share, getNodeFullPath(pressed), describe(room)));
            }
        }
        // On a card that charges, it leaves the bar that says when the card may be played.
        for (const engine::Node* card = pressed; card; card = card->getParent()) {
            if (const std::optional<engine::Rect> bar = tutorial::findChargeBar(*card)) {
                if (const float share = getCoveredShare(*bar, *hand); share > kMostOfADialAHandMayCover) {
                    faults.push_back(fmt::format("{}: the hand hides {:.0f}% of the charge bar {} of {}", name,
                                                 100 * share, describe(*bar), getNodeFullPath(card)));
                }
                break;
            }
        }
        // A flag's middle is its pole, which the hand presses; its cloth is its mark.
        const engine::Rect mark = getMarkBox(tutorial::getFaceBox(*pressed));
        if (const float share = getCoveredShare(mark, *hand);
            share > kMostOfAMarkAHandMayCover && !tutorial::findFlagCloth(*pressed)) {
            faults.push_back(fmt::format("{}: the hand hides {:.0f}% of the middle of {} {}", name, 100 * share,
                                         getNodeFullPath(pressed), describe(mark)));
        }
        const engine::Node& fingertip = *hand->getParent();
        const engine::Vec2 tip = fingertip.getParent()->convertToWorldSpace(fingertip.getPosition());
        const auto reaches = [&](const engine::Rect& box) {
            return tip.x >= box.minX() - kFingertipReach && tip.x <= box.maxX() + kFingertipReach &&
                   tip.y >= box.minY() - kFingertipReach && tip.y <= box.maxY() + kFingertipReach;
        };
        const engine::Rect box = getShownBox(*pressed);
        const engine::Rect face = tutorial::getFaceBox(*pressed);
        const bool nearSide = std::min(tip.x - face.minX(), face.maxX() - tip.x) < kCornerOfAFace;
        const bool nearEnd = std::min(tip.y - face.minY(), face.maxY() - tip.y) < kCornerOfAFace;
        if (tutorial::isControl(*pressed) && !tutorial::findFlagCloth(*pressed) && nearSide && nearEnd) {
            faults.push_back(fmt::format("{}: the hand presses at {:.0f},{:.0f}, on the corner of {} {}", name, tip.x,
                                         tip.y, getNodeFullPath(pressed), describe(face)));
        }
        if (!reaches(box)) {
            faults.push_back(fmt::format("{}: the hand presses at {:.0f},{:.0f}, beside {} {}", name, tip.x, tip.y,
                                         getNodeFullPath(pressed), describe(box)));
        } else if (const std::vector<engine::Rect> flag = findFlagPressPlaces(*pressed);
                   !flag.empty() && std::ranges::none_of(flag, reaches)) {
            // The picture of a flag is mostly air round its pole and cloth.
            faults.push_back(fmt::format("{}: the hand presses at {:.0f},{:.0f}, short of the pole of {} {}", name,
                                         tip.x, tip.y, getNodeFullPath(pressed), describe(flag.front())));
        }
    }
}

// A hand, the page's own or one that a window of it holds, leaves every word of the page to be read but its
// bubble's, which it stands beside.
void findOwnTextFaults(const Tutorial& page, const engine::Sprite& hand, std::vector<std::string>& faults) {
    const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(&page), "content/hint");
    recursiveApply(const_cast<Tutorial*>(&page), [&](engine::Node* node) {
        const auto* label = dynamic_cast<const engine::Label*>(node);
        if (!label || !label->isVisibleInTree() || label->getDisplayedOpacity() == 0 ||
            (hint && tutorial::isSameOrWithin(*label, *hint))) {
            return;
        }
        const engine::Rect letters = engine::getInkBox(label->getLayout());
        if (letters.size.isEmpty()) {
            return;
        }
        const Tutorial::Shown text{label, label->getNodeToWorldTransform().apply(letters), Tutorial::Shown::Kind::Text};
        if (float share = 0; hidesText(text, hand, share)) {
            faults.push_back(
                fmt::format("{}: the hand hides {:.0f}% of {}", page.getName(), 100 * share, describe(text)));
        }
    });
}

// A hand lies wholly in the opening of a window's frame, or wholly off the frame: on its rim, the cuff or the
// fingers seem to poke out of the window, or into it from outside. It is seen at rest, as the press shrinks it.
void findHandOnFrames(const Tutorial& page, const engine::Sprite& hand, std::vector<std::string>& faults) {
    if (!hand.getParent()) {
        return;
    }
    engine::Node& pulse = *const_cast<engine::Node*>(hand.getParent());
    const float scale = pulse.getScale();
    pulse.setScale(1);
    recursiveApply(engine::director().getRunningScene(), [&](engine::Node* node) {
        const std::optional<engine::Rect> opening = findFrameOpeningOnScreen(*node);
        if (!opening || !node->isVisibleInTree() || !node->isRunning() || node->getDisplayedOpacity() == 0) {
            return;
        }
        const engine::Rect frame = node->getNodeToWorldTransform().apply(engine::Rect({}, node->getContentSize()));
        const std::array rim{
            engine::Rect(frame.minX(), frame.minY(), opening->minX() - frame.minX(), frame.size.height),
            engine::Rect(opening->maxX(), frame.minY(), frame.maxX() - opening->maxX(), frame.size.height),
            engine::Rect(frame.minX(), frame.minY(), frame.size.width, opening->minY() - frame.minY()),
            engine::Rect(frame.minX(), opening->maxY(), frame.size.width, frame.maxY() - opening->maxY()),
        };
        if (std::ranges::any_of(rim, [&](const engine::Rect& side) { return getCoveredShare(side, hand) > 0; })) {
            faults.push_back(fmt::format("{}: the hand lies on the rim of the window's frame {}, round its opening {}",
                                         page.getName(), describe(frame), describe(*opening)));
        }
    });
    pulse.setScale(scale);
}

std::vector<std::string> findHintFaults() {
    std::vector<std::string> faults;
    int pages = 0;
    recursiveApply(engine::director().getRunningScene(), [&](engine::Node* node) {
        if (const auto* page = dynamic_cast<const Tutorial*>(node);
            page && page->isVisibleInTree() && page->isRunning()) {
            ++pages;
            findFaults(*page, faults);
            if (const engine::Sprite* hand = findPageHand(*page)) {
                findOwnTextFaults(*page, *hand, faults);
                findHandOnFrames(*page, *hand, faults);
            }
        }
    });
    if (pages == 0) {
        faults.push_back("no tutorial page is open");
    }
    return faults;
}

// The first page that shows, with what its bubble says; empty while none does.
std::string findShownPage(std::span<const std::string> allowed) {
    std::string found;
    recursiveApply(engine::director().getRunningScene(), [&](engine::Node* node) {
        const auto* page = dynamic_cast<const Tutorial*>(node);
        if (!found.empty() || !page || !page->isVisibleInTree() || !page->isRunning() ||
            std::ranges::count(allowed, page->getName()) > 0) {
            return;
        }
        const auto* text = getNodeByPath<engine::Label>(const_cast<Tutorial*>(page), "content/hint/text");
        found = fmt::format("{} \"{}\"", getNodeFullPath(page), text ? text->getString() : "");
    });
    return found;
}

// From now on, the first frame in which any page shows fails, but those named: for a player who declined the help,
// those meant for him; for one who has done what some pages teach, all but those.
void forbidHints(Driver& driver, const Words& words) {
    driver.addFrameCheck([allowed = std::vector<std::string>(words.begin(), words.end())] {
        if (const std::string page = findShownPage(allowed); !page.empty()) {
            fail("a hint shows that this player is not to see: {}", page);
        }
    });
}

void checkHints(Driver&, const Words&) {
    if (const std::string list = listFaults(findHintFaults()); !list.empty()) {
        fail("a hint hides what it shows:{}", list);
    }
}

const CommandTable kCommands{
    {"check-hints", checkHints},
    {"forbid-hints [PAGE]...", forbidHints},
    {"hint-faults", [](Driver&, const Words&) { fmt::print("hint faults:{}\n", listFaults(findHintFaults())); }},
};

} // namespace
} // namespace drive
