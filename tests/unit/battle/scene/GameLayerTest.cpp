#include "BattleSceneTest.h"

#include "battle/heroes/UnitRobot.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/Decoration.h"
#include "battle/scene/FieldCaptions.h"
#include "battle/scene/TowerPlace.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "cards/UICard.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "zb/NodeUtils.h"
#include "zb/nodes/MenuExt.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/ui/Scroller.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

using GameLayerTest = BattleSceneTest;

TEST_F(GameLayerTest, SetsOutTheSceneryOfTheLevel) {
    write("ini/maps/animations/mill.xml", R"(<node image="icons::gear.png"/>)");
    write("birds.csb", R"(<scene name="birds"><animation duration="1"/></scene>)");
    start(kField + R"(
        <decorations><mill x="10" y="120" action="MoveBy[1,30,0]"/><mill x="50" y="120" z="5"/></decorations>
        <animations><animation scene="birds.csb" scale="2x3" z="7" loop="true"/></animations>)");
    pass(1.1f);

    const std::vector<Decoration*> mills = layer().getDecorations("mill");
    ASSERT_EQ(mills.size(), 2u);
    EXPECT_EQ(mills[0]->getLocalZOrder(), -120);
    EXPECT_EQ(mills[1]->getLocalZOrder(), 5);
    EXPECT_NEAR(mills[0]->getPositionX(), 40, 0.01);

    const Node* birds = layer().getScroller()->getChildByName("birds");
    ASSERT_TRUE(birds);
    EXPECT_EQ(birds->getPosition(), Vec2(683, 384));
    EXPECT_EQ(birds->getScaleY(), 3);
    EXPECT_EQ(birds->getLocalZOrder(), 7);
}

// On a narrow screen the route's start at the left edge would leave its end, the gate, out of sight.
TEST_F(GameLayerTest, FliesFromTheFarEndToWhereThePlacesAndTheGateShow) {
    director().setDesignSize({1024, 768});
    start(R"(
        <waves><wave defaultname="creep_raider" count="1"/></waves>
        <towerplaces><place x="200" y="450" active="yes"/><place x="1050" y="450" active="yes"/></towerplaces>
        <routes><route>
            <main><p x="0" y="400"/><p x="1250" y="400"/></main>
            <left><p x="0" y="410"/><p x="1250" y="410"/></left>
            <right><p x="0" y="390"/><p x="1250" y="390"/></right>
        </route></routes>)");
    pass(0.9f);
    const Scroller& camera = *layer().getScroller();
    EXPECT_NEAR(camera.getPositionX() + 1366 * camera.getScaleX(), 1024, 0.5) << "at the far end";
    pass(1.7f);
    for (const Vec2 point : {Vec2(200, 450), Vec2(1050, 450), Vec2(1250, 400)}) {
        const float x = camera.convertToWorldSpace(point).x;
        EXPECT_GT(x, 40) << point.x;
        EXPECT_LT(x, 1024 - 40) << point.x;
    }
    EXPECT_LE(camera.getPositionX(), 0) << "the map still covers the screen's width";
    EXPECT_GE(camera.getPositionX() + 1366 * camera.getScaleX(), 1024);
}

TEST_F(GameLayerTest, ALevelWithoutRoutesHasNoFlyOver) {
    director().setDesignSize({1024, 768});
    start(R"(<waves><wave defaultname="creep_raider" count="1"/></waves>)");
    pass(0.5f);
    EXPECT_EQ(layer().getScroller()->getPosition(), Vec2());
}

TEST_F(GameLayerTest, DataCanShakeItHoldTheBoardAndBlockTaps) {
    start();
    layer().setProperty("shake", "0.5");
    pass(0.05f);
    EXPECT_EQ(layer().getPosition(), Vec2()) << "shorter than one round";
    layer().setProperty("shake", "1");
    pass(0.05f);
    EXPECT_NE(layer().getPosition(), Vec2());
    pass(1);
    EXPECT_LT(layer().getPosition().length(), 0.01f);

    const IntrusivePtr<Unit> creep = board().createCreep("creep_raider", RouteSubType::Main, 0);
    layer().setProperty("pause", "yes");
    pass(1);
    EXPECT_EQ(creep->getPositionX(), 300);

    board().createTower("archer", kPlace, false);
    layer().setProperty("dispatch_taps", "no");
    layer().onTap(kPlace);
    EXPECT_FALSE(layer().getSelectedUnit());
}

TEST_F(GameLayerTest, ATapHitsTheNearestOfThePlayersUnits) {
    start();
    const IntrusivePtr<Unit> first = board().createTower("archer", kPlace, false);
    const IntrusivePtr<Unit> second = board().createTower("archer", kNextPlace, false);
    board().createCreep("creep_raider", RouteSubType::Main, 0);
    const auto area = Node::create();
    area->setContentSize({140, 30});
    area->setPosition(-70, -10);
    second->addChild(area, 0, "select_rect");

    const struct {
        Vec2 tap;
        Unit* expected;
    } cases[] = {
        {{401, 450}, first},   {{400, 450}, nullptr}, {{560, 450}, first},   {{561, 450}, second},
        {{620, 480}, nullptr}, {{590, 480}, first},   {{300, 400}, nullptr},
    };
    for (const auto& [tap, expected] : cases) {
        EXPECT_EQ(layer().getObjectInLocation(tap, tap), expected) << tap.x << "," << tap.y;
    }
}

TEST_F(GameLayerTest, TowerPlacesReachAsAnEllipseAndGoWithTheirPreview) {
    start();
    EXPECT_EQ(layer().getTowerPlaceIndex({430, 450}), 0);
    EXPECT_EQ(layer().getTowerPlaceIndex({429, 450}), -1);
    EXPECT_EQ(layer().getTowerPlaceIndex({500, 486}), -1);
    EXPECT_EQ(layer().getTowerPlaceIndex({561, 450}), 1);
    EXPECT_FALSE(layer().addTowerPlace({.position = {510, 450}, .towerAngles = ""}));

    // The card is over one place when a tower is built on the other.
    layer().markTowerPlaceOnLocation(kNextPlace, "archer");
    const IntrusivePtr<TowerPlace> marked = layer().getSelectedTowerPlaces();
    const Card* card = CardsController::shared().getCard("archer");
    const Node* ring = marked->getChildByPath("preview/range/ring");
    ASSERT_TRUE(ring);
    const IntrusivePtr<Unit> tower = layer().createTower(card, kPlace);
    ASSERT_TRUE(tower);
    EXPECT_EQ(ring->getBoundingBox().size, Size(2 * tower->getRadius(), tower->getRadius()));
    pass(0.5f);
    EXPECT_FALSE(layer().getSelectedTowerPlaces());
    EXPECT_FALSE(marked->getChildByName("preview"));

    const int gearsLeft = gears();
    EXPECT_FALSE(layer().createTower(card, kPlace));
    EXPECT_EQ(gears(), gearsLeft);
}

TEST_F(GameLayerTest, GreysTheIconOfAnUpgradeThatIsTooDear) {
    start();
    const IntrusivePtr<Unit> tower = board().createTower("archer", kPlace, false);
    const auto icon = Sprite::create("icons::upgrade.png");
    tower->addChild(icon, 0, "upgrade0_icon");
    const int cost = CardsController::shared().getCard("archer")->getParameter<int>("cost_upgrade00");

    ScoreCounter::shared().setMoney(kScore::Gear, cost - 1, false);
    const ShaderProgram* grey = icon->getShaderProgram();
    EXPECT_TRUE(grey);
    ScoreCounter::shared().setMoney(kScore::Gear, cost, false);
    EXPECT_NE(icon->getShaderProgram(), grey);
}

TEST_F(GameLayerTest, AnEarlyCallPaysForTheTimeLeft) {
    write("ini/gameparams.xml", R"(<params><param name="max_score_for_start_wave" value="40"/></params>)");
    start();
    pass(0.1f);
    auto* icon = layer().getInterface()->getChild<WaveIcon>("waveicon");
    ASSERT_TRUE(icon);

    const struct {
        WaveIcon* icon;
        float elapsed, duration;
        int bonus;
    } cases[] = {{icon, 2.5f, 10, 30}, {icon, 0.1f, 10, 39}, {icon, -1, 10, 40},
                 {icon, 12, 10, 0},    {icon, 0, 0, 0},      {nullptr, 0, 10, 0}};
    for (const auto& call : cases) {
        const int before = gears();
        layer().startWave(call.icon, call.elapsed, call.duration);
        EXPECT_EQ(gears() - before, call.bonus) << call.elapsed << " of " << call.duration;
    }
    EXPECT_EQ(layer().getInterface()->getChildByPath<Label>("gearforwave/amount")->getString(), "+30");
}

// A wave that comes by two roads has a skull at each, and a call on either starts both and pays once: one of them says
// what, and that is what the call pays, to the gear, whichever is clicked.
TEST_F(GameLayerTest, AWaveByTwoRoadsPromisesItsBonusOnceAndPaysWhatItSays) {
    write("ini/gameparams.xml", R"(<params><param name="max_score_for_start_wave" value="40"/></params>)");
    start(R"(<waves defaultdelayonewave="15">
            <wave defaultname="creep_raider" count="0"/>
            <wave defaultname="creep_raider"><creep/><creep routeindex="1"/></wave>
            <wave defaultname="creep_raider" count="1"/>
        </waves>
        <towerplaces><place x="500" y="450" active="yes"/></towerplaces>
        <routes>
            <route name="0"><main><p x="300" y="400"/><p x="700" y="400"/></main></route>
            <route name="1"><main><p x="300" y="200"/><p x="700" y="400"/></main></route>
        </routes>)");
    const auto icons = [] {
        std::vector<WaveIcon*> found;
        for (const auto& child : layer().getInterface()->getChildren()) {
            if (auto* icon = dynamic_cast<WaveIcon*>(child.get()); icon && icon->getName() == "waveicon") {
                found.push_back(icon);
            }
        }
        return found;
    };
    // The first wave, of no raiders, is over at once, and the next is announced with a countdown.
    passUntil([&] {
        const std::vector<WaveIcon*> shown = icons();
        return shown.size() == 2 && std::ranges::all_of(shown, [](const WaveIcon* icon) { return icon->isVisible(); });
    });
    pass(2);
    const auto bonusShown = [](const WaveIcon* icon) {
        const auto* amount = getNodeByPath<Label>(icon->getCaption(), "bonus/amount");
        return getNodeByPath(icon->getCaption(), "bonus")->isVisible() ? amount->getString() : std::string();
    };
    const std::vector<WaveIcon*> both = icons();
    std::vector<std::string> shown;
    for (const WaveIcon* icon : both) {
        shown.push_back(bonusShown(icon));
    }
    ASSERT_EQ(std::ranges::count(shown, std::string()), 1) << shown[0] << " and " << shown[1];
    const std::string promised = shown[0].empty() ? shown[1] : shown[0];

    // The skull without the price is clicked.
    const int before = gears();
    (shown[0].empty() ? both[0] : both[1])->on_click(nullptr);
    EXPECT_EQ("+" + toStr(gears() - before), promised);
    EXPECT_EQ(layer().getInterface()->getChildByPath<Label>("gearforwave/amount")->getString(), promised);
}

// A wave that sets out as its skull's ring fills is its clock's: a line that the wave closes, up for a moment as it
// sets out, stays while it is read. One that the player calls is his, and closes it at once.
TEST_F(GameLayerTest, TellsTheHintsWhetherTheClockOrThePlayerSetAWaveOut) {
    write("ini/tutorial/line.xml", "<node parent='gamelayer/interface'/>");
    pugi::xml_document hints;
    ASSERT_TRUE(hints.load_string("<tutorials><list><line filename='ini/tutorial/line.xml' count='9'/></list><events>"
                                  "<run><gears value='line'/></run><close><level_startwave value='line'/></close>"
                                  "</events></tutorials>"));
    TutorialManager& tutorials = TutorialManager::shared();
    tutorials.load(hints.document_element());
    start(R"(<waves defaultdelayonewave="8">
            <wave defaultname="creep_raider" count="0"/>
            <wave defaultname="creep_raider" count="1"/>
            <wave defaultname="creep_raider" count="1"/>
        </waves>
        <routes><route><main><p x="300" y="400"/><p x="700" y="400"/></main></route></routes>)");
    // The raiders walk through: the waves come one after another.
    ScoreCounter::shared().setMoney(kScore::Life, 100, false);
    const auto countingDown = [] {
        auto* icon = layer().getInterface()->getChild<WaveIcon>("waveicon");
        return icon && icon->isVisible() && icon->getDuration() > 0 ? icon : nullptr;
    };
    const auto lineUp = [&tutorials] { return tutorials.getCurrent() && tutorials.getCurrent()->getName() == "line"; };

    passUntil([&] { return countingDown() != nullptr; });
    ASSERT_TRUE(tutorials.dispatch("gears"));
    pass(1);
    countingDown()->on_click(countingDown());
    pass(0.2f);
    EXPECT_FALSE(lineUp()) << "the wave that the player called left the line up";

    passUntil([&] { return countingDown() != nullptr; });
    pass(countingDown()->getDuration() - 1.5f);
    ASSERT_TRUE(tutorials.dispatch("gears"));
    passUntil([&] { return countingDown() == nullptr; });
    pass(0.2f);
    EXPECT_TRUE(lineUp()) << "the wave that its ring set out took the line unread";
    pass(Tutorial::kReadingTime);
    EXPECT_FALSE(lineUp()) << "read, it stayed";
}

// Gathering what the field's lines keep clear of costs more than all the rest of them: while nothing moves, the lines
// stand where they were put, and only a change lays them out again.
TEST_F(GameLayerTest, LaysOutTheFieldsLinesAgainOnlyOnceSomethingChanges) {
    start();
    pass(3);
    const auto* icon = layer().getInterface()->getChild<WaveIcon>("waveicon");
    ASSERT_TRUE(icon && icon->isVisible());
    ASSERT_TRUE(icon->getCaption()->isVisible());
    const Vec2 standing = icon->getCaption()->getPosition();
    const int settled = layer().getFieldLayoutCount();
    pass(1);
    EXPECT_EQ(layer().getFieldLayoutCount(), settled) << "over a second at rest";
    EXPECT_EQ(icon->getCaption()->getPosition(), standing);

    // A text of the HUD that says something else, in letters of one width, still takes its own room.
    auto* gears = layer().getInterface()->getChildByPath<Label>("scorenode/gears");
    ASSERT_TRUE(gears);
    const Size wide = gears->getContentSize();
    const int before = layer().getFieldLayoutCount();
    gears->setString(gears->getString() == "100" ? "111" : "100");
    ASSERT_EQ(gears->getContentSize(), wide);
    pass(0.1f);
    EXPECT_GT(layer().getFieldLayoutCount(), before) << "once the gears read " << gears->getString();

    const int built = layer().getFieldLayoutCount();
    board().createTower("archer", kPlace, false);
    pass(0.1f);
    EXPECT_GT(layer().getFieldLayoutCount(), built) << "once a tower stands";
    EXPECT_TRUE(icon->getCaption()->isVisible());
}

TEST_F(GameLayerTest, SurvivalCountsTheWavesAndShowsThePointsForACreep) {
    start(kField, GameMode::Survival);
    board().createTower("archer", kPlace, false);
    board().createTower("archer", kNextPlace, false);
    layer().startWaveAfter({}, 1);
    passUntil([] { return board().isGameStarted(); });
    EXPECT_EQ(layer().getChildByPath<Label>("wave_alert/text")->getString(), "Wave 1");
    passUntil([] { return layer().getObjectsNode()->getChildByName("scorefly") != nullptr; });
}

// Words that rise over the field from by the top or a side of the screen, such as the news of a hero's fall, start
// where the top of their rise stays clear of the score bar and inside the screen.
TEST_F(GameLayerTest, WordsRisingOverTheFieldStayInSightAllTheWayUp) {
    start(kField);
    const Size screen = director().getDesignSize();
    const float barFoot = screen.height - layer().getScoreBarHeight();
    Node* objects = layer().getObjectsNode();
    for (const Vec2 fall : {Vec2(600, screen.height - 30), Vec2(5, 300), Vec2(screen.width - 5, 300)}) {
        const IntrusivePtr<Node> words = xmlLoader::load_node("ini/effects/hero_out.xml");
        ASSERT_TRUE(words);
        words->setPosition(objects->convertToNodeSpace(fall));
        objects->addChild(words);
        layer().keepRisingWordsInSight(*words);
        words->stopAllActions();
        words->setScale(1);
        words->setPosition(words->getPosition() + Vec2(0, 50));
        const Rect risen = getShownBox(*words);
        EXPECT_LE(risen.maxY(), barFoot + 0.5f) << fall.x << "," << fall.y;
        EXPECT_GE(risen.minX(), 11.5f) << fall.x << "," << fall.y;
        EXPECT_LE(risen.maxX(), screen.width - 11.5f) << fall.x << "," << fall.y;
        words->removeFromParent();
    }
}

// A kind stays new until its page is read: its button stays after the last of it has left the field, and a next one
// of the kind brings no second; once the page is read no button comes back.
TEST_F(GameLayerTest, AnnouncesACreepUntilItsPageIsReadEvenAfterItsKindHasGone) {
    write("ini/tutorial/units/creep_raider.xml", "<layer/>");
    start();
    const auto countButtons = [] {
        return std::ranges::count_if(layer().getInterface()->getOwnChildren(),
                                     [](const auto& child) { return child->getName() == "unitinfo"; });
    };
    const IntrusivePtr<Unit> first = board().createCreep("creep_raider", RouteSubType::Main, 0);
    const IntrusivePtr<Unit> second = board().createCreep("creep_raider", RouteSubType::Main, 0);
    EXPECT_EQ(countButtons(), 1);

    first->setCurrentHealth(0);
    second->setCurrentHealth(0);
    pass(10);
    EXPECT_EQ(countButtons(), 1) << "the face waits for its page to be read, though none of its kind walks";
    EXPECT_FALSE(UserData::shared().get<bool>("showunitinfo_creep_raider"));

    board().createCreep("creep_raider", RouteSubType::Main, 0);
    ASSERT_EQ(countButtons(), 1) << "one face for the kind";
    auto* button = dynamic_cast<MenuExt*>(layer().getInterface()->getChildByName("unitinfo"));
    ASSERT_TRUE(button);
    button->get_callback_by_description("showinfo")(nullptr);
    EXPECT_TRUE(UserData::shared().get<bool>("showunitinfo_creep_raider"));
    EXPECT_EQ(countButtons(), 0);
    board().createCreep("creep_raider", RouteSubType::Main, 0);
    EXPECT_EQ(countButtons(), 0);
}

TEST_F(GameLayerTest, ASecondRoadMoverTakesOverTheDrawing) {
    UserData::shared().write("tutorial_gl_ability_rollercount", 1);
    start();
    const IntrusivePtr<Unit> first = board().createActiveSkillUnit("ability_roller", {}, 0, 1);
    const IntrusivePtr<Unit> second = board().createActiveSkillUnit("ability_roller", {}, 0, 1);
    EXPECT_FALSE(first->isAlive());
    EXPECT_EQ(layer().getSelectedUnit(), second);
    EXPECT_TRUE(layer().isRouteSelectMode());
}

// The first sight of flyers and of skiffs names the towers of the player's hand that reach them, not every tower he
// owns: a Flak Gun in the deck reaches the sky, and one left out of it is not named.
TEST_F(GameLayerTest, TheFirstSightLinesOnFlyersAndSkiffsNameThePlayersTowersThatReach) {
    for (const char* tower : {"tower_flamer", "tower_flak", "tower_frost"}) {
        CardsController::shared().addToCollection(tower, 1);
    }
    const struct {
        std::vector<std::string> hand;
        std::string flyers;
        std::string river;
    } cases[] = {
        {{"tower_gunman", "archer", "tower_mortar"},
         "Against them: Riveter and Crossbow.",
         "Against them, from the bank: Riveter, Crossbow and Mortar."},
        {{"tower_gunman", "tower_flak", "tower_flamer"},
         "Against them: Riveter and Flak Gun.",
         "Against them, from the bank: Riveter and Furnace."},
    };
    for (const auto& [hand, flyers, river] : cases) {
        CardsController::shared().setDeck(hand, Card::Type::Tower);
        // The lines are named as the battle begins.
        xmlLoader::macros::erase("sky_towers");
        load(kField, GameMode::Normal, false);
        passUntil([] { return xmlLoader::macros::isExist("sky_towers"); });
        EXPECT_THAT(xmlLoader::macros::parse(Language::shared().string("tutorial_flyer")), testing::HasSubstr(flyers));
        EXPECT_THAT(xmlLoader::macros::parse(Language::shared().string("tutorial_skiff")), testing::HasSubstr(river));
    }
}

// The Rockets' line asks for a throw only while a raider is within their reach around the robot, where a drop of
// the card onto him is taken, and not while the raiders in sight are all beyond it.
TEST_F(GameLayerTest, TheRocketsAskForAThrowOnlyAtRaidersWithinTheirReachOfTheRobot) {
    start(kField + R"(<units><unit name="robot_45" pos="150x400" forced_use="yes"/></units>)");
    pass(0.5f);
    const UnitRobot* robot = board().getRobot();
    ASSERT_TRUE(robot);
    const IntrusivePtr<Unit> raider = board().createCreep("creep_raider", RouteSubType::Main, 0);
    ASSERT_TRUE(raider);
    const struct {
        float ahead;
        bool asks;
    } cases[] = {{550, false}, {250, true}};
    for (const auto& [ahead, asks] : cases) {
        raider->setPosition(robot->getPosition() + Vec2(ahead, 0));
        EXPECT_EQ(layer().hasRaidersToThrowAt("skill_rockets"), asks) << ahead << " ahead of the robot";
        EXPECT_EQ(robot->isCanActivateSkill("skill_rockets", raider->getPosition()), asks) << "a drop there";
    }
}

// The Repair card played on a whole robot is spent all the same, but teaches nothing: its line is still to come in a
// later battle. Once it has mended a hurt, the line has done its work, as the robot's other skills' lines have once
// they have fired, at raiders or not. Any skill fired counted as learnt, the wrench over a whole robot too.
TEST_F(GameLayerTest, TheRepairCardSpentOnAWholeRobotLeavesItsLineToCome) {
    start(kField + R"(<units><unit name="robot_45" pos="150x400" forced_use="yes"/></units>)");
    pass(0.5f);
    UnitRobot* robot = board().getRobot();
    ASSERT_TRUE(robot);
    const struct {
        const char* skill;
        float health;
        bool learnt;
    } cases[] = {
        {"skill_rockets", 1, true},
        {"skill_repair", 1, false},
        {"skill_repair", 0.5f, true},
    };
    for (const auto& [skill, health, learnt] : cases) {
        robot->setCurrentHealth(robot->getMaxHealth() * health);
        // The Rockets onto the empty road within their reach, the Repair card as a tap plays it.
        const Vec2 target = std::string(skill) == "skill_rockets" ? robot->getPosition() + Vec2(250, 0) : Vec2();
        layer().getInterface()->finishCreateUnit(CardsController::shared().getCard(skill), target, true);
        ASSERT_TRUE(robot->isInState(UnitRobot::ActivationSkill)) << skill << " was not fired";
        EXPECT_EQ(UserData::shared().get<bool>(std::string("used_card_") + skill), learnt)
            << skill << " at " << health << " of the robot's health";
        // The robot fires the next skill once this one's show is over.
        pass(1);
    }
}

// A player whose hand holds no tower that reaches the sky is told so: the line never names a tower he did not bring.
// Nor does the winged button's line ask him to call the flyers early, which would only bring them to his gate sooner:
// it asked for the call whatever the hand.
TEST_F(GameLayerTest, TheFlyersLinesSaySoWhenNoneOfThePlayersTowersReach) {
    for (const char* tower : {"tower_gunman", "archer"}) {
        CardsController::shared().sellCards(tower, 1, 1);
    }
    load(kField, GameMode::Normal, false);
    passUntil([] { return xmlLoader::macros::isExist("sky_towers"); });
    EXPECT_THAT(xmlLoader::macros::parse(Language::shared().string("tutorial_flyer")),
                testing::HasSubstr("Against them: none of the towers you brought."));
    const std::string call = xmlLoader::macros::parse(Language::shared().string("tutorial_flyer_call"));
    EXPECT_THAT(call, testing::HasSubstr("Against them: none of the towers you brought. A click on the button would "
                                         "call them early, which would only bring them to your gate sooner."));
    EXPECT_THAT(call, testing::Not(testing::HasSubstr("Click the button")));
}

// Only the Longshot's hits go through armour: the armoured raiders' pages name it as the player's once he has it, and
// until then as a tower to win.
TEST_F(GameLayerTest, TheArmouredPagesNameThePlayersTowersThatGoThroughArmour) {
    const struct {
        std::vector<std::string> bought;
        std::string note;
    } cases[] = {
        {{"tower_flamer", "tower_tesla"},
         "None of your towers goes through armour yet. You can win one later: Longshot."},
        {{"tower_sniper"}, "Straight through armour: Longshot."},
    };
    for (const auto& [bought, note] : cases) {
        for (const std::string& tower : bought) {
            CardsController::shared().addToCollection(tower, 1);
        }
        xmlLoader::macros::erase("armour_note");
        load(kField, GameMode::Normal, false);
        passUntil([] { return xmlLoader::macros::isExist("armour_note"); });
        EXPECT_THAT(xmlLoader::macros::parse(Language::shared().string(xmlLoader::macros::get("armour_note"))),
                    testing::HasSubstr(note));
    }
}

// Over an empty road the keg's line says to keep it for the raiders for a few seconds as it begins to, not as long as
// the road stays empty, where it would stand over the field as a fixture; it says so again for a while when the player
// points at the card or presses it, and asks for the throw once raiders come.
TEST_F(GameLayerTest, ALineThatSaysToKeepACardShowsForAWhileAndAgainWhenTheCardIsPointedAtOrPressed) {
    CardsController::shared().setDeck(std::vector<std::string>{"ability_bomb"}, Card::Type::Ability);
    start();
    CardsStack* keg = layer().getInterface()->getAbilityCard("ability_bomb");
    ASSERT_TRUE(keg);
    // As the first wave sets out.
    keg->setEnabled(true);
    ASSERT_TRUE(keg->isPlayable());
    const auto says = [] {
        Node* line = layer().getInterface()->getChildByName(kUseCaptionName);
        return line && line->isVisible() ? getNodeByPath<Label>(line, "text")->getString() : std::string();
    };
    pass(1);
    EXPECT_EQ(says(), "Keep it for the raiders");
    pass(5);
    EXPECT_EQ(says(), "") << "gone after a while, though the road is still empty";

    const Vec2 card = getShownBox(*keg).center();
    events().dispatchMouseMove(card);
    pass(1);
    EXPECT_EQ(says(), "Keep it for the raiders") << "pointed at";
    events().dispatchMouseMove({});
    pass(5);
    EXPECT_EQ(says(), "");

    events().dispatchTouch(TouchPhase::Began, card);
    pass(0.5f);
    events().dispatchTouch(TouchPhase::Ended, card);
    pass(0.5f);
    EXPECT_EQ(says(), "Keep it for the raiders") << "pressed";
    pass(5);
    EXPECT_EQ(says(), "");

    board().createCreep("creep_raider", RouteSubType::Main, 0);
    pass(1);
    EXPECT_EQ(says(), "Drag onto the raiders");
}

// A card's line keeps the room over its card where the hand's other cards rest: a card that the player drags past it
// counts there, not where his finger has it, nor where it is on its way back as it springs home. Measured where it was
// held, the dragged card's middle swept over the keg and squeezed the keg's line into a column of a letter's width,
// whose wrapping never ended; measured on its way back, it hid the line for a moment. Let go over the field, the card
// says why over itself once it is home: the keg's line makes way for those words while they stand, but is not squeezed
// by them, and is back once they have gone.
TEST_F(GameLayerTest, ACardsLineHoldsItsPlaceWhileAnotherCardIsDraggedPastIt) {
    CardsController::shared().setDeck(std::vector<std::string>{"tower_gunman"}, Card::Type::Tower);
    CardsController::shared().setDeck(std::vector<std::string>{"ability_bomb"}, Card::Type::Ability);
    start();
    CardsStack* keg = layer().getInterface()->getAbilityCard("ability_bomb");
    CardsStack* tower = layer().getInterface()->getAbilityCard("tower_gunman");
    ASSERT_TRUE(keg && tower);
    keg->setEnabled(true);
    pass(1);
    Node* line = layer().getInterface()->getChildByName(kUseCaptionName);
    ASSERT_TRUE(line && line->isVisible());
    const Rect before = getShownBox(*line);

    const auto holdsItsPlace = [&](const std::string& when, bool mayGiveWay = false) {
        ASSERT_TRUE(line->isVisible() || mayGiveWay) << when;
        if (!line->isVisible()) {
            return;
        }
        const Rect during = getShownBox(*line);
        EXPECT_NEAR(during.size.width, before.size.width, 1) << when;
        EXPECT_NEAR(during.size.height, before.size.height, 1) << when;
        EXPECT_NEAR(during.center().x, before.center().x, 1) << when;
    };
    const Vec2 from = getShownBox(*tower).center();
    const Vec2 over = getShownBox(*keg).center() + Vec2(0, 200);
    events().dispatchTouch(TouchPhase::Began, from);
    for (int step = 1; step <= 10; ++step) {
        events().dispatchTouch(TouchPhase::Moved, from.lerp(over, static_cast<float>(step) / 10));
        pass(0.1f);
        holdsItsPlace(fmt::format("at step {}", step));
    }
    events().dispatchTouch(TouchPhase::Ended, over);
    for (int frame = 1; frame <= 190; ++frame) {
        pass(1.f / 60);
        holdsItsPlace(fmt::format("{} frames into its way home", frame), true);
    }
    holdsItsPlace("once the card's words have gone");
}

// A touch that the system takes back in mid-drag (a call comes, a gesture of its own) is no drop: the card springs home
// without a word and plays nothing, where the player's own let-go there would build, throw or say why not.
TEST_F(GameLayerTest, ACardWhoseTouchTheSystemCancelsSpringsBackSilently) {
    CardsController::shared().setDeck(std::vector<std::string>{"tower_gunman"}, Card::Type::Tower);
    CardsController::shared().setDeck(std::vector<std::string>{"ability_bomb"}, Card::Type::Ability);
    start();
    CardsStack* keg = layer().getInterface()->getAbilityCard("ability_bomb");
    ASSERT_TRUE(keg);
    keg->setEnabled(true);
    pass(1);
    const Vec2 freePlace = getShownBox(*layer().getTowerPlaces().front()).center();
    const Vec2 onTheRoad = layer().getScroller()->convertToWorldSpace({400, 400});
    const Vec2 offEverything = getShownBox(*keg).center() + Vec2(0, 250);
    // A keg's stack is endless, so only the board tells whether it was thrown.
    const auto played = [] {
        return std::ranges::count_if(board().getUnits(), [](const auto& unit) {
            return unit->getType() == UnitType::Tower || unit->getType() == UnitType::Skill;
        });
    };
    const struct {
        const char* card;
        const char* words;
        Vec2 over;
    } cases[] = {
        {"tower_gunman", "content/offplace", freePlace},
        {"tower_gunman", "content/offplace", offEverything},
        {"ability_bomb", "content/offroad", onTheRoad},
        {"ability_bomb", "content/offroad", offEverything},
    };
    for (const auto& [name, words, over] : cases) {
        const CardsStack* stack = layer().getInterface()->getAbilityCard(name);
        ASSERT_TRUE(stack && stack->getCardFront()) << name;
        const int count = stack->getCardsCount();
        const auto onTheBoard = played();
        const Vec2 from = getShownBox(*stack).center();
        events().dispatchTouch(TouchPhase::Began, from);
        for (int step = 1; step <= 5; ++step) {
            events().dispatchTouch(TouchPhase::Moved, from.lerp(over, static_cast<float>(step) / 5));
            pass(0.05f);
        }
        events().dispatchTouch(TouchPhase::Cancelled, over);
        EXPECT_EQ(played(), onTheBoard) << name << " was played, cancelled at " << over.x << "," << over.y;
        EXPECT_EQ(stack->getCardsCount(), count) << name << " was played";
        // The words of a refusal wait for the card to be home.
        pass(1);
        UICard* widget = stack->getCardFront();
        EXPECT_NEAR(widget->getPosition().distance(Vec2()), 0, 1) << name << " is not home";
        const Node* said = widget->getChildByPath(std::string(words));
        ASSERT_TRUE(said) << name;
        EXPECT_FALSE(said->isVisible()) << name << " said why, cancelled at " << over.x << "," << over.y;
    }
}

// A card picked by a click is played by the next touch on the field, one that the system takes back too: that touch
// builds where it stood, but it is no let-go of the player's, so a play that fails there says nothing over the card.
TEST_F(GameLayerTest, ACardPickedByAClickIsPlayedByACancelledFieldTouchButSaysNoWhyNot) {
    CardsController::shared().setDeck(std::vector<std::string>{"tower_gunman"}, Card::Type::Tower);
    start();
    pass(1);
    const CardsStack* stack = layer().getInterface()->getAbilityCard("tower_gunman");
    ASSERT_TRUE(stack && stack->getCardFront());
    const Vec2 card = getShownBox(*stack).center();
    const Vec2 freePlace = getShownBox(*layer().getTowerPlaces().front()).center();
    const Vec2 offEverything = card + Vec2(0, 250);
    const auto towers = [] {
        return std::ranges::count_if(board().getUnits(),
                                     [](const auto& unit) { return unit->getType() == UnitType::Tower; });
    };
    const struct {
        Vec2 at;
        long built;
    } cases[] = {{offEverything, 0}, {freePlace, 1}};
    for (const auto& [at, built] : cases) {
        events().dispatchTouch(TouchPhase::Began, card);
        events().dispatchTouch(TouchPhase::Ended, card);
        pass(0.3f);
        events().dispatchTouch(TouchPhase::Began, at);
        events().dispatchTouch(TouchPhase::Cancelled, at);
        EXPECT_EQ(towers(), built) << "cancelled at " << at.x << "," << at.y;
        pass(1);
        const Node* said = stack->getCardFront()->getChildByPath("content/offplace");
        ASSERT_TRUE(said);
        EXPECT_FALSE(said->isVisible()) << "said why, cancelled at " << at.x << "," << at.y;
    }
}
