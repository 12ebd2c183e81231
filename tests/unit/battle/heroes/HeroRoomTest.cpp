#include "battle/heroes/progression/HeroSerializer.h"
#include "battle/heroes/room/HeroRoomLayer.h"
#include "support/GameTest.h"
#include "zb/NodeUtils.h"

#include <string>

namespace {

class HeroRoom : public GameTest {
protected:
    HeroRoom() { loadSheets(); }

    // Which of its two pictures the hero's item in the list shows: "icon", "icon_locked", or what is wrong.
    static std::string pictureOf(engine::Node& room, heroes::IPersonalHeroData& hero) {
        engine::Node* item = nullptr;
        recursiveApply(&room, [&](engine::Node* node) {
            if (!item && node->getName() == hero.getDescriptor()->getName() && getNodeByPath(node, "content/icon")) {
                item = node;
            }
        });
        if (!item) {
            return "no item";
        }
        const bool icon = getNodeByPath(item, "content/icon")->isVisible();
        const engine::Node* locked = getNodeByPath(item, "content/icon_locked");
        if (!locked || icon == locked->isVisible()) {
            return "both or neither";
        }
        return icon ? "icon" : "icon_locked";
    }
};

} // namespace

// The list shows the hero displayed in colour and every other dimmed, free to choose or not; another hero displayed
// takes the colour from the first.
TEST_F(HeroRoom, OnlyTheHeroDisplayedStandsInColourInTheList) {
    const auto room = HeroRoomLayer::create();
    ASSERT_NE(room, nullptr);
    const auto heroes = HeroSerializer::shared().getHeroes();
    ASSERT_GE(heroes.size(), 3u);
    ASSERT_TRUE(heroes[1]->getAccess()->isPlayable()) << "a free hero beside the first";

    for (const std::size_t displayed : {std::size_t{0}, std::size_t{1}}) {
        room->changeDisplayedHero(displayed);
        ASSERT_EQ(room->getDisplayedHero(), heroes[displayed]);
        for (std::size_t index = 0; index < heroes.size(); ++index) {
            EXPECT_EQ(pictureOf(*room, *heroes[index]), index == displayed ? "icon" : "icon_locked")
                << heroes[index]->getDescriptor()->getName()
                << (heroes[index]->getAccess()->isPlayable() ? ", free" : "") << ", with "
                << heroes[displayed]->getDescriptor()->getName() << " displayed";
        }
    }
}
