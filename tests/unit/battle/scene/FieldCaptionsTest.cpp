#include "battle/scene/FieldCaptions.h"

#include "battle/board/GameBoard.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const engine::Rect kScreen(0, 0, 1024, 768);
const engine::Size kLine(200, 24);
// A skull's call of a few gears.
const engine::Size kCall(60, 24);

bool overlap(const engine::Rect& first, const engine::Rect& second) {
    return first.overlaps(second, 1);
}

bool isOnScreen(const engine::Rect& box) {
    return box.liesWithin(kScreen);
}

struct Case {
    const char* what;
    std::vector<CaptionAsk> asks;
    std::vector<engine::Rect> keepClear;
};

// Whatever stands round them, every line placed lies on the screen, within its own height of its owner, over nothing it
// keeps clear of and over no other line or owner.
TEST(FieldCaptionsTest, LinesKeepOffEachOtherTheScreensEdgeAndWhatTheyKeepClearOf) {
    const std::vector<Case> cases{
        {"two owners side by side, as the skull and a tower beside it",
         {{{100, 400, 60, 60}, kLine}, {{180, 390, 60, 70}, kLine}},
         {}},
        {"an owner at the screen's left edge", {{{0, 400, 60, 60}, kLine}}, {}},
        {"an owner under the top edge", {{{400, 730, 60, 36}, kLine}}, {}},
        {"a road across the owner's top, as over a hero on it",
         {{{400, 300, 50, 60}, kLine}},
         {{0, 355, 1024, 60}, {0, 290, 1024, 20}}},
        {"three in a row under a busy band",
         {{{300, 300, 60, 60}, kLine}, {{370, 300, 60, 60}, kLine}, {{440, 300, 60, 60}, kLine}},
         {{0, 364, 1024, 40}}},
        {"two skulls by the right edge, the upper one with no room above it, whose calls are told apart",
         {{{900, 600, 70, 70}, kCall, -1, 1}, {{800, 530, 70, 70}, kCall, -1, 1}},
         {{880, 672, 150, 40}}},
    };
    for (const Case& test : cases) {
        const auto places = placeCaptions(test.asks, test.keepClear, kScreen);
        ASSERT_EQ(places.size(), test.asks.size()) << test.what;
        std::vector<engine::Rect> placed;
        for (std::size_t index = 0; index < places.size(); ++index) {
            ASSERT_TRUE(places[index].has_value()) << test.what << ": line " << index << " found no place";
            const engine::Rect box = places[index]->box;
            EXPECT_TRUE(isOnScreen(box)) << test.what;
            EXPECT_TRUE(isWithinReach(box, test.asks[index].owner)) << test.what << ": far from its owner";
            for (const CaptionAsk& ask : test.asks) {
                EXPECT_FALSE(overlap(box, ask.owner)) << test.what << ": over an owner";
            }
            for (const engine::Rect& clear : test.keepClear) {
                EXPECT_FALSE(overlap(box, clear)) << test.what << ": over what it keeps clear of";
            }
            for (const engine::Rect& other : placed) {
                EXPECT_FALSE(overlap(box, other)) << test.what << ": over another line";
            }
            for (const CaptionAsk& other : test.asks) {
                const CaptionAsk& own = test.asks[index];
                if (&other != &own && own.group != 0 && other.group == own.group) {
                    EXPECT_GE(box.distanceTo(other.owner), box.distanceTo(own.owner) + own.size.height)
                        << test.what << ": line " << index << " stands as near another owner of its group";
                }
            }
            placed.push_back(box);
        }
    }
}

// A line with no clear side waits, and the one after it is placed all the same; the first asked is served first.
TEST(FieldCaptionsTest, ALineWithNoClearSideWaitsAndTheFirstAskedComesFirst) {
    const std::vector<CaptionAsk> asks{{{400, 300, 60, 60}, kLine}, {{700, 300, 60, 60}, kLine}};
    // All round the first owner, far out.
    const std::vector<engine::Rect> keepClear{{150, 100, 560 - 150, 500}};
    const auto places = placeCaptions(asks, keepClear, kScreen);
    EXPECT_FALSE(places[0].has_value());
    ASSERT_TRUE(places[1].has_value());
    // Clear ground a line's height and more away from every side is out of its reach.
    const std::vector<engine::Rect> wideRoad{{0, 270, 1024, 120}};
    EXPECT_FALSE(placeCaptions(std::vector{asks[0]}, wideRoad, kScreen)[0].has_value());

    const std::vector<CaptionAsk> same{{{400, 300, 60, 60}, kLine}, {{400, 300, 60, 60}, kLine}};
    const auto both = placeCaptions(same, {}, kScreen);
    ASSERT_TRUE(both[0] && both[1]);
    EXPECT_EQ(both[0]->side, 0);
    EXPECT_NE(both[1]->side, 0);
}

// A line stands within its height of its owner above, below or beside it, but across a corner only within half of it:
// there the gap runs both ways.
TEST(FieldCaptionsTest, ALineReachesLessFarAcrossACorner) {
    const engine::Rect owner(400, 300, 60, 60);
    const struct {
        const char* what;
        engine::Rect line;
        bool tied;
    } cases[] = {
        {"above, near", {380, 370, 200, 24}, true},
        {"above, a height and more out", {380, 390, 200, 24}, false},
        {"beside the foot", {470, 300, 200, 24}, true},
        {"at the corner, touching", {464, 364, 200, 24}, true},
        {"at the corner, ten points out each way", {470, 370, 200, 24}, false},
        {"below left at the corner, ten points out", {190, 266, 200, 24}, false},
    };
    for (const auto& [what, line, tied] : cases) {
        EXPECT_EQ(isWithinReach(line, owner), tied) << what;
    }
}

// Where the sides next to the owner are taken but a corner is clear, the line goes a step out above rather than to
// the corner, which reads as far from a figure.
TEST(FieldCaptionsTest, ALineTakesTheTopAStepOutBeforeACorner) {
    const CaptionAsk ask{{400, 300, 60, 60}, kLine};
    const std::vector<engine::Rect> keepClear{
        {330, 364, 130, 6}, // right over the owner's top, short of the corner above right
        {464, 300, 560, 60},
        {0, 300, 396, 60}, // beside it
        {0, 0, 1024, 297}, // below it
    };
    const auto places = placeCaptions(std::vector{ask}, keepClear, kScreen);
    ASSERT_TRUE(places[0]);
    const engine::Rect box = places[0]->box;
    EXPECT_TRUE(box.minX() < 460 && box.maxX() > 400) << "at a corner, from " << box.minX();
    EXPECT_GT(box.minY(), 370);
    EXPECT_TRUE(isWithinReach(box, ask.owner));
}

// A line keeps the side it stood on while that is clear, rather than hop back to a side that has come free.
TEST(FieldCaptionsTest, ALineKeepsItsSideWhileThatIsClear) {
    const CaptionAsk ask{{400, 300, 60, 60}, kLine, 5};
    const auto kept = placeCaptions(std::vector{ask}, {}, kScreen);
    ASSERT_TRUE(kept[0]);
    EXPECT_EQ(kept[0]->side, 5);
    // Once it is covered, the line moves.
    const auto moved = placeCaptions(std::vector{ask}, std::vector<engine::Rect>{{300, 200, 300, 96}}, kScreen);
    ASSERT_TRUE(moved[0]);
    EXPECT_NE(moved[0]->side, 5);
}

// A card's line stands over that card alone: one as wide as the room over it stands centred over it, and a wider one
// finds no side, where it stood centred over both the card and the middle of the card beside it.
TEST(FieldCaptionsTest, ACardsLineStandsOverItsCardAlone) {
    const engine::Rect card(466, 20, 88, 120);
    const std::vector<engine::Rect> hand{{16, 20, 88, 120}, {331, 20, 88, 120}};
    const float room = getRoomOverOwner(card, hand, kScreen);
    EXPECT_NEAR(room, 2 * (510 - 397), 0.01);
    const struct {
        float width;
        bool placed;
    } cases[] = {{150, true}, {room, true}, {room + 20, false}, {391, false}};
    for (const auto& [width, placed] : cases) {
        CaptionAsk ask{card, {width, 24}};
        ask.likeOwner = &hand;
        const auto places = placeCaptions(std::vector{ask}, {}, kScreen);
        ASSERT_EQ(places[0].has_value(), placed) << width;
        if (placed) {
            EXPECT_TRUE(standsOverItsOwner(places[0]->box, card, hand)) << width;
            EXPECT_NEAR(places[0]->box.center().x, card.center().x, width / 2) << width;
        }
    }
}

// A card's line stands only for a moment, as the player points at the card: with no clear side over it, it does not
// wait, as other lines do, but takes the side that covers least of the field, still over its card alone, on the screen,
// off the hint's bubble and off the HUD's buttons and texts.
TEST(FieldCaptionsTest, ACardsLineWithNoClearSideTakesTheOneThatCoversLeastOfTheField) {
    const engine::Rect card(466, 20, 88, 120);
    const std::vector<engine::Rect> hand{{331, 20, 88, 120}};
    // Over the card: a free place, low, to the left, and a tower to the right, wider; a hint's bubble farther up.
    const std::vector<engine::Rect> field{{420, 146, 90, 30}, {520, 146, 100, 100}};
    const std::vector<engine::Rect> bubble{{300, 178, 400, 200}};
    CaptionAsk ask{card, {150, 24}};
    ask.likeOwner = &hand;
    ask.alsoClear = &bubble;
    EXPECT_FALSE(placeCaptions(std::vector{ask}, {}, kScreen, field)[0].has_value());

    ask.neverWaits = true;
    // A button's words just left of the free place.
    const engine::Rect words(380, 146, 30, 20);
    for (const bool withWords : {false, true}) {
        const std::vector<engine::Rect> keepClear = withWords ? std::vector{words} : std::vector<engine::Rect>{};
        const auto place = placeCaptions(std::vector{ask}, keepClear, kScreen, field)[0];
        ASSERT_TRUE(place.has_value()) << withWords;
        EXPECT_TRUE(place->crowded);
        const engine::Rect box = place->box;
        EXPECT_TRUE(isOnScreen(box));
        EXPECT_TRUE(isWithinReach(box, card));
        EXPECT_TRUE(standsOverItsOwner(box, card, hand));
        EXPECT_FALSE(overlap(box, bubble[0]));
        if (withWords) {
            EXPECT_FALSE(overlap(box, words));
        } else {
            EXPECT_LT(box.center().x, card.center().x) << "it leans over the low place, off the wider tower";
        }
    }

    // Where a side is clear it takes that, as any line does: right above the card, with nothing there.
    const auto clear = placeCaptions(std::vector{ask}, {}, kScreen)[0];
    ASSERT_TRUE(clear.has_value());
    EXPECT_FALSE(clear->crowded);
    EXPECT_EQ(clear->side, 0);
}

} // namespace

// The first stretch of a road runs from where it comes on to the screen, not from its start beyond the edge, as far as
// asked along it, and as high as the raiders who walk in on it stand; a flyers' route is no road.
TEST(FieldCaptionsTest, TheRoadsFirstStretchStartsAtTheScreensEdge) {
    const auto board = engine::make<GameBoard>();
    const auto map = engine::make<engine::Node>();
    board->setCreepsRoutes(
        {{UnitLayer::Earth, {{-400, 300}, {1400, 300}}, {}, {}}, {UnitLayer::Sky, {{-400, 600}, {1400, 600}}, {}, {}}});
    const std::vector<engine::Rect> stretch = findGroundRoadEntryOnScreen(*board, *map, kScreen, 300);
    ASSERT_FALSE(stretch.empty());
    float reach = 0;
    for (const engine::Rect& piece : stretch) {
        EXPECT_TRUE(isOnScreen(piece)) << piece.minX();
        EXPECT_TRUE(piece.contains({piece.center().x, 300})) << "off the road at " << piece.minX();
        EXPECT_GE(piece.maxY(), 300 + 70) << "a raider's head stands above it at " << piece.minX();
        reach = std::max(reach, piece.maxX());
    }
    EXPECT_EQ(stretch.front().minX(), 0);
    EXPECT_GT(reach, 280);
    EXPECT_LT(reach, 360);
}
