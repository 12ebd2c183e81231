#include "battle/units/UnitUpgrader.h"
#include "cards/CardPool.h"
#include "cards/UICard.h"
#include "cards/UICardInfo.h"
#include "engine/base/Files.h"
#include "engine/render/ProgressTimer.h"
#include "engine/text/Label.h"
#include "unit/cards/CardsTest.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/XmlLoader.h"

#include <cmath>
#include <map>
#include <set>

using namespace testing;

namespace {

using ShippedCards = CardsTest;

TEST_F(ShippedCards, EachHasAFaceAndDetailsAtNineLevels) {
    loadSheets();
    const auto info = xmlLoader::load_node<UICardInfo>("ini/cards/card_info.xml");
    for (const auto& [name, card] : cards().getCards(Card::kCollectibleTypes)) {
        SCOPED_TRACE(name);
        for (const Card::Face face : {Card::Face::Full, Card::Face::Small, Card::Face::Hand}) {
            card.createUICard(1, face);
        }
        const auto& levels = UnitUpgrader::shared().getInfo(name).cardLevels;
        EXPECT_EQ(levels.size(), 9);
        info->setCardName(name);
        for (int level = 1; level <= std::ssize(levels); ++level) {
            info->setCardLevel(level);
            info->build();
            EXPECT_GT(info->getChild<ScrollMenu>("list")->getItemsCount(), 0);
            for (const auto& [key, value] : levels[level - 1]) {
                EXPECT_FALSE(value.starts_with('-')) << key;
            }
        }
        EXPECT_THAT(takeReports(), testing::IsEmpty());
    }
}

// Flyers pass a tower that cannot reach the air untouched, so a tower's details say what it hits; one that deals no
// damage says nothing of it.
TEST_F(ShippedCards, TowersSayWhetherTheyHitTheGroundTheAirOrBoth) {
    loadSheets();
    const auto info = xmlLoader::load_node<UICardInfo>("ini/cards/card_info.xml");
    const struct {
        const char* tower;
        const char* row; // empty: none of the three
    } kCases[] = {
        {"archer", "targets_both"},    {"tower_mortar", "targets_ground"},
        {"tower_flak", "targets_air"}, {"tower_barracks", "targets_ground"},
        {"tower_beacon", ""},
    };
    for (const auto& [tower, row] : kCases) {
        SCOPED_TRACE(tower);
        info->setCardName(tower);
        info->setCardLevel(1);
        info->build();
        const auto* list = info->getChild<ScrollMenu>("list");
        for (const char* topic : {"targets_ground", "targets_air", "targets_both"}) {
            EXPECT_EQ(list->getItemByName(topic) != nullptr, std::string_view(row) == topic) << topic;
        }
    }
    EXPECT_THAT(takeReports(), testing::IsEmpty());
}

// Tutorials and the hangar name cards, and a card without its portrait falls back to the mystery picture unheard.
// Rows of cards draw the small face at about two thirds of its size, the deck selector's at the least. There a card's
// name, shrunk to fit its plate, still reads at the least size of text, in every language.
TEST_F(ShippedCards, EachNameFitsItsPlateAtTheLeastSizeOfText) {
    constexpr float kSmallestRowScale = 0.68f;
    constexpr float kLeastFontSize = 18;
    loadSheets();
    for (const char* language : {"en", "de", "ru"}) {
        Language::shared().set(language);
        for (const auto& [name, card] : cards().getCards(Card::kCollectibleTypes)) {
            const auto widget = card.createUICard(1, Card::Face::Small);
            const auto* label = dynamic_cast<const engine::Label*>(widget->getChildByPath("content/picture/name"));
            ASSERT_NE(label, nullptr) << name;
            const float shown = label->getFormat().fontSize * std::abs(label->getScaleY()) * kSmallestRowScale;
            EXPECT_GE(shown, kLeastFontSize - 0.01f) << language << ": " << label->getString();
        }
    }
    Language::shared().set("en");
}

// The bar under a card's counter fills only once a pair is there to merge: half a bar ended under the counter's first
// figure, which then seemed to sit on the bar's edge.
TEST_F(ShippedCards, TheCounterBarFillsOnlyAtAPair) {
    loadSheets();
    for (const auto& [copies, percent] : {std::pair{1, 0.f}, {2, 100.f}, {3, 100.f}}) {
        while (card("tower_gunman").getCopies(1) < copies) {
            cards().addToCollection("tower_gunman", 1);
        }
        for (const Card::Face face : {Card::Face::Full, Card::Face::Small}) {
            const auto widget = card("tower_gunman").createUICard(1, face);
            const auto* bar =
                dynamic_cast<const engine::ProgressTimer*>(widget->getChildByPath("content/owned/progress"));
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->getPercentage(), percent) << copies << " copies";
        }
    }
}

TEST_F(ShippedCards, TheRosterHoldsEverySlot) {
    const struct {
        Card::Type type;
        std::size_t least;
    } kinds[] = {{Card::Type::Tower, 12},
                 {Card::Type::Ability, 8},
                 {Card::Type::Hero, 4},
                 {Card::Type::Hangar, 12},
                 {Card::Type::Other, 3}};
    std::set<int> rarities;
    for (const auto& [type, least] : kinds) {
        const CardsController::CardList list = cards().getCards(type);
        EXPECT_GE(list.size(), least) << toStr(type);
        for (const auto& [name, card] : list) {
            rarities.insert(card.rarity);
            EXPECT_TRUE(engine::files().exists("images/cards/portraits/" + name + ".png")) << name;
        }
    }
    EXPECT_THAT(rarities, ElementsAre(0, 1, 2, 3));
    for (const char* anchor : {"tower_gunman", "archer", "hero_ironhand"}) {
        EXPECT_NE(cards().getCard(anchor), nullptr) << anchor;
    }

    std::map<std::string, std::pair<int, int>> slots; // parts, early parts
    for (const auto& [name, card] : cards().getCards(Card::Type::Hangar)) {
        const std::size_t number = name.rfind('_');
        ASSERT_TRUE(name.starts_with("hangar_") && number > 7) << name;
        auto& [parts, early] = slots[name.substr(7, number - 7)];
        ++parts;
        early += card.early ? 1 : 0;
    }
    EXPECT_THAT(slots, ElementsAre(Pair("body", Pair(3, 1)), Pair("gun", Pair(3, 1)), Pair("legs", Pair(3, 1)),
                                   Pair("pack", Pair(3, 1))));
}

TEST_F(ShippedCards, EveryRarityCanBeWonFromTheStart) {
    for (int rarity = 0; rarity <= 3; ++rarity) {
        EXPECT_NE(CardPool(CardPool::isForSale).draw(rarity), nullptr) << rarity;
    }
}

} // namespace
