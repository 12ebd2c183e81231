#include "battle/units/UnitUpgrader.h"
#include "cards/CardPool.h"
#include "cards/UICard.h"
#include "cards/UICardInfo.h"
#include "unit/cards/CardsTest.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/XmlLoader.h"

namespace {

using ShippedCards = CardsTest;

TEST_F(ShippedCards, EachHasAFaceAndDetailsAtNineLevels) {
    loadSheets();
    const auto info = xmlLoader::load_node<UICardInfo>("ini/cards/card_info.xml");
    for (const auto& [name, card] : cards().getCards(Card::kCollectibleTypes)) {
        SCOPED_TRACE(name);
        card.createUICard(1);
        card.createUICard(1, Card::Face::Hand);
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

TEST_F(ShippedCards, EveryRarityCanBeWonFromTheStart) {
    for (int rarity = 0; rarity <= 3; ++rarity) {
        EXPECT_NE(CardPool(CardPool::isForSale).draw(rarity), nullptr) << rarity;
    }
}

} // namespace
