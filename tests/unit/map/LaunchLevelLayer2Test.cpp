#include "map/LaunchLevelLayer2.h"

#include "engine/text/Label.h"
#include "playerdata/UserData.h"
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

} // namespace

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

    for (int round = 0; round < 2; ++round) {
        popup->cb_gamemode(true);
        EXPECT_EQ(rewards->getChildrenCount(), 0u);
        EXPECT_FALSE(popup->getChildByPath("caption/normal")->isVisible());
        EXPECT_TRUE(popup->getChildByPath("caption/hard")->isVisible());
        popup->cb_gamemode(false);
        EXPECT_EQ(rewards->getChildrenCount(), 3u);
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

TEST_F(LaunchLevelLayer2Test, TheTitleNumbersALevelAsItsFlagDoes) {
    loadSheets();
    const struct {
        LevelDescriptor level;
        const char* title;
    } cases[] = {
        {LevelDescriptor(3, GameMode::Normal), "Level 4"},
        {LevelDescriptor(2, 0, GameMode::Normal), "Level 3.1"},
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
