#include "BattleSceneTest.h"

#include "battle/scene/LevelSummaryLayer.h"
#include "cards/CardsController.h"
#include "engine/text/Label.h"
#include "zb/NodeUtils.h"
#include "zb/ui/ImageManager.h"

using namespace engine;

using LevelSummaryTest = BattleSceneTest;

// A tile of the shipped layout is 146 by 164.
TEST_F(LevelSummaryTest, CentresTheCreepTilesLineByLine) {
    ImageManager::shared().load_plist("images/units/creep_icons.plist", "creep_icons");
    const std::map<std::string, int> five{
        {"creep_boiler", 1}, {"creep_mite", 2}, {"creep_raider", 3}, {"creep_scuttler", 4}, {"creep_skiff", 5}};
    const struct {
        std::map<std::string, int> creeps;
        int lines;
        int perLine;
        std::map<std::string, Vec2> expected;
    } cases[] = {
        // Kinds that fit one line stand on it, however many lines the layout allows.
        {{{"creep_boiler", 8}, {"creep_raider", 40}, {"creep_scuttler", 14}},
         2,
         6,
         {{"creep_boiler", {354, 300}}, {"creep_raider", {500, 300}}, {"creep_scuttler", {646, 300}}}},
        {five,
         2,
         3,
         {{"creep_boiler", {354, 382}},
          {"creep_mite", {500, 382}},
          {"creep_raider", {646, 382}},
          {"creep_scuttler", {427, 218}},
          {"creep_skiff", {573, 218}}}},
        // More than the lines hold at that length: the lines grow longer.
        {five, 2, 2, {{"creep_boiler", {354, 382}}, {"creep_raider", {646, 382}}, {"creep_skiff", {573, 218}}}},
        // A layout that asks for no lines, or gives no line length, still shows its creeps.
        {{{"creep_raider", 7}}, 0, 6, {{"creep_raider", {500, 300}}}},
        {five, 2, 0, {{"creep_boiler", {354, 382}}, {"creep_skiff", {573, 218}}}},
    };
    for (const auto& [creeps, lines, perLine, expected] : cases) {
        const auto summary = LevelSummaryLayer::create(nullptr);
        summary->addCreepTilesLineByLine({500, 300}, lines, perLine, creeps);
        for (const auto& [name, position] : expected) {
            const Node* tile = summary->getChildByName(name);
            ASSERT_TRUE(tile) << name;
            EXPECT_EQ(tile->getPosition(), position) << name << " in " << lines << " lines";
        }
    }
}

// In the endless modes the report says that its waves come round again, for they are those of one round only.
TEST_F(LevelSummaryTest, SaysThatTheWavesOfAnEndlessLevelComeAgain) {
    start(kField, GameMode::Tournament);
    const auto summary = LevelSummaryLayer::create(scene());
    scene()->pushLayer(summary, true, false, false);
    const auto* label = summary->getChildByPath<Label>("window/enemies");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "Coming your way: each round comes back stronger");
    EXPECT_EQ(summary->getChildByPath<Label>("window/waves/value")->getString(), "1") << "one round's waves";
}

// Ground towers cannot reach a flyer, nor guards a boat: the report marks the kinds that fly and says what the mark
// means, and says which towers reach the river when raiders come by it; a level with both shows both notes.
TEST_F(LevelSummaryTest, MarksTheFlyersAndTheBoatsAmongTheComingCreeps) {
    ImageManager::shared().load_plist("images/units/creep_icons.plist", "creep_icons");
    const struct {
        std::map<std::string, int> creeps;
        bool flyersNote;
        bool riverNote;
    } cases[] = {
        {{{"creep_gyro", 20}, {"creep_raider", 22}}, true, false},
        {{{"creep_raider", 22}}, false, false},
        {{{"creep_raider", 22}, {"creep_skiff", 23}}, false, true},
        {{{"creep_gyro", 7}, {"creep_skiff", 23}}, true, true},
    };
    for (const auto& [creeps, flyersNote, riverNote] : cases) {
        const auto summary = LevelSummaryLayer::create(nullptr);
        summary->addCreepTilesLineByLine({500, 300}, 1, 6, creeps);
        for (const auto& [name, count] : creeps) {
            const Node* mark = summary->getChildByPath(name + "/flies");
            ASSERT_TRUE(mark) << name;
            EXPECT_EQ(mark->isVisible(), name == "creep_gyro") << name;
        }
        const std::string kinds = creeps.begin()->first + "...";
        EXPECT_EQ(summary->getChildByPath("window/flyers")->isVisible(), flyersNote) << kinds;
        const Node* river = summary->getChildByPath("window/river");
        ASSERT_TRUE(river);
        EXPECT_EQ(river->isVisible(), riverNote) << kinds;
    }
    // The two notes, and the heading that steps aside for them, stand each clear of the others.
    const auto summary = LevelSummaryLayer::create(nullptr);
    summary->addCreepTilesLineByLine({500, 300}, 1, 6, {{"creep_gyro", 7}, {"creep_skiff", 23}});
    const char* const texts[] = {"window/enemies", "window/flyers/text", "window/river/text"};
    for (std::size_t one = 0; one < std::size(texts); ++one) {
        for (std::size_t other = one + 1; other < std::size(texts); ++other) {
            EXPECT_FALSE(getShownBox(*summary->getChildByPath(texts[one]))
                             .intersects(getShownBox(*summary->getChildByPath(texts[other]))))
                << texts[one] << " and " << texts[other];
        }
    }
}

// The notes name the player's own towers that reach flyers and boats, from the units' data, and once nearly all do,
// those that do not: a Guardhouse's guards keep to the road, a Flak Gun aims at the sky, a Beacon hurts nobody.
// Once he has sold those, every tower he owns reaches the river; once he has sold all that reach the sky, the note
// says he has none, in few enough words for its one line, and names no tower as his.
TEST_F(LevelSummaryTest, NamesThePlayersTowersThatReachTheFlyersAndTheBoats) {
    ImageManager::shared().load_plist("images/units/creep_icons.plist", "creep_icons");
    const struct {
        std::vector<std::string> bought;
        std::vector<std::string> sold;
        std::string flyers;
        std::string river;
    } cases[] = {
        {{},
         {},
         "Against flyers: Riveter and Crossbow",
         "Against river raiders, from the bank: Riveter, Crossbow and Mortar"},
        {{"tower_flamer", "tower_flak", "tower_barracks"},
         {},
         "Against flyers: Riveter, Crossbow and Flak Gun",
         "Against river raiders, from the bank: Riveter, Crossbow, Mortar and Furnace"},
        {{"tower_frost", "tower_saw", "tower_tesla", "tower_sniper", "tower_beacon", "tower_laser"},
         {},
         "Against flyers: Riveter, Crossbow, Flak Gun, Storm Coil, Longshot and Sun Lens",
         "Against river raiders, from the bank: all your towers but Guardhouse, Flak Gun and Beacon"},
        {{},
         {"tower_barracks", "tower_flak", "tower_beacon"},
         "Against flyers: all your towers but Mortar, Icebox, Furnace and Sawmill",
         "Against river raiders, from the bank: all your towers"},
        {{},
         {"tower_gunman", "archer", "tower_tesla", "tower_sniper", "tower_laser"},
         "Against flyers: none of your towers yet",
         "Against river raiders, from the bank: Mortar, Icebox, Furnace and Sawmill"},
    };
    for (const auto& [bought, sold, flyers, river] : cases) {
        for (const std::string& tower : bought) {
            CardsController::shared().addToCollection(tower, 1);
        }
        for (const std::string& tower : sold) {
            CardsController::shared().sellCards(tower, 1, 1);
        }
        const auto summary = LevelSummaryLayer::create(nullptr);
        summary->addCreepTilesLineByLine({500, 300}, 1, 6, {{"creep_gyro", 7}, {"creep_skiff", 23}});
        EXPECT_EQ(summary->getChildByPath<Label>("window/flyers/text")->getString(), flyers);
        EXPECT_EQ(summary->getChildByPath<Label>("window/river/text")->getString(), river);
    }
}
