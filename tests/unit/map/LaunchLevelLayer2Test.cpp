#include "map/LaunchLevelLayer2.h"

#include "battle/board/LevelParams.h"
#include "cards/CardsController.h"
#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"
#include "playerdata/UserData.h"
#include "playerdata/rewards/RewardCard.h"
#include "playerdata/rewards/UIReward.h"
#include "support/GameTest.h"
#include "zb/nodes/NodeExt_.h"
#include "zb/ui/Language.h"
#include "zb/xml/XmlLoader.h"

#include <pugixml.hpp>

#include <set>

namespace {

// Stands for the map, which answers the start buttons while a popup loads.
class StartButtons final : public NodeExt_ {
public:
    ENGINE_CREATE(StartButtons)
    MenuCallback get_callback_by_description(const std::string& description) override {
        return description.starts_with("pushgame_") ? [](engine::Ref*) {} : MenuCallback();
    }
};

class LaunchLevelLayer2Test : public GameTest {
protected:
    IntrusivePtr<LaunchLevelLayer2> createPopup(const LevelDescriptor& level) {
        const xmlLoader::ScopedDirectory booking(_map.get());
        return LaunchLevelLayer2::create(level);
    }

    IntrusivePtr<StartButtons> _map = StartButtons::create();
};

// The name under which the popup shows its card reward, face up; empty when it shows none so.
std::string findShownCardName(LaunchLevelLayer2& popup) {
    for (const auto& child : popup.getChildByPath("reward")->getOwnChildren()) {
        auto* reward = dynamic_cast<UIReward*>(child.get());
        const auto* caption =
            reward ? dynamic_cast<const engine::Label*>(reward->getChildByPath("content/look/caption")) : nullptr;
        const engine::Node* face = reward ? reward->getChildByPath("content/look/card/picture") : nullptr;
        if (caption && caption->isVisible() && face && face->isVisible()) {
            return caption->getString();
        }
    }
    return {};
}

} // namespace

// Hard mode is open on a level not yet won, as on one won.
TEST_F(LaunchLevelLayer2Test, HardShowsNoRewardsAndNormalBringsThemBack) {
    loadSheets();
    const auto popup = createPopup(LevelDescriptor(0, GameMode::Normal));
    ASSERT_NE(popup, nullptr);
    _stage->addChild(popup);
    auto* rewards = popup->getChildByPath("reward");
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->getChildrenCount(), 3u);
    EXPECT_TRUE(popup->getChildByPath("caption/normal")->isVisible());
    // The normal side says what the hard button leads to, before the player has pressed it.
    const auto* hardNote = dynamic_cast<const engine::Label*>(popup->getChildByPath("caption/normal/hard_note"));
    ASSERT_NE(hardNote, nullptr);
    EXPECT_EQ(hardNote->getString(), "Hard mode: fewer lives and tougher raiders.");
    const auto* toHard = dynamic_cast<const engine::MenuItem*>(popup->getChildByPath("normal/switch"));
    ASSERT_NE(toHard, nullptr);
    EXPECT_TRUE(toHard->isEnabled());

    for (int round = 0; round < 2; ++round) {
        popup->cb_gamemode(true);
        EXPECT_EQ(rewards->getChildrenCount(), 0u);
        EXPECT_FALSE(popup->getChildByPath("caption/normal")->isVisible());
        EXPECT_TRUE(popup->getChildByPath("caption/hard")->isVisible());
        popup->cb_gamemode(false);
        EXPECT_EQ(rewards->getChildrenCount(), 3u);
    }
}

// The second level pays an ability left to chance. Its popup shows, by name, the card that a win then pays, and after
// each win the card that the next one pays.
TEST_F(LaunchLevelLayer2Test, TheCardThatItShowsIsTheCardThatAWinPays) {
    loadSheets();
    const LevelDescriptor level(1, GameMode::Normal);
    for (int run = 0; run < 4; ++run) {
        const auto popup = createPopup(level);
        ASSERT_NE(popup, nullptr);
        const std::string shown = findShownCardName(*popup);
        const auto* promised = dynamic_cast<const RewardCard*>(LevelParams::shared().getLevelReward(level)[1].get());
        ASSERT_NE(promised, nullptr);
        const std::string name = promised->getCardName();
        EXPECT_EQ(shown, Language::shared().string(name + "_name")) << "run " << run;
        const int copies = CardsController::shared().getCard(name)->getCopies(1);

        const LevelParams::LevelReward paid = LevelParams::shared().onLevelFinished(level, 3);
        ASSERT_EQ(paid.size(), 3u);
        const auto* card = dynamic_cast<const RewardCard*>(paid[1].get());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getCardName(), name) << "run " << run;
        EXPECT_EQ(card->getCardType(), "ability");
        EXPECT_EQ(CardsController::shared().getCard(name)->getCopies(1), copies + 1) << name;
    }
}

TEST_F(LaunchLevelLayer2Test, TheStarMacrosCountTheStarsWon) {
    loadSheets();
    const struct {
        LevelDescriptor level;
        int stars;
        int lit;
        const char* index;
    } cases[] = {
        {LevelDescriptor(0, GameMode::Normal), 0, 0, "1"},
        {LevelDescriptor(3, GameMode::Normal), 3, 3, "4"},
        {LevelDescriptor(2, 0, GameMode::Normal), 2, 2, "3_1"},
    };
    for (const auto& [level, stars, lit, index] : cases) {
        UserData::shared().level_setStars(level, stars);
        ASSERT_NE(createPopup(level), nullptr);
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(xmlLoader::macros::get("star" + std::to_string(k) + "_visible"), k <= lit ? "yes" : "no")
                << "star " << k << " of level " << index;
        }
        EXPECT_EQ(xmlLoader::macros::get("levelindex"), index);
    }
}

// A side road is named by the level that it leaves, whose number its flag carries too.
TEST_F(LaunchLevelLayer2Test, TheTitleNamesALevelAsItsFlagDoes) {
    loadSheets();
    const struct {
        LevelDescriptor level;
        const char* title;
    } cases[] = {
        {LevelDescriptor(3, GameMode::Normal), "Level 4"},
        {LevelDescriptor(2, 0, GameMode::Normal), "Side road of level 3"},
    };
    for (const auto& [level, title] : cases) {
        const auto popup = createPopup(level);
        ASSERT_NE(popup, nullptr);
        const auto* label = dynamic_cast<const engine::Label*>(popup->getChildByPath("window/title/text"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), title);
    }
}

// Each level of the campaign tells, in every language, something of its own: no two popups say the same.
TEST_F(LaunchLevelLayer2Test, EachLevelHasALineOfItsOwn) {
    loadSheets();
    pugi::xml_document levels;
    ASSERT_TRUE(levels.load_file(TINWALL_SOURCE_DIR "/data/ini/maps/levels.xml"));
    std::vector<LevelDescriptor> campaign;
    for (const pugi::xml_node level : levels.document_element().children()) {
        const std::string_view name = level.name();
        if (name.starts_with("level_")) {
            campaign.emplace_back(name.substr(6), LevelDescriptor::OneBased, '_');
        }
    }
    ASSERT_EQ(campaign.size(), 24u);
    for (const char* language : {"en", "de", "ru"}) {
        Language::shared().set(language);
        std::set<std::string> lines;
        for (const LevelDescriptor& level : campaign) {
            const auto popup = createPopup(level);
            ASSERT_NE(popup, nullptr);
            const auto* label = dynamic_cast<const engine::Label*>(popup->getChildByPath("caption/normal/text"));
            ASSERT_NE(label, nullptr);
            const std::string line = label->getString();
            EXPECT_FALSE(line.starts_with("map_")) << language << ": " << line;
            EXPECT_TRUE(lines.insert(line).second)
                << language << ": level " << level.toString(LevelDescriptor::OneBased, '_') << " repeats " << line;
        }
    }
    Language::shared().set("en");
}

// A survival popup shows the prizes that its waves pay, one for every few waves held, and says how many; the meadow's
// survival, which pays none, says so, where the popup stood silent on the matter.
TEST_F(LaunchLevelLayer2Test, ASurvivalShowsWhatItsWavesPayOrThatTheyPayNothing) {
    loadSheets();
    const auto textOf = [](LaunchLevelLayer2& popup, const char* path) {
        const auto* label = dynamic_cast<const engine::Label*>(popup.getChildByPath(path));
        return label && label->isVisibleInTree() ? label->getString() : std::string("(hidden)");
    };
    const struct {
        int index;
        std::size_t rewards;
        const char* paying;
        const char* none;
    } cases[] = {
        {0, 0, "(hidden)", "This one pays no prize: see how many waves you can hold."},
        {1, 3, "One prize for every 5 waves you hold:", "(hidden)"},
        {3, 3, "One prize for every 5 waves you hold:", "(hidden)"},
    };
    for (const auto& [index, rewards, paying, none] : cases) {
        const auto popup = createPopup(LevelDescriptor(index, GameMode::Survival));
        ASSERT_NE(popup, nullptr);
        _stage->addChild(popup);
        const engine::Node* holder = popup->getChildByPath("reward");
        ASSERT_NE(holder, nullptr) << "survival " << index;
        EXPECT_EQ(holder->getChildrenCount(), rewards) << "survival " << index;
        EXPECT_EQ(textOf(*popup, "prizes/paying/text"), paying) << "survival " << index;
        EXPECT_EQ(textOf(*popup, "prizes/none"), none) << "survival " << index;
        popup->removeFromParent();
    }
}
