/*
 * Finds nodes of the running scene by path and measures the parts of them that a tutorial hint
 * points at or must leave seen: button words and pictures, cards, map flags and ways. Lookups
 * start at the director's running scene and hand back raw node pointers, which the scene goes on
 * owning, or null or an empty list when nothing matches. The measuring functions take such nodes
 * and mostly map a box from a node's own space into the world, walking down children or up parents
 * to decide what counts. Nothing is cached between calls, so a box holds only for the moment it
 * was taken.
 */
#include "meta/tutorial/SceneLookup.h"

#include "cards/Card.h"
#include "cards/CardsStack.h"
#include "cards/UICard.h"
#include "engine/widgets/MenuItem.h"
#include "map/MapLayer.h"
#include "map/MapLocations.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "engine/text/Label.h"
#include "zb/NodeUtils.h"
#include "zb/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace tutorial {

engine::Node* findFromRunningScene(const std::string& path) {
    engine::Scene* scene = engine::director().getRunningScene();
    return scene ? findNodeByPathThroughEach(scene, path) : nullptr;
}

// The views point into the caller's characters, so they last no longer than those do. An empty
// input gives an empty list, and "a||b" gives "a", "" and "b".
std::vector<std::string_view> splitPaths(std::string_view paths) {
    std::vector<std::string_view> list;
    while (!paths.empty()) {
        list.push_back(paths.substr(0, paths.find('|')));
        // Drops the path and the bar after it. The last path has no bar, so the cut is held to
        // what is left: with "b" remaining, min(2, 1) removes 1 and ends the loop.
        paths.remove_prefix(std::min(list.back().size() + 1, paths.size()));
    }
    return list;
}

// The order of the paths is the order of preference: the search stops at the first that is found,
// and gives null when none is.
engine::Node* findFirstFromRunningScene(std::string_view paths) {
    for (const std::string_view path : splitPaths(paths)) {
        if (engine::Node* node = findFromRunningScene(std::string(path))) {
            return node;
        }
    }
    return nullptr;
}

// The part of a path before its last slash is looked up as one node, and just that node's direct
// children are compared with the last name. A path with no slash is matched against the scene's
// own children. A path whose parent is not there adds nothing, and the others still count.
std::vector<engine::Node*> findAllFromRunningScene(std::string_view paths) {
    std::vector<engine::Node*> nodes;
    for (const std::string_view path : splitPaths(paths)) {
        const std::size_t slash = path.rfind('/');
        engine::Node* parent = slash == std::string_view::npos
                                   ? engine::director().getRunningScene()
                                   : findFromRunningScene(std::string(path.substr(0, slash)));
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!parent) {
            continue;
        }
        for (const auto& child : parent->getChildren()) {
            if (child->getName() == name) {
                nodes.push_back(child.get());
            }
        }
    }
    return nodes;
}

// A node's position is given in its parent's space, so it is the parent that converts it; a node
// without a parent has nothing to convert by.
engine::Vec2 getWorldPosition(const engine::Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

// Walks up from each node in turn looking for the other. The first walk starts at the node itself,
// so it also settles the case where both are the same.
bool isSameOrWithin(const engine::Node& first, const engine::Node& second) {
    for (const engine::Node* node = &first; node; node = node->getParent()) {
        if (node == &second) {
            return true;
        }
    }
    for (const engine::Node* node = &second; node; node = node->getParent()) {
        if (node == &first) {
            return true;
        }
    }
    return false;
}

bool isControl(const engine::Node& node) {
    return dynamic_cast<const engine::MenuItem*>(&node) || dynamic_cast<const UICard*>(&node);
}

// The nearest ancestor with either name decides, so the walk ends at the map layer without
// searching above it. Whatever lies at any depth under the flags' menu counts, but the menu itself
// does not, as the walk starts from the parent.
bool isMapFlag(const engine::Node& node) {
    // The menu of flags holds them in the content that it clips.
    const engine::Node* menu = node.getParent();
    while (menu && menu->getName() != "menu_locations" && menu->getName() != "maplayer") {
        menu = menu->getParent();
    }
    return menu && menu->getName() == "menu_locations";
}

std::vector<engine::Rect> findMapWays(const engine::Node& screen) {
    std::vector<engine::Rect> ways;
    const auto* map = dynamic_cast<const MapLayer*>(&screen);
    if (!map || !map->getLocations()) {
        return ways;
    }
    for (const engine::Node* way : map->getLocations()->getWaysOn()) {
        if (!way->isVisibleInTree() || way->getDisplayedOpacity() == 0) {
            continue;
        }
        const engine::Size size = way->getContentSize();
        // Length and thickness are compared with the way's own scale applied, since that scale may
        // stretch one more than the other. An arrow 100 long and 20 thick makes 5 pieces, one 50
        // long makes ceil(2.5) = 3, and a round dot makes 1. A thickness of zero takes the single
        // piece, which avoids dividing by it.
        const float thickness = size.height * std::abs(way->getScaleY());
        const int pieces =
            thickness > 0
                ? std::max(1, static_cast<int>(std::ceil(size.width * std::abs(way->getScaleX()) / thickness)))
                : 1;
        // The step is in the way's unscaled points, because the node's transform applied to each
        // piece brings in the scale and the turn.
        const float step = size.width / static_cast<float>(pieces);
        for (int piece = 0; piece < pieces; ++piece) {
            const engine::Rect box = way->getNodeToWorldTransform().apply(
                engine::Rect(step * static_cast<float>(piece), 0, step, size.height));
            if (!box.size.isEmpty()) {
                ways.push_back(box);
            }
        }
    }
    return ways;
}

std::optional<engine::Rect> findFlagCloth(const engine::Node& flag) {
    const engine::Node* picture = flag.getChildByName("normal");
    if (!isMapFlag(flag) || !picture) {
        return std::nullopt;
    }
    // The shares are of the picture's shown box: for one 100 by 100 at the origin, the cloth runs
    // from 45 to 100 across and from 48 to 93 up.
    const engine::Rect box = getShownBox(*picture);
    return engine::Rect(box.minX() + 0.45f * box.size.width, box.minY() + 0.48f * box.size.height,
                        0.55f * box.size.width, 0.45f * box.size.height);
}

// Measures by setting the picture to its own size for a moment, so the node is changed during the
// call although it is passed as const. The scale must be put back before returning, or the
// swelling would jump on the screen.
engine::Rect getShownBoxAtRest(const engine::Node& node) {
    auto* picture = const_cast<engine::Node&>(node).getChildByName("normal");
    if (!picture || !isMapFlag(node) || (picture->getScaleX() == 1 && picture->getScaleY() == 1)) {
        return getShownBox(node);
    }
    const engine::Vec2 swollen(picture->getScaleX(), picture->getScaleY());
    picture->setScale(1, 1);
    const engine::Rect box = getShownBox(node);
    picture->setScale(swollen.x, swollen.y);
    return box;
}

// Uses the content size rather than what is drawn, so children hanging past the edge do not widen
// the box. A node with no content size falls back to its shown box.
engine::Rect getFaceBox(const engine::Node& button) {
    const engine::Size size = button.getContentSize();
    return size.isEmpty() ? getShownBox(button) : button.getNodeToWorldTransform().apply(engine::Rect({}, size));
}

namespace {

// The letters as they are drawn, in the label's points: with the outline round them and the shadow behind.
engine::Rect getDrawnLetters(const engine::Label& label) {
    // Blank ink is returned before anything is added, or the outline and shadow would give a box
    // to letters that are not there.
    engine::Rect letters = engine::getInkBox(label.getLayout());
    if (letters.size.isEmpty()) {
        return letters;
    }
    const engine::TextEffects& effects = label.getEffects();
    const float outline = effects.outlineColor.a > 0 ? effects.outlineWidth : 0;
    letters = {letters.minX() - outline, letters.minY() - outline, letters.size.width + 2 * outline,
               letters.size.height + 2 * outline};
    // The shadow is taken from the box already grown by the outline. Letters 100 by 20 at the
    // origin with an outline of 2 span -2 to 102 and -2 to 22; a shadow offset by (3, -3) with a
    // blur of 1 spans 0 to 106 and -6 to 20, so together they span -2 to 106 and -6 to 22.
    if (effects.shadowColor.a > 0) {
        const engine::Vec2 offset = effects.shadowOffset;
        const engine::Rect shadow(
            letters.minX() + offset.x - effects.shadowBlur, letters.minY() + offset.y - effects.shadowBlur,
            letters.size.width + 2 * effects.shadowBlur, letters.size.height + 2 * effects.shadowBlur);
        letters = letters.unite(shadow);
    }
    return letters;
}

// Appends to the boxes while going down the tree. A hidden or fully transparent node ends its
// whole branch, so labels under it are not looked at.
void addLabelBoxes(const engine::Node& node, const engine::Rect& face, std::vector<engine::Rect>& boxes) {
    if (!node.isVisible() || node.getDisplayedOpacity() == 0) {
        return;
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(&node);
        label && label->getString().find_first_not_of(" \t\r\n") != std::string::npos) {
        // A tag hung on the rim, such as a price or a level, names the button but is not the words on its face.
        if (const engine::Rect letters = getDrawnLetters(*label); !letters.size.isEmpty()) {
            // The middle of the letters decides whether they belong to the face; words that belong
            // but run past its edge are then cut to it.
            if (const engine::Rect box = label->getNodeToWorldTransform().apply(letters); face.contains(box.center())) {
                boxes.push_back(box.intersection(face));
            }
        }
    }
    for (const auto& child : node.getChildren()) {
        // A button or card inside it, such as a card on a shop's item, has words of its own.
        if (!isControl(*child)) {
            addLabelBoxes(*child, face, boxes);
        }
    }
}

} // namespace

// Visibility through the ancestors is checked once here, as the walk below looks only at the nodes
// from the button down.
std::vector<engine::Rect> findLabelBoxes(const engine::Node& button) {
    std::vector<engine::Rect> boxes;
    if (dynamic_cast<const engine::MenuItem*>(&button) && button.isVisibleInTree()) {
        addLabelBoxes(button, getFaceBox(button), boxes);
    }
    return boxes;
}

namespace {

// A plate laid behind the words is the face itself rather than a picture on it.
constexpr float kMostOfAFaceAPictureTakes = 0.5f;

// A sprite that is taken ends its branch, so pictures within it are not added again. One that is
// passed over, being a state image, too large or off the face, still has its children searched.
void addFacePictures(const engine::Node& node, const engine::MenuItemImage* button, const engine::Rect& face,
                     std::vector<engine::Rect>& pictures) {
    if (!node.isVisible() || node.getDisplayedOpacity() == 0) {
        return;
    }
    const bool isStateImage = button && (&node == button->getNormalImage() || &node == button->getSelectedImage() ||
                                         &node == button->getDisabledImage());
    if (dynamic_cast<const engine::Sprite*>(&node) && !isStateImage) {
        const engine::Rect box = getShownBox(node);
        // On a face of 200 by 80 the limit is 8000 square points: a coin of 60 by 60 is taken, a
        // plate of 190 by 70 is not.
        if (!box.size.isEmpty() && face.contains(box.center()) &&
            box.size.width * box.size.height <= kMostOfAFaceAPictureTakes * face.size.width * face.size.height) {
            pictures.push_back(box);
            return;
        }
    }
    for (const auto& child : node.getChildren()) {
        if (!isControl(*child)) {
            addFacePictures(*child, button, face, pictures);
        }
    }
}

} // namespace

std::vector<engine::Rect> findFacePictures(const engine::Node& button) {
    std::vector<engine::Rect> pictures;
    if (!dynamic_cast<const engine::MenuItem*>(&button) || !button.isVisibleInTree()) {
        return pictures;
    }
    const auto* withImages = dynamic_cast<const engine::MenuItemImage*>(&button);
    const engine::Rect face = getFaceBox(button);
    for (const auto& child : button.getChildren()) {
        addFacePictures(*child, withImages, face, pictures);
    }
    return pictures;
}

namespace {

// The glow round a card's face, which the card widget lights while the card is picked.
constexpr char kCardGlowName[] = "glow";

// Gives null for a node that is neither a stack nor a card, so callers test the result before
// using it.
const UICard* findCardWidget(const engine::Node& card) {
    if (const auto* stack = dynamic_cast<const CardsStack*>(&card)) {
        return stack->getCardFront();
    }
    return dynamic_cast<const UICard*>(&card);
}

} // namespace

// The content is opened up one level so that the glow can be left out, which is why its visibility
// is tested here; other parts are measured whole. A hidden card gives an empty box.
engine::Rect getCardShownBox(const engine::Node& card) {
    engine::Rect box;
    if (!card.isVisible()) {
        return box;
    }
    for (const auto& part : card.getOwnChildren()) {
        if (part->getName() != "content") {
            box = box.unite(getShownBox(*part));
        } else if (part->isVisible()) {
            for (const auto& piece : part->getOwnChildren()) {
                if (piece->getName() != kCardGlowName) {
                    box = box.unite(getShownBox(*piece));
                }
            }
        }
    }
    return box;
}

// The nearest stack, from the node itself upwards, answers. False also covers a node that lies in
// no stack, so it does not by itself mean that a card can be played.
bool isCardNotPlayable(const engine::Node& node) {
    for (const engine::Node* up = &node; up; up = up->getParent()) {
        if (const auto* stack = dynamic_cast<const CardsStack*>(up)) {
            return !stack->isPlayable();
        }
    }
    return false;
}

std::optional<engine::Rect> findCardPicture(const engine::Node& card) {
    const UICard* widget = findCardWidget(card);
    const engine::Node* picture =
        widget ? getNodeByPath(const_cast<UICard*>(widget), "content/picture/portrait") : nullptr;
    return picture ? std::optional(getShownBox(*picture)) : std::nullopt;
}

std::optional<engine::Rect> findChargeBar(const engine::Node& card) {
    const UICard* widget = findCardWidget(card);
    const Card* kind = widget ? widget->getCard() : nullptr;
    const engine::Node* bolt = widget ? getNodeByPath(const_cast<UICard*>(widget), "content/picture/kind") : nullptr;
    if (!kind || (kind->type != Card::Type::Ability && kind->type != Card::Type::Other) || !bolt) {
        return std::nullopt;
    }
    const engine::Rect face = getFaceBox(*widget);
    const engine::Rect mark = getShownBox(*bolt);
    // Takes its sides from the card's face and its bottom and height from the bolt: a face from x
    // 10, 80 wide, with a bolt at y 5, 12 high, gives a bar at (10, 5) of 80 by 12.
    return engine::Rect(face.minX(), mark.minY(), face.size.width, mark.size.height);
}

engine::Rect getHandPicture(const engine::Sprite& picture) {
    const engine::Size size = picture.getContentSize();
    const engine::Rect trimmed =
        picture.getSpriteFrame() ? picture.getSpriteFrame()->getTrimmedBox(size) : engine::Rect({}, size);
    // The anchor point serves as the fingertip, and the box is measured from it. A picture of 100
    // by 100 with its anchor at (0.3, 0.9), trimmed to 80 by 95 at (10, 0) and scaled by 0.5,
    // gives a box at (-10, -45) of 40 by 47.5.
    const engine::Vec2 tip(picture.getAnchorPoint().x * size.width, picture.getAnchorPoint().y * size.height);
    // The signs of the scale are dropped, so a mirrored hand gives the same box as an unmirrored
    // one and the sizes stay positive.
    const float scaleX = std::abs(picture.getScaleX());
    const float scaleY = std::abs(picture.getScaleY());
    return {(trimmed.minX() - tip.x) * scaleX, (trimmed.minY() - tip.y) * scaleY, trimmed.size.width * scaleX,
            trimmed.size.height * scaleY};
}

} // namespace tutorial
