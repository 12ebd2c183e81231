// Checks on the short lines of the battle field: over the skull that calls a wave, a tower, the hero, the robot and a
// card of the hand.

#include "battle/board/GameBoard.h"
#include "battle/board/Routes.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/FieldCaptions.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "cards/CardsStack.h"
#include "cards/UICard.h"
#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/LayoutCheck.h"
#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/Tutorial.h"
#include "zb/NodeUtils.h"
#include "zb/ui/Scroller.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace drive {
namespace {

// Rounding: less than this, in points, is no overlap.
constexpr float kTolerance = 1.5f;
// A line keeps at least this far, in points on the screen, from the middle of a road, whose half is wider.
constexpr float kRoadClearance = 16;

struct ShownLine {
    std::string text;
    engine::Rect letters;
    const engine::Node* root;
    // A card's line that found no clear place over its card, and covers a little of what lies round it.
    bool crowded = false;
};

std::string describe(const engine::Rect& box) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", box.minX(), box.minY(), box.size.width, box.size.height);
}

bool overlaps(const engine::Rect& first, const engine::Rect& second) {
    return first.overlaps(second, kTolerance);
}

void addLetters(engine::Node& root, std::vector<ShownLine>& lines) {
    if (!root.isVisibleInTree() || !root.isRunning()) {
        return;
    }
    recursiveApply(&root, [&](engine::Node* node) {
        const auto* label = dynamic_cast<const engine::Label*>(node);
        if (!label || !label->isVisibleInTree() || label->getDisplayedOpacity() == 0 ||
            label->getString().find_first_not_of(" \t\r\n") == std::string::npos) {
            return;
        }
        if (const engine::Rect letters = engine::getInkBox(label->getLayout()); !letters.size.isEmpty()) {
            lines.push_back({label->getString(), label->getNodeToWorldTransform().apply(letters), &root});
        }
    });
}

// The lines that show: those named "use_caption", wherever they stand, and the wave icons' captions.
std::vector<ShownLine> findLines(GameLayer& layer) {
    std::vector<ShownLine> lines;
    recursiveApply(&layer, [&](engine::Node* node) {
        if (node->getName() == "use_caption") {
            addLetters(*node, lines);
        } else if (auto* icon = dynamic_cast<WaveIcon*>(node); icon && icon->getCaption()) {
            addLetters(*icon->getCaption(), lines);
        }
    });
    return lines;
}

// What is seen of a line: its words' letters, where it has words; the box that it takes otherwise.
engine::Rect getLettersBox(const engine::Node& line) {
    if (const auto* words = getNodeByPath<engine::Label>(const_cast<engine::Node*>(&line), "text");
        words && words->isVisibleInTree()) {
        if (const engine::Rect letters = engine::getInkBox(words->getLayout()); !letters.size.isEmpty()) {
            return words->getNodeToWorldTransform().apply(letters);
        }
    }
    return getShownBox(line);
}

// Whether the line's letters lie on the box of a tower or a free tower place: a crowded line may, as it stands there
// for a moment only, by the card that the player points at.
bool liesOnField(const ShownLine& line, const engine::Rect& box) {
    return !line.crowded && overlaps(line.letters, box);
}

bool isWithin(const engine::Node& node, const engine::Node& root) {
    for (const engine::Node* up = &node; up; up = up->getParent()) {
        if (up == &root) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> findCaptionFaults() {
    std::vector<std::string> faults;
    auto* battle = dynamic_cast<GameScene*>(engine::director().getRunningScene());
    if (!battle || !battle->getGameLayer()) {
        return faults;
    }
    GameLayer& layer = *battle->getGameLayer();
    std::vector<ShownLine> lines = findLines(layer);
    for (const FieldLine& field : layer.getFieldLines()) {
        for (ShownLine& line : lines) {
            line.crowded = line.crowded || (field.crowded && line.root == field.caption);
        }
    }
    const engine::Rect screen({}, engine::director().getDesignSize());
    // The skull that a line stands by takes the taps meant for a tower place under it.
    if (engine::Node* interface = layer.getInterface()) {
        for (const auto& child : interface->getOwnChildren()) {
            const auto* icon = dynamic_cast<const WaveIcon*>(child.get());
            const engine::Node* button = icon ? icon->getChildByName("icon") : nullptr;
            if (!button || !icon->isVisibleInTree()) {
                continue;
            }
            const engine::Rect box = getShownBox(*button);
            for (const auto& place : layer.getFreeTowerPlaces()) {
                if (place->getActive() && place->isVisible() && overlaps(box, place->getRestingBox())) {
                    faults.push_back(fmt::format("the skull {} lies on the free tower place {} {}", describe(box),
                                                 place->getName(), describe(place->getRestingBox())));
                }
            }
        }
    }
    // A line speaks of its owner: it shows only with it, and beside it.
    for (const FieldLine& field : layer.getFieldLines()) {
        // An open tower menu may leave it no place: the player is busy with the tower, and the line comes once he is
        // done.
        const engine::Node* menu = layer.getScroller() ? layer.getScroller()->getChildByName("towermenu") : nullptr;
        if (field.unplaced && !(menu && menu->isVisible())) {
            faults.push_back(fmt::format("the line {} over {} is due and shows nowhere, for want of a place",
                                         getNodeFullPath(field.caption),
                                         field.owner ? getNodeFullPath(field.owner) : std::string("nothing")));
        }
        const bool shows = field.caption->isVisibleInTree() && field.caption->isRunning();
        // A card's line is placed by its letters, the room round them being bare; other lines by all they take.
        const bool overCard = dynamic_cast<const CardsStack*>(field.owner) != nullptr;
        const engine::Rect box = !shows     ? engine::Rect()
                                 : overCard ? getLettersBox(*field.caption)
                                            : getShownBox(*field.caption);
        if (box.size.isEmpty()) {
            continue;
        }
        const std::string name = fmt::format("the line {} {}", getNodeFullPath(field.caption), describe(box));
        // Squeezed narrower than its words, a line stands as a column of letters.
        if (const auto* words = getNodeByPath<engine::Label>(field.caption, "text")) {
            if (const std::optional<std::string> word = findBrokenWord(*words)) {
                faults.push_back(fmt::format("{} breaks \"{}\" across its lines, narrower than the word", name, *word));
            }
        }
        if (!field.owner || !field.owner->isVisibleInTree() || !field.owner->isRunning()) {
            faults.push_back(name + " shows while its owner is hidden or gone");
        } else if (const engine::Rect owner = getOwnerBox(*field.owner); !isWithinReach(box, owner)) {
            faults.push_back(fmt::format("{} stands {:.0f} points from what is drawn of its owner {} {}, farther than "
                                         "its height, or than half of it across a corner",
                                         name, box.distanceTo(owner), getNodeFullPath(field.owner), describe(owner)));
        } else if (const auto* card = dynamic_cast<const CardsStack*>(field.owner)) {
            std::vector<engine::Rect> others;
            recursiveApply(layer.getInterface(), [&](engine::Node* node) {
                const auto* stack = dynamic_cast<const CardsStack*>(node);
                if (stack && stack != card && stack->isVisibleInTree() && !getOwnerBox(*stack).size.isEmpty()) {
                    others.push_back(getOwnerBox(*stack));
                }
            });
            if (!standsOverItsOwner(box, owner, others)) {
                faults.push_back(fmt::format("{} is not centred over its card {} {}, or reaches over the middle of "
                                             "another card of the hand",
                                             name, getNodeFullPath(field.owner), describe(owner)));
            }
        }
    }
    for (std::size_t first = 0; first < lines.size(); ++first) {
        const ShownLine& line = lines[first];
        const std::string name = fmt::format("the line \"{}\" {}", line.text, describe(line.letters));
        if (line.letters.minX() < -kTolerance || line.letters.minY() < -kTolerance ||
            line.letters.maxX() > screen.size.width + kTolerance ||
            line.letters.maxY() > screen.size.height + kTolerance) {
            faults.push_back(name + " is cut by the screen's edge");
        }
        for (std::size_t second = first + 1; second < lines.size(); ++second) {
            if (lines[second].root != line.root && overlaps(line.letters, lines[second].letters)) {
                faults.push_back(fmt::format("{} runs into the line \"{}\" {}", name, lines[second].text,
                                             describe(lines[second].letters)));
            }
        }
        // The road where the raiders walk: its middle, a point every few map points.
        const engine::Node* map = layer.getObjectsNode();
        const engine::Rect grown(
            line.letters.origin - engine::Vec2(kRoadClearance, kRoadClearance),
            engine::Size(line.letters.size.width + 2 * kRoadClearance, line.letters.size.height + 2 * kRoadClearance));
        // A crowded line stands by its card for a moment only: the raiders' way shows on past it.
        bool onRoad = line.crowded;
        for (const TripleRoute& road : layer.getGameBoard()->getCreepsRoutes()) {
            for (std::size_t index = 1; road.type != UnitLayer::Sky && index < road.main.size() && !onRoad; ++index) {
                const engine::Vec2 from = road.main[index - 1];
                const engine::Vec2 to = road.main[index];
                const int steps = std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / 8));
                for (int step = 0; step <= steps && !onRoad; ++step) {
                    const engine::Vec2 point =
                        map->convertToWorldSpace(from + (to - from) * (static_cast<float>(step) / steps));
                    if (grown.contains(point)) {
                        onRoad = true;
                        faults.push_back(fmt::format("{} lies on the road at {:.0f},{:.0f}", name, point.x, point.y));
                    }
                }
            }
        }
        for (const auto& unit : layer.getGameBoard()->getUnits()) {
            if (unit->getType() == UnitType::Tower && unit->isVisible()) {
                if (const engine::Rect box = getOwnerBox(*unit); liesOnField(line, box)) {
                    faults.push_back(fmt::format("{} lies on the tower {} {}", name, unit->getName(), describe(box)));
                }
            }
        }
        for (const auto& place : layer.getFreeTowerPlaces()) {
            if (place->getActive() && place->isVisible()) {
                if (const engine::Rect box = getShownBox(*place); liesOnField(line, box)) {
                    faults.push_back(
                        fmt::format("{} lies on the free tower place {} {}", name, place->getName(), describe(box)));
                }
            }
        }
        // The skull's call keeps off the room where a tower stands or may yet stand: built there, the tower would
        // move the skull that it stands by.
        if (line.root && dynamic_cast<const WaveIcon*>(line.root->getParent())) {
            for (const engine::Rect& room : layer.getTowerPlaceRooms()) {
                if (overlaps(line.letters, room)) {
                    faults.push_back(fmt::format("{} lies in the room of a tower {}", name, describe(room)));
                }
            }
        }
        // A hint that is up, once it has begun to fade in: its bubble, and its hand.
        recursiveApply(engine::director().getRunningScene(), [&](engine::Node* node) {
            const auto* page = dynamic_cast<const Tutorial*>(node);
            if (!page || !page->isVisibleInTree() || !page->isRunning()) {
                return;
            }
            for (const char* part : {"content/hint", "content/hand/hand"}) {
                const engine::Node* shown = getNodeByPath(node, part);
                if (shown && shown->isVisibleInTree() && shown->getDisplayedOpacity() > 0 &&
                    overlaps(line.letters, getShownBox(*shown))) {
                    faults.push_back(fmt::format("{} lies under {} {}", name, getNodeFullPath(shown),
                                                 describe(getShownBox(*shown))));
                }
            }
        });
        if (engine::Node* interface = layer.getInterface()) {
            recursiveApply(interface, [&](engine::Node* node) {
                const bool isControl = dynamic_cast<const engine::MenuItem*>(node) || dynamic_cast<const UICard*>(node);
                if (!isControl || !node->isVisibleInTree() || isWithin(*node, *line.root)) {
                    return;
                }
                if (const engine::Rect box = getRestingBox(*node); overlaps(line.letters, box)) {
                    faults.push_back(fmt::format("{} lies on {} {}", name, getNodeFullPath(node), describe(box)));
                }
            });
        }
    }
    return faults;
}

// Now: no line of the field shows without its owner or farther from what is drawn of it than its own height (half of
// it across a corner; a card's line measured by its letters), or breaks a word across its lines, a card's line stands
// over its card alone (its middle over it, and over the middle half of no other card of the hand), no line runs into
// another, lies on the road, a tower, a free tower place, a control of the HUD or a hint's bubble or hand, or is cut by
// the screen's edge; no line that is due shows nowhere for want of a place, but beside an open tower menu; and no skull
// lies on a free tower place. A card's line that found no clear place may lie on the road, a tower or a free tower
// place.
void checkCaptions(Driver&, const Words&) {
    if (const std::string list = listFaults(findCaptionFaults()); !list.empty()) {
        fail("a line of the field lies where it must not:{}", list);
    }
}

// The same, from now on at every frame.
void watchCaptions(Driver& driver, const Words&) {
    driver.addFrameCheck([] {
        if (const std::string list = listFaults(findCaptionFaults()); !list.empty()) {
            fail("a line of the field lies where it must not:{}", list);
        }
    });
}

const CommandTable kCommands{
    {"check-captions", checkCaptions},
    {"watch-captions", watchCaptions},
};

} // namespace
} // namespace drive
