/*
 * Drives the hangar screen as a player would, fitting, taking off and dragging parts, and reads
 * the outcome back from the node tree by path. The Hangar fixture writes a small card sheet,
 * collects two parts and pushes a HangarLayer; its tests then compare the deck, the label texts
 * and the row counts. ShippedHangar writes no sheet and fits each shipped part in turn, holding
 * the figures in its slot against those that UICardInfo builds. In both, parts are collected
 * before the layer is created, and time is passed before the tree is first read.
 */
#include "cards/CardsController.h"
#include "cards/UICardInfo.h"
#include "cards/screens/HangarLayer.h"
#include "engine/input/EventDispatcher.h"
#include "support/GameTest.h"
#include "zb/NodeUtils.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>

namespace {

// The shipped hangar over parts of the test's own: two guns, a body, and a pack whose skill has no table.
class Hangar : public GameTest {
protected:
    // The order matters: the sheet is written before loadSheets reads it, and the parts are
    // collected before the layer is created, so that its lists start with them. The pack is
    // collected at level 3 although its sheet has one level, which sets up the case of a missing
    // level.
    Hangar() {
        write("ini/cards/cards.xml", R"(<root><cards>
            <hangar name="hangar_gun_1" early="yes"><cardlevels><level damage="8-12" electroRate="2"/></cardlevels>
                </hangar>
            <hangar name="hangar_gun_2"><cardlevels><level damage="20-30" fireRate="1.5"/></cardlevels></hangar>
            <hangar name="hangar_body_1" early="yes"><cardlevels><level health="100" addfireResist="0.25"
                fireTime="3"/></cardlevels></hangar>
            <hangar name="hangar_pack_1" early="yes" paramcollection="skill:skill_nowhere">
                <cardlevels><level health="40"/></cardlevels></hangar>
            </cards></root>)");
        loadSheets();
        CardsController& cards = CardsController::shared();
        cards.getCard("hangar_gun_2")->collect(1, 1);
        cards.getCard("hangar_pack_1")->collect(3, 1);
        _hangar = HangarLayer::create();
        SmartScene::getRunning()->pushLayer(_hangar, true);
        pass(1);
    }

    // Gives "none" both when the path leads nowhere and when the node is not a Text, so a wrong
    // path ends in a failed comparison and not in a null dereference.
    std::string text(const std::string& path) const {
        auto* label = dynamic_cast<Text*>(getNodeByPath(_hangar.get(), path));
        return label ? label->getString() : "none";
    }
    // Counts nodes, not figures: a figure is an icon and a text, so two figures make 4. A missing
    // params node counts as 0, the same as an empty one.
    std::size_t rows(const std::string& slot) const {
        engine::Node* params = getNodeByPath(_hangar.get(), "window/slots/" + slot + "/desc/params");
        return params ? params->getChildrenCount() : 0;
    }
    // Looks through the fitted parts first and then the collection, so a part is found on either
    // side of a swap. The result is null when neither list has the name.
    IntrusivePtr<UICard> widget(const std::string& name) const {
        for (const auto& list : {_hangar->getDeckController()->getDeck(),
                                 _hangar->getDeckController()->getCollection(Card::Type::Hangar)}) {
            for (const IntrusivePtr<UICard>& card : list) {
                if (getCardName(*card) == name) {
                    return card;
                }
            }
        }
        return nullptr;
    }
    // Sorted, so that a test compares which parts are fitted and not the order in which the deck
    // keeps them.
    std::vector<std::string> deck() const {
        std::vector<std::string> names;
        for (const IntrusivePtr<UICard>& card : _hangar->getDeckController()->getDeck()) {
            names.push_back(getCardName(*card));
        }
        std::ranges::sort(names);
        return names;
    }

    IntrusivePtr<HangarLayer> _hangar;
};

} // namespace

// The cut is at the last underscore, so "arm_left_3" keeps its inner one, and a name without any
// underscore is its own slot.
TEST(HangarSlots, AreTheNameBeforeItsLastPart) {
    EXPECT_EQ(getCardSlot("hangar_gun_2"), "hangar_gun");
    EXPECT_EQ(getCardSlot("arm_left_3"), "arm_left");
    EXPECT_EQ(getCardSlot("gun"), "gun");
}

TEST_F(Hangar, AFittedPartTakesItsSlotAndChangesTheNumbers) {
    // The gun and the body were never collected by the fixture, so they are here as the early
    // parts of their slots.
    ASSERT_EQ(deck(), (std::vector<std::string>{"hangar_body_1", "hangar_gun_1", "hangar_pack_1"}));
    const std::string before = text("parameters/damage/value");
    // Both guns share the slot hangar_gun, so the new one pushes hangar_gun_1 out instead of
    // joining it, and the damage goes from 8-12 to 20-30.
    _hangar->addCardToDeck(widget("hangar_gun_2"));
    EXPECT_EQ(deck(), (std::vector<std::string>{"hangar_body_1", "hangar_gun_2", "hangar_pack_1"}));
    EXPECT_NE(text("parameters/damage/value"), before);
    // The fitted card names the part: the layout gives its slot no name of its own.
    EXPECT_EQ(text("window/deckcontroller/hangar_gun_2/content/picture/name"), "Flame Arm");
    EXPECT_EQ(rows("hangar_gun"), 4u) << "damage and a rate, each an icon and a text";

    // Taken off, the slot gets its early part back; the default part itself cannot be taken off.
    _hangar->removeCardToDeck(widget("hangar_gun_2"));
    EXPECT_EQ(deck(), (std::vector<std::string>{"hangar_body_1", "hangar_gun_1", "hangar_pack_1"}));
    EXPECT_EQ(text("parameters/damage/value"), before);
}

TEST_F(Hangar, ShowsEveryElementThatAPartCanGiveAmongTheTotals) {
    CardsController::shared().getCard("hangar_gun_1")->collect(1, 1);
    _hangar->applyDeckToRobot();
    for (const char* total : {"damage", "health", "armor", "velocity", "fireResist", "poisonResist", "electroResist",
                              "dexterity", "fireRate", "electroRate"}) {
        // "none" is what the helper returns for a label that is not there, so this checks that
        // each total has one, even a total that no fitted part raises, such as velocity.
        EXPECT_NE(text("parameters/" + std::string(total) + "/value"), "none") << total;
        // A caption equal to its own id, such as hangar_stat_damage, would put the bare id on the
        // screen.
        EXPECT_NE(text("parameters/" + std::string(total) + "/caption"), "hangar_stat_" + std::string(total)) << total;
    }
    // The 2 comes from hangar_gun_1, the one part of the sheet that has an electroRate.
    EXPECT_EQ(text("parameters/electroRate/value"), "2");
}

// The body's level has three attributes, but fireTime gives no row: 2 figures of 2 nodes make 4,
// where 3 would make 6.
TEST_F(Hangar, ShowsPerCentsSkipsTimingsAndGivesNoRowsForAMissingLevel) {
    EXPECT_EQ(rows("hangar_body"), 4u) << "health, and the resistance without its add; no fire time";
    // Level 3 of a part with one level, whose skill has no table at all.
    EXPECT_EQ(rows("hangar_pack"), 0u);
    // The part's name does not hang on its level, so it is shown even where the figures are left
    // out.
    EXPECT_EQ(text("window/deckcontroller/hangar_pack_1/content/picture/name"), "Tool Pack");
}

namespace {

// Every text under a node that is named so, in the order of the tree.
void collectTexts(engine::Node* node, const std::string& name, std::vector<std::string>& texts) {
    // Walks depth first and adds a match before anything below it, which keeps the order of the
    // tree. The starting node itself is not tested, and it must not be null.
    for (const auto& child : node->getChildren()) {
        if (auto* text = dynamic_cast<Text*>(child.get()); text && child->getName() == name) {
            texts.push_back(text->getString());
        }
        collectTexts(child.get(), name, texts);
    }
}

using ShippedHangar = GameTest;

} // namespace

// A part's figures read the same in the hangar and in its card's details, in the unit the battle counts them in.
TEST_F(ShippedHangar, EachShippedPartShowsTheSameFiguresInTheHangarAsInItsDetails) {
    loadSheets();
    CardsController& cards = CardsController::shared();
    const auto info = xmlLoader::load_node<UICardInfo>("ini/cards/card_info.xml");
    ASSERT_TRUE(info);
    constexpr int kLevel = 4;
    for (const auto& [name, card] : cards.getCards({Card::Type::Hangar})) {
        SCOPED_TRACE(name);
        // The level collected must equal the one given to the details below, or the two lists
        // would show figures of different levels.
        cards.getCard(name)->collect(kLevel, 1);
        cards.setDeck(std::vector<std::string>{name}, Card::Type::Hangar);
        const auto hangar = HangarLayer::create();
        SmartScene::getRunning()->pushLayer(hangar, true);
        pass(1);
        std::vector<std::string> shown;
        // Without a params node the list stays empty, and the check below reports it for the part
        // named in the trace.
        if (engine::Node* row = getNodeByPath(hangar.get(), "window/slots/" + getCardSlot(name) + "/desc/params")) {
            for (const auto& child : row->getChildren()) {
                // Icons are children of the same row and are passed over, which leaves the figures
                // alone to compare.
                if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
                    shown.push_back(label->getString());
                }
            }
        }
        // Each round pushes a layer of its own, so the old one goes before the next part is
        // fitted. The texts were copied out before this.
        hangar->removeFromParent();
        EXPECT_FALSE(shown.empty()) << "a fitted part shows its figures";

        // One info widget serves all the parts, so build has to follow the new name and level to
        // replace the previous rows.
        info->setCardName(name);
        info->setCardLevel(kLevel);
        info->build();
        std::vector<std::string> detailed;
        collectTexts(info->getChild<ScrollMenu>("list"), "value", detailed);
        // Compares the order and the number of the figures as well as their texts.
        EXPECT_EQ(shown, detailed);
    }
}

// A part held is drawn over every other card of the hangar, the fitted ones and those of the well, for the whole drag
// and its glide back, then takes its place in the order of its row again.
TEST_F(Hangar, APartHeldIsDrawnOverEveryOtherCardUntilItIsHomeAgain) {
    const IntrusivePtr<UICard> spare = widget("hangar_gun_2");
    ASSERT_TRUE(spare);
    // Position and order are noted before the first touch, as the drag changes both.
    const engine::Vec2 home = spare->getPosition();
    const int rowOrder = spare->getLocalZOrder();
    std::vector<IntrusivePtr<UICard>> others;
    for (const char* name : {"hangar_gun_1", "hangar_body_1", "hangar_pack_1"}) {
        others.push_back(widget(name));
        ASSERT_TRUE(others.back()) << name;
    }
    const auto inFront = [&] {
        return std::ranges::all_of(others,
                                   [&](const IntrusivePtr<UICard>& other) { return spare->isInFrontOf(*other); });
    };
    const engine::Vec2 from = getShownBox(*spare).center();
    const engine::Vec2 away = from + engine::Vec2(0, 150);
    engine::events().dispatchTouch(engine::TouchPhase::Began, from);
    // The finger travels in two steps, 75 and then 150 up, so the drag sees movement between its
    // start and its end.
    engine::events().dispatchTouch(engine::TouchPhase::Moved, from.lerp(away, 0.5f));
    engine::events().dispatchTouch(engine::TouchPhase::Moved, away);
    pass(0.5f);
    EXPECT_TRUE(inFront()) << "dragged";
    engine::events().dispatchTouch(engine::TouchPhase::Ended, away);
    // A short step, so that the next check falls within the glide. The distance is asserted first,
    // since a card already home would prove nothing about the drawing order on the way.
    pass(0.05f);
    ASSERT_GT(spare->getPosition().distance(home), 10) << "on its way back";
    EXPECT_TRUE(inFront()) << "gliding back";
    pass(1);
    EXPECT_LT(spare->getPosition().distance(home), 0.1f) << "home";
    EXPECT_EQ(spare->getLocalZOrder(), rowOrder) << "home, drawn in its row's order";
}
