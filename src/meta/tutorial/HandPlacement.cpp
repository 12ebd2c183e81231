#include "meta/tutorial/HandPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// Rounding: less than this, in points, is no overlap and no step off the screen.
constexpr float kTolerance = 0.5f;

// A hand pressing from beyond a button's edge has its fingertip this far inside that edge, in points, or half way to
// the middle on a small button: a button's words and picture stand in its middle. Where it can, it presses nearer the
// edge, and leaves the picture seen.
constexpr float kTipInsideEdge = 16;
constexpr float kTipAtEdge = 6;
// A fingertip nearer than this to two edges of a face presses its corner from the gap beside it, where it seems to
// point at the neighbour as much as at the button.
constexpr float kLeastCornerInset = 10;
// The picture has clear corners: it may lie over this much of a box, and at most this many square points, and leave
// all of it seen.
constexpr float kShareAHandMayTouch = 0.08f;
constexpr float kAreaAHandMayTouch = 36;
// It leaves at least the rest of the button to be seen,
constexpr float kMostOfButtonAHandMayCover = 1.f / 3;
// and its middle, where its mark stands (a tick, a picture), all but a touch;
constexpr float kMostOfMarkAHandMayCover = 0.05f;
// where a side allows, it presses at the edge and leaves the button's picture and words all but a touch.
constexpr float kMostOfPictureAHandMayCover = 0.02f;
// The turns tried, pointing up, up and to the right, and so on clockwise.
constexpr int kTurns = 8;
// How far a fingertip slides along an edge from its middle, as a share of the edge.
constexpr float kSlideAlongEdge = 0.25f;

engine::Vec2 turnClockwise(engine::Vec2 point, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return {cosine * point.x + sine * point.y, -sine * point.x + cosine * point.y};
}

bool isHandOnScreen(const HandPose& pose, const engine::Rect& picture, const engine::Rect& screen) {
    return std::ranges::all_of(getHandOutline(pose, picture), [&](engine::Vec2 corner) {
        return corner.x >= screen.minX() - kTolerance && corner.x <= screen.maxX() + kTolerance &&
               corner.y >= screen.minY() - kTolerance && corner.y <= screen.maxY() + kTolerance;
    });
}

// How much of the boxes the hand lies over, in square points.
float getHandCoveredArea(const HandPose& pose, const engine::Rect& picture, std::span<const engine::Rect> keepClear) {
    float area = 0;
    for (const engine::Rect& box : keepClear) {
        const float boxArea = box.size.width * box.size.height;
        if (const float covered = getHandCoveredShare(pose, picture, box) * boxArea;
            covered > std::min(kShareAHandMayTouch * boxArea, kAreaAHandMayTouch)) {
            area += covered;
        }
    }
    return area;
}

// How much of the texts the hand's drawn box lies over, in square points: the texts come with the room round their
// letters, so that all of any is too much.
float getTextCoveredArea(const HandPose& pose, const engine::Rect& picture, std::span<const engine::Rect> texts) {
    const std::vector<engine::Vec2> corners = getHandCorners(pose, picture);
    float area = 0;
    for (const engine::Rect& box : texts) {
        if (const float covered = getCoveredShare(corners, box) * box.size.width * box.size.height;
            covered > kTolerance) {
            area += covered;
        }
    }
    return area;
}

// What must stay seen counts for more than any amount of what may move or be passed by.
constexpr float kWhatStaysWeight = 1e4f;

// How much a hand in that pose lies over: any of the boxes kept clear or the texts counts for more than all of what
// may move.
float getWeightedCover(const HandPose& pose, const engine::Rect& picture, std::span<const engine::Rect> keepClear,
                       std::span<const engine::Rect> texts, std::span<const engine::Rect> mayMove) {
    return (getHandCoveredArea(pose, picture, keepClear) + getTextCoveredArea(pose, picture, texts)) *
               kWhatStaysWeight +
           getHandCoveredArea(pose, picture, mayMove);
}

} // namespace

bool isStraightTurn(float rotation) {
    constexpr float kLeastSlant = 0.5f; // degrees
    const float offQuarter = std::fmod(std::abs(rotation), 90.f);
    return std::min(offQuarter, 90 - offQuarter) <= kLeastSlant;
}

float getHandPoseCover(const HandPose& pose, const engine::Rect& picture, std::span<const engine::Rect> keepClear,
                       std::span<const engine::Rect> texts, const engine::Rect& screen,
                       std::span<const engine::Rect> mayMove) {
    return isHandOnScreen(pose, picture, screen) ? getWeightedCover(pose, picture, keepClear, texts, mayMove)
                                                 : std::numeric_limits<float>::max();
}

namespace {

// The outline of the hand's picture pointing up, as shares of its box from the lower left: a narrow finger, a broad
// palm with the thumb out to the left, and the cuff.
constexpr std::array<engine::Vec2, 13> kHandShape{{{0.26f, 0.98f},
                                                   {0.50f, 0.98f},
                                                   {0.50f, 0.70f},
                                                   {0.76f, 0.66f},
                                                   {0.89f, 0.59f},
                                                   {0.89f, 0.28f},
                                                   {0.86f, 0.04f},
                                                   {0.30f, 0.04f},
                                                   {0.26f, 0.20f},
                                                   {0.06f, 0.42f},
                                                   {0.10f, 0.56f},
                                                   {0.22f, 0.56f},
                                                   {0.26f, 0.53f}}};

} // namespace

std::vector<engine::Vec2> getHandOutline(const HandPose& pose, const engine::Rect& picture) {
    std::vector<engine::Vec2> outline;
    for (const engine::Vec2 share : kHandShape) {
        const engine::Vec2 point(picture.minX() + share.x * picture.size.width,
                                 picture.minY() + share.y * picture.size.height);
        outline.push_back(pose.tip + turnClockwise(point, pose.rotation));
    }
    return outline;
}

bool liesOnHand(engine::Vec2 point, const engine::Rect& picture) {
    // Counts the outline's edges that a ray from the point to the right crosses.
    bool inside = false;
    for (std::size_t index = 0; index < kHandShape.size(); ++index) {
        const engine::Vec2 share = kHandShape[index];
        const engine::Vec2 next = kHandShape[(index + 1) % kHandShape.size()];
        const engine::Vec2 from(picture.minX() + share.x * picture.size.width,
                                picture.minY() + share.y * picture.size.height);
        const engine::Vec2 to(picture.minX() + next.x * picture.size.width,
                              picture.minY() + next.y * picture.size.height);
        if ((from.y > point.y) != (to.y > point.y) &&
            point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) {
            inside = !inside;
        }
    }
    return inside;
}

float getHandCoveredShare(const HandPose& pose, const engine::Rect& picture, const engine::Rect& box) {
    const std::vector<engine::Vec2> outline = getHandOutline(pose, picture);
    return getCoveredShare(outline, box);
}

std::vector<engine::Vec2> getHandCorners(const HandPose& pose, const engine::Rect& picture) {
    std::vector<engine::Vec2> corners;
    for (const engine::Vec2 corner :
         {engine::Vec2(picture.minX(), picture.minY()), engine::Vec2(picture.maxX(), picture.minY()),
          engine::Vec2(picture.maxX(), picture.maxY()), engine::Vec2(picture.minX(), picture.maxY())}) {
        corners.push_back(pose.tip + turnClockwise(corner, pose.rotation));
    }
    return corners;
}

float getCoveredShare(std::span<const engine::Vec2> shape, const engine::Rect& box) {
    if (box.size.isEmpty()) {
        return 0;
    }
    // The outline cut down to the box, one edge of the box at a time, and the area of what is left: the box is
    // convex, so that what is left of a hollow in the outline has no area.
    std::vector<engine::Vec2> outline(shape.begin(), shape.end());
    const auto cut = [&](auto inside, auto crossing) {
        std::vector<engine::Vec2> kept;
        for (std::size_t index = 0; index < outline.size(); ++index) {
            const engine::Vec2 from = outline[index];
            const engine::Vec2 to = outline[(index + 1) % outline.size()];
            if (inside(from)) {
                kept.push_back(from);
            }
            if (inside(from) != inside(to)) {
                kept.push_back(crossing(from, to));
            }
        }
        outline = std::move(kept);
    };
    const auto atX = [](float x) {
        return [x](engine::Vec2 from, engine::Vec2 to) {
            return engine::Vec2(x, from.y + (to.y - from.y) * (x - from.x) / (to.x - from.x));
        };
    };
    const auto atY = [](float y) {
        return [y](engine::Vec2 from, engine::Vec2 to) {
            return engine::Vec2(from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y), y);
        };
    };
    cut([&](engine::Vec2 point) { return point.x >= box.minX(); }, atX(box.minX()));
    cut([&](engine::Vec2 point) { return point.x <= box.maxX(); }, atX(box.maxX()));
    cut([&](engine::Vec2 point) { return point.y >= box.minY(); }, atY(box.minY()));
    cut([&](engine::Vec2 point) { return point.y <= box.maxY(); }, atY(box.maxY()));
    float doubleArea = 0;
    for (std::size_t index = 0; index < outline.size(); ++index) {
        const engine::Vec2 from = outline[index];
        const engine::Vec2 to = outline[(index + 1) % outline.size()];
        doubleArea += from.x * to.y - to.x * from.y;
    }
    return std::abs(doubleArea) / 2 / (box.size.width * box.size.height);
}

namespace {

// The laid-out pose, then one pressing near each edge of the button from beyond it, nearest to the laid-out turn
// first; after all of those, the same straight turns with the fingertip slid along the edge towards either end, for a
// button whose words stand at the middle of an edge, such as a price tag and a level tag hung on its lower and upper
// rims, leaving the hand no room there.
std::vector<HandPose> getPosesAround(const HandPose& laidOut, const engine::Rect& button,
                                     float straightInside = kTipInsideEdge, float slantInside = kTipInsideEdge) {
    std::vector<HandPose> poses{laidOut};
    std::vector<HandPose> slid;
    for (int turn = 0; turn < kTurns; ++turn) {
        const float rotation = 360.f * static_cast<float>(turn) / kTurns;
        // The hand points at the middle from beyond the edge opposite to where it points.
        const engine::Vec2 pointing = turnClockwise({0, 1}, rotation);
        const float tipInside = turn % 2 == 1 ? slantInside : straightInside;
        const float inX = std::max(button.size.width / 4, button.size.width / 2 - tipInside);
        const float inY = std::max(button.size.height / 4, button.size.height / 2 - tipInside);
        const engine::Vec2 tip = button.center() - engine::Vec2(pointing.x * inX, pointing.y * inY);
        poses.push_back({tip, rotation});
        if (turn % 2 == 1) {
            // Turned aslant, it may also press the corner itself, farther from the words in the middle, but well
            // inside it.
            const engine::Vec2 corner(pointing.x < 0 ? inX : -inX, pointing.y < 0 ? inY : -inY);
            if (std::min(button.size.width / 2 - inX, button.size.height / 2 - inY) >= kLeastCornerInset) {
                poses.push_back({button.center() + corner, rotation});
            }
            continue;
        }
        const engine::Vec2 along = std::abs(pointing.x) > std::abs(pointing.y)
                                       ? engine::Vec2(0, button.size.height * kSlideAlongEdge)
                                       : engine::Vec2(button.size.width * kSlideAlongEdge, 0);
        slid.push_back({tip + along, rotation});
        slid.push_back({tip - along, rotation});
    }
    const auto turnAway = [&](const HandPose& pose) {
        const float difference = std::fmod(std::abs(pose.rotation - laidOut.rotation), 360.f);
        return std::min(difference, 360 - difference);
    };
    const auto nearerTurn = [&](const HandPose& first, const HandPose& second) {
        return turnAway(first) < turnAway(second);
    };
    std::stable_sort(poses.begin() + 1, poses.end(), nearerTurn);
    std::stable_sort(slid.begin(), slid.end(), nearerTurn);
    poses.insert(poses.end(), slid.begin(), slid.end());
    return poses;
}

// A straight pose moved out along its own turn until its fingertip stands no farther than kTipAtEdge inside the
// button's edges; one that presses at the edge, or beyond, or aslant, stays.
HandPose keepToEdge(const HandPose& pose, const engine::Rect& button) {
    if (!isStraightTurn(pose.rotation)) {
        return pose;
    }
    const engine::Rect inner(button.minX() + kTipAtEdge, button.minY() + kTipAtEdge,
                             std::max(button.size.width - 2 * kTipAtEdge, 0.f),
                             std::max(button.size.height - 2 * kTipAtEdge, 0.f));
    if (!inner.contains(pose.tip)) {
        return pose;
    }
    // The hand points along its turn; it comes out backwards, the way its wrist lies.
    const engine::Vec2 back = -turnClockwise({0, 1}, pose.rotation);
    float step = std::numeric_limits<float>::max();
    if (back.x > kTolerance / 100) {
        step = std::min(step, (inner.maxX() - pose.tip.x) / back.x);
    } else if (back.x < -kTolerance / 100) {
        step = std::min(step, (inner.minX() - pose.tip.x) / back.x);
    }
    if (back.y > kTolerance / 100) {
        step = std::min(step, (inner.maxY() - pose.tip.y) / back.y);
    } else if (back.y < -kTolerance / 100) {
        step = std::min(step, (inner.minY() - pose.tip.y) / back.y);
    }
    return {pose.tip + back * step, pose.rotation};
}

// The first pose that `cover` finds lying over nothing, or else the one over least; poses that `fits` refuses are
// passed over, and when it refuses all, the fallback stays.
template <class Fits, class Cover>
HandPose findLeastCovering(const std::vector<HandPose>& poses, Fits fits, Cover cover, const HandPose& fallback) {
    HandPose best = fallback;
    float bestCovered = std::numeric_limits<float>::max();
    for (const HandPose& pose : poses) {
        if (!fits(pose)) {
            continue;
        }
        const float covered = cover(pose);
        if (covered == 0) {
            return pose;
        }
        if (covered < bestCovered) {
            best = pose;
            bestCovered = covered;
        }
    }
    return best;
}

// Steps along a drag at which what the hand lies over is looked at, both ends counted.
constexpr int kDragSteps = 24;

} // namespace

engine::Rect getMarkBox(const engine::Rect& button) {
    return {button.minX() + button.size.width / 3, button.minY() + button.size.height / 3, button.size.width / 3,
            button.size.height / 3};
}

engine::Rect getPictureBox(const engine::Rect& button) {
    constexpr float kEdge = 0.2f;
    return {button.minX() + kEdge * button.size.width, button.minY() + kEdge * button.size.height,
            (1 - 2 * kEdge) * button.size.width, (1 - 2 * kEdge) * button.size.height};
}

std::vector<engine::Rect> getPictureBoxes(const engine::Rect& button, std::span<const engine::Rect> labels,
                                          std::span<const engine::Rect> pictures) {
    std::vector<engine::Rect> boxes(labels.begin(), labels.end());
    boxes.insert(boxes.end(), pictures.begin(), pictures.end());
    if (labels.empty()) {
        boxes.push_back(getPictureBox(button));
    }
    return boxes;
}

HandPose findClearHandPose(const HandPose& laidOut, const engine::Rect& picture, const engine::Rect& button,
                           const engine::Rect& seen, std::span<const engine::Rect> keepClear,
                           std::span<const engine::Rect> texts, const engine::Rect& screen, bool leavesPictureSeen,
                           std::span<const engine::Rect> mayMove, std::span<const engine::Rect> labels,
                           std::span<const engine::Rect> pictures, std::span<const engine::Rect> figures) {
    const engine::Rect mark = getMarkBox(button);
    const std::vector<engine::Rect> inner = getPictureBoxes(button, labels, pictures);
    // On a button with words the fingertip keeps to the edge, so that the hand stands beyond the face and not up
    // against the words: a pose laid out deeper in is taken to the edge from the same side. A flag is pressed on its
    // pole, wherever its words hang.
    const bool worded = !labels.empty() && leavesPictureSeen;
    // A slanted hand keeps to the side of a corner, clear of the words, at the usual depth.
    const HandPose start = worded ? keepToEdge(laidOut, button) : laidOut;
    std::vector<HandPose> poses = getPosesAround(start, button, worded ? kTipAtEdge : kTipInsideEdge);
    std::vector<HandPose> atEdge = getPosesAround(start, button, kTipAtEdge, kTipAtEdge);
    atEdge.insert(atEdge.end(), poses.begin() + 1, poses.end());
    // A figure on the rim may leave no room at the usual depth: the hand then presses at the edge, beyond it.
    if (!worded && !figures.empty()) {
        poses.insert(poses.end(), atEdge.begin() + 1, atEdge.end());
    }
    // What is seen of a flag is its cloth alone, round which its picture is air but for the pole that it presses.
    const float mostOfSeen = leavesPictureSeen ? kMostOfButtonAHandMayCover : kMostOfPictureAHandMayCover;
    const auto fits = [&](const HandPose& pose) {
        return isHandOnScreen(pose, picture, screen) && getHandCoveredShare(pose, picture, seen) <= mostOfSeen &&
               (!leavesPictureSeen || getHandCoveredShare(pose, picture, mark) <= kMostOfMarkAHandMayCover);
    };
    const auto coverOfWhatStays = [&](const HandPose& pose) {
        return getHandCoveredArea(pose, picture, keepClear) + getTextCoveredArea(pose, picture, texts) +
               getTextCoveredArea(pose, picture, figures) * kWhatStaysWeight;
    };
    const auto cover = [&](const HandPose& pose) {
        return getWeightedCover(pose, picture, keepClear, texts, mayMove) +
               getTextCoveredArea(pose, picture, figures) * kWhatStaysWeight * kWhatStaysWeight;
    };
    const auto leavesPicture = [&](const HandPose& pose) {
        return fits(pose) && std::ranges::all_of(inner, [&](const engine::Rect& box) {
                   return getHandCoveredShare(pose, picture, box) <= kMostOfPictureAHandMayCover;
               });
    };
    // The words round the button come first: the picture is left seen by a pose that lies over no more of them. Where
    // every pose is refused, the hand keeps to the edge as it would, but not off the screen: there it stays as laid
    // out.
    const HandPose fallback = isHandOnScreen(start, picture, screen) ? start : laidOut;
    const HandPose best = findLeastCovering(poses, fits, cover, fallback);
    if (!leavesPictureSeen || leavesPicture(best)) {
        return best;
    }
    // What steps aside from the hand counts for nothing here: it makes room once the hand is there. A hundredth more
    // of the rest is as little, the rounding of a turned picture's corners: turned by another eighth at the next
    // corner, beside a neighbour and a region's name both, the hand that leaves the picture seen lay over a square
    // point more than the one that hid some of it.
    constexpr float kSameCover = 1.01f;
    const float mostCovered = fits(best) ? coverOfWhatStays(best) * kSameCover : std::numeric_limits<float>::max();
    const auto leavesPictureAsWell = [&](const HandPose& pose) {
        return leavesPicture(pose) && coverOfWhatStays(pose) <= mostCovered;
    };
    if (std::ranges::any_of(atEdge, leavesPictureAsWell)) {
        return findLeastCovering(atEdge, leavesPictureAsWell, cover, best);
    }
    return best;
}

HandPose getPoseFacing(const engine::Rect& button, engine::Vec2 from) {
    const engine::Vec2 away = from - button.center();
    const float eighth = 360.f / kTurns;
    // It points from the point's side at the middle: pointing up is turned 0, and turns go clockwise.
    const float towards = std::atan2(-away.x, -away.y) * 180 / std::numbers::pi_v<float>;
    const float rotation = std::fmod(std::round(towards / eighth) * eighth + 360.f, 360.f);
    for (const HandPose& pose : getPosesAround({button.center(), rotation}, button)) {
        if (pose.rotation == rotation && pose.tip != button.center()) {
            return pose;
        }
    }
    return {button.center(), rotation};
}

engine::Vec2 getDropAtRim(const engine::Rect& place, float rotation) {
    const engine::Vec2 back = -turnClockwise({0, 1}, rotation);
    const float across = std::max(place.size.width / 4, place.size.width / 2 - kTipAtEdge);
    const float up = std::max(place.size.height / 4, place.size.height / 2 - kTipAtEdge);
    if (across <= 0 || up <= 0) {
        return place.center();
    }
    return place.center() + back * (1 / std::hypot(back.x / across, back.y / up));
}

DragWay getDragWay(engine::Vec2 start, engine::Vec2 place, float liftTo, bool alongFirst) {
    // Towards the height, up or down, but no farther than the place.
    const float lift = std::clamp(liftTo, std::min(start.y, place.y), std::max(start.y, place.y));
    if (alongFirst) {
        // The first leg goes up to the height and along it at once, at a slant.
        return {start, {place.x, lift}, place};
    }
    return {start, {start.x, lift}, place};
}

engine::Vec2 DragWay::at(float share) const {
    const float up = (lift - start).length();
    const float on = (end - lift).length();
    const float along = share * (up + on);
    if (along <= up) {
        return up > 0 ? start + (lift - start) * (along / up) : start;
    }
    return on > 0 ? lift + (end - lift) * ((along - up) / on) : lift;
}

HandPose findClearDragPose(const HandPose& laidOut, const engine::Rect& picture, const engine::Rect& card,
                           const engine::Rect& seen, engine::Vec2 place, float liftTo,
                           std::span<const engine::Rect> keepClear, std::span<const engine::Rect> texts,
                           const engine::Rect& screen, std::span<const engine::Rect> passBy, bool alongFirst) {
    const auto along = [&](const HandPose& start, int step) {
        return HandPose{getDragWay(start.tip, place, liftTo, alongFirst).at(static_cast<float>(step) / kDragSteps),
                        start.rotation};
    };
    return findLeastCovering(
        getPosesAround(laidOut, card),
        [&](const HandPose& pose) {
            if (getHandCoveredShare(pose, picture, seen) > kMostOfButtonAHandMayCover) {
                return false;
            }
            for (int step = 0; step <= kDragSteps; ++step) {
                if (!isHandOnScreen(along(pose, step), picture, screen)) {
                    return false;
                }
            }
            return true;
        },
        [&](const HandPose& pose) {
            float covered = 0;
            for (int step = 0; step <= kDragSteps; ++step) {
                covered += getHandCoveredArea(along(pose, step), picture, keepClear) +
                           getTextCoveredArea(along(pose, step), picture, texts);
            }
            return covered * kWhatStaysWeight + getDragWayCover(getDragWay(pose.tip, place, liftTo, alongFirst),
                                                                pose.rotation, picture, card, passBy);
        },
        laidOut);
}

engine::Rect getPassingRoom(const engine::Rect& button, float rotation, float room) {
    const bool pointsDown = std::cos(rotation * std::numbers::pi_v<float> / 180) < 0;
    const float below = pointsDown ? room / 4 : room;
    return {button.minX() - room, button.minY() - below, button.size.width + 2 * room,
            button.size.height + room + below};
}

bool standsOverTheCard(const engine::Rect& button, const engine::Rect& card, const engine::Rect& picture) {
    // The hand rises with the card out of the row, its palm above its fingertip, before it turns towards the place.
    const float reach = 2 * std::max(picture.size.width, picture.size.height);
    const bool inItsColumn = button.maxX() > card.minX() && button.minX() < card.maxX();
    const bool near = button.minY() < card.maxY() + reach && button.maxY() > card.minY() - reach;
    return inItsColumn && near;
}

engine::Rect getTakingRoom(const engine::Rect& card) {
    // A little more than a card of the battle's row rises before it goes on to its place.
    constexpr float kLiftOutOfTheRow = 40;
    return {card.minX(), card.minY() - kLiftOutOfTheRow, card.size.width, card.size.height + 2 * kLiftOutOfTheRow};
}

float getDragWayCover(const DragWay& way, float rotation, const engine::Rect& picture, const engine::Rect& card,
                      std::span<const engine::Rect> boxes) {
    const engine::Rect taking = getTakingRoom(card);
    float covered = 0;
    for (int step = 0; step <= kDragSteps; ++step) {
        if (const engine::Vec2 tip = way.at(static_cast<float>(step) / kDragSteps); !taking.contains(tip)) {
            covered += getHandCoveredArea({tip, rotation}, picture, boxes);
        }
    }
    return covered;
}
