#include "drive/LayoutCheck.h"

#include "battle/scene/FieldCaptions.h"
#include "battle/scene/GameLayer.h"
#include "cards/UICard.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "map/MapLayer.h"
#include "map/MapLocations.h"
#include "map/notifications/NotificationNode.h"
#include "meta/daily/DailyRewardNotificationLayer.h"
#include "meta/tutorial/Tutorial.h"
#include "playerdata/rewards/UIReward.h"
#include "zb/NodeUtils.h"
#include "zb/nodes/LayerExt.h"
#include "zb/ui/MouseHoverScroll.h"
#include "zb/ui/Scissor.h"
#include "zb/ui/Scroller.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace drive {
namespace {

using engine::Node;
using engine::Rect;

// Rounding and anti-aliasing: less than this, in points, is no fault.
constexpr float kTolerance = 1.5f;
// A picture's soft edge and shadow, which its box takes in.
constexpr float kPictureTolerance = 3;
// How much room, in lines, a note keeps clear of a button that is not its own.
constexpr float kClearLines = 0.8f;
// Letters stay readable, at the least size of text less the rounding, however a box shrinks them to fit or a group
// round them is scaled: a box that needs them smaller is too small for its words in that language.
constexpr float kLeastShrunkFontSize = 18 - kTolerance;
// An icon stands beside a line of text, and is at most this many times as tall as the line's letters.
constexpr float kLargestIconInLines = 2.5f;
// A picture that a text names or counts, a raider under the count of his kind say, is at most this many times as tall
// as the text's lines: a larger one, or a list's panel, is a ground for texts. So is one drawn see-through, a glow
// behind a reward.
constexpr float kLargestLabelledPictureInLines = 6;
constexpr std::uint8_t kOpaque = 255;
// A button's face rounds off at its ends: a caption keeps this many points in from them, where the face is still flat.
constexpr float kButtonEnds = 10;
// The panels' and wells' corners are rounded by at least this many points of their pictures.
constexpr float kPanelCornerRadius = 14;
// What two cards that lie side by side show keeps this many points apart, so that a badge on one card's edge does not
// seem to belong to its neighbour.
constexpr float kCardsGap = 4;
// A piece of a card narrower than this part of it is a badge on the card rather than its face.
constexpr float kLargestBadge = 0.75f;

// A text on a panel keeps this many points in from the panel's sides, clear of its rim: letters that reach the rim
// seem to run off the panel. Rows of a list are laid close above and below, and only keep off the rim itself there.
constexpr float kPanelSideMargin = 12;
constexpr float kPanelEndMargin = 3;
// A panel this many times as tall as its text is no row but a box that holds it among other things: the text keeps
// the side margin from its top and bottom too, as a line right under a box's top edge looks jammed against it.
constexpr float kOpenPanelLines = 8;

// Plates with rivets in their corners: a text beside a corner keeps this margin clear of the slice that holds the
// rivets, not only of the rim. Where the plate is lower than its corner slices, as a list's row is, they shrink with
// it, rivets and all, and take its whole height.
struct RivetedPanel {
    const char* image;
    float ends;        // the width of each end slice, in points of the picture
    float top, bottom; // the height of the top and bottom slices
};
constexpr std::array kRivetedPanels{RivetedPanel{"images/ui/panel_tin.png", 28, 26, 34},
                                    RivetedPanel{"images/ui/panel_teal.png", 28, 26, 34}};
constexpr float kRivetMargin = 8;
// A caption drawn at less than its own size by more than this part has been shrunk to fit its button.
constexpr float kShrinkTolerance = 0.02f;

// The pills that a figure or a word sits on, with ends rounded as a button's are.
constexpr std::array kPillImages{"images/ui/badge_orange.png", "images/ui/badge_teal.png", "images/ui/badge_green.png",
                                 "images/ui/badge_red.png"};

// The ribbons that a title lies on: a face with its tails folded behind it at both ends. Where the face ends, in
// points of the picture from each side; the slices that keep their size take the tails in.
struct RibbonFace {
    const char* image;
    float inset;
};
constexpr std::array kRibbonFaces{
    RibbonFace{"images/ui/ribbon_orange.png", 46}, RibbonFace{"images/ui/ribbon_teal.png", 46},
    RibbonFace{"images/ui/ribbon_red.png", 46},    RibbonFace{"images/ui/ribbon_green.png", 46},
    RibbonFace{"images/ui/ribbon_violet.png", 46},
};

// The panels and wells that texts are laid on.
constexpr std::array kPanelImages{
    "images/ui/panel.png",        "images/ui/panel_dark.png",     "images/ui/panel_teal.png",
    "images/ui/panel_orange.png", "images/ui/panel_violet.png",   "images/ui/panel_tin.png",
    "images/ui/panel_wood.png",   "images/ui/panel_selected.png", "images/ui/panel_done.png",
    "images/ui/inset.png",        "images/ui/inset_dark.png"};

// The window frames, and where their opening lies inside the picture's edges, in its points: the rim and the brass
// corners are outside it. The opening's own corners are rounded.
struct FrameOpening {
    const char* image;
    float left, right, top, bottom;
    float cornerRadius;
};
constexpr std::array kFrameOpenings{
    FrameOpening{"images/ui/window.png", 27, 27, 25, 38, 14},
    FrameOpening{"images/ui/window_dark.png", 27, 27, 25, 38, 14},
};

// The card frames, and the grounds that a card's words lie on, in points of the picture from its lower left corner:
// the plate of its name, whose ends are where its notches or rounded corners come furthest in, and the slot at its
// foot that its counter lies in.
struct CardPlate {
    const char* frame;
    std::array<engine::Rect, 2> grounds;
};
constexpr std::array<engine::Rect, 2> kCardGrounds{engine::Rect(8, 44, 164, 32), engine::Rect(22, 16, 136, 22)};
constexpr std::array kCardPlates{
    CardPlate{"cards::frame_0.png", kCardGrounds},
    CardPlate{"cards::frame_1.png", kCardGrounds},
    CardPlate{"cards::frame_2.png", kCardGrounds},
    CardPlate{"cards::frame_3.png", kCardGrounds},
};
// A card's words keep this many points of the card in from the ends of their ground, so that the margin holds at
// whatever size the card is shown: letters that reach the ends seem to run off it.
constexpr float kPlateEnds = 10;

enum class Kind { Text, Button, Sprite, Other };

struct Piece {
    Node* node;
    Kind kind;
    Rect local;                     // the part that shows, in its own space: a text's letters, a picture without margin
    Rect box;                       // that, upright on the screen
    const Node* window;             // the screen that it is part of: the nearest layer of the game's own that holds it
    const Node* scroller;           // the nearest that moves it aside, or null
    const engine::MenuItem* button; // the nearest button that holds it, or null
    const UICard* card;             // the card that it is part of, or null
};

Rect toScreen(const Node& node, const Rect& local) {
    return node.getNodeToWorldTransform().apply(local);
}

bool isScrolling(const Node& node) {
    // A ribbon of the map steps off the screen's edge while a flag stands where it would be.
    if (const auto* ribbon = dynamic_cast<const NotificationNode*>(&node)) {
        return ribbon->isAside();
    }
    if (const auto* scissor = dynamic_cast<const Scissor*>(&node)) {
        return scissor->isScissorEnabled();
    }
    // The world map is larger than the screen, and is dragged and wheeled under it.
    return dynamic_cast<const Scroller*>(&node) || dynamic_cast<const engine::ui::ScrollView*>(&node) ||
           &node == MouseHoverScroll::shared().getNode();
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

Kind kindOf(const Node& node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        return isBlank(label->getString()) ? Kind::Other : Kind::Text;
    }
    if (dynamic_cast<const engine::MenuItem*>(&node) || dynamic_cast<const engine::ui::Button*>(&node) ||
        dynamic_cast<const engine::ui::Slider*>(&node)) {
        return Kind::Button;
    }
    return dynamic_cast<const engine::Sprite*>(&node) ? Kind::Sprite : Kind::Other;
}

Rect getShownBox(const Node& node, Kind kind) {
    if (kind == Kind::Text) {
        return engine::getInkBox(static_cast<const engine::Label&>(node).getLayout());
    }
    if (const auto* button = dynamic_cast<const engine::MenuItemImage*>(&node); button && button->getNormalImage()) {
        const Node& face = *button->getNormalImage();
        const engine::Affine toButton = node.getWorldToNodeTransform() * face.getNodeToWorldTransform();
        return toButton.apply(getShownBox(face, kindOf(face)));
    }
    const engine::Size size = node.getContentSize();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getSpriteFrame()) {
        const bool sliced = sprite->getCenterRectNormalized() != Rect(0, 0, 1, 1);
        if (!sliced) {
            return sprite->getSpriteFrame()->getTrimmedBox(size);
        }
    }
    return Rect({}, size);
}

// The box of one piece as the other sees it: the two are compared upright in the first one's space, so that a card
// turned a little does not grow on the screen and overlap its neighbours.
Rect getBoxSeenBy(const Piece& piece, const Piece& viewer) {
    const engine::Affine transform = viewer.node->getWorldToNodeTransform() * piece.node->getNodeToWorldTransform();
    return transform.apply(piece.local);
}

std::vector<Piece> collectPieces() {
    std::vector<Piece> pieces;
    Node* scene = engine::director().getRunningScene();
    if (!scene) {
        return pieces;
    }
    const auto visit = [&](auto& self, Node& node, Piece context) -> void {
        if (!node.isVisible() || !node.isRunning()) {
            return;
        }
        context.node = &node;
        context.kind = kindOf(node);
        if (dynamic_cast<const LayerExt*>(&node)) {
            context.window = &node;
        }
        if (context.kind != Kind::Other && node.getDisplayedOpacity() > 0) {
            context.local = getShownBox(node, context.kind);
            context.box = toScreen(node, context.local);
            if (!context.box.size.isEmpty()) {
                pieces.push_back(context);
            }
        }
        if (context.kind == Kind::Button) {
            context.button = dynamic_cast<const engine::MenuItem*>(&node);
        }
        if (isScrolling(node)) {
            context.scroller = &node;
        }
        if (const auto* card = dynamic_cast<const UICard*>(&node)) {
            context.card = card;
        }
        for (const auto& child : node.getOwnChildren()) {
            self(self, *child, context);
        }
    };
    // What stands in front of every scene, a tea break's window, is a screen of its own too.
    for (const Node* root : std::array<const Node*, 2>{scene, &engine::director().getOverlay()}) {
        for (const auto& window : root->getOwnChildren()) {
            visit(visit, *window,
                  {.node = nullptr,
                   .kind = Kind::Other,
                   .local = {},
                   .box = {},
                   .window = window.get(),
                   .scroller = nullptr,
                   .button = nullptr,
                   .card = nullptr});
        }
    }
    return pieces;
}

std::string describe(const Piece& piece) {
    std::string path;
    for (const Node* step = piece.node; step && step != piece.window; step = step->getParent()) {
        if (!step->getName().empty()) {
            path.insert(0, step->getName() + (path.empty() ? "" : "/"));
        }
    }
    if (!piece.window->getName().empty()) {
        path.insert(0, piece.window->getName() + "/");
    }
    if (path.empty()) {
        path = "a node without a name";
    }
    if (piece.kind == Kind::Text) {
        path += fmt::format(" \"{}\"", static_cast<const engine::Label&>(*piece.node).getString());
    }
    return path;
}

bool isInside(const Rect& inner, const Rect& outer) {
    return inner.liesWithin(outer, kTolerance);
}

// How far the box reaches past each edge of the area, as "the left edge by 12 points".
std::string describeSpill(const Rect& box, const Rect& area, float tolerance = kTolerance) {
    const std::array<std::pair<const char*, float>, 4> spills{{
        {"left", area.minX() - box.minX()},
        {"right", box.maxX() - area.maxX()},
        {"bottom", area.minY() - box.minY()},
        {"top", box.maxY() - area.maxY()},
    }};
    std::string text;
    for (const auto& [edge, points] : spills) {
        if (points > tolerance) {
            text += fmt::format("{}the {} edge by {:.0f} points", text.empty() ? "" : " and ", edge, points);
        }
    }
    return text;
}

bool isAncestor(const Node& ancestor, const Node& node) {
    for (const Node* step = node.getParent(); step; step = step->getParent()) {
        if (step == &ancestor) {
            return true;
        }
    }
    return false;
}

// A text that stands on the screen keeps this many points in from its edges, as from a panel's rim.
constexpr float kScreenMargin = 8;

void findCutsByTheEdge(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    const Rect screen({}, engine::director().getDesignSize());
    const Rect room(kScreenMargin, kScreenMargin, screen.size.width - 2 * kScreenMargin,
                    screen.size.height - 2 * kScreenMargin);
    for (const Piece& piece : pieces) {
        if ((piece.kind != Kind::Text && piece.kind != Kind::Button) || piece.scroller) {
            continue;
        }
        if (!isInside(piece.box, screen)) {
            faults.push_back(
                fmt::format("{} is cut by {} of the screen", describe(piece), describeSpill(piece.box, screen)));
        } else if (piece.kind == Kind::Text && !isInside(piece.box, room)) {
            faults.push_back(fmt::format("{} comes too near the screen's edge: past {} of the room {:.0f} points in "
                                         "from it",
                                         describe(piece), describeSpill(piece.box, room), kScreenMargin));
        }
    }
}

// A region's name that the map shows stands whole on the screen, its ribbon's tails as far in from the edges as a
// text keeps: the map slides it along them, and a tail that runs up to the edge seems cut by it, though the name
// scrolls with the map.
void findRegionNamesAtTheEdge(const Node& node, std::vector<std::string>& faults) {
    if (!node.isVisible() || !node.isRunning()) {
        return;
    }
    if (const auto* map = dynamic_cast<const MapLayer*>(&node)) {
        const Node* ground = map->getChildByName("map");
        const Node* names = ground ? ground->getChildByName("regions") : nullptr;
        if (!names || !names->isVisible()) {
            return;
        }
        const Rect screen({}, engine::director().getDesignSize());
        const Rect room(kScreenMargin, kScreenMargin, screen.size.width - 2 * kScreenMargin,
                        screen.size.height - 2 * kScreenMargin);
        for (const auto& name : names->getChildren()) {
            const Node* plate = name->getChildByName("plate");
            if (!name->isVisible() || !plate || !plate->isVisible()) {
                continue;
            }
            if (const Rect box = toScreen(*plate, Rect({}, plate->getContentSize())); !isInside(box, room)) {
                faults.push_back(fmt::format("the region's name {} comes too near the screen's edge: past {} of the "
                                             "room {:.0f} points in from it",
                                             name->getName(), describeSpill(box, room), kScreenMargin));
            }
        }
        return;
    }
    for (const auto& child : node.getOwnChildren()) {
        findRegionNamesAtTheEdge(*child, faults);
    }
}

// What two pieces share, upright in the first one's space and measured in points of the screen.
engine::Size getCommonSize(const Piece& first, const Piece& second) {
    const Rect common = first.local.intersection(getBoxSeenBy(second, first));
    const engine::Affine toWorld = first.node->getNodeToWorldTransform();
    return {common.size.width * toWorld.applyToVector({1, 0}).length(),
            common.size.height * toWorld.applyToVector({0, 1}).length()};
}

bool overlap(const Piece& first, const Piece& second, float tolerance = kTolerance) {
    const engine::Size common = getCommonSize(first, second);
    return common.width > tolerance && common.height > tolerance;
}

void findOverlaps(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (auto first = pieces.begin(); first != pieces.end(); ++first) {
        if (first->kind != Kind::Text) {
            continue;
        }
        for (auto second = first + 1; second != pieces.end(); ++second) {
            if (second->kind == Kind::Text && first->window == second->window && first->scroller == second->scroller &&
                !isAncestor(*first->node, *second->node) && overlap(*first, *second)) {
                const engine::Size common = getCommonSize(*first, *second);
                faults.push_back(fmt::format("{} overlaps {} by {:.0f}x{:.0f} points", describe(*first),
                                             describe(*second), common.width, common.height));
            }
        }
    }
}

// Texts of one window that stand side by side, on one line, keep this many points apart: closer, they read as one
// phrase, as the captions of two buttons next to each other do.
constexpr float kTextsGap = 20;

// Two texts of one window side by side whose words nearly run together. Texts of one group are set beside each other
// on purpose, a count and its greatest say; texts that overlap are told above, and cards' words by the rules of cards.
void findTextsTooClose(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (auto first = pieces.begin(); first != pieces.end(); ++first) {
        if (first->kind != Kind::Text || first->card) {
            continue;
        }
        for (auto second = first + 1; second != pieces.end(); ++second) {
            if (second->kind != Kind::Text || second->card || first->window != second->window ||
                first->scroller != second->scroller || first->node->getParent() == second->node->getParent() ||
                isAncestor(*first->node, *second->node) || isAncestor(*second->node, *first->node) ||
                overlap(*first, *second)) {
                continue;
            }
            const Rect& one = first->box;
            const Rect& other = second->box;
            const float shared = std::min(one.maxY(), other.maxY()) - std::max(one.minY(), other.minY());
            const float gap = std::max(one.minX() - other.maxX(), other.minX() - one.maxX());
            if (shared > kTolerance && gap >= 0 && gap < kTextsGap) {
                faults.push_back(fmt::format("{} stands {:.0f} points from {}, less than {:.0f}", describe(*first), gap,
                                             describe(*second), kTextsGap));
            }
        }
    }
}

// A text of a window that a control of the same window, a button, a switch or a slider, stands in front of: the
// control hides its letters. A button's caption and badges are its part, and left to the rules of buttons, yet the
// next button along, drawn in front of a badge that reaches over to it, hides the badge's words as any control does,
// however near it stands; one that stands within the button's own place, as a ring's confirmation stands in for the
// step it confirms, is left to those rules too. A control behind the text, such as the shade that takes the taps
// around a window, hides nothing.
void findTextsUnderControls(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& text : pieces) {
        if (text.kind != Kind::Text) {
            continue;
        }
        const std::optional<Rect> ownButton =
            text.button ? std::optional(toScreen(*text.button, Rect({}, text.button->getContentSize()))) : std::nullopt;
        for (const Piece& control : pieces) {
            if (control.kind != Kind::Button || control.window != text.window || control.scroller != text.scroller ||
                isAncestor(*control.node, *text.node) || isAncestor(*text.node, *control.node) ||
                (text.button && isAncestor(*text.button, *control.node)) ||
                (ownButton && control.box.liesWithin(*ownButton, kTolerance)) ||
                !control.node->isInFrontOf(*text.node) || !overlap(text, control)) {
                continue;
            }
            const engine::Size common = getCommonSize(text, control);
            faults.push_back(fmt::format("{} lies under the control {} by {:.0f}x{:.0f} points", describe(text),
                                         describe(control), common.width, common.height));
        }
    }
}

int getLineCount(const Node& text) {
    return static_cast<const engine::Label&>(text).getLayout().lineCount;
}

bool isPill(const Node& node);

// A picture cut in nine to stretch to its box, a bubble or a plate, is a ground for texts rather than a picture of a
// thing.
bool isStretched(const Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    return sprite && sprite->getCenterRectNormalized() != Rect(0, 0, 1, 1);
}

// A picture beside a text is either its ground, which holds the whole text, or an icon or a picture that the text
// names or counts, which the text leaves clear: a count laid over a raider's feet hides them. One that a ground covers
// is no matter: a card's name lies on its frame, over the portrait. Larger pictures, a glow behind a reward or the
// panel of a list, are left to the other rules.
void findTextsOverIcons(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& text : pieces) {
        if (text.kind != Kind::Text) {
            continue;
        }
        std::vector<const Piece*> pictures;
        std::vector<const Piece*> grounds;
        for (const Piece& picture : pieces) {
            if (picture.kind == Kind::Sprite && picture.node->getParent() == text.node->getParent()) {
                (isInside(text.local, getBoxSeenBy(picture, text)) ? grounds : pictures).push_back(&picture);
            }
        }
        const float lineHeight = text.box.size.height / static_cast<float>(std::max(1, getLineCount(*text.node)));
        for (const Piece* picture : pictures) {
            const auto covers = [&](const Piece* ground) { return ground->node->isInFrontOf(*picture->node); };
            const float height = picture->box.size.height;
            const bool isIcon = height <= kLargestIconInLines * lineHeight;
            const bool isLabelled = !isIcon && height <= kLargestLabelledPictureInLines * lineHeight &&
                                    picture->node->getDisplayedOpacity() == kOpaque && !isStretched(*picture->node) &&
                                    !isPanel(*picture->node) && !isPill(*picture->node);
            if ((isIcon || isLabelled) && overlap(text, *picture, kPictureTolerance) &&
                std::ranges::none_of(grounds, covers)) {
                const engine::Size common = getCommonSize(text, *picture);
                faults.push_back(fmt::format("{} {} the picture {} by {:.0f}x{:.0f} points", describe(text),
                                             isIcon ? "runs into" : "lies over", describe(*picture), common.width,
                                             common.height));
            }
        }
    }
}

// Calls the visitor with each word of the label's text (the runs between blanks), its characters and the index of its
// first letter in the label's layout; a visitor that returns false stops the walk.
template <typename Visitor>
void forEachWord(const engine::Label& label, Visitor visit) {
    const std::string& text = label.getString();
    std::size_t letter = 0; // blanks have none
    for (std::size_t start = 0; start < text.size();) {
        if (static_cast<unsigned char>(text[start]) <= ' ') {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') {
            ++end;
        }
        const std::string word = text.substr(start, end - start);
        const std::u32string characters = engine::utf8::decode(word);
        if (!visit(word, characters, letter)) {
            return;
        }
        letter += characters.size();
        start = end;
    }
}

} // namespace

std::optional<std::string> findBrokenWord(const engine::Label& label) {
    const auto& letters = label.getLayout().letters;
    std::optional<std::string> broken;
    forEachWord(label, [&](const std::string& word, const std::u32string& characters, std::size_t letter) {
        for (std::size_t i = 1; i < characters.size() && letter + i < letters.size(); ++i) {
            if (characters[i - 1] != U'-' && letters[letter + i].pen.y != letters[letter + i - 1].pen.y) {
                broken = word;
                return false;
            }
        }
        return true;
    });
    return broken;
}

namespace {

// The last word of a text of several lines, when it stands alone on its line: the eye takes it for a line of its own,
// and the text reads as cut short above it.
std::optional<std::string> findLoneLastWord(const engine::Label& label) {
    const auto& letters = label.getLayout().letters;
    std::string lastWord;
    bool startsALine = false;
    bool laidOut = true;
    forEachWord(label, [&](const std::string& word, const std::u32string& characters, std::size_t letter) {
        if (letter + characters.size() > letters.size()) {
            laidOut = false;
            return false;
        }
        startsALine = letter > 0 && letters[letter].pen.y != letters[letter - 1].pen.y;
        lastWord = word;
        return true;
    });
    return laidOut && startsALine ? std::optional<std::string>(lastWord) : std::nullopt;
}

// Whether the node lies in the rail at the top of a screen, beside its title and the way back.
bool isInRail(const Node& node) {
    for (const Node* step = node.getParent(); step; step = step->getParent()) {
        if (step->getName() == "rail") {
            return true;
        }
    }
    return false;
}

// The scale that a node is drawn at, its own and all its parents' together.
float drawnScale(const Node& node) {
    float scale = 1;
    for (const Node* step = &node; step; step = step->getParent()) {
        scale *= std::abs(step->getScaleY());
    }
    return scale;
}

bool isLinedUp(const Node* node) {
    const auto* layout = dynamic_cast<const engine::ui::Layout*>(node);
    return layout && (layout->getLayoutType() == engine::ui::Layout::Type::Horizontal ||
                      layout->getLayoutType() == engine::ui::Layout::Type::Vertical);
}

// The text on one of a button's faces, or in the row or column that makes up its caption (a word, a coin and a price
// side by side), rather than a badge pinned to its edge.
bool isCaption(const Node& text, const engine::MenuItem& button) {
    // A text widget draws through a label of its own.
    const Node* face = text.getParent();
    if (dynamic_cast<const engine::ui::Text*>(face)) {
        face = face->getParent();
    }
    if (isLinedUp(face)) {
        return true;
    }
    const auto* item = dynamic_cast<const engine::MenuItemImage*>(&button);
    return item && face &&
           (face == item->getNormalImage() || face == item->getSelectedImage() || face == item->getDisabledImage());
}

void findTextsTooLarge(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& piece : pieces) {
        if (piece.kind != Kind::Text) {
            continue;
        }
        const auto& label = static_cast<const engine::Label&>(*piece.node);
        const engine::TextFormat& format = label.getFormat();
        const float lineWidth = format.width > 0 ? format.width : format.maxLineWidth;
        if (lineWidth > 0) {
            if (const auto word = findBrokenWord(label)) {
                faults.push_back(fmt::format("{} breaks \"{}\": the word is wider than its line of {:.0f} points",
                                             describe(piece), *word, lineWidth));
            }
        }
        if (format.height > 0 && label.getLayout().lines.size.height > format.height + kTolerance) {
            faults.push_back(fmt::format("{} is {:.0f} points taller than its box", describe(piece),
                                         label.getLayout().lines.size.height - format.height));
        }
        if (const auto* text = dynamic_cast<const Text*>(&label)) {
            const Strech& rule = text->getStretch();
            const engine::Size shown(label.getContentSize().width * std::abs(label.getScaleX()),
                                     label.getContentSize().height * std::abs(label.getScaleY()));
            const bool checksWidth =
                rule.mode == Strech::Mode::Min || rule.mode == Strech::Mode::X || rule.mode == Strech::Mode::XY;
            const bool checksHeight =
                rule.mode == Strech::Mode::Min || rule.mode == Strech::Mode::Y || rule.mode == Strech::Mode::XY;
            if ((checksWidth && shown.width > rule.size.width + kTolerance) ||
                (checksHeight && shown.height > rule.size.height + kTolerance)) {
                faults.push_back(fmt::format("{} is {:.0f}x{:.0f} points, larger than its box of {:.0f}x{:.0f}",
                                             describe(piece), shown.width, shown.height, rule.size.width,
                                             rule.size.height));
            }
        }
        // The rail's help is read before anything on the screen: it keeps the readable size however its screen
        // is shaped.
        if (isInRail(*piece.node)) {
            if (const float size = format.fontSize * drawnScale(label); size < kLeastShrunkFontSize) {
                faults.push_back(fmt::format("{} in the rail is {:.0f} points", describe(piece), size));
            }
        }
        // A text that wraps ends on a line of more than one word: the layout takes company for a last word where
        // its lines allow it, so one left alone is a text too long or a box too narrow for it.
        if (const auto word = findLoneLastWord(label)) {
            faults.push_back(fmt::format("{} leaves \"{}\" alone on its last line", describe(piece), *word));
        }
        // Every text is measured at the size that it is drawn, with the groups round it: a box that shrinks its
        // words to fit, a portrait laid out smaller or a window drawn smaller on a narrow screen takes them down.
        if (const auto* text = dynamic_cast<const Text*>(&label); text && !piece.card) {
            const float size = format.fontSize * drawnScale(label);
            if (size < kLeastShrunkFontSize) {
                faults.push_back(
                    std::abs(label.getScaleY()) < 1
                        ? fmt::format("{} is shrunk to {:.0f} points to fit its box", describe(piece), size)
                        : fmt::format("{} is drawn at {:.0f} points", describe(piece), size));
            }
        }
        if (piece.button && isCaption(*piece.node, *piece.button)) {
            const Rect button = toScreen(*piece.button, Rect({}, piece.button->getContentSize()));
            if (!isInside(piece.box, button)) {
                faults.push_back(
                    fmt::format("{} reaches past {} of its button", describe(piece), describeSpill(piece.box, button)));
            } else if (const float room = std::min(piece.box.minX() - button.minX(), button.maxX() - piece.box.maxX());
                       room < kButtonEnds) {
                const bool left = piece.box.minX() - button.minX() < kButtonEnds;
                faults.push_back(fmt::format("{} comes within {:.0f} points of the {} end of its button, where the "
                                             "face rounds off",
                                             describe(piece), room, left ? "left" : "right"));
            }
        }
    }
}

bool isLinedUpWithAPrice(const Node& text) {
    // A text widget draws through a label of its own.
    const Node* parent = text.getParent();
    if (dynamic_cast<const engine::ui::Text*>(parent)) {
        parent = parent->getParent();
    }
    return isLinedUp(parent);
}

// Buttons of one size that stand in one row or one column of a window show their captions at one size: a caption
// shrunk to fit beside full-sized ones makes the row look uneven. Such a button wants room for its words instead.
// So does a button that shares its face with an icon, binoculars say, beside one that has none: the icon leaves its
// caption less room, which the button must make up. A caption lined up with a price is a price tag, and keeps to its
// own size; one set smaller on purpose is left to the designer.
void findUnevenCaptions(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    struct Caption {
        const Piece* piece;
        Rect button;
        float size;
        bool shrunk;
    };
    std::vector<Caption> captions;
    for (const Piece& piece : pieces) {
        if (piece.kind == Kind::Text && piece.button && !piece.card && isCaption(*piece.node, *piece.button) &&
            !isLinedUpWithAPrice(*piece.node) && !isBlank(static_cast<const engine::Label&>(*piece.node).getString())) {
            const auto& label = static_cast<const engine::Label&>(*piece.node);
            captions.push_back({&piece, toScreen(*piece.button, Rect({}, piece.button->getContentSize())),
                                label.getFormat().fontSize * drawnScale(label),
                                std::abs(label.getScaleY()) < 1 - kShrinkTolerance});
        }
    }
    const auto near = [](float first, float second) { return std::abs(first - second) < kTolerance; };
    for (std::size_t i = 0; i < captions.size(); ++i) {
        for (std::size_t j = i + 1; j < captions.size(); ++j) {
            const Caption& first = captions[i];
            const Caption& second = captions[j];
            if (first.piece->window != second.piece->window || first.piece->button == second.piece->button ||
                !near(first.button.size.width, second.button.size.width) ||
                !near(first.button.size.height, second.button.size.height) ||
                !(near(first.button.minY(), second.button.minY()) || near(first.button.minX(), second.button.minX())) ||
                near(first.size, second.size) || first.shrunk == second.shrunk) {
                continue;
            }
            faults.push_back(fmt::format("{} is set at {:.0f} points and {} at {:.0f}, on buttons of one size in one "
                                         "row",
                                         describe(*first.piece), first.size, describe(*second.piece), second.size));
        }
    }
}

const FrameOpening* findFrameOpening(const Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (!sprite || !sprite->getTexture()) {
        return nullptr;
    }
    for (const FrameOpening& opening : kFrameOpenings) {
        if (sprite->getTexture() == engine::textures().find(opening.image)) {
            return &opening;
        }
    }
    return nullptr;
}

Rect getOpening(const Node& frame, const FrameOpening& opening) {
    const engine::Size size = frame.getContentSize();
    return toScreen(frame, Rect(opening.left, opening.bottom, size.width - opening.left - opening.right,
                                size.height - opening.top - opening.bottom));
}

// How far a box that keeps within the opening's edges cuts across one of its rounded corners, as "the bottom left
// corner by 6 points"; empty when it cuts across none. The box's own corners are rounded by `ownRadius`: a button's
// face or a panel fits a corner that its square box would cut.
std::string describeCornerSpill(const Rect& box, const Rect& opening, float radius, float ownRadius, float tolerance) {
    const struct {
        const char* name;
        float x, y;   // the box's corner
        float sx, sy; // which way the opening's corner lies from the middle of its rounding
    } corners[] = {
        {"bottom left", box.minX(), box.minY(), -1, -1},
        {"bottom right", box.maxX(), box.minY(), 1, -1},
        {"top left", box.minX(), box.maxY(), -1, 1},
        {"top right", box.maxX(), box.maxY(), 1, 1},
    };
    for (const auto& [name, x, y, sx, sy] : corners) {
        const float middleX = sx < 0 ? opening.minX() + radius : opening.maxX() - radius;
        const float middleY = sy < 0 ? opening.minY() + radius : opening.maxY() - radius;
        const float ownX = x - sx * ownRadius;
        const float ownY = y - sy * ownRadius;
        // Only past the middle of the rounding, on both axes, does the corner's curve cut in.
        if ((ownX - middleX) * sx <= 0 || (ownY - middleY) * sy <= 0) {
            continue;
        }
        if (const float past = std::hypot(ownX - middleX, ownY - middleY) + ownRadius - radius; past > tolerance) {
            return fmt::format("the {} corner by {:.0f} points", name, past);
        }
    }
    return {};
}

std::string describeOpeningSpill(const Node& frame, const FrameOpening& opening, const Rect& box, float ownRadius,
                                 float tolerance) {
    const Rect inside = getOpening(frame, opening);
    if (!box.liesWithin(inside, tolerance)) {
        return describeSpill(box, inside, tolerance);
    }
    // The frame grows in and out as a whole.
    const float drawn = frame.getContentSize().width - opening.left - opening.right;
    const float scale = drawn > 0 ? inside.size.width / drawn : 1;
    return describeCornerSpill(box, inside, opening.cornerRadius * scale, ownRadius, tolerance);
}

// How round the corners of what the piece shows are, on the screen.
float getCornerRadius(const Piece& piece) {
    if (piece.kind == Kind::Button) {
        return kButtonEnds;
    }
    const float scale = piece.local.size.width > 0 ? piece.box.size.width / piece.local.size.width : 1;
    return isPanel(*piece.node) ? kPanelCornerRadius * scale : 0;
}

// A title lies on its plate, a picture beside the frame that holds all of its letters.
bool liesOnAPlate(const Piece& text, const std::vector<Piece>& pieces, const Node* group, const Node* frame) {
    return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& plate) {
        return plate.kind == Kind::Sprite && plate.node != frame && plate.node->getParent() == group &&
               isInside(text.box, plate.box);
    });
}

// What lies beside a window's frame, in the same group, belongs in its opening, and so does a button of the window
// wherever its menu hangs: a window whose code wants its parts at the root holds its buttons there. A shade that keeps
// taps from the screen behind is a button too, but one that holds the whole window. A plate, an emblem or a button
// such as the close button may sit on the frame's edge, with its middle outside the opening; a text may not, unless
// it lies on such a plate.
void findPiecesOverFrames(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& frame : pieces) {
        const FrameOpening* opening = findFrameOpening(*frame.node);
        if (!opening) {
            continue;
        }
        const Rect inside = getOpening(*frame.node, *opening);
        const Node* group = frame.node->getParent();
        for (const Piece& piece : pieces) {
            const Node* parent = piece.node->getParent();
            const bool beside =
                parent == group ||
                (parent && dynamic_cast<const engine::Menu*>(parent) && parent->getParent() == group) ||
                (piece.kind == Kind::Button && piece.window == frame.window && !isInside(frame.box, piece.box));
            if (!beside || piece.node == frame.node || piece.scroller != frame.scroller) {
                continue;
            }
            const std::string spill =
                describeOpeningSpill(*frame.node, *opening, piece.box, getCornerRadius(piece), kTolerance);
            if (spill.empty()) {
                continue;
            }
            const bool onTheEdge = piece.kind == Kind::Text && piece.box.intersects(frame.box) &&
                                   !liesOnAPlate(piece, pieces, group, frame.node);
            if (inside.contains(piece.box.center()) || onTheEdge) {
                faults.push_back(fmt::format("{} lies over the frame of {}, past {} of its opening", describe(piece),
                                             describe(frame), spill));
            }
        }
    }
}

const Node* findMenu(const Node& node) {
    for (const Node* step = node.getParent(); step; step = step->getParent()) {
        if (dynamic_cast<const engine::Menu*>(step)) {
            return step;
        }
    }
    return nullptr;
}

// A note of several lines above or below a button that is not of its group keeps most of a line's height clear of it:
// it has grown more lines than its room holds, and reads as the button's own. The field's lines stand by their owners
// on purpose.
void findTextsCrowdingButtons(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& text : pieces) {
        // A line of the field that wraps over its card is that card's, and stands by it as its one-line form does.
        const bool fieldLine = text.node->getParent() && isFieldCaption(*text.node->getParent());
        if (text.kind != Kind::Text || text.button || fieldLine || getLineCount(*text.node) < 2) {
            continue;
        }
        const auto& label = static_cast<const engine::Label&>(*text.node);
        const float lineHeight = label.getLayout().size.height / std::max(1, label.getLayout().lineCount) *
                                 text.node->getNodeToWorldTransform().applyToVector({0, 1}).length();
        for (const Piece& button : pieces) {
            if (button.kind != Kind::Button || button.window != text.window || button.scroller != text.scroller ||
                findMenu(*button.node) == findMenu(*text.node)) {
                continue;
            }
            const bool stacked =
                std::min(text.box.maxX(), button.box.maxX()) > std::max(text.box.minX(), button.box.minX());
            const float gap = std::max(text.box.minY() - button.box.maxY(), button.box.minY() - text.box.maxY());
            if (stacked && gap >= 0 && gap < kClearLines * lineHeight) {
                faults.push_back(fmt::format("{} crowds the button {}: {:.0f} points apart, with lines of {:.0f}",
                                             describe(text), describe(button), gap, lineHeight));
            }
        }
    }
}

bool isPill(const Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    return sprite && sprite->getTexture() && std::ranges::any_of(kPillImages, [&](const char* image) {
               return sprite->getTexture() == engine::textures().find(image);
           });
}

// A text laid on a pill beside it, a count or a score, keeps in from the pill's rounded ends as a caption does from a
// button's: letters that reach them seem to spill off it. Only a pill wider than it is tall has ends to keep from.
void findTextsCrowdingPills(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& text : pieces) {
        if (text.kind != Kind::Text || text.card) {
            continue;
        }
        for (const Piece& pill : pieces) {
            if (pill.kind != Kind::Sprite || pill.node->getParent() != text.node->getParent() || !isPill(*pill.node) ||
                pill.box.size.width <= pill.box.size.height || !pill.box.contains(text.box.center())) {
                continue;
            }
            const float left = text.box.minX() - pill.box.minX();
            const float right = pill.box.maxX() - text.box.maxX();
            if (std::min(left, right) < kButtonEnds) {
                faults.push_back(fmt::format("{} comes within {:.0f} points of the {} end of its pill {}",
                                             describe(text), std::min(left, right), left < right ? "left" : "right",
                                             describe(pill)));
            }
        }
    }
}

// A word set on a plate of its own, a key's name on its cap say, stands level in its middle: letters that sit high or
// low on it look dropped there. The letters' middle is halfway up the capitals, from the last line's baseline to the
// first line's cap height, for descenders hang below it. A plate that holds more than the one text, or that is more
// than this many lines tall, is a ground laid out as a whole.
constexpr float kCapHeight = 0.7f;
constexpr float kTallestOwnPlateInLines = 2.6f;
constexpr float kOffCentreTolerance = 2.5f;

Rect getCapitalsBox(const Piece& text) {
    const engine::TextLayout& layout = static_cast<const engine::Label&>(*text.node).getLayout();
    const Rect ink = engine::getInkBox(layout);
    const float bottom = layout.letters.back().pen.y;
    const float top = layout.letters.front().pen.y + kCapHeight * layout.fontSize;
    return toScreen(*text.node, Rect(ink.minX(), bottom, ink.size.width, top - bottom));
}

void findTextsOffCentreOnPlates(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& text : pieces) {
        if (text.kind != Kind::Text || text.card || text.button ||
            static_cast<const engine::Label&>(*text.node).getLayout().letters.empty()) {
            continue;
        }
        const float lineHeight = text.box.size.height / static_cast<float>(std::max(1, getLineCount(*text.node)));
        for (const Piece& plate : pieces) {
            if (plate.kind != Kind::Sprite || plate.window != text.window || plate.scroller != text.scroller ||
                !(isPanel(*plate.node) || isPill(*plate.node)) || !isInside(text.box, plate.box) ||
                !text.node->isInFrontOf(*plate.node) ||
                plate.box.size.height > kTallestOwnPlateInLines * lineHeight * getLineCount(*text.node)) {
                continue;
            }
            const bool holdsOthers = std::ranges::any_of(pieces, [&](const Piece& other) {
                return &other != &text && other.window == text.window && other.kind != Kind::Other &&
                       plate.box.contains(other.box.center()) && other.node->isInFrontOf(*plate.node) &&
                       !isAncestor(*text.node, *other.node) && !isAncestor(*other.node, *text.node);
            });
            if (holdsOthers) {
                continue;
            }
            const float offset = getCapitalsBox(text).center().y - plate.box.center().y;
            if (std::abs(offset) > kOffCentreTolerance) {
                faults.push_back(fmt::format("{} stands {:.0f} points {} the middle of its plate {}", describe(text),
                                             std::abs(offset), offset > 0 ? "above" : "below", describe(plate)));
            }
        }
    }
}

// A plate laid in a row, a key's cap on a line of the controls say, keeps inside the row's rim: one that reaches over
// it, or past the row's end, seems to slip off. The rim of a well or a panel runs this far in from its edge, in the
// points of its picture, whose end slices are this wide together: a row drawn smaller has a narrower rim.
constexpr float kRowRim = 6;
constexpr float kRowEndSlices = 44;

void findPlatesSpillingOverRows(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& plate : pieces) {
        if (plate.kind != Kind::Sprite || !isPanel(*plate.node)) {
            continue;
        }
        for (const Piece& row : pieces) {
            if (&row == &plate || row.kind != Kind::Sprite || row.window != plate.window ||
                row.scroller != plate.scroller || !isPanel(*row.node) || !plate.node->isInFrontOf(*row.node) ||
                !row.box.contains(plate.box.center()) || plate.box.size.width >= row.box.size.width ||
                plate.box.size.height >= row.box.size.height ||
                (plate.node->getParent() != row.node->getParent() && !isAncestor(*row.node, *plate.node))) {
                continue;
            }
            const float shortSide = std::min(row.box.size.width, row.box.size.height);
            const float rim = kRowRim * std::min(drawnScale(*row.node), shortSide / kRowEndSlices);
            const Rect inside(row.box.minX() + rim, row.box.minY() + rim, row.box.size.width - 2 * rim,
                              row.box.size.height - 2 * rim);
            if (!isInside(plate.box, inside)) {
                faults.push_back(fmt::format("the plate {} spills over the rim of its row {}: past {}", describe(plate),
                                             describe(row), describeSpill(plate.box, inside)));
            }
        }
    }
}

// The face of a ribbon, in its own space, or nothing for another picture.
std::optional<Rect> findRibbonFace(const Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (!sprite || !sprite->getTexture() || !sprite->getSpriteFrame()) {
        return std::nullopt;
    }
    const auto face = std::ranges::find_if(kRibbonFaces, [&](const RibbonFace& ribbon) {
        return sprite->getTexture() == engine::textures().find(ribbon.image);
    });
    if (face == kRibbonFaces.end()) {
        return std::nullopt;
    }
    const engine::Size size = node.getContentSize();
    const float picture = sprite->getSpriteFrame()->getRect().size.width;
    const Rect& center = sprite->getCenterRectNormalized();
    float inset = face->inset * size.width / picture;
    if (center != Rect(0, 0, 1, 1)) {
        // The end slices keep their size, unless the two together are wider than the ribbon.
        const float ends = (center.minX() + 1 - center.maxX()) * picture;
        inset = face->inset * std::min(1.f, ends > 0 ? size.width / ends : 1.f);
    }
    return Rect(inset, 0, size.width - 2 * inset, size.height);
}

// A title on a ribbon keeps in from the ends of its face, where the tails fold behind it, as a caption does from a
// button's ends: letters that reach them seem to run off the ribbon.
void findTextsCrowdingRibbons(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& ribbon : pieces) {
        const std::optional<Rect> face = ribbon.kind == Kind::Sprite ? findRibbonFace(*ribbon.node) : std::nullopt;
        if (!face) {
            continue;
        }
        const Rect faceBox = toScreen(*ribbon.node, *face);
        for (const Piece& text : pieces) {
            const Node* parent = text.node->getParent();
            if (text.kind != Kind::Text || text.card || (parent != ribbon.node->getParent() && parent != ribbon.node) ||
                !faceBox.contains(text.box.center())) {
                continue;
            }
            const float left = text.box.minX() - faceBox.minX();
            const float right = faceBox.maxX() - text.box.maxX();
            if (std::min(left, right) < kButtonEnds - kTolerance) {
                faults.push_back(fmt::format("{} comes within {:.0f} points of the {} end of the face of its ribbon {}",
                                             describe(text), std::min(left, right), left < right ? "left" : "right",
                                             describe(ribbon)));
            }
        }
    }
}

const CardPlate* findCardPlate(const Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (!sprite || !sprite->getSpriteFrame()) {
        return nullptr;
    }
    const auto plate = std::ranges::find_if(kCardPlates, [&](const CardPlate& candidate) {
        return sprite->getSpriteFrame() == engine::spriteFrames().find(candidate.frame);
    });
    return plate == kCardPlates.end() ? nullptr : &*plate;
}

// A card's name sits inside its plate, and its counter inside its slot, clear of both ends, measured in the card's own
// points. The words are those of the frame's card, or beside the frame when it is on no card.
void findTextsCrowdingCardPlates(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& frame : pieces) {
        const CardPlate* plate = frame.kind == Kind::Sprite ? findCardPlate(*frame.node) : nullptr;
        if (!plate) {
            continue;
        }
        for (const Piece& text : pieces) {
            const bool onTheCard =
                frame.card ? text.card == frame.card : text.node->getParent() == frame.node->getParent();
            if (text.kind != Kind::Text || !onTheCard) {
                continue;
            }
            const Rect letters = getBoxSeenBy(text, frame);
            const auto ground = std::ranges::find_if(
                plate->grounds, [&](const Rect& candidate) { return candidate.contains(letters.center()); });
            if (ground == plate->grounds.end()) {
                continue;
            }
            const float left = letters.minX() - ground->minX();
            const float right = ground->maxX() - letters.maxX();
            if (std::min(left, right) < kPlateEnds - kTolerance) {
                faults.push_back(fmt::format("{} comes within {:.0f} points of the {} end of its {} on {}",
                                             describe(text), std::min(left, right), left < right ? "left" : "right",
                                             ground == plate->grounds.begin() ? "plate" : "slot", describe(frame)));
            }
        }
    }
}

} // namespace

bool isPanel(const Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    return sprite && sprite->getTexture() && std::ranges::any_of(kPanelImages, [&](const char* image) {
               return sprite->getTexture() == engine::textures().find(image);
           });
}

std::optional<Rect> findFrameOpeningOnScreen(const Node& node) {
    const FrameOpening* opening = findFrameOpening(node);
    return opening ? std::optional(getOpening(node, *opening)) : std::nullopt;
}

std::optional<std::string> describeFrameOpeningSpill(const Node& frame, const Rect& box, float tolerance) {
    const FrameOpening* opening = findFrameOpening(frame);
    return opening ? std::optional(describeOpeningSpill(frame, *opening, box, 0, tolerance)) : std::nullopt;
}

namespace {

// The smallest panel of the text's window that lies behind it and holds its middle, or null.
const Piece* findPanelUnder(const Piece& text, const std::vector<Piece>& pieces) {
    const Piece* found = nullptr;
    for (const Piece& panel : pieces) {
        if (panel.kind != Kind::Sprite || panel.window != text.window || panel.scroller != text.scroller ||
            !isPanel(*panel.node) || !panel.box.contains(text.box.center()) || !text.node->isInFrontOf(*panel.node)) {
            continue;
        }
        if (!found || panel.box.size.width * panel.box.size.height < found->box.size.width * found->box.size.height) {
            found = &panel;
        }
    }
    return found;
}

// Whether the text lies on a ground of its own, a plate or a pill that holds all of it, laid over the panel.
bool liesOnItsOwnGround(const Piece& text, const Piece& panel, const std::vector<Piece>& pieces) {
    return std::ranges::any_of(pieces, [&](const Piece& ground) {
        return ground.kind == Kind::Sprite && &ground != &panel && ground.window == text.window &&
               isInside(text.box, ground.box) && ground.node->isInFrontOf(*panel.node) &&
               text.node->isInFrontOf(*ground.node);
    });
}

// How far in from a panel's sides the text keeps, on the screen.
float getPanelSideMargin(const Piece& panel, const Piece& text) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(panel.node);
    for (const RivetedPanel& riveted : kRivetedPanels) {
        if (!sprite || sprite->getTexture() != engine::textures().find(riveted.image)) {
            continue;
        }
        const float scale = std::min(drawnScale(*panel.node), panel.box.size.height / (riveted.top + riveted.bottom));
        const bool besideCorner = text.box.minY() < panel.box.minY() + riveted.bottom * scale ||
                                  text.box.maxY() > panel.box.maxY() - riveted.top * scale;
        return besideCorner ? std::max(kPanelSideMargin, riveted.ends * scale + kRivetMargin) : kPanelSideMargin;
    }
    return kPanelSideMargin;
}

// A text laid on a panel or a well keeps clear of its rim. A button's caption and a card's words keep to the rules of
// their own, and a text on a plate of its own to that plate; a text on a panel inside its button, as on the plate of
// a list's row that is a button, keeps clear of that panel's rim too.
void findTextsAtPanelEdges(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& text : pieces) {
        if (text.kind != Kind::Text || text.card) {
            continue;
        }
        const Piece* panel = findPanelUnder(text, pieces);
        if (!panel || (text.button && !isAncestor(*text.button, *panel->node)) ||
            liesOnItsOwnGround(text, *panel, pieces)) {
            continue;
        }
        const float sideMargin = getPanelSideMargin(*panel, text);
        const float endMargin =
            panel->box.size.height >= kOpenPanelLines * text.box.size.height ? kPanelSideMargin : kPanelEndMargin;
        const Rect inside(panel->box.minX() + sideMargin, panel->box.minY() + endMargin,
                          panel->box.size.width - 2 * sideMargin, panel->box.size.height - 2 * endMargin);
        if (!isInside(text.box, inside)) {
            faults.push_back(fmt::format("{} comes too near the rim of its panel {}: past {} of the room {:.0f} points "
                                         "in from its sides and {:.0f} from its top and bottom",
                                         describe(text), describe(*panel), describeSpill(text.box, inside), sideMargin,
                                         endMargin));
        }
    }
}

Rect getCardBox(const UICard& card) {
    return toScreen(card, Rect({}, card.getContentSize()));
}

// How far apart two boxes stand, along the axis where they are furthest apart; negative where they overlap.
float getGap(const Rect& first, const Rect& second) {
    return std::max(std::max(first.minX() - second.maxX(), second.minX() - first.maxX()),
                    std::max(first.minY() - second.maxY(), second.minY() - first.maxY()));
}

bool areStacked(const UICard& first, const UICard& second) {
    const Rect common = getCardBox(first).intersection(getCardBox(second));
    return common.size.width > kTolerance && common.size.height > kTolerance;
}

// A card's own face spans it; a badge, a name or a number is smaller.
bool isBadge(const Piece& piece) {
    return piece.card && piece.node != piece.card &&
           piece.box.size.width < kLargestBadge * getCardBox(*piece.card).size.width;
}

// Cards laid side by side in a row or a grid keep their badges clear of each other, so that the cost on one card's
// edge does not seem to belong to the next. Cards stacked on purpose, whose boxes overlap, are left alone. One fault
// for each pair of cards.
void findCardsTouching(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    std::vector<std::pair<const UICard*, const UICard*>> found;
    for (auto first = pieces.begin(); first != pieces.end(); ++first) {
        if (!isBadge(*first)) {
            continue;
        }
        for (auto second = first + 1; second != pieces.end(); ++second) {
            if (!isBadge(*second) || second->card == first->card || second->window != first->window ||
                second->scroller != first->scroller || areStacked(*first->card, *second->card) ||
                std::ranges::count(found, std::pair(first->card, second->card)) > 0) {
                continue;
            }
            if (const float gap = getGap(first->box, second->box); gap < kCardsGap) {
                found.emplace_back(first->card, second->card);
                faults.push_back(
                    fmt::format("{} of one card stands {:.0f} points from {} of the next, less than {:.0f}",
                                describe(*first), gap, describe(*second), kCardsGap));
            }
        }
    }
}

// A card wholly in its grid's view shows its badges whole: a mark that hangs over the card's edge needs room inside
// the grid's clip, or the first or last column loses its end. A card that scrolls partly aside may lose them.
void findBadgesCutByTheirClip(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& piece : pieces) {
        const auto* scissor = dynamic_cast<const Scissor*>(piece.scroller);
        if (!isBadge(piece) || !scissor || !isAncestor(*scissor, *piece.card)) {
            continue;
        }
        const Rect clip = toScreen(*scissor, scissor->getScissorRect());
        if (isInside(getCardBox(*piece.card), clip) && !isInside(piece.box, clip)) {
            faults.push_back(
                fmt::format("{} is cut by its grid's clip, past {}", describe(piece), describeSpill(piece.box, clip)));
        }
    }
}

// Cards that share more than this part of their width lie on each other on purpose, as a stack's copies do.
constexpr float kStackedShare = 0.25f;

bool areHeaped(const UICard& first, const UICard& second) {
    const Rect one = getCardBox(first);
    return one.intersection(getCardBox(second)).size.width > kStackedShare * one.size.width;
}

// A badge of a card that reaches onto the next card of its row, where that card is drawn in front of it, is tucked
// under it: its new mark loses its end. Cards heaped on purpose are left alone. One fault for each badge.
void findBadgesUnderNeighbours(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (auto badge = pieces.begin(); badge != pieces.end(); ++badge) {
        if (!isBadge(*badge)) {
            continue;
        }
        for (auto later = badge + 1; later != pieces.end(); ++later) {
            const UICard* neighbour = later->card;
            if (!neighbour || neighbour == badge->card || later->window != badge->window ||
                isAncestor(*neighbour, *badge->card) || isAncestor(*badge->card, *neighbour) ||
                areHeaped(*badge->card, *neighbour)) {
                continue;
            }
            const Rect common = badge->box.intersection(getCardBox(*neighbour));
            if (common.size.width > kTolerance && common.size.height > kTolerance) {
                faults.push_back(fmt::format("{} lies under the card in front of it, {}, by {:.0f}x{:.0f} points",
                                             describe(*badge), neighbour->getName(), common.size.width,
                                             common.size.height));
                break;
            }
        }
    }
}

// A button of a window that stands over a card's face beside it, a row's arrow over the corner of the last card in
// view say, hides that corner and takes the taps meant for the card. A card's own buttons, and a card that is a
// button, keep to the rules of cards; a grid that scrolls its cards under the screen's buttons clips them there.
void findButtonsOverCards(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& button : pieces) {
        if (button.kind != Kind::Button || button.card || dynamic_cast<const UICard*>(button.node)) {
            continue;
        }
        for (const Piece& face : pieces) {
            if (face.kind != Kind::Sprite || !face.card || face.window != button.window ||
                face.scroller != button.scroller || !findCardPlate(*face.node) ||
                isAncestor(*button.node, *face.card) || !overlap(button, face)) {
                continue;
            }
            const engine::Size common = getCommonSize(button, face);
            faults.push_back(fmt::format("the button {} stands over the card {} by {:.0f}x{:.0f} points",
                                         describe(button), face.card->getName(), common.width, common.height));
        }
    }
}

// The pills that words lie on, such as the plate of a name across a small card, keep off each other within a window:
// two that overlap run their words together, though the letters themselves keep apart.
void findPillsOverlapping(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    const auto carriesText = [&](const Piece& pill) {
        return std::ranges::any_of(pieces, [&](const Piece& text) {
            return text.kind == Kind::Text && text.node->getParent() == pill.node->getParent() &&
                   pill.box.contains(text.box.center());
        });
    };
    std::vector<const Piece*> pills;
    for (const Piece& piece : pieces) {
        if (piece.kind == Kind::Sprite && isPill(*piece.node) && carriesText(piece)) {
            pills.push_back(&piece);
        }
    }
    for (auto first = pills.begin(); first != pills.end(); ++first) {
        for (auto second = first + 1; second != pills.end(); ++second) {
            if ((*first)->window == (*second)->window && (*first)->scroller == (*second)->scroller &&
                overlap(**first, **second)) {
                const engine::Size common = getCommonSize(**first, **second);
                faults.push_back(fmt::format("the pill {} overlaps the pill {} by {:.0f}x{:.0f} points",
                                             describe(**first), describe(**second), common.width, common.height));
            }
        }
    }
}

// The map's ribbons that stand (rather than step aside) and the level flags on the screen, wherever they hang.
void collectRibbonsAndFlags(Node& node, std::vector<const NotificationNode*>& ribbons, std::vector<const Node*>& flags,
                            std::vector<const DailyRewardNotificationLayer*>& dailies) {
    if (!node.isVisible() || !node.isRunning()) {
        return;
    }
    if (const auto* ribbon = dynamic_cast<const NotificationNode*>(&node)) {
        if (!ribbon->isAside() && ribbon->getItem() && ribbon->getItem()->isVisible()) {
            ribbons.push_back(ribbon);
        }
        return;
    }
    if (const auto* daily = dynamic_cast<const DailyRewardNotificationLayer*>(&node)) {
        dailies.push_back(daily);
        return;
    }
    if (const auto* map = dynamic_cast<const MapLayer*>(&node); map && map->getLocations()) {
        if (const ScrollMenu* menu = map->getLocations()->getFlagsMenu(); menu && menu->isVisible()) {
            for (const auto& flag : menu->getChildren()) {
                if (flag->isVisible()) {
                    flags.push_back(flag.get());
                }
            }
        }
    }
    for (const auto& child : node.getOwnChildren()) {
        collectRibbonsAndFlags(*child, ribbons, flags, dailies);
    }
}

void collectPages(const Node& node, std::vector<const Tutorial*>& pages) {
    if (!node.isVisible()) {
        return;
    }
    if (const auto* page = dynamic_cast<const Tutorial*>(&node)) {
        pages.push_back(page);
    }
    for (const auto& child : node.getChildren()) {
        collectPages(*child, pages);
    }
}

// A panel that opens on the battle field, such as what a tower's upgrade does, under a button of the HUD that stands
// still in front of the field: the button hides its words, and a tap meant for the button may land on the field.
void findFieldPanelsUnderControls(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& panel : pieces) {
        const auto* battle = dynamic_cast<const GameLayer*>(panel.window);
        if (panel.kind != Kind::Sprite || !battle || !panel.scroller || panel.scroller != battle->getScroller() ||
            !isPanel(*panel.node)) {
            continue;
        }
        for (const Piece& control : pieces) {
            if (control.kind != Kind::Button || control.window != panel.window || control.scroller ||
                !control.node->isInFrontOf(*panel.node) || !overlap(panel, control)) {
                continue;
            }
            const engine::Size common = getCommonSize(panel, control);
            faults.push_back(fmt::format("the panel {} on the field lies under the control {} by {:.0f}x{:.0f} points",
                                         describe(panel), describe(control), common.width, common.height));
        }
    }
}

// Whether the piece stands still in front of the battle's field as part of its HUD: a text or button of it, or a
// picture of its score bar.
bool isHudPiece(const Piece& piece, const GameLayer& battle) {
    const Node* hud = battle.getInterfaceNode();
    if (piece.scroller || piece.window != &battle || !hud || !isAncestor(*hud, *piece.node)) {
        return false;
    }
    const Node* scoreBar = hud->getChildByName("scorenode");
    return piece.kind == Kind::Text || piece.kind == Kind::Button ||
           (piece.kind == Kind::Sprite && scoreBar && isAncestor(*scoreBar, *piece.node));
}

// A text shown on the battle's field, such as the lives that a raider at the gate cost, where a text, a button or the
// score bar of the HUD stands: it hides the field's words, or they run into its own.
void findFieldTextsUnderHud(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (const Piece& text : pieces) {
        const auto* battle = dynamic_cast<const GameLayer*>(text.window);
        if (text.kind != Kind::Text || !battle || !text.scroller || text.scroller != battle->getScroller()) {
            continue;
        }
        for (const Piece& hud : pieces) {
            if (isHudPiece(hud, *battle) && overlap(text, hud)) {
                const engine::Size common = getCommonSize(text, hud);
                faults.push_back(
                    fmt::format("the text {} on the field lies under {} of the HUD by {:.0f}x{:.0f} points",
                                describe(text), describe(hud), common.width, common.height));
                break;
            }
        }
    }
}

// A page shown while a window stands over its screen: dimmed beneath the window, or drawn through it, it crowds the
// window's words and buttons. Its screen may be stopped under the window, so that pages that do not run count too.
void findHintsUnderWindows(std::vector<std::string>& faults) {
    const SmartScene* scene = SmartScene::getRunning();
    if (!scene) {
        return;
    }
    std::vector<const Tutorial*> pages;
    collectPages(*scene, pages);
    for (const Tutorial* page : pages) {
        const Node* screen = page;
        while (screen->getParent() && screen->getParent() != scene) {
            screen = screen->getParent();
        }
        if (screen->getParent() == scene && scene->isUnderWindow(*screen)) {
            faults.push_back(fmt::format("the hint {} shows on {} while a window stands over it", page->getName(),
                                         screen->getName()));
        }
    }
}

// The pictures on a card that say what kind of card it is: a tower, an ability, a hero or a robot's part.
constexpr std::array kCardKindIcons{"cards::icon_tower.png", "cards::icon_ability.png", "cards::icon_hero.png",
                                    "cards::icon_hangar.png"};

bool isCardKindIcon(const Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    return sprite && sprite->getSpriteFrame() && std::ranges::any_of(kCardKindIcons, [&](const char* frame) {
               return sprite->getSpriteFrame() == engine::spriteFrames().find(frame);
           });
}

// The card that the piece is part of: a card widget, or a reward that shows a card.
const Node* findCardHolder(const Node& node) {
    for (const Node* step = node.getParent(); step; step = step->getParent()) {
        if (dynamic_cast<const UICard*>(step) || dynamic_cast<const UIReward*>(step)) {
            return step;
        }
    }
    return nullptr;
}

// A card's kind icon shows whole: a plate or a word of the same card drawn in front of it, a name laid across a small
// card say, hides what kind of card it is. One fault for each icon.
void findCardIconsCovered(const std::vector<Piece>& pieces, std::vector<std::string>& faults) {
    for (auto icon = pieces.begin(); icon != pieces.end(); ++icon) {
        const Node* holder =
            icon->kind == Kind::Sprite && isCardKindIcon(*icon->node) ? findCardHolder(*icon->node) : nullptr;
        if (!holder) {
            continue;
        }
        for (auto later = icon + 1; later != pieces.end(); ++later) {
            if (later->kind == Kind::Button || !isAncestor(*holder, *later->node)) {
                continue;
            }
            // Upright in the covering piece's space, so that a band laid aslant across the card is as wide as it is.
            if (overlap(*later, *icon)) {
                const engine::Size common = getCommonSize(*later, *icon);
                faults.push_back(fmt::format("{} lies under {} by {:.0f}x{:.0f} points", describe(*icon),
                                             describe(*later), common.width, common.height));
                break;
            }
        }
    }
}

} // namespace

std::vector<std::string> findRibbonsOverFlags() {
    std::vector<std::string> faults;
    Node* scene = engine::director().getRunningScene();
    if (!scene) {
        return faults;
    }
    std::vector<const NotificationNode*> ribbons;
    std::vector<const Node*> flags;
    std::vector<const DailyRewardNotificationLayer*> dailies;
    collectRibbonsAndFlags(*scene, ribbons, flags, dailies);
    const Rect screen({}, engine::director().getDesignSize());
    for (const NotificationNode* ribbon : ribbons) {
        const zbMenuItem& item = *ribbon->getItem();
        const Rect ribbonBox = toScreen(item, Rect({}, item.getContentSize()));
        for (const Node* flag : flags) {
            // A flag whose middle is past the edge shows only an empty strip of its box: the ribbons need not yield.
            const Rect wholeFlag = toScreen(*flag, Rect({}, flag->getContentSize()));
            if (!screen.contains(wholeFlag.center())) {
                continue;
            }
            const Rect flagBox = wholeFlag.intersection(screen);
            const Rect common = ribbonBox.intersection(flagBox);
            if (common.size.width > kTolerance && common.size.height > kTolerance) {
                faults.push_back(fmt::format("the ribbon {} stands over the flag {} by {:.0f}x{:.0f} points",
                                             toName(ribbon->getType()), flag->getName(), common.size.width,
                                             common.size.height));
            }
        }
    }
    // The daily reward's panel, ready or waiting, stands low, where a flag's stars and pills pass too: all that is seen
    // of a flag counts.
    for (const DailyRewardNotificationLayer* daily : dailies) {
        const Node* plate = daily->getChildByName("panel_sprite");
        if (!plate) {
            continue;
        }
        const Rect plateBox = toScreen(*plate, Rect({}, plate->getContentSize()));
        for (const Node* flag : flags) {
            const Rect wholeFlag = toScreen(*flag, Rect({}, flag->getContentSize()));
            if (!screen.contains(wholeFlag.center())) {
                continue;
            }
            const Rect common = plateBox.intersection(::getShownBox(*flag).unite(wholeFlag).intersection(screen));
            if (common.size.width > kTolerance && common.size.height > kTolerance) {
                faults.push_back(fmt::format("the {} daily reward stands over the flag {} by {:.0f}x{:.0f} points",
                                             daily->isReady() ? "ready" : "waiting", flag->getName(), common.size.width,
                                             common.size.height));
            }
        }
    }
    return faults;
}

std::vector<std::string> findLayoutFaults() {
    const std::vector<Piece> pieces = collectPieces();
    std::vector<std::string> faults;
    findCutsByTheEdge(pieces, faults);
    if (const Node* scene = engine::director().getRunningScene()) {
        findRegionNamesAtTheEdge(*scene, faults);
    }
    findOverlaps(pieces, faults);
    findTextsTooClose(pieces, faults);
    findTextsUnderControls(pieces, faults);
    findTextsOverIcons(pieces, faults);
    findTextsTooLarge(pieces, faults);
    findUnevenCaptions(pieces, faults);
    findPiecesOverFrames(pieces, faults);
    findTextsCrowdingButtons(pieces, faults);
    findTextsCrowdingPills(pieces, faults);
    findTextsOffCentreOnPlates(pieces, faults);
    findPlatesSpillingOverRows(pieces, faults);
    findPillsOverlapping(pieces, faults);
    findTextsCrowdingRibbons(pieces, faults);
    findTextsCrowdingCardPlates(pieces, faults);
    findTextsAtPanelEdges(pieces, faults);
    findCardsTouching(pieces, faults);
    findBadgesCutByTheirClip(pieces, faults);
    findBadgesUnderNeighbours(pieces, faults);
    findButtonsOverCards(pieces, faults);
    findCardIconsCovered(pieces, faults);
    for (std::string& fault : findRibbonsOverFlags()) {
        faults.push_back(std::move(fault));
    }
    findFieldPanelsUnderControls(pieces, faults);
    findFieldTextsUnderHud(pieces, faults);
    findHintsUnderWindows(faults);
    return faults;
}

} // namespace drive
