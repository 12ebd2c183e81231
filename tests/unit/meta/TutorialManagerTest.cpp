#include "meta/tutorial/TutorialManager.h"

#include "battle/scene/UnitInfoIcon.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "engine/actions/Actions.h"
#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "engine/widgets/Menu.h"
#include "meta/tutorial/SceneLookup.h"
#include "meta/tutorial/Tutorial.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/Scroller.h"
#include "zb/ui/Text.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/core.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace testing;

namespace {

// A game whose tutorial catalogue the test writes. Every page named "p" lies over the stage without blocking it;
// other pages are written by the test itself.
class Tutorials : public GameTest {
protected:
    Tutorials() {
        _stage->setName("stage");
        write("ini/tutorial/p.xml", "<node parent='stage'/>");
    }

    // The list's entries and the events' mappings, as xml.
    void writeCatalogue(const std::string& list, const std::string& run, const std::string& close = "") {
        write("ini/tutorial/tutorials.xml", "<tutorials><list>" + list + "</list><events><run>" + run +
                                                "</run><close>" + close + "</close></events></tutorials>");
    }
    static std::string entry(const std::string& id, const std::string& attributes = "") {
        return "<" + id + " filename='ini/tutorial/p.xml' " + attributes + "/>";
    }
    static std::string on(const std::string& event, const std::string& id) {
        return "<" + event + " value='" + id + "'/>";
    }

    static TutorialManager& manager() { return TutorialManager::shared(); }
    static UserData& store() { return UserData::shared(); }
    static std::string current() {
        const Tutorial* tutorial = manager().getCurrent();
        return tutorial ? tutorial->getName() : "";
    }
    // Closes the open tutorial as its page would.
    static bool closeCurrent() { return manager().close(manager().getCurrent(), false); }
    static void tap() {
        engine::events().dispatchTouch(engine::TouchPhase::Began, {10, 10}, 0);
        engine::events().dispatchTouch(engine::TouchPhase::Ended, {10, 10}, 0);
    }
    // A card of the hand on the stage under that name, grey when asked; the card sheets must be loaded.
    // A raider on the stage, as a page's "onlywhile='stage/raider'" looks for one.
    auto addRaider(bool shown = true) {
        const auto raider = engine::make<engine::Node>();
        raider->setName("raider");
        raider->setVisible(shown);
        _stage->addChild(raider);
        return raider;
    }
    auto addCard(const std::string& name, bool grey = false) {
        const auto stack = CardsStack::create(*CardsController::shared().getCard("ability_bomb"));
        stack->setName(name);
        if (grey) {
            stack->setEnabled(false);
        }
        _stage->addChild(stack);
        return stack;
    }
    // A page whose bubble of long words, with a tail and a cross, points at `target` and keeps clear of `avoid`.
    void writeShapedPage(const std::string& id, const std::string& target, const std::string& avoid) {
        write("ini/tutorial/" + id + ".xml",
              fmt::format("<node parent='stage' target='{}' avoid='{}'><node name='content' type='node'>"
                          "<node name='hint' type='node' pos='300x600'><node type='sprite' name='bubble' "
                          "image='images/ui/bubble.png' size='440x124'/><node type='node' name='tail' pos='0x-69'/>"
                          "<node name='text' type='label' fontttf='fonts/roboto_cn.ttf' fontsize='22' "
                          "textalign='center' textwidth='360' strech='360x92:min[max:1]' pos='-10x2' text='Raiders "
                          "are on the road to Greenmead, and the gate is where they mean to go: click the flag to "
                          "defend it!'/><node type='node' name='menu'><node type='node' name='close' pos='206x48'/>"
                          "</node></node></node></node>",
                          target, avoid));
    }
    // A label of that name on the stage, drawn stretched over the box.
    engine::Node& addBlock(const std::string& name, const engine::Rect& box) {
        const auto label = Text::create();
        label->setTTFFontName("fonts/roboto_cn.ttf");
        label->setFontSize(22);
        label->setString("M");
        label->setName(name);
        label->setAnchorPoint({0, 0});
        label->setScale(box.size.width / label->getContentSize().width,
                        box.size.height / label->getContentSize().height);
        label->setPosition(box.origin);
        _stage->addChild(label);
        return *label;
    }
    // Runs a screen of that name, with a stage of its own.
    IntrusivePtr<SmartScene> show(const std::string& name) {
        const auto stage = engine::Layer::create();
        stage->setName("stage");
        const auto scene = SmartScene::create(stage);
        scene->setName(name);
        engine::director().runScene(scene);
        pass(0.1f);
        return scene;
    }
};

TEST_F(Tutorials, LoadEntriesThatTheirDispatchSwitchAllows) {
    xmlLoader::macros::set("tutor_switch", "yes");
    writeCatalogue(entry("plain") + entry("empty", "dispatch=''") + entry("off", "dispatch='no'") +
                       entry("on", "dispatch='##tutor_switch##'") + entry("twice", "count='5'") +
                       entry("twice", "count='2' group='g'"),
                   "");
    const auto& list = manager().getList();
    EXPECT_TRUE(list.contains("plain"));
    EXPECT_FALSE(list.contains("empty"));
    EXPECT_FALSE(list.contains("off"));
    EXPECT_TRUE(list.contains("on"));
    EXPECT_EQ(list.at("plain").count, 2);
    EXPECT_EQ(list.at("twice").count, 4);
    EXPECT_EQ(list.at("twice").group, "g");
}

TEST_F(Tutorials, ShowAnUngroupedTutorialAsOftenAsItsCountAcrossRestarts) {
    store().write("tutorialthrice", 2);
    writeCatalogue(entry("once") + entry("thrice", "count='3'"), on("go", "once") + on("go3", "thrice"));

    EXPECT_TRUE(manager().dispatch("go"));
    EXPECT_EQ(current(), "once");
    EXPECT_TRUE(_stage->getChildByName("once"));
    closeCurrent();
    EXPECT_FALSE(_stage->getChildByName("once"));
    EXPECT_EQ(store().get<int>("tutorialonce"), 2);
    EXPECT_FALSE(manager().dispatch("go"));

    // One view was saved before this start: two more are left.
    for (int view = 0; view < 2; ++view) {
        ASSERT_TRUE(manager().dispatch("go3")) << "view " << view;
        closeCurrent();
    }
    EXPECT_FALSE(manager().dispatch("go3"));
}

TEST_F(Tutorials, OpenTheFirstOfAnEventsTutorialsThatMayOpenAndNothingWhileOneIsOpen) {
    store().write("tutorialfirst", 2);
    writeCatalogue(entry("first") + entry("second") + entry("third"),
                   on("go", "first") + on("go", "second") + on("other", "third"));
    EXPECT_TRUE(manager().dispatch("go"));
    EXPECT_EQ(current(), "second");
    EXPECT_FALSE(manager().dispatch("other"));
    EXPECT_EQ(current(), "second");
    EXPECT_FALSE(manager().dispatch(""));
}

TEST_F(Tutorials, CloseOnTheirOwnEventsAndChainToTheNext) {
    write("ini/tutorial/chain.xml", "<node parent='stage' nexttutorial='next'/>");
    write("ini/tutorial/last.xml", "<node parent='stage'/>");
    writeCatalogue(entry("start") + "<chained filename='ini/tutorial/chain.xml'/>" + entry("next") +
                       entry("after_end") + entry("last"),
                   on("go", "start") + on("go2", "chained") + on("done", "after_end"),
                   on("done", "start") + on("done", "next") + on("never", "last"));
    manager().dispatch("go");
    EXPECT_FALSE(manager().dispatch("never"));
    EXPECT_EQ(current(), "start");

    // Nothing follows "start", so the closing event is heard again, and opens what it runs.
    EXPECT_TRUE(manager().dispatch("done"));
    EXPECT_EQ(current(), "after_end");
    closeCurrent();

    manager().dispatch("go2");
    EXPECT_TRUE(closeCurrent());
    EXPECT_EQ(current(), "next");
}

TEST_F(Tutorials, OpenOnlyForcedOnesForAPlayerWhoDeclined) {
    write("ini/tutorial/ask.xml", "<node asblockinglayer='yes'/>");
    writeCatalogue("<ask filename='ini/tutorial/ask.xml'/>" + entry("hint") + entry("must", "forced='yes'"),
                   on("start", "ask") + on("go", "hint") + on("go", "must"));
    manager().dispatch("start");
    Tutorial* ask = manager().getCurrent();
    ASSERT_TRUE(ask);
    EXPECT_TRUE(ask->isRunning());
    EXPECT_FALSE(_stage->isRunning());
    ask->get_callback_by_description("confirm_tutorial_no")(nullptr);
    EXPECT_EQ(store().get_string("usetutorial"), "no");
    EXPECT_EQ(current(), "");
    EXPECT_TRUE(_stage->isRunning());

    EXPECT_TRUE(manager().dispatch("go"));
    EXPECT_EQ(current(), "must");
}

// A first-sight line of what a lesson teaches is for the player who declined that lesson alone.
TEST_F(Tutorials, OpenTheDeclinersLinesToHimAlone) {
    writeCatalogue(entry("lesson", "group='b'") + entry("line", "declined='yes'"),
                   on("go", "lesson") + on("go", "line"));
    const struct {
        const char* answer;
        const char* opens;
    } cases[] = {{"yes", "lesson"}, {"no", "line"}};
    for (const auto& [answer, opens] : cases) {
        store().write("usetutorial", std::string(answer));
        store().write("tutoriallesson", 0);
        manager().dispatch("go");
        EXPECT_EQ(current(), opens) << "answer " << answer;
        closeCurrent();
    }
    // Once seen, it does not come back.
    EXPECT_FALSE(manager().dispatch("go"));
}

TEST_F(Tutorials, SaveAChainOfADeclinerOnceHeHasSeenItsForcedOnes) {
    store().write("usetutorial", "no");
    writeCatalogue(entry("deck", "group='b' forced='yes'") + entry("build", "group='b' after='deck' forced='yes'") +
                       entry("wave", "group='b' after='build'"),
                   on("start", "deck") + on("built", "build"));
    manager().dispatch("start");
    closeCurrent();
    EXPECT_EQ(store().get_string("tutorialdeck"), "");
    ASSERT_TRUE(manager().dispatch("built"));
    closeCurrent();
    // The wave's hint never shows to him, so the chain is whole without it and does not come back.
    EXPECT_EQ(store().get<int>("tutorialdeck"), 2);
    EXPECT_EQ(store().get<int>("tutorialbuild"), 2);
    EXPECT_FALSE(manager().dispatch("start"));
    EXPECT_TRUE(manager().getStore().isPassedGroup("wave"));
}

TEST_F(Tutorials, WaitForAPrerequisiteThatIsListedSeenAndNotLooping) {
    writeCatalogue(entry("first") + entry("then", "group='t' after='first'") + entry("orphan", "after='unlisted'") +
                       entry("loop_a", "group='l' after='loop_b'") + entry("loop_b", "group='l' after='loop_a'"),
                   on("go", "then") + on("first", "first") + on("orphan", "orphan") + on("loop", "loop_a"));
    EXPECT_FALSE(manager().dispatch("go"));
    EXPECT_FALSE(manager().dispatch("orphan"));
    EXPECT_FALSE(manager().dispatch("loop"));
    manager().dispatch("first");
    closeCurrent();
    EXPECT_TRUE(manager().dispatch("go"));
}

TEST_F(Tutorials, SaveAGroupOnlyOnceAllOfItHasBeenSeen) {
    writeCatalogue(entry("a", "group='g'") + entry("b", "group='g' after='a'") + entry("solo"),
                   on("a", "a") + on("b", "b") + on("solo", "solo"));
    manager().dispatch("a");
    closeCurrent();
    EXPECT_EQ(store().get_string("tutoriala"), "");

    // The group's first tutorial comes up again: the group starts over.
    manager().dispatch("a");
    closeCurrent();
    manager().dispatch("b");
    closeCurrent();
    EXPECT_EQ(store().get<int>("tutoriala"), 2);
    EXPECT_EQ(store().get<int>("tutorialb"), 2);
    EXPECT_FALSE(manager().dispatch("a"));
    EXPECT_FALSE(manager().dispatch("b"));
    EXPECT_FALSE(manager().getStore().isPassedGroup("solo"));
}

// A page that points at a thing by its place, a card of the hand say, opens only while that place is known: the
// player may have dealt himself another hand. A page that cannot open is not counted as seen.
TEST_F(Tutorials, OpenOnlyWhileWhatTheyPointAtIsThere) {
    write("ini/tutorial/pointing.xml", "<node parent='stage' pos='##pos_x_bomb##x##pos_y_bomb##'/>");
    // What a page sets for itself it knows.
    write("ini/tutorial/own.xml", "<node parent='stage' macroses='size:4x4' pos='##size##'><macroses><m name='at' "
                                  "value='1x1'/></macroses><node type='node' pos='##at##'/></node>");
    writeCatalogue("<pointing filename='ini/tutorial/pointing.xml'/><late filename='ini/tutorial/pointing.xml' "
                   "predelay='1'/><own filename='ini/tutorial/own.xml'/>",
                   on("go", "pointing") + on("late", "late") + on("own", "own"));
    EXPECT_FALSE(manager().dispatch("go"));
    EXPECT_EQ(current(), "");
    EXPECT_TRUE(takeReports().empty());
    EXPECT_TRUE(manager().dispatch("own"));
    EXPECT_EQ(current(), "own");
    closeCurrent();

    xmlLoader::macros::set("pos_x_bomb", "10");
    xmlLoader::macros::set("pos_y_bomb", "20");
    EXPECT_TRUE(manager().dispatch("go"));
    EXPECT_EQ(current(), "pointing");
    closeCurrent();

    // The checks come again when a delay ends.
    EXPECT_TRUE(manager().dispatch("late"));
    xmlLoader::macros::erase("pos_y_bomb");
    pass(1.5f);
    EXPECT_EQ(current(), "");
    EXPECT_EQ(manager().getStore().getVisTutor("late"), 0);
    EXPECT_THAT(takeReports(), IsEmpty());
}

// A page that waits for its card to be ready knows the card from the template that it is built on, as the robot's
// skill pages do: it points at nothing without the card, waits while the card cannot be played, and opens once it can.
TEST_F(Tutorials, WaitForTheCardThatTheirTemplateDragsToBePlayable) {
    write("ini/tutorial/skill.xml", "<node parent='stage' dragfrom='stage/##skill_card##'/>");
    write("ini/tutorial/keg.xml", "<node template='ini/tutorial/skill.xml' macroses='skill_card:keg'/>");
    writeCatalogue("<keg filename='ini/tutorial/keg.xml' whenready='yes'/>", on("charged", "keg"));
    EXPECT_FALSE(manager().dispatch("charged"));
    EXPECT_EQ(current(), "");

    loadSheets();
    const auto stack = addCard("keg", true);
    EXPECT_TRUE(manager().dispatch("charged"));
    pass(1);
    EXPECT_EQ(current(), "") << "the card is grey";
    stack->setEnabled(true);
    pass(0.5f);
    EXPECT_EQ(current(), "keg");
}

// A page up over a card that goes grey, its gears spent on something else, asks for what cannot be done: it leaves
// unseen, though its event came long before, and opens again once the card can be played. A moment's grey keeps it.
TEST_F(Tutorials, StepBackWhileTheirCardGoesGreyAndComeBackOnceItIsReady) {
    write("ini/tutorial/hero.xml", "<node parent='stage' handon='stage/hero_card'/>");
    writeCatalogue("<hero filename='ini/tutorial/hero.xml' whenready='yes'/>", on("skills_read", "hero"));
    loadSheets();
    const auto stack = addCard("hero_card");
    ASSERT_TRUE(manager().dispatch("skills_read"));
    ASSERT_EQ(current(), "hero");

    stack->setEnabled(false);
    pass(0.5f);
    stack->setEnabled(true);
    pass(2);
    EXPECT_EQ(current(), "hero") << "grey for a moment";

    stack->setEnabled(false);
    pass(2);
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(_stage->getChildByName("hero"));
    EXPECT_EQ(manager().getStore().getVisTutor("hero"), 0);
    pass(5);
    EXPECT_EQ(current(), "") << "the card is still grey";

    stack->setEnabled(true);
    pass(0.5f);
    EXPECT_EQ(current(), "hero");
    closeCurrent();
    EXPECT_EQ(store().get<int>("tutorialhero"), 2) << "seen";
}

// A page that waits for its card hears its closing events: one that comes as the player plays the card's last copy,
// between two of the page's looks at the card, says that he has done what it asks, and the page stops waiting, as
// seen, where it went on waiting for the rest of the battle and held back the page kept behind it. The battle takes
// the card from the hand only after its event. Where a copy is left, the page waits on through such an event, as the
// keg's hint does through a wave's start while the keg charges, and opens once the card is ready.
TEST_F(Tutorials, StopWaitingForACardWhoseLastCopyWasPlayedOnTheirClosingEvent) {
    write("ini/tutorial/hero.xml", "<node parent='stage' handon='stage/hero_card'/>");
    write("ini/tutorial/tower.xml", "<node parent='stage' handon='stage/tower_card'/>");
    writeCatalogue(entry("first", "count='3'") + entry("kept", "count='3' waitsturn='yes'") +
                       "<hero filename='ini/tutorial/hero.xml' whenready='yes' waitsturn='yes' count='2'/>"
                       "<tower filename='ini/tutorial/tower.xml' whenready='yes' waitsturn='yes'/>",
                   on("go", "first") + on("charged", "tower") + on("wave", "hero") + on("other", "kept"),
                   on("built", "tower") + on("hero_placed", "hero"));
    loadSheets();
    ScoreCounter::shared().setMoney(kScore::Gear, 1000, false);
    const auto addStack = [this](const std::string& name, int copies) {
        const auto stack = CardsStack::create(*CardsController::shared().getCard("hero_ironhand"));
        stack->setName(name);
        for (int copy = 1; copy < copies; ++copy) {
            stack->incCardsCount();
        }
        stack->setEnabled(false);
        _stage->addChild(stack);
        return stack;
    };
    // Opens the page behind the first, with another kept behind it, while its card is grey.
    const auto waitBehindTheFirst = [this](const std::string& event) {
        ASSERT_TRUE(manager().dispatch("go"));
        manager().dispatch(event);
        manager().dispatch("other");
        closeCurrent();
        pass(1);
        ASSERT_EQ(current(), "");
    };

    const auto towers = addStack("tower_card", 2);
    waitBehindTheFirst("charged");
    manager().dispatch("built");
    towers->decCardsCount(false);
    pass(1);
    EXPECT_EQ(current(), "") << "one copy is left, still grey";
    towers->setEnabled(true);
    pass(0.5f);
    ASSERT_EQ(current(), "tower");
    closeCurrent();
    ASSERT_EQ(current(), "kept");
    closeCurrent();

    const auto hero = addStack("hero_card", 1);
    waitBehindTheFirst("wave");
    hero->setEnabled(true);
    manager().dispatch("hero_placed");
    hero->decCardsCount(false);
    pass(1);
    EXPECT_EQ(current(), "kept");
    EXPECT_EQ(store().get<int>("tutorialhero"), 2) << "seen";
    closeCurrent();

    // The battle may take the card from the hand a while after its event, once the placement is over: the event is
    // kept until then.
    hero->removeFromParent();
    const auto placed = addStack("hero_card", 1);
    waitBehindTheFirst("wave");
    manager().dispatch("hero_placed");
    pass(1);
    EXPECT_EQ(current(), "") << "the card is still in the hand";
    placed->decCardsCount(false);
    pass(0.5f);
    EXPECT_EQ(current(), "kept");
    EXPECT_GT(store().get<int>("tutorialhero"), 2) << "seen again";
}

// A page that waits for its card with "waitsatmost" gives up a while after its event, as the gate's hint does once the
// raiders that got through are long past: from then on it keeps nothing back, nor opens when the card becomes ready,
// and the next event asks for it afresh.
TEST_F(Tutorials, GiveUpWaitingForTheirCardAWhileAfterTheirEvent) {
    write("ini/tutorial/gate.xml", "<node parent='stage' dragfrom='stage/tower_card'/>");
    writeCatalogue("<gate filename='ini/tutorial/gate.xml' whenready='yes' predelay='0.5' waitsatmost='3'/>",
                   on("gate_hit", "gate"));
    loadSheets();
    const auto stack = addCard("tower_card", true);
    ASSERT_TRUE(manager().dispatch("gate_hit"));
    pass(2.5f);
    EXPECT_TRUE(manager().isPageOpenOrDue());
    pass(1);
    EXPECT_FALSE(manager().isPageOpenOrDue());
    stack->setEnabled(true);
    pass(1);
    EXPECT_EQ(current(), "") << "long after its event";

    stack->setEnabled(false);
    ASSERT_TRUE(manager().dispatch("gate_hit"));
    pass(2);
    ASSERT_TRUE(manager().dispatch("gate_hit"));
    pass(2);
    stack->setEnabled(true);
    pass(0.5f);
    EXPECT_EQ(current(), "gate") << "within the wait that the second event began";
}

// The while that a page waits for its card is of the battle's time from its own event: none passes while a window
// stops the battle, the pause window say, and it runs on while the page waits its turn behind another page that came
// meanwhile, nor begins again when that turn comes.
TEST_F(Tutorials, CountTheirWaitForTheCardInTheBattlesTimeFromTheirOwnEvent) {
    write("ini/tutorial/gate.xml", "<node parent='stage' dragfrom='stage/tower_card'/>");
    writeCatalogue("<gate filename='ini/tutorial/gate.xml' whenready='yes' waitsturn='yes' waitsatmost='3' "
                   "count='2'/>" +
                       entry("sight", "predelay='0.5'"),
                   on("gate_hit", "gate") + on("wave", "sight"));
    loadSheets();
    const auto stack = addCard("tower_card", true);
    ASSERT_TRUE(manager().dispatch("gate_hit"));
    pass(1);
    const auto window = LayerExt::create();
    _scene->pushLayer(window);
    pass(5);
    window->removeFromParent();
    pass(1);
    stack->setEnabled(true);
    pass(0.5f);
    EXPECT_EQ(current(), "gate") << "paused, the battle took nothing from its wait";
    closeCurrent();

    stack->setEnabled(false);
    ASSERT_TRUE(manager().dispatch("gate_hit"));
    pass(2);
    ASSERT_TRUE(manager().dispatch("wave"));
    pass(2);
    ASSERT_EQ(current(), "sight");
    closeCurrent();
    pass(0.25f);
    stack->setEnabled(true);
    pass(0.5f);
    EXPECT_EQ(current(), "") << "its turn came 4 s after its event, past its wait of 3 s";
}

// An alone page with "waitsshown", whose event came while nothing that its "onlywhile" names was shown, opens once
// something is, as the Repair line once the robot is hurt after his card charged on a whole one: it does not depend
// on an event that may not come again. The wait keeps no other page back, opens nothing over one, and ends when the
// page is held off as too late. Without "waitsshown" such a page waits for its next event.
TEST_F(Tutorials, WaitForWhatTheyNeedToBeShownWhereTheyAskSo) {
    writeCatalogue(entry("repair", "onlywhile='stage/hurt' waitsshown='yes' predelay='0.3' count='9'") +
                       entry("plain", "onlywhile='stage/hurt'") + entry("other"),
                   on("charged", "repair") + on("charged", "plain") + on("other", "other"),
                   "<over value='repair' toolate='yes'/>");
    EXPECT_FALSE(manager().dispatch("charged"));
    pass(3);
    EXPECT_FALSE(manager().isPageOpenOrDue());
    ASSERT_TRUE(manager().dispatch("other"));
    const auto hurt = engine::make<engine::Node>();
    hurt->setName("hurt");
    _stage->addChild(hurt);
    pass(1);
    EXPECT_EQ(current(), "other") << "not over another page";
    closeCurrent();
    pass(1);
    EXPECT_EQ(current(), "repair");
    closeCurrent();
    pass(2);
    EXPECT_EQ(current(), "") << "the page without waitsshown waits for its next event";

    hurt->setVisible(false);
    EXPECT_FALSE(manager().dispatch("charged"));
    manager().dispatch("over");
    hurt->setVisible(true);
    pass(2);
    EXPECT_EQ(current(), "") << "held off as too late";
}

// An open page with "seenafter" whose "onlywhile" names nothing shown any longer does not stand on: it leaves unseen
// and opens again once something is, as the bomb's page, whose raiders the towers stopped, comes back with the next
// ones, and once it has been up that long, as seen. A gap too short to notice leaves it open, and so does any for a
// page without "seenafter".
TEST_F(Tutorials, StepBackWhileWhatTheyNeedIsGoneAndComeBackWithIt) {
    writeCatalogue(entry("bomb", "group='g' onlywhile='stage/raider' seenafter='60'") +
                       entry("plain", "group='h' onlywhile='stage/raider'") +
                       entry("keg", "group='k' onlywhile='stage/raider' seenafter='5'"),
                   on("ready", "bomb") + on("other", "plain") + on("keg", "keg"));
    const auto raider = addRaider();
    ASSERT_TRUE(manager().dispatch("ready"));
    ASSERT_EQ(current(), "bomb");

    raider->setVisible(false);
    pass(0.5f);
    raider->setVisible(true);
    pass(2);
    EXPECT_EQ(current(), "bomb") << "a raider killed as the next comes";

    raider->setVisible(false);
    pass(2);
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(_stage->getChildByName("bomb"));
    EXPECT_EQ(manager().getStore().getVisTutor("bomb"), 0);
    pass(5);
    EXPECT_EQ(current(), "");

    raider->setVisible(true);
    pass(0.5f);
    EXPECT_EQ(current(), "bomb");
    // However long it was up, only its own events tell that it was done.
    pass(6);
    raider->setVisible(false);
    pass(2);
    EXPECT_EQ(current(), "");
    EXPECT_EQ(manager().getStore().getVisTutor("bomb"), 0);
    raider->setVisible(true);
    pass(0.5f);
    EXPECT_EQ(current(), "bomb");
    closeCurrent();
    EXPECT_GT(manager().getStore().getVisTutor("bomb"), 0);

    ASSERT_TRUE(manager().dispatch("other"));
    raider->setVisible(false);
    pass(3);
    EXPECT_EQ(current(), "plain") << "it stands until its events close it";
    closeCurrent();
    raider->setVisible(true);

    // One that says when the player has had his chance steps back before it, and is seen after it.
    ASSERT_TRUE(manager().dispatch("keg"));
    raider->setVisible(false);
    pass(2);
    EXPECT_EQ(current(), "");
    EXPECT_EQ(manager().getStore().getVisTutor("keg"), 0);
    raider->setVisible(true);
    pass(6);
    EXPECT_EQ(current(), "keg");
    raider->setVisible(false);
    pass(2);
    EXPECT_EQ(current(), "");
    EXPECT_GT(manager().getStore().getVisTutor("keg"), 0);
    EXPECT_THAT(takeReports(), IsEmpty());
}

// With "comesagain" such a page, up past its "seenafter" as what it needs goes, leaves unseen the first time on its
// screen and as seen the second, as the keg's line, whose raiders fell while the player still read it, comes once more
// with the next ones. A page that it kept waiting for its turn, the line on gears for more towers that its raiders'
// kills paid for, opens as it steps back, and it waits its turn behind that one; a battle begun anew gives it its
// second coming again.
TEST_F(Tutorials, ComeOnceMoreWithTheNextRaidersAfterThePageThatWaitedTheirTurn) {
    writeCatalogue(entry("keg", "group='g' onlywhile='stage/raider' seenafter='5' waitsturn='yes' comesagain='yes'") +
                       entry("more", "waitsturn='yes'"),
                   on("ready", "keg") + on("gears", "more"));
    const auto raider = addRaider();
    const auto raidersFallAfter = [this, &raider](float seconds) {
        raider->setVisible(true);
        pass(seconds);
        raider->setVisible(false);
        pass(2);
    };
    ASSERT_TRUE(manager().dispatch("ready"));
    ASSERT_EQ(current(), "keg");
    EXPECT_FALSE(manager().dispatch("gears"));
    raidersFallAfter(6);
    EXPECT_EQ(current(), "more");
    EXPECT_EQ(manager().getStore().getVisTutor("keg"), 0);
    closeCurrent();
    pass(1);
    EXPECT_EQ(current(), "") << "no raider is on the road";
    raider->setVisible(true);
    pass(0.5f);
    EXPECT_EQ(current(), "keg");
    raidersFallAfter(6);
    EXPECT_EQ(current(), "");
    EXPECT_GT(manager().getStore().getVisTutor("keg"), 0);

    store().write("tutorialkeg", 0);
    manager().startAfresh();
    ASSERT_TRUE(manager().dispatch("ready"));
    raidersFallAfter(6);
    EXPECT_EQ(current(), "");
    EXPECT_EQ(manager().getStore().getVisTutor("keg"), 0) << "the battle begun anew brings it once more";
    raidersFallAfter(6);
    EXPECT_GT(manager().getStore().getVisTutor("keg"), 0);
    EXPECT_THAT(takeReports(), IsEmpty());
}

// An alone page that waits for what it needs to be shown ("waitsshown") and stepped back once it had gone comes again
// once it is shown again, as the line on the hero's skills with the next raiders to reach him: its own event does not
// come again. Without "waitsshown" such a page waits for its next event.
TEST_F(Tutorials, ComeBackAloneOnceShownAgainWhereTheyWaitForIt) {
    writeCatalogue(entry("skills", "onlywhile='stage/raider' waitsshown='yes' seenafter='8'") +
                       entry("plain", "onlywhile='stage/raider' seenafter='8'"),
                   on("sent", "skills") + on("other", "plain"));
    const auto raider = addRaider(false);
    EXPECT_FALSE(manager().dispatch("sent"));
    raider->setVisible(true);
    pass(0.5f);
    ASSERT_EQ(current(), "skills");

    raider->setVisible(false);
    pass(2);
    EXPECT_EQ(current(), "");
    EXPECT_EQ(manager().getStore().getVisTutor("skills"), 0);
    raider->setVisible(true);
    pass(0.5f);
    EXPECT_EQ(current(), "skills") << "it comes again with the next raiders";
    closeCurrent();

    ASSERT_TRUE(manager().dispatch("other"));
    ASSERT_EQ(current(), "plain");
    raider->setVisible(false);
    pass(2);
    raider->setVisible(true);
    pass(0.5f);
    EXPECT_EQ(current(), "") << "it waits for its next event";
    EXPECT_THAT(takeReports(), IsEmpty());
}

// Such a page with no "seenafter" stands until its events close it, also once what it needs has gone, but only while
// no other page waits its turn behind it: the line on the hero's skills over a cleared road gives way, unseen, to the
// line that the next wave's skull brings, which holds the wave only while it is up, and comes again with the next
// raiders. While a raider is within reach it stands on.
TEST_F(Tutorials, GiveWayOnceWhatTheyNeedHasGoneToAPageThatWaitsItsTurn) {
    writeCatalogue(entry("skills", "onlywhile='stage/raider' waitsshown='yes'") + entry("road", "waitsturn='yes'") +
                       entry("armoured", "waitsturn='yes'"),
                   on("sent", "skills") + on("skull", "road") + on("third", "armoured"));
    const auto raider = addRaider();
    ASSERT_TRUE(manager().dispatch("sent"));
    ASSERT_EQ(current(), "skills");

    raider->setVisible(false);
    pass(5);
    EXPECT_EQ(current(), "skills") << "nothing waits for its place";
    EXPECT_FALSE(manager().dispatch("skull"));
    pass(0.5f);
    EXPECT_EQ(current(), "road");
    EXPECT_EQ(manager().getStore().getVisTutor("skills"), 0);
    closeCurrent();
    pass(1);
    EXPECT_EQ(current(), "");
    raider->setVisible(true);
    pass(0.5f);
    EXPECT_EQ(current(), "skills") << "it comes again with the next raiders";

    EXPECT_FALSE(manager().dispatch("third"));
    pass(3);
    EXPECT_EQ(current(), "skills") << "a raider is within reach";
    raider->setVisible(false);
    pass(1);
    EXPECT_EQ(current(), "skills") << "a raider killed as the next comes";
    pass(1);
    EXPECT_EQ(current(), "armoured");
    EXPECT_THAT(takeReports(), IsEmpty());
}

// What closes such a page closes it too once it has given way, as it waits to come back: a skill used under the line
// that took its place is what the line on the skills asked, and it does not come again with the next raiders. One used
// before the line first came leaves it to come.
TEST_F(Tutorials, HearWhatClosesThemOnceTheyHaveGivenWay) {
    writeCatalogue(entry("skills", "onlywhile='stage/raider' waitsshown='yes'") + entry("road", "waitsturn='yes'"),
                   on("sent", "skills") + on("skull", "road"), on("used", "skills"));
    const auto raider = addRaider();
    EXPECT_FALSE(manager().dispatch("used"));
    ASSERT_TRUE(manager().dispatch("sent"));
    ASSERT_EQ(current(), "skills");

    raider->setVisible(false);
    EXPECT_FALSE(manager().dispatch("skull"));
    pass(2);
    ASSERT_EQ(current(), "road");
    manager().dispatch("used");
    EXPECT_EQ(current(), "road");
    EXPECT_EQ(manager().getStore().getVisTutor("skills"), TutorialInfo::kViewWeight);
    closeCurrent();
    raider->setVisible(true);
    pass(1);
    EXPECT_EQ(current(), "");
    EXPECT_THAT(takeReports(), IsEmpty());
}

// A page behind it that waits for its card, the hero card's line for the gears that pay for him, is no page due: the
// line on the skills stands on over the cleared road, where it left and came back with every gap between raiders, and
// gives way only once that card may be played.
TEST_F(Tutorials, GiveWayOnlyToAPageWhoseCardIsReady) {
    write("ini/tutorial/hero.xml", "<node parent='stage' handon='stage/hero_card'/>");
    writeCatalogue(entry("skills", "onlywhile='stage/raider' waitsshown='yes'") +
                       "<hero filename='ini/tutorial/hero.xml' whenready='yes' waitsturn='yes'/>",
                   on("sent", "skills") + on("wave", "hero"));
    loadSheets();
    const auto stack = addCard("hero_card", true);
    const auto raider = addRaider();
    ASSERT_TRUE(manager().dispatch("sent"));
    ASSERT_EQ(current(), "skills");
    EXPECT_FALSE(manager().dispatch("wave"));

    raider->setVisible(false);
    pass(5);
    EXPECT_EQ(current(), "skills") << "the hero card is grey";
    // What card the page behind waits for is read from its file once, not at every look: read again, the file
    // would name a card that is ready and the line would give way.
    addCard("other_card");
    write("ini/tutorial/hero.xml", "<node parent='stage' handon='stage/other_card'/>");
    pass(1);
    EXPECT_EQ(current(), "skills");
    write("ini/tutorial/hero.xml", "<node parent='stage' handon='stage/hero_card'/>");
    stack->setEnabled(true);
    pass(2);
    EXPECT_EQ(current(), "hero");
    EXPECT_EQ(manager().getStore().getVisTutor("skills"), 0);
    EXPECT_THAT(takeReports(), IsEmpty());
}

// A page that would not open now, its "onlywhile" gone while its "notwhile" is shown, steps back at once rather than
// wait out a gap: the bomb's page once the road is clear and the next wave's skull waits, when no raider is coming to
// throw the bomb at, and not only after a second or two over an empty road.
TEST_F(Tutorials, StepBackAtOnceWhereNothingMoreOfWhatTheyNeedIsComing) {
    writeCatalogue(entry("bomb", "group='g' onlywhile='stage/raider' notwhile='stage/skull' seenafter='60'"),
                   on("ready", "bomb"));
    const auto raider = addRaider();
    const auto skull = engine::make<engine::Node>();
    skull->setName("skull");
    skull->setVisible(false);
    _stage->addChild(skull);
    ASSERT_TRUE(manager().dispatch("ready"));
    ASSERT_EQ(current(), "bomb");

    raider->setVisible(false);
    pass(0.5f);
    EXPECT_EQ(current(), "bomb") << "more raiders of the wave may come";
    raider->setVisible(true);
    skull->setVisible(true);
    pass(1);
    EXPECT_EQ(current(), "bomb") << "the wave's last raiders walk";

    raider->setVisible(false);
    pass(0.3f);
    EXPECT_EQ(current(), "");
    EXPECT_EQ(manager().getStore().getVisTutor("bomb"), 0);
    skull->setVisible(false);
    raider->setVisible(true);
    pass(0.5f);
    EXPECT_EQ(current(), "bomb") << "it comes back with the next wave";
    EXPECT_THAT(takeReports(), IsEmpty());
}

// A chain's page that would point at nothing is passed over: the chain goes on to its follow-up, the pages after it
// may open, and the chain is saved as seen once the rest of it has been, so that it does not come back in every
// battle of a player who never holds that card.
TEST_F(Tutorials, PassOverAChainsPageThatPointsAtNothing) {
    write("ini/tutorial/build.xml", "<node parent='stage' nexttutorial='bomb'/>");
    write("ini/tutorial/bomb.xml", "<node parent='stage' pos='##pos_x_bomb##x0' nexttutorial='wave'/>");
    writeCatalogue("<build filename='ini/tutorial/build.xml' group='g'/>"
                   "<bomb filename='ini/tutorial/bomb.xml' group='g' after='build' predelay='1'/>" +
                       entry("wave", "group='g' after='bomb'") + entry("won", "group='g' after='bomb'"),
                   on("start", "build") + on("finish", "won"));
    manager().dispatch("start");
    closeCurrent();
    EXPECT_EQ(current(), "wave");
    closeCurrent();
    EXPECT_EQ(store().get_string("tutorialbuild"), "");
    EXPECT_TRUE(manager().dispatch("finish"));
    closeCurrent();
    for (const char* id : {"build", "bomb", "wave", "won"}) {
        EXPECT_EQ(store().get<int>(std::string("tutorial") + id), 2) << id;
    }
    EXPECT_FALSE(manager().dispatch("start"));
    EXPECT_THAT(takeReports(), IsEmpty());
}

// A page whose text names figures through macros, the price of the next padlock, does not open while they are unknown:
// it would read "level padlock_level opens for padlock_gold gold".
TEST_F(Tutorials, DoNotOpenWhileTheFiguresThatTheirTextNamesAreUnknown) {
    write("ini/tutorial/gold.xml", "<node parent='stage'><node name='line' template='ini/templates/label_text.xml' "
                                   "text='tutorial_gold_padlock'/></node>");
    writeCatalogue("<gold filename='ini/tutorial/gold.xml'/>", on("won", "gold"));
    xmlLoader::macros::erase("padlock_level");
    xmlLoader::macros::erase("padlock_gold");
    EXPECT_FALSE(manager().dispatch("won"));
    EXPECT_EQ(current(), "");

    const xmlLoader::macros::Temporal figures{{"padlock_level", "9"}, {"padlock_gold", "600"}};
    ASSERT_TRUE(manager().dispatch("won"));
    const auto* line = getNodeByPath<Text>(_stage, "gold/line");
    ASSERT_TRUE(line);
    EXPECT_THAT(line->getString(), HasSubstr("level\u00a09, in the next region, opens for 600\u00a0gold"));
    EXPECT_THAT(takeReports(), IsEmpty());
}

// A chain's page with "passeswithout" whose "onlywhile" names nothing shown as its turn comes, or once it has stepped
// back, is passed over rather than waited for, as the hand on the road is once the hero it was to send is not chosen:
// the chain goes on to its follow-up, and the page counts as seen.
TEST_F(Tutorials, PassOverAChainsPageWhoseNeedIsGoneWhenItSaysSo) {
    // Two such chains, "a" and "b", of a hero's hint, the hand on the road and the skills' hint.
    std::string list;
    for (const std::string chain : {"a", "b"}) {
        write("ini/tutorial/hero" + chain + ".xml", "<node parent='stage' nexttutorial='road" + chain + "'/>");
        write("ini/tutorial/road" + chain + ".xml", "<node parent='stage' nexttutorial='skills" + chain + "'/>");
        list += "<hero" + chain + " filename='ini/tutorial/hero" + chain + ".xml' group='" + chain + "'/><road" +
                chain + " filename='ini/tutorial/road" + chain + ".xml' group='" + chain + "' after='hero" + chain +
                "' predelay='0.3' onlywhile='stage/ring' passeswithout='yes' seenafter='60'/>" +
                entry("skills" + chain, "group='" + chain + "' after='hero" + chain + "'");
    }
    writeCatalogue(list, on("a", "heroa") + on("b", "herob"));
    const auto ring = engine::make<engine::Node>();
    ring->setName("ring");
    ring->setVisible(false);
    _stage->addChild(ring);

    ASSERT_TRUE(manager().dispatch("a"));
    closeCurrent();
    pass(0.5f);
    EXPECT_EQ(current(), "skillsa") << "nothing chosen as its turn came";
    EXPECT_GT(manager().getStore().getVisTutor("roada"), 0);
    closeCurrent();

    ASSERT_TRUE(manager().dispatch("b"));
    closeCurrent();
    ring->setVisible(true);
    pass(0.5f);
    EXPECT_EQ(current(), "roadb");
    ring->setVisible(false);
    pass(2.5f);
    EXPECT_EQ(current(), "skillsb") << "let go once it was up";
    EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(Tutorials, OpenADelayedOneLaterAndNotOverAnotherThatOpenedMeanwhile) {
    writeCatalogue(entry("late", "predelay='2'") + entry("now"), on("late", "late") + on("now", "now"));
    EXPECT_TRUE(manager().dispatch("late"));
    pass(1.9f);
    EXPECT_EQ(current(), "");
    pass(0.2f);
    EXPECT_EQ(current(), "late");
    closeCurrent();

    store().write("tutoriallate", 0);
    manager().dispatch("late");
    manager().dispatch("now");
    pass(2.5f);
    EXPECT_EQ(current(), "now");
    EXPECT_EQ(_stage->getChildByName("late"), nullptr);
}

// A page that teaches what the player has already done does not open: its closing event marked "before", heard
// while it waits to open or before it was due, takes the opening back and counts it as seen. An event that opens it
// anew as well only starts the wait again. An unmarked one closes only the open page.
TEST_F(Tutorials, DoNotOpenToTeachWhatThePlayerHasAlreadyDone) {
    writeCatalogue(entry("keg", "predelay='2'") + entry("wave", "predelay='2'") + entry("early") + entry("due"),
                   on("wave_starts", "keg") + on("next_wave", "wave") + on("go", "early") + on("go_due", "due"),
                   "<keg_used value='keg' before='yes'/><next_wave value='wave' before='yes'/>"
                   "<done_early value='early' before='yes'/>" +
                       on("done_due", "due"));
    EXPECT_TRUE(manager().dispatch("wave_starts"));
    pass(1);
    EXPECT_FALSE(manager().dispatch("keg_used")) << "it held one off, and closed none";
    pass(2);
    EXPECT_EQ(current(), "");
    EXPECT_TRUE(manager().getStore().getVisTutor("keg"));
    EXPECT_FALSE(manager().dispatch("wave_starts"));

    EXPECT_TRUE(manager().dispatch("next_wave"));
    pass(1);
    EXPECT_TRUE(manager().dispatch("next_wave"));
    pass(1.5f);
    EXPECT_EQ(current(), "") << "the second wave started the wait again";
    pass(1);
    EXPECT_EQ(current(), "wave");
    closeCurrent();

    // Done before it was due: only the marked event counts then.
    manager().dispatch("done_early");
    manager().dispatch("done_due");
    EXPECT_FALSE(manager().dispatch("go"));
    EXPECT_EQ(current(), "");
    EXPECT_TRUE(manager().dispatch("go_due"));
    EXPECT_EQ(current(), "due");
}

// A page whose closing event says it comes too late, the gears' hint as the last waves set out, opens no more in
// that battle, whether it waited out its delay or was not due yet, and stays unseen: a battle lost and tried again
// still shows it. An open one closes on that event as seen.
TEST_F(Tutorials, HoldOffForThisBattleAPageThatCameTooLateWithoutCountingIt) {
    writeCatalogue(entry("spare", "predelay='1'") + entry("towers"),
                   on("gears", "spare") + on("gears", "towers") + on("more_gears", "towers"),
                   "<last_waves value='spare' toolate='yes'/><last_waves value='towers' toolate='yes'/>");
    EXPECT_TRUE(manager().dispatch("gears"));
    pass(0.5f);
    EXPECT_FALSE(manager().dispatch("last_waves")) << "held off, not closed";
    EXPECT_FALSE(manager().dispatch("last_waves"));
    pass(1);
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(manager().dispatch("gears"));
    EXPECT_FALSE(manager().dispatch("more_gears"));
    pass(1.5f);
    EXPECT_EQ(current(), "");
    EXPECT_EQ(manager().getStore().getVisTutor("spare"), 0);
    EXPECT_EQ(manager().getStore().getVisTutor("towers"), 0);
    EXPECT_EQ(store().get_string("tutorialspare"), "");

    show("battle");
    EXPECT_TRUE(manager().dispatch("gears"));
    pass(1.5f);
    EXPECT_EQ(current(), "spare") << "the battle tried again";
    pass(Tutorial::kReadingTime);
    manager().dispatch("last_waves");
    EXPECT_EQ(current(), "");
    EXPECT_GT(manager().getStore().getVisTutor("spare"), 0);
}

// A page that its too-late event meets before it could be read, as when the hero falls with the last raiders and the
// battle ends as the line comes, or the robot is hurt in the last seconds, leaves unseen and comes in the next battle,
// where one that stood long enough to be read leaves as seen.
TEST_F(Tutorials, LeaveUnseenAPageThatCameTooLateToBeRead) {
    writeCatalogue(entry("fallen"), on("hero_fallen", "fallen"), "<finish value='fallen' toolate='yes'/>");
    for (const float upFor : {0.f, Tutorial::kFirstLook / 2, Tutorial::kFirstLook + 0.2f, Tutorial::kReadingTime / 2}) {
        show("battle");
        ASSERT_TRUE(manager().dispatch("hero_fallen"));
        pass(upFor);
        EXPECT_TRUE(manager().dispatch("finish")) << "up for " << upFor << " s: it took the page off";
        EXPECT_EQ(current(), "");
        EXPECT_EQ(manager().getStore().getVisTutor("fallen"), 0) << "up for " << upFor << " s";
        EXPECT_EQ(store().get_string("tutorialfallen"), "");
        EXPECT_FALSE(manager().dispatch("hero_fallen")) << "held off for the rest of that battle";
    }

    show("battle");
    ASSERT_TRUE(manager().dispatch("hero_fallen"));
    pass(Tutorial::kReadingTime + 0.2f);
    manager().dispatch("finish");
    EXPECT_EQ(current(), "");
    EXPECT_GT(manager().getStore().getVisTutor("fallen"), 0) << "read";
}

// A wave that its clock sets out, rather than the player's call, takes from him no page that he has not read: one that
// it closes, or comes too late for, stays until it has been in sight for a line or two's time, however long its
// "seenafter", which says only when it counts as seen once what it needs has gone, and then closes as the wave would
// have had it close: as seen, and the wave's event opens what it opens. A wave that he calls himself closes it at once.
TEST_F(Tutorials, StayUpUntilReadUnderAWaveThatTheClockSetsOut) {
    using Cause = TutorialManager::Cause;
    writeCatalogue(entry("towers", "count='9'") + entry("long", "seenafter='60' onlywhile='stage'") + entry("late") +
                       entry("next", "count='9'"),
                   on("gears", "towers") + on("more_gears", "long") + on("last_gears", "late") + on("wave", "next"),
                   on("wave", "towers") + on("wave", "long") + "<last_waves value='late' toolate='yes'/>");
    const struct {
        const char* event;
        const char* page;
        const char* closing;
        float readingTime;
        const char* then;
    } cases[] = {
        {"gears", "towers", "wave", Tutorial::kReadingTime, "next"},
        {"more_gears", "long", "wave", Tutorial::kReadingTime, "next"},
        {"last_gears", "late", "last_waves", Tutorial::kReadingTime, ""},
    };
    for (const auto& [event, page, closing, readingTime, then] : cases) {
        show("battle");
        ASSERT_TRUE(manager().dispatch(event)) << page;
        pass(1);
        manager().dispatch(closing, nullptr, Cause::Clock);
        manager().dispatch("last_waves", nullptr, Cause::Clock);
        pass(readingTime - 1.3f);
        EXPECT_EQ(current(), page) << "it stays while it is read";
        pass(0.6f);
        EXPECT_EQ(current(), then) << page << ": read, it closed";
        EXPECT_GT(store().get<int>(std::string("tutorial") + page), 0) << page << ": as seen";
    }

    show("battle");
    ASSERT_TRUE(manager().dispatch("gears"));
    pass(1);
    EXPECT_TRUE(manager().dispatch("wave"));
    EXPECT_EQ(current(), "next") << "the player's own call closed it at once";
}

// A page held under such a wave that steps back before it has been read, the robot let go as the wave sets out, was
// closed by that wave all the same: it leaves as seen, the wave's event opens what it opens, and it does not come back
// over the wave as the robot is chosen again.
TEST_F(Tutorials, CloseAsSeenAPageThatStepsBackUnderTheClocksWave) {
    writeCatalogue(entry("road", "group='g' onlywhile='stage/chosen' seenafter='60'") + entry("next"),
                   on("robot", "road") + on("wave", "next"), on("wave", "road"));
    const auto chosen = engine::make<engine::Node>();
    chosen->setName("chosen");
    _stage->addChild(chosen);
    ASSERT_TRUE(manager().dispatch("robot"));
    pass(0.5f);
    manager().dispatch("wave", nullptr, TutorialManager::Cause::Clock);
    ASSERT_EQ(current(), "road") << "held while it is read";

    chosen->setVisible(false);
    pass(1.8f);
    EXPECT_EQ(current(), "next");
    EXPECT_GT(manager().getStore().getVisTutor("road"), 0);
    closeCurrent();
    chosen->setVisible(true);
    pass(1);
    EXPECT_EQ(current(), "");
}

// A page that a window covers as its too-late event comes has not been read: it leaves unseen and is held off, as one
// not yet open is, until the battle begins again on a restart of its screen.
TEST_F(Tutorials, HoldOffACoveredPageThatCameTooLateUntilTheBattleStartsAfresh) {
    writeCatalogue(entry("towers"), on("gears", "towers"), "<last_waves value='towers' toolate='yes'/>");
    ASSERT_TRUE(manager().dispatch("gears"));
    ASSERT_EQ(current(), "towers");
    const auto window = LayerExt::create();
    _scene->pushLayer(window);
    EXPECT_TRUE(manager().dispatch("last_waves")) << "it took the page off";
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(_stage->getChildByName("towers"));
    EXPECT_EQ(manager().getStore().getVisTutor("towers"), 0);
    window->removeFromParent();
    pass(0.1f);
    EXPECT_FALSE(manager().dispatch("gears"));

    manager().startAfresh();
    EXPECT_TRUE(manager().dispatch("gears"));
    EXPECT_EQ(current(), "towers");
}

// A battle started afresh starts without the page that was up in the one before, which was seen, as it is when its
// screen goes, nor the one that waited under the window that the restart was pressed on, which counts only once done
// and so was not. A page of the new battle opens at once.
TEST_F(Tutorials, StartAfreshWithoutThePagesOfTheBattleBefore) {
    writeCatalogue(entry("towers") + entry("road", "untildone='yes'") + entry("next"),
                   on("gears", "towers") + on("wave", "road") + on("start", "next"));
    ASSERT_TRUE(manager().dispatch("gears"));
    manager().startAfresh();
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(_stage->getChildByName("towers"));
    EXPECT_GT(manager().getStore().getVisTutor("towers"), 0);

    ASSERT_TRUE(manager().dispatch("wave"));
    const auto window = LayerExt::create();
    _scene->pushLayer(window);
    manager().dispatch("anything");
    ASSERT_TRUE(_stage->getChildByName("road")) << "it waits under the window";
    manager().startAfresh();
    window->removeFromParent();
    pass(0.1f);
    EXPECT_FALSE(_stage->getChildByName("road"));
    EXPECT_EQ(manager().getStore().getVisTutor("road"), 0);
    EXPECT_TRUE(manager().dispatch("start"));
    EXPECT_EQ(current(), "next");
    EXPECT_FALSE(_stage->getChildByName("road"));
}

// An event says whether it opened, scheduled, chained or closed a page: one that it takes off under a window is
// closed, but a page that only waits under the window, one seen already that a closing event names again, or one not
// open that a closing event counts as seen, is not.
TEST_F(Tutorials, SayWhetherTheEventClosedAPage) {
    writeCatalogue(entry("towers", "untildone='yes'") + entry("built") + entry("early"),
                   on("gears", "towers") + on("go", "built"),
                   on("placed", "towers") + "<placed_again value='built' before='yes'/>" +
                       "<placed_early value='early' before='yes'/>");
    EXPECT_FALSE(manager().dispatch("placed_early")) << "counted as seen, never open";
    EXPECT_GT(manager().getStore().getVisTutor("early"), 0);

    ASSERT_TRUE(manager().dispatch("gears"));
    const auto window = LayerExt::create();
    _scene->pushLayer(window);
    EXPECT_FALSE(manager().dispatch("anything")) << "it waits under the window";
    EXPECT_TRUE(manager().dispatch("placed")) << "done under the window";
    EXPECT_GT(manager().getStore().getVisTutor("towers"), 0);
    window->removeFromParent();
    pass(0.1f);

    ASSERT_TRUE(manager().dispatch("go"));
    closeCurrent();
    EXPECT_FALSE(manager().dispatch("placed_again")) << "seen already";
}

// An event that closes the open page is heard again, so that it may open another; what it said of the pages that are
// not open is not heard twice: a page that it marks as done counts one view, however many it may have.
TEST_F(Tutorials, CountAPageDoneOnceForAnEventThatAlsoClosesTheOpenOne) {
    writeCatalogue(entry("up") + entry("later", "count='3' group='later'") + entry("next"),
                   on("go", "up") + on("done", "next"), on("done", "up") + "<done value='later' before='yes'/>");
    ASSERT_TRUE(manager().dispatch("go"));
    EXPECT_TRUE(manager().dispatch("done"));
    EXPECT_EQ(current(), "next") << "the event heard again";
    EXPECT_EQ(manager().getStore().getVisTutor("later"), TutorialInfo::kViewWeight);
}

TEST_F(Tutorials, GoOnPastAChainsPageThatWasDoneWhileItWaited) {
    write("ini/tutorial/chain.xml", "<node parent='stage' nexttutorial='then'/>");
    writeCatalogue("<second filename='ini/tutorial/chain.xml' predelay='1'/>" + entry("then"),
                   on("first_built", "second"), "<built value='second' before='yes'/>");
    manager().dispatch("first_built");
    EXPECT_TRUE(manager().dispatch("built"));
    EXPECT_EQ(current(), "then");
}

TEST_F(Tutorials, GoOnPastAChainsPageThatWasDoneBeforeTheChainCameToIt) {
    write("ini/tutorial/first.xml", "<node parent='stage' nexttutorial='second'/>");
    write("ini/tutorial/second.xml", "<node parent='stage' nexttutorial='then'/>");
    writeCatalogue("<first filename='ini/tutorial/first.xml'/><second filename='ini/tutorial/second.xml'/>" +
                       entry("then"),
                   on("go", "first"), "<built value='second' before='yes'/>");
    manager().dispatch("go");
    manager().dispatch("built");
    ASSERT_EQ(current(), "first");
    closeCurrent();
    EXPECT_EQ(current(), "then");
}

// A first-sight page whose event comes while another page is open waits its turn, whether its event came then or its
// delay ran out then; a page that does not wait is dropped as before, and a turn is not taken on another screen.
TEST_F(Tutorials, KeepAWaitingPagesTurnUntilTheOpenOneCloses) {
    writeCatalogue(entry("lesson") + entry("sight", "waitsturn='yes'") + entry("plain") +
                       entry("late", "predelay='1' waitsturn='yes'"),
                   on("go", "lesson") + on("seen", "sight") + on("seen", "plain") + on("later", "late"));
    manager().dispatch("go");
    EXPECT_FALSE(manager().dispatch("seen"));
    EXPECT_FALSE(manager().dispatch("seen"));
    EXPECT_EQ(current(), "lesson");
    closeCurrent();
    EXPECT_EQ(current(), "sight");
    closeCurrent();
    EXPECT_EQ(current(), "") << "the page that does not wait was dropped, and the waiting one came once";
    EXPECT_FALSE(manager().getStore().getVisTutor("plain"));

    manager().dispatch("later");
    store().write("tutoriallesson", 0);
    manager().dispatch("go");
    pass(1.5f);
    EXPECT_EQ(current(), "lesson");
    closeCurrent();
    pass(1.5f);
    EXPECT_EQ(current(), "late");
    closeCurrent();

    store().write("tutoriallesson", 0);
    store().write("tutorialsight", 0);
    manager().dispatch("go");
    manager().dispatch("seen");
    engine::director().runScene(SmartScene::create(engine::Layer::create()));
    pass(0.1f);
    manager().dispatch("anything");
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(manager().getStore().getVisTutor("sight")) << "it waits for its event on its own screen";
}

// A lesson that waits its turn behind another hears its closing events meanwhile, a tower built elsewhere or the hero
// sent: none of them counts it as done, and it opens once the other has closed, with its delay, to be ended only by its
// own events, not by a second click of what ended the other. A tower built where it asks, heard meanwhile, has done
// what it asks: it does not open to ask again. Built there before the lesson was due, it counts for nothing.
TEST_F(Tutorials, OpenAWaitingLessonWhateverOfItsClosingEventsCameMeanwhile) {
    writeCatalogue(entry("skills", "count='2'") + entry("road", "predelay='0.3' waitsturn='yes'") +
                       entry("armour", "predelay='0.3' waitsturn='yes'"),
                   on("in_reach", "skills") + on("skull", "road") + on("armour_skull", "armour"),
                   on("skill_used", "skills") + on("tower", "road") + on("hero_sent", "road") +
                       "<built_by_the_road value='road' meanwhile='yes'/>" + on("tower", "armour") +
                       "<built_by_the_gate value='armour' meanwhile='yes'/>");
    manager().dispatch("in_reach");
    manager().dispatch("skull");
    EXPECT_FALSE(manager().dispatch("tower"));
    EXPECT_FALSE(manager().dispatch("hero_sent"));
    EXPECT_EQ(current(), "skills");
    EXPECT_TRUE(manager().dispatch("skill_used"));
    pass(0.5f);
    EXPECT_EQ(current(), "road");
    EXPECT_EQ(manager().getStore().getVisTutor("road"), 0);
    EXPECT_FALSE(manager().dispatch("skill_used"));
    EXPECT_EQ(current(), "road");
    EXPECT_TRUE(manager().dispatch("built_by_the_road"));
    EXPECT_EQ(current(), "");
    EXPECT_GT(manager().getStore().getVisTutor("road"), 0);

    manager().dispatch("built_by_the_gate");
    EXPECT_EQ(manager().getStore().getVisTutor("armour"), 0) << "it was not due";
    manager().dispatch("in_reach");
    manager().dispatch("armour_skull");
    manager().dispatch("tower");
    manager().dispatch("built_by_the_gate");
    EXPECT_EQ(current(), "skills");
    manager().dispatch("skill_used");
    pass(0.5f);
    EXPECT_EQ(current(), "");
    EXPECT_GT(manager().getStore().getVisTutor("armour"), 0);
}

// A lesson counted done while it waits its turn, a tower built where the gyros' lesson asks as another page is up,
// still leads on to the page that follows it, which opens in its turn once that page has closed, though its own event
// was dropped behind that page.
TEST_F(Tutorials, OpenInItsTurnTheFollowUpOfALessonDoneWhileItWaited) {
    write("ini/tutorial/way.xml", "<node parent='stage' nexttutorial='roads'/>");
    writeCatalogue(entry("skills") + "<way filename='ini/tutorial/way.xml' predelay='0.3' waitsturn='yes'/>" +
                       entry("roads", "predelay='0.5'"),
                   on("in_reach", "skills") + on("skull", "way") + on("skull", "roads"),
                   on("skill_used", "skills") + "<built_on_its_way value='way' meanwhile='yes'/>");
    manager().dispatch("in_reach");
    manager().dispatch("skull");
    manager().dispatch("built_on_its_way");
    EXPECT_GT(manager().getStore().getVisTutor("way"), 0);
    EXPECT_EQ(current(), "skills");
    manager().dispatch("skill_used");
    pass(1);
    EXPECT_EQ(current(), "roads");
}

// A chain's page that waits out its delay hears a closing event marked "meanwhile" as done: a second tower built as
// the hint on it is about to come. Where it waits for what it points at to show, the first tower that it needs, out
// its delay or after it, what comes is what it waits for, and it opens.
TEST_F(Tutorials, CountAChainsPageDoneMeanwhileOnlyWhileItIsDue) {
    write("ini/tutorial/build.xml", "<node parent='stage' nexttutorial='second'/>");
    writeCatalogue("<build filename='ini/tutorial/build.xml' group='c'/>" +
                       entry("second", "group='c' after='build' predelay='0.8' onlywhile='stage/tower'"),
                   on("start", "build"), on("tower", "build") + "<tower value='second' meanwhile='yes'/>");
    const auto tower = engine::make<engine::Node>();
    tower->setName("tower");
    _stage->addChild(tower);
    manager().dispatch("start");
    ASSERT_EQ(current(), "build");
    manager().dispatch("tower");
    pass(0.3f);
    manager().dispatch("tower");
    pass(1);
    EXPECT_EQ(current(), "");
    EXPECT_GT(manager().getStore().getVisTutor("second"), 0);

    const struct {
        float waited;
        const char* when;
    } cases[] = {{0.3f, "out its delay"}, {1, "for the tower"}};
    for (const auto& [waited, when] : cases) {
        store().write("tutorialbuild", 0);
        store().write("tutorialsecond", 0);
        tower->setVisible(false);
        manager().dispatch("start");
        ASSERT_EQ(current(), "build");
        closeCurrent();
        pass(waited);
        tower->setVisible(true);
        manager().dispatch("tower");
        pass(1);
        EXPECT_EQ(current(), "second") << "a first tower built while it waited " << when;
        closeCurrent();
    }
}

// One page waits to open at a time: a page that waits its turn and waits for its moment, and another event's page
// that comes with a delay meanwhile, both open, the later first, since it was meant for that moment. One that does not
// wait its turn is replaced, as before.
TEST_F(Tutorials, KeepAPageThatWaitsToOpenWhenAnotherComesWithADelay) {
    writeCatalogue(entry("skills", "predelay='2' waitsturn='yes'") + entry("sight", "predelay='0.5'") +
                       entry("plain", "predelay='2'"),
                   on("ready", "skills") + on("wave", "sight") + on("plain", "plain"));
    manager().dispatch("ready");
    pass(0.5f);
    EXPECT_TRUE(manager().dispatch("wave"));
    pass(1);
    EXPECT_EQ(current(), "sight");
    closeCurrent();
    pass(2.5f);
    EXPECT_EQ(current(), "skills");
    closeCurrent();

    store().write("tutorialsight", 0);
    manager().dispatch("plain");
    manager().dispatch("wave");
    pass(1);
    closeCurrent();
    pass(2.5f);
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(manager().getStore().getVisTutor("plain"));
}

TEST_F(Tutorials, DropADelayedOneWhoseScreenWasLeftMeanwhile) {
    writeCatalogue(entry("late", "predelay='1'"), on("late", "late"));
    EXPECT_TRUE(manager().dispatch("late"));
    const auto next = SmartScene::create(engine::Layer::create());
    engine::director().runScene(next);
    pass(1.5f);
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(manager().getStore().getVisTutor("late")) << "nor does it count as seen";
}

// A page that comes back, taken from its screen before the player saw it, while it waited out its delay or lay under
// another screen, opens the next time a screen of that name runs, after a page of the event heard there. One that
// does not come back is lost, as before.
TEST_F(Tutorials, BringBackAPageWhoseScreenWasLeftBeforeItWasSeen) {
    writeCatalogue(entry("back", "predelay='1' untildone='yes' comesback='yes'") +
                       entry("lost", "predelay='1' untildone='yes'") + entry("there"),
                   on("won", "back") + on("won", "lost") + on("arrive", "there"));
    _scene->setName("map");
    manager().dispatch("won");
    show("battle");
    pass(1.5f);
    manager().dispatch("anything");
    EXPECT_EQ(current(), "");

    show("map");
    EXPECT_TRUE(manager().dispatch("arrive"));
    EXPECT_EQ(current(), "there");
    closeCurrent();
    pass(1.5f);
    EXPECT_EQ(current(), "back");
    closeCurrent();

    store().write("tutorialback", 0);
    const IntrusivePtr<SmartScene> map = show("map");
    manager().dispatch("won");
    pass(1.5f);
    EXPECT_EQ(current(), "back");
    map->pushLayer(LayerExt::create());
    manager().dispatch("anything");
    show("battle");
    manager().dispatch("anything");
    show("map");
    manager().dispatch("anything");
    pass(1.5f);
    EXPECT_EQ(current(), "back");
    closeCurrent();
    EXPECT_EQ(store().get<int>("tutorialback"), 2);

    // "back" is seen: the event now brings the page that does not come back.
    manager().dispatch("won");
    show("battle");
    pass(1.5f);
    show("map");
    manager().dispatch("anything");
    pass(1.5f);
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(manager().getStore().getVisTutor("lost"));
}

// A page that waits its turn while another waits out its delay to open has its chance once that one gives up, with
// nothing to show at its moment: no other event need come for it.
TEST_F(Tutorials, LetAPageWaitingItsTurnOpenOnceTheDelayedOneGivesUp) {
    write("ini/tutorial/lesson.xml", "<node parent='stage' nexttutorial='skill'/>");
    writeCatalogue("<lesson filename='ini/tutorial/lesson.xml'/>" +
                       entry("skill", "predelay='1' onlywhile='stage/button'") + entry("sight", "waitsturn='yes'"),
                   on("go", "lesson") + on("seen", "sight"));
    const auto button = engine::Node::create();
    button->setName("button");
    _stage->addChild(button);
    manager().dispatch("go");
    manager().dispatch("seen");
    closeCurrent();
    EXPECT_EQ(current(), "") << "the lesson's next page waits out its delay";
    button->setVisible(false);
    pass(1.5f);
    EXPECT_EQ(current(), "sight");
}

// So does a page that comes back to a screen where the delayed page of the screen left behind still waited when the
// player arrived.
TEST_F(Tutorials, BringBackAPageOnceTheDelayedOneOfTheScreenLeftGivesUp) {
    writeCatalogue(entry("back", "predelay='1' untildone='yes' comesback='yes'") + entry("late", "predelay='2'"),
                   on("won", "back") + on("fight", "late"));
    _scene->setName("map");
    manager().dispatch("won");
    show("battle");
    pass(1.5f);
    manager().dispatch("fight");
    pass(0.5f);
    show("map");
    manager().dispatch("arrive");
    pass(3);
    EXPECT_EQ(current(), "back");
}

TEST_F(Tutorials, CloseAPageThatLeftTheScreenOrWasCoveredAsSeenWithoutItsFollowUp) {
    write("ini/tutorial/chain.xml", "<node parent='stage' nexttutorial='next'/>");
    writeCatalogue("<gone filename='ini/tutorial/chain.xml'/><covered filename='ini/tutorial/chain.xml'/>" +
                       entry("next"),
                   on("go", "gone") + on("go2", "covered") + on("next", "next"));
    manager().dispatch("go");
    manager().getCurrent()->removeFromParent();
    EXPECT_TRUE(manager().dispatch("anything"));
    EXPECT_EQ(current(), "");
    EXPECT_EQ(store().get<int>("tutorialgone"), 2);

    manager().dispatch("go2");
    _scene->pushLayer(LayerExt::create());
    EXPECT_TRUE(manager().dispatch("anything"));
    EXPECT_EQ(current(), "");
    EXPECT_EQ(store().get<int>("tutorialcovered"), 2);
}

// A page done under the window that covers it, as the map's Quests line is once the button it points at has opened
// the quests, hands on to its follow-up as after any close: that one waits under the window in its turn.
TEST_F(Tutorials, HandOnToTheFollowUpOfAPageDoneUnderAWindow) {
    write("ini/tutorial/first.xml", "<node parent='stage' nexttutorial='second'/>");
    writeCatalogue("<first filename='ini/tutorial/first.xml' untildone='yes'/>" + entry("second", "untildone='yes'"),
                   on("go", "first"), on("opened", "first"));
    manager().dispatch("go");
    _scene->pushLayer(LayerExt::create());
    EXPECT_TRUE(manager().dispatch("opened"));
    EXPECT_EQ(store().get<int>("tutorialfirst"), 2);
    ASSERT_EQ(current(), "second");
    EXPECT_FALSE(manager().getCurrent()->isRunning());
}

// A page never outlives what it points at: hidden for a while it waits, gone it closes, as though read.
TEST_F(Tutorials, CloseAPageOnceWhatItPointsAtHasGone) {
    write("ini/tutorial/pointer.xml", "<node parent='stage' target='stage/face|stage/other'/>");
    writeCatalogue("<pointer filename='ini/tutorial/pointer.xml'/>", on("go", "pointer"));
    const auto face = engine::Node::create();
    face->setName("face");
    face->setContentSize({40, 40});
    _stage->addChild(face);
    manager().dispatch("go");
    pass(1);
    EXPECT_EQ(current(), "pointer");
    face->setVisible(false);
    pass(1);
    EXPECT_EQ(current(), "pointer");
    face->removeFromParent();
    pass(0.5f);
    EXPECT_EQ(current(), "");
    EXPECT_EQ(store().get<int>("tutorialpointer"), 2);
    EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(Tutorials, TurnThemOffForAnInstallThatAlreadyHadProgress) {
    const struct {
        int passed;
        bool devDisabled;
        bool enabled;
    } cases[] = {{0, false, true}, {0, true, false}, {2, false, false}};
    for (const auto& [passed, devDisabled, enabled] : cases) {
        store().write("unlock_shop", false);
        store().write("TutorialManager_checkenabled_v20", false);
        store().level_setCountPassed(passed);
        store().write("dev_disable_tutor", devDisabled);
        manager().onCreate();
        EXPECT_EQ(manager().isEnabled(), enabled) << passed << devDisabled;
        EXPECT_EQ(store().get<bool>("unlock_shop"), passed > 0) << passed;
    }
    writeCatalogue(entry("any"), on("go", "any"));
    manager().onCreate();
    EXPECT_FALSE(manager().dispatch("go"));
}

TEST_F(Tutorials, ClosePagesByTheirTapsAndAskTheirCloseButtonToo) {
    write("ini/tutorial/taps.xml", "<node parent='stage' counttapforclose='3'/>");
    write("ini/tutorial/twice.xml", "<node parent='stage' closebytap='yes' counttapforclose='2'/>");
    writeCatalogue("<taps filename='ini/tutorial/taps.xml'/><twice filename='ini/tutorial/twice.xml'/>" +
                       entry("button"),
                   on("taps", "taps") + on("twice", "twice") + on("button", "button"));
    // A card behind the page that swallows its touches, as a dragged card does, hides none of them from the page.
    const auto card = engine::Node::create();
    _stage->addChild(card);
    const auto drag = engine::make<engine::TouchListener>();
    drag->onBegan = [](engine::Touch&) { return true; };
    drag->swallowsTouches = true;
    engine::events().add(drag, card.get());

    manager().dispatch("taps");
    pass(Tutorial::kFirstLook);
    tap();
    tap();
    pass(0.1f);
    EXPECT_EQ(current(), "taps");
    tap();
    pass(0.1f);
    EXPECT_EQ(current(), "");

    // Two listeners: each touch counts twice.
    manager().dispatch("twice");
    pass(Tutorial::kFirstLook);
    tap();
    pass(0.1f);
    EXPECT_EQ(current(), "");

    manager().dispatch("button");
    Tutorial* page = manager().getCurrent();
    EXPECT_FALSE(page->get_callback_by_description("disappearance"));
    page->get_callback_by_description("close")(nullptr);
    EXPECT_EQ(current(), "");
}

// A page that a tap closes takes only a tap made at it: not one begun as it came up, on its way before the page was
// there, nor one that opened a window over its screen, meant for what it pressed there, as a map's flag is. It waits
// under that window for a tap of its own, and takes one once it has been in sight again for a moment.
TEST_F(Tutorials, TakeOnlyATapMadeAtThemOnceInSight) {
    write("ini/tutorial/line.xml", "<node parent='stage' closebytap='yes'/>");
    writeCatalogue("<line filename='ini/tutorial/line.xml'/>", on("go", "line"));
    const auto flag = engine::Node::create();
    _stage->addChild(flag);
    IntrusivePtr<LayerExt> window;
    const auto opener = engine::make<engine::TouchListener>();
    opener->onBegan = [](engine::Touch&) { return true; };
    opener->onEnded = [&](engine::Touch&) {
        window = LayerExt::create();
        _scene->pushLayer(window);
    };
    manager().dispatch("go");
    pass(0.1f);
    tap();
    pass(0.1f);
    ASSERT_EQ(current(), "line") << "a tap begun as the page came up closed it";

    pass(Tutorial::kFirstLook);
    engine::events().add(opener, flag.get());
    tap();
    pass(0.1f);
    ASSERT_EQ(current(), "line") << "the tap that opened a window over the page closed it";
    EXPECT_FALSE(manager().getCurrent()->isVisible());
    engine::events().remove(opener);
    window->removeFromParent();
    pass(0.1f);
    ASSERT_TRUE(manager().getCurrent()->isVisible());
    tap();
    pass(0.1f);
    ASSERT_EQ(current(), "line") << "a tap as it showed again closed it";

    pass(Tutorial::kFirstLook);
    tap();
    pass(0.1f);
    EXPECT_EQ(current(), "");
}

// Nor does it take a tap that pressed a button of its screen, a skill or the speed, say: that was meant for the
// button, which still answers it, and nor one on a greyed button, which was meant for it too, a card short of gears
// that answers with why it cannot be played. A touch that only began on a button, one on a button that is hidden,
// and one on the button that the page points at, the card that it asks to be played, count.
TEST_F(Tutorials, TakeNoTapThatPressedAButtonOfTheirScreen) {
    write("ini/tutorial/line.xml", "<node parent='stage' closebytap='yes'/>");
    write("ini/tutorial/card.xml", "<node parent='stage' closebytap='yes' target='stage/menu/card'/>");
    writeCatalogue("<line filename='ini/tutorial/line.xml' count='2'/><card filename='ini/tutorial/card.xml'/>",
                   on("go", "line") + on("card", "card"));
    const auto menu = engine::Menu::create();
    menu->setName("menu");
    _stage->addChild(menu);
    int clicks = 0;
    const auto button = engine::MenuItem::create([&clicks](engine::Ref*) { ++clicks; });
    button->setContentSize({40, 40});
    button->setPosition({10, 10});
    menu->addChild(button);
    manager().dispatch("go");
    pass(Tutorial::kFirstLook);
    tap();
    pass(0.1f);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(current(), "line") << "the tap that pressed a button closed the page";
    button->setEnabled(false);
    tap();
    pass(0.1f);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(current(), "line") << "the tap on a greyed button closed the page";
    button->setEnabled(true);

    engine::events().dispatchTouch(engine::TouchPhase::Began, {10, 10}, 0);
    engine::events().dispatchTouch(engine::TouchPhase::Ended, {200, 200}, 0);
    pass(0.1f);
    ASSERT_EQ(current(), "") << "a touch that left the button did not close the page";

    manager().dispatch("go");
    pass(Tutorial::kFirstLook);
    button->setVisible(false);
    tap();
    pass(0.1f);
    EXPECT_EQ(current(), "") << "a tap where the button was hidden did not close the page";

    button->setVisible(true);
    button->setName("card");
    manager().dispatch("card");
    pass(Tutorial::kFirstLook);
    tap();
    pass(0.1f);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(current(), "") << "a tap on the card that the page points at did not close it";
}

// A tap on a page's bubble is the page's, though a button of its screen lies under the bubble, as one may where the
// page lets it lie over that: it counts, also while a tower's menu is open, and presses nothing that the bubble hides.
// In the page's first moment, before the player could have seen the bubble, the tap was meant for the button.
TEST_F(Tutorials, TakeATapOnTheirBubbleAsTheirOwnThoughAButtonLiesUnderIt) {
    write("ini/tutorial/line.xml",
          "<node parent='stage' closebytap='yes' over='stage/menu'><node name='content' type='node'><node name='hint' "
          "type='node' pos='600x300'><node type='sprite' name='bubble' image='images/ui/bubble.png' "
          "size='440x124'/></node></node></node>");
    writeCatalogue("<line filename='ini/tutorial/line.xml' count='9'/>", on("go", "line"));
    const auto menu = engine::Menu::create();
    menu->setName("menu");
    _stage->addChild(menu);
    int clicks = 0;
    const auto button = engine::MenuItem::create([&clicks](engine::Ref*) { ++clicks; });
    button->setContentSize({200, 100});
    button->setPosition({600, 300});
    menu->addChild(button);
    const auto tapBubble = [] {
        engine::events().dispatchTouch(engine::TouchPhase::Began, {600, 300}, 0);
        engine::events().dispatchTouch(engine::TouchPhase::Ended, {600, 300}, 0);
    };

    manager().dispatch("go");
    pass(0.1f);
    tapBubble();
    pass(0.1f);
    EXPECT_EQ(clicks, 1) << "a tap in the page's first moment was meant for the button";
    ASSERT_EQ(current(), "line");
    pass(Tutorial::kFirstLook);
    tapBubble();
    pass(0.1f);
    EXPECT_EQ(clicks, 1) << "the bubble passed the tap on to the button under it";
    EXPECT_EQ(current(), "") << "a tap on the bubble left the page up";

    const auto field = engine::Node::create();
    field->setName("gamelayer");
    const auto towerMenu = engine::Node::create();
    towerMenu->setName("towermenu");
    const auto ground = engine::Node::create();
    ground->setName("mainlayer");
    ground->addChild(towerMenu);
    field->addChild(ground);
    _scene->addChild(field);
    manager().dispatch("go");
    pass(Tutorial::kFirstLook + 0.1f);
    tap();
    pass(0.1f);
    ASSERT_EQ(current(), "line") << "a tap while a tower's menu is open is the tower's";
    tapBubble();
    pass(0.1f);
    EXPECT_EQ(current(), "") << "a tap on the bubble while a tower's menu is open left the page up";
    EXPECT_EQ(clicks, 1);
}

// That first moment is the player's: a battle played fast, whose clock runs faster, does not shorten it.
TEST_F(Tutorials, TakeNoTapInTheirFirstMomentOfAFastBattle) {
    write("ini/tutorial/line.xml", "<node parent='stage' closebytap='yes'/>");
    writeCatalogue("<line filename='ini/tutorial/line.xml'/>", on("go", "line"));
    engine::scheduler().setTimeScale(2);
    manager().dispatch("go");
    pass(Tutorial::kFirstLook * 0.75f);
    tap();
    pass(0.1f);
    ASSERT_EQ(current(), "line") << "a tap made in its first moment of a fast battle closed it";
    pass(Tutorial::kFirstLook);
    tap();
    pass(0.1f);
    EXPECT_EQ(current(), "");
    engine::scheduler().setTimeScale(1);
}

TEST_F(Tutorials, WaitWhileTheirFieldGlidesForATapMadeOnceTheyShow) {
    write("ini/tutorial/field.xml", "<node parent='stage/field' closebytap='yes'/>");
    writeCatalogue("<field filename='ini/tutorial/field.xml'/>", on("field", "field"));
    const auto field = Scroller::create();
    field->setName("field");
    _stage->addChild(field);
    field->runAction(engine::make<engine::DelayTime>(0.5f));

    manager().dispatch("field");
    pass(0.1f);
    ASSERT_EQ(current(), "field");
    ASSERT_TRUE(field->movesByItself());
    EXPECT_FALSE(manager().getCurrent()->isVisible());
    tap();
    pass(0.6f);
    ASSERT_EQ(current(), "field") << "a tap made while the page was hidden closed it unread";
    EXPECT_TRUE(manager().getCurrent()->isVisible());
    pass(Tutorial::kFirstLook);
    tap();
    pass(0.1f);
    EXPECT_EQ(current(), "");
}

TEST_F(Tutorials, PlaceThemselvesAndSetTheBattleMoney) {
    write("ini/tutorial/lost.xml", "<node parent='stage' autopos='nowhere' pos='10x0' setmingears='100'/>");
    write("ini/tutorial/found.xml",
          "<node parent='stage' pos='10x0' autopos='stage/gone|stage/marker|stage' setmingears='100'/>");
    writeCatalogue("<lost filename='ini/tutorial/lost.xml'/><found filename='ini/tutorial/found.xml'/>",
                   on("lost", "lost") + on("found", "found"));
    const auto marker = engine::Node::create();
    marker->setName("marker");
    marker->setPosition({100, 50});
    _stage->addChild(marker);

    ScoreCounter::shared().setMoney(kScore::Gear, 40, false);
    manager().dispatch("lost");
    EXPECT_EQ(manager().getCurrent()->getPosition(), engine::director().getDesignSize().center() + engine::Vec2(10, 0));
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gear), 100);
    closeCurrent();

    ScoreCounter::shared().setMoney(kScore::Gear, 150, false);
    manager().dispatch("found");
    EXPECT_EQ(manager().getCurrent()->getPosition(), engine::Vec2(110, 50));
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gear), 150);
}

TEST_F(Tutorials, SetTheGameUpAsTheirPagesSay) {
    write("ini/tutorial/setup.xml",
          "<node parent='stage' setlevelsscore='250' shopgift='cardpack2' selecthero='2' resetheroskills='1'/>");
    writeCatalogue("<setup filename='ini/tutorial/setup.xml'/>", on("go", "setup"));
    manager().dispatch("go");
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gear), 250);
    EXPECT_EQ(store().get_string("shopgift"), "cardpack2");
    EXPECT_THAT(store().hero_getSelected(), Contains(2u));

    manager().getCurrent()->get_callback_by_description("confirm_tutorial_yes")(nullptr);
    EXPECT_EQ(store().get_string("usetutorial"), "yes");
    EXPECT_EQ(current(), "");
}

// A bubble's text that would end on a lone word, or on a few short ones, wraps narrower, at as many lines, so that they
// come out even; a new text, in another language say, wraps at the bubble's own width again first.
TEST_F(Tutorials, EvenTheLinesOfABubbleThatWouldEndOnAShortLine) {
    write("ini/tutorial/bubble.xml",
          "<node parent='stage'><node name='content' type='node'><node name='hint' type='node'><node name='text' "
          "type='label' "
          "fontttf='fonts/roboto_cn.ttf' fontsize='22' textalign='center' textwidth='360'/></node></node></node>");
    writeCatalogue("<bubble filename='ini/tutorial/bubble.xml'/>", on("go", "bubble"));
    manager().dispatch("go");
    auto* text = getNodeByPath<Text>(_stage, "bubble/content/hint/text");
    ASSERT_TRUE(text);
    const struct {
        const char* words;
        int lines;
        bool narrower;
    } cases[] = {
        {"Your tower can be made stronger. Click it.", 2, true},
        {"Raiders are on the road to Greenmead. Click the flag to defend it!", 2, false},
        {"You held the road! The next battle waits here.", 2, true},
        {"Dein Turm lässt sich verstärken. Klicke ihn an.", 2, true},
    };
    for (const auto& [words, lines, narrower] : cases) {
        text->setString(words);
        pass(0.1f);
        EXPECT_FALSE(tutorial::endsOnAShortLine(*text)) << words;
        EXPECT_EQ(text->getLayout().lineCount, lines) << words;
        EXPECT_EQ(text->getWidth() < 360, narrower) << words;
        if (narrower) {
            text->setWidth(360);
            EXPECT_TRUE(tutorial::endsOnAShortLine(*text)) << words << ", at the bubble's width";
        }
    }
}

// A bubble takes the width of its words and the margins that its layout leaves round its text: two even lines
// wrapped short of the text's width do not sit in the middle of a bubble laid out for a long one. A tail beyond the
// narrower bubble's corners keeps its side of the bubble where the layout has it, the cross keeps its corner, and the
// bubble is never wider than laid out nor narrower than the least width.
TEST_F(Tutorials, FitTheirBubbleToTheWidthOfItsWords) {
    const struct {
        const char* words;
        float tailX;
    } cases[] = {
        {"You held the road! The next battle waits here.", -180},
        {"Your tower can be made stronger. Click it.", 0},
        {"Go!", 150},
        {"Raiders are on the road to Greenmead, and the gate is where they mean to go: click the flag to defend it!",
         0},
    };
    std::string list;
    std::string run;
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const std::string id = "fit" + std::to_string(index);
        write("ini/tutorial/" + id + ".xml",
              fmt::format("<node parent='stage'><node name='content' type='node'><node name='hint' type='node' "
                          "pos='600x300'><node type='sprite' name='bubble' image='images/ui/bubble.png' "
                          "size='440x124'/><node type='node' name='tail' pos='{}x-69'/><node name='text' "
                          "type='label' fontttf='fonts/roboto_cn.ttf' fontsize='22' textalign='center' "
                          "textwidth='360' pos='-10x2' text='{}'/><node type='node' name='menu'><node type='node' "
                          "name='close' pos='206x48'/></node></node></node></node>",
                          cases[index].tailX, cases[index].words));
        list += "<" + id + " filename='ini/tutorial/" + id + ".xml'/>";
        run += on("go" + std::to_string(index), id);
    }
    writeCatalogue(list, run);
    // Margins, in points, that the layout leaves between the bubble's sides and the text's width of 360.
    constexpr float kLeft = 30;
    constexpr float kRight = 50;
    constexpr float kRounding = 1.5f;
    const auto expectFitted = [&](const Tutorial& page, float tailX, const std::string& words) {
        const engine::Node* hint = getNodeByPath(const_cast<Tutorial*>(&page), "content/hint");
        const auto* text = getNodeByPath<Text>(const_cast<engine::Node*>(hint), "text");
        const engine::Rect bubble = getShownBox(*hint->getChildByName("bubble"));
        const engine::Rect letters = text->getNodeToWorldTransform().apply(engine::getInkBox(text->getLayout()));
        const float tail = hint->getPosition().x + hint->getChildByName("tail")->getPosition().x;
        EXPECT_NEAR(hint->getChildByName("tail")->getPosition().x, tailX, 0.01f) << words << ": the tail stays";
        EXPECT_LE(bubble.size.width, 440 + kRounding) << words;
        EXPECT_GE(bubble.size.width, Tutorial::kLeastBubbleWidth - kRounding) << words;
        EXPECT_TRUE(tail >= bubble.minX() + 34 && tail <= bubble.maxX() - 34) << words << ": the tail is on it";
        const engine::Rect box = getShownBox(*text);
        EXPECT_TRUE(box.minX() >= bubble.minX() && box.maxX() <= bubble.maxX())
            << words << ": the text's box within it";
        EXPECT_NEAR(bubble.maxX() - (hint->getPosition().x +
                                     getNodeByPath(const_cast<engine::Node*>(hint), "menu/close")->getPosition().x),
                    14, 0.01f)
            << words << ": the cross keeps its corner";
        if (bubble.size.width > Tutorial::kLeastBubbleWidth + kRounding) {
            EXPECT_NEAR(letters.minX() - bubble.minX(), kLeft, kRounding) << words;
            EXPECT_NEAR(bubble.maxX() - letters.maxX(), kRight, kRounding) << words;
        } else {
            EXPECT_LE(std::abs((letters.minX() - bubble.minX()) - (bubble.maxX() - letters.maxX())), kRight - kLeft + 1)
                << words << ": the least width spreads round the words";
        }
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const auto& [words, tailX] = cases[index];
        manager().dispatch("go" + std::to_string(index));
        pass(0.1f);
        Tutorial* page = manager().getCurrent();
        ASSERT_TRUE(page) << words;
        expectFitted(*page, tailX, words);
        // In another language the page fits its new words, from its layout.
        auto* text = getNodeByPath<Text>(page, "content/hint/text");
        text->setString(cases[(index + 1) % std::size(cases)].words);
        pass(0.1f);
        expectFitted(*page, tailX, text->getString());
        closeCurrent();
    }
    EXPECT_THAT(takeReports(), IsEmpty());
}

// A bubble with no place in line with its target points at the hand that presses it. The nearest such place to where
// it stands may be far off, at its own height over the hand: it takes the nearest against the hand then. The target
// sits on the screen's bottom edge, fenced on its other sides, with the hand over its right half and beyond.
TEST_F(Tutorials, PointAtTheHandFromNearWhereTheNearestPlaceInLineWithItIsFarOff) {
    write("ini/tutorial/hinted.xml",
          "<node parent='stage' target='stage/face' avoid='stage/above|stage/left|stage/right'>"
          "<node name='content' type='node'><node name='hint' type='node' visible='no'>"
          "<node name='bubble' type='label' text='M' fontttf='fonts/roboto_cn.ttf' fontsize='22'/>"
          "<node name='tail' type='label' text='M' fontttf='fonts/roboto_cn.ttf' fontsize='22'/></node>"
          "<node name='hand' type='label' text='M' fontttf='fonts/roboto_cn.ttf' fontsize='22' pos='620x20'/>"
          "</node></node>");
    writeCatalogue("<hinted filename='ini/tutorial/hinted.xml'/>", on("go", "hinted"));
    // A label drawn stretched over the box, in its parent's space.
    const auto lay = [](engine::Node& node, const engine::Rect& box) {
        node.setAnchorPoint({0, 0});
        node.setScale(box.size.width / node.getContentSize().width, box.size.height / node.getContentSize().height);
        node.setPosition(box.origin);
    };
    const auto add = [&](const char* name, const engine::Rect& box) {
        const auto label = Text::create();
        label->setTTFFontName("fonts/roboto_cn.ttf");
        label->setFontSize(22);
        label->setString("M");
        label->setName(name);
        _stage->addChild(label);
        lay(*label, box);
    };
    add("face", {600, 0, 40, 40});
    add("above", {580, 100, 80, 20});
    add("left", {480, 0, 110, 160});
    add("right", {780, 0, 40, 100});
    manager().dispatch("go");
    Tutorial* page = manager().getCurrent();
    ASSERT_TRUE(page);
    engine::Node* hand = getNodeByPath(page, "content/hand");
    engine::Node* hint = getNodeByPath(page, "content/hint");
    ASSERT_TRUE(hand && hint);
    lay(*hand, {620, 20, 140, 60});
    lay(*hint->getChildByName("bubble"), {0, 0, 200, 100});
    lay(*hint->getChildByName("tail"), {90, -20, 20, 26});
    hint->setPosition({900, 500});
    hint->setVisible(true);
    pass(1);
    const engine::Rect reached(600, 0, 160, 80);
    hint->getChildByName("tail")->setVisible(false);
    const engine::Rect bubble = getShownBox(*hint);
    EXPECT_GE(bubble.minY(), reached.maxY()) << "over the hand";
    EXPECT_LE(bubble.distanceTo(reached), 60) << "and near it";
    EXPECT_THAT(takeReports(), IsEmpty());
}

// A hand that may press any of the field's towers stays on the one it chose while the player builds more: neither a
// tower of a kind named before its own nor one of its own kind that comes first among the field's children takes it.
TEST_F(Tutorials, KeepTheHandOnTheTowerItChoseWhileMoreAreBuilt) {
    write("ini/tutorial/tower.xml", "<node parent='stage' handon='stage/gunman|stage/crossbow'>"
                                    "<node name='content' type='node'><node name='hand' type='node'/></node></node>");
    writeCatalogue("<tower filename='ini/tutorial/tower.xml'/>", on("built", "tower"));
    const auto build = [this](const char* name, engine::Vec2 place, int z) {
        const auto tower = engine::Node::create();
        tower->setName(name);
        tower->setContentSize({40, 40});
        tower->setPosition(place);
        _stage->addChild(tower, z);
    };
    build("crossbow", {300, 300}, 0);
    ASSERT_TRUE(manager().dispatch("built"));
    const engine::Node* hand = getNodeByPath(manager().getCurrent(), "content/hand");
    ASSERT_TRUE(hand);
    pass(0.5f);
    const auto handAt = [hand] { return hand->getParent()->convertToWorldSpace(hand->getPosition()); };
    const engine::Vec2 pressing = handAt();
    EXPECT_LT(pressing.distance({300, 300}), 1);

    build("gunman", {600, 300}, 0);
    pass(0.5f);
    EXPECT_LT(handAt().distance(pressing), 1) << "a gunman, named first";
    build("crossbow", {100, 300}, -1);
    pass(0.5f);
    EXPECT_LT(handAt().distance(pressing), 1) << "a crossbow before it among the children";
    EXPECT_THAT(takeReports(), IsEmpty());
}

// A bubble that finds no place near its target in line with it, on any side, takes another shape of the same words
// in which it does: narrower and taller between a wall and a target fenced above, below and beyond; wider and
// shorter under the screen's top edge above a target fenced round. Its words stay at their size, in the bubble, and
// its cross at its corner; with the fences gone, it takes its own shape back.
TEST_F(Tutorials, TakeAnotherShapeOfTheirBubbleWhereItFindsNoPlaceNearInLineWithItsTarget) {
    const struct {
        const char* what;
        engine::Rect target;
        std::vector<engine::Rect> fences;
        bool narrower;
    } cases[] = {
        {"narrower and taller",
         {1000, 300, 60, 60},
         {{0, 0, 600, 768}, {990, 370, 376, 398}, {990, 0, 376, 290}, {1070, 0, 296, 768}},
         true},
        {"wider and shorter", {600, 570, 60, 60}, {{0, 0, 590, 620}, {670, 0, 696, 620}, {590, 0, 80, 560}}, false},
    };
    std::string list;
    std::string run;
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        std::string avoid;
        for (std::size_t fence = 0; fence < cases[index].fences.size(); ++fence) {
            avoid += fmt::format("{}stage/fence{}_{}", fence == 0 ? "" : "|", index, fence);
        }
        const std::string id = "shaped" + std::to_string(index);
        writeShapedPage(id, fmt::format("stage/face{}", index), avoid);
        list += "<" + id + " filename='ini/tutorial/" + id + ".xml'/>";
        run += on("go" + std::to_string(index), id);
    }
    writeCatalogue(list, run);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const auto& [what, target, fences, narrower] = cases[index];
        addBlock(fmt::format("face{}", index), target);
        for (std::size_t fence = 0; fence < fences.size(); ++fence) {
            addBlock(fmt::format("fence{}_{}", index, fence), fences[fence]);
        }
        manager().dispatch("go" + std::to_string(index));
        pass(1);
        Tutorial* page = manager().getCurrent();
        ASSERT_TRUE(page) << what;
        engine::Node* hint = getNodeByPath(page, "content/hint");
        const auto* text = getNodeByPath<Text>(hint, "text");
        engine::Node* tail = hint->getChildByName("tail");
        const engine::Rect bubble = getShownBox(*hint->getChildByName("bubble"));
        EXPECT_TRUE(tail->isVisible()) << what << ": it points at its target";
        EXPECT_LE(bubble.distanceTo(target), 60) << what << ": from near";
        for (const engine::Rect& fence : fences) {
            EXPECT_FALSE(bubble.overlaps(fence, 0.5f)) << what << ": clear of the fences";
        }
        if (narrower) {
            EXPECT_LT(bubble.size.width, 400) << what;
            EXPECT_GT(bubble.size.height, 124) << what;
        } else {
            EXPECT_GT(bubble.size.width, 440) << what;
            EXPECT_LT(bubble.size.height, 124) << what;
        }
        EXPECT_NEAR(std::abs(text->getScaleY()), 1, 0.001f) << what << ": the words keep their size";
        const engine::Rect words = getShownBox(*text);
        EXPECT_TRUE(words.liesWithin(bubble, 0.5f)) << what << ": the words lie in the bubble";
        EXPECT_LE(words.size.height, text->getStretch().size.height + 0.5f) << what << ": and in their box";
        const engine::Node* close = getNodeByPath(hint, "menu/close");
        EXPECT_NEAR(bubble.maxX() - (hint->getPosition().x + close->getPosition().x), 14, 0.5f) << what;
        EXPECT_NEAR(bubble.maxY() - (hint->getPosition().y + close->getPosition().y), 14, 0.5f) << what;
        // With room round the target again, it takes its layout's shape back.
        for (std::size_t fence = 0; fence < fences.size(); ++fence) {
            _stage->getChildByName(fmt::format("fence{}_{}", index, fence))->setVisible(false);
        }
        pass(1);
        const engine::Rect again = getShownBox(*hint->getChildByName("bubble"));
        EXPECT_NEAR(again.size.height, 124, 0.5f) << what << ": its own shape again";
        EXPECT_TRUE(tail->isVisible()) << what;
        EXPECT_LE(again.distanceTo(target), 60) << what;
        closeCurrent();
        for (const auto& child : std::vector(_stage->getChildren().begin(), _stage->getChildren().end())) {
            child->removeFromParent();
        }
    }
    EXPECT_THAT(takeReports(), IsEmpty());
}

// A bubble fenced in so that no shape of it stands near its target, between a panel and the target, looks again as
// soon as the panel moves off, though the target and the words stay as they were: it finds the room that the panel
// left, in a narrower shape.
TEST_F(Tutorials, LookAgainForAShapeOfTheirBubbleOnceAPanelThatFencedItInMovesOff) {
    writeShapedPage("fenced", "stage/face", "stage/panel|stage/above|stage/below|stage/beyond");
    writeCatalogue("<fenced filename='ini/tutorial/fenced.xml'/>", on("go", "fenced"));
    const engine::Rect target(1000, 300, 60, 60);
    addBlock("face", target);
    engine::Node& panel = addBlock("panel", {0, 0, 900, 768});
    addBlock("above", {990, 370, 376, 398});
    addBlock("below", {990, 0, 376, 290});
    addBlock("beyond", {1070, 0, 296, 768});
    ASSERT_TRUE(manager().dispatch("go"));
    pass(2);
    engine::Node* hint = getNodeByPath(manager().getCurrent(), "content/hint");
    ASSERT_TRUE(hint);
    ASSERT_GT(getShownBox(*hint->getChildByName("bubble")).distanceTo(target), 60) << "no room near it yet";

    panel.setPosition({-300, 0});
    pass(1);
    const engine::Rect bubble = getShownBox(*hint->getChildByName("bubble"));
    EXPECT_TRUE(hint->getChildByName("tail")->isVisible());
    EXPECT_LE(bubble.distanceTo(target), 60);
    EXPECT_LT(bubble.size.width, 400);
    EXPECT_FALSE(bubble.overlaps(getShownBox(panel), 0.5f));
    EXPECT_THAT(takeReports(), IsEmpty());
}

class ShippedTutorials : public GameTest {};

// The shipped catalogue: every page is there, every link names a listed tutorial, and a chain of "after" links
// stays within a named group, since an ungrouped one would count as seen at its first step. Every creep and boss has
// its page.
TEST_F(ShippedTutorials, LinkOnlyListedTutorialsWithinNamedGroups) {
    const auto& list = TutorialManager::shared().getList();
    ASSERT_GE(list.size(), 10u);
    for (const auto& [id, info] : list) {
        EXPECT_TRUE(engine::files().exists(info.filename)) << id;
        if (info.after.empty()) {
            continue;
        }
        ASSERT_TRUE(list.contains(info.after)) << id;
        EXPECT_FALSE(info.group.empty() && list.at(info.after).group.empty()) << id;
    }
    const auto document = xmlLoader::loadDoc("ini/tutorial/tutorials.xml");
    for (const char* kind : {"run", "close"}) {
        for (const pugi::xml_node mapping : document->document_element().child("events").child(kind).children()) {
            EXPECT_TRUE(list.contains(mapping.attribute("value").value())) << mapping.name();
        }
    }
    int enemies = 0;
    for (const auto& file : std::filesystem::directory_iterator(TINWALL_SOURCE_DIR "/data/ini/units")) {
        const std::string name = file.path().stem().string();
        if (name.starts_with("creep_") || name.starts_with("boss_")) {
            ++enemies;
            EXPECT_TRUE(engine::files().exists(UnitInfoIcon::getPagePath(name))) << name;
        }
    }
    EXPECT_GT(enemies, 20);
}

// A lesson whose wave waits for it and whose hand drags a card to tower places asks for a tower there: it ends with
// one built on one of those places, with the wave called or the battle over, or with its cross. A tap elsewhere, meant
// perhaps for a skill that the line before asked for, a tower built elsewhere or the hero sent would end it with the
// raiders' way still bare, and their wave no longer held.
TEST_F(ShippedTutorials, EndTheLessonsThatHoldAWaveOnlyWithWhatTheyAskFor) {
    const auto document = xmlLoader::loadDoc("ini/tutorial/tutorials.xml");
    const pugi::xml_node events = document->document_element().child("events");
    int lessons = 0;
    for (const pugi::xml_node run : events.child("run").children()) {
        if (!std::string_view(run.name()).starts_with("level_wave_")) {
            continue;
        }
        const std::string id = run.attribute("value").value();
        const auto page = xmlLoader::loadDoc(TutorialManager::shared().getList().at(id).filename);
        const pugi::xml_node root = page->document_element();
        std::vector<std::string> places;
        split(places, root.attribute("dragto").value(), '|');
        if (places.empty()) {
            continue;
        }
        ++lessons;
        EXPECT_FALSE(strToBool(root.attribute("closebytap").value())) << id;
        EXPECT_FALSE(root.attribute("counttapforclose")) << id;
        std::vector<std::string> builtOn;
        for (const pugi::xml_node close : events.child("close").children()) {
            const std::string_view event = close.name();
            if (close.attribute("value").value() != id) {
                continue;
            }
            if (event.starts_with("level_build_on_")) {
                builtOn.emplace_back(event.substr(std::string_view("level_build_on_").size()));
                EXPECT_TRUE(strToBool(close.attribute("meanwhile").value()))
                    << id << ": a tower built there as it waits its turn does what it asks";
            } else {
                EXPECT_THAT(event, AnyOf("level_startwave", "level_finish")) << id;
            }
        }
        for (std::string& place : places) {
            place = place.substr(place.rfind('/') + 1);
        }
        EXPECT_THAT(builtOn, UnorderedElementsAreArray(places)) << id;
    }
    EXPECT_GE(lessons, 3);
}

// The first level's lessons for the time before its first wave end as that wave sets out, by an event that names the
// waves left after it: with a wave more or less on either difficulty they would end no more, and come back to a player
// who called the wave at once.
TEST_F(ShippedTutorials, NameTheFirstLevelsFirstWaveByTheWavesLeftAfterItOnBothDifficulties) {
    const auto map = xmlLoader::loadDoc("ini/maps/map0.xml");
    std::set<std::string> firstWaveSetOut;
    for (const char* waves : {"waves", "waves_hard"}) {
        const pugi::xml_object_range list = map->document_element().child(waves).children("wave");
        firstWaveSetOut.insert(fmt::format("level_waves_left_{}_1", std::distance(list.begin(), list.end()) - 1));
    }
    ASSERT_EQ(firstWaveSetOut.size(), 1u) << "the two difficulties have waves of different counts";
    const auto document = xmlLoader::loadDoc("ini/tutorial/tutorials.xml");
    const std::regex onTheFirstLevel(R"(level_waves_left_\d+_1)");
    int named = 0;
    for (const pugi::xml_node close : document->document_element().child("events").child("close").children()) {
        if (std::regex_match(close.name(), onTheFirstLevel)) {
            ++named;
            EXPECT_TRUE(firstWaveSetOut.contains(close.name()))
                << close.name() << " for " << close.attribute("value").value();
        }
    }
    EXPECT_GE(named, 2);
}

} // namespace

TEST(TutorialLevelText, KeepsTheCampaignNumbersAndSetsOtherMapsApart) {
    const struct {
        LevelDescriptor level;
        const char* expected;
    } cases[] = {
        {{0, GameMode::Normal}, "1"},
        {{2, 1, GameMode::Hard}, "3_2"},
        {{0, GameMode::Survival}, "survival_1"},
        {{1, GameMode::Tournament}, "tournament_2"},
    };
    for (const auto& [level, expected] : cases) {
        EXPECT_EQ(TutorialManager::levelText(level), expected);
    }
}

// A hand keeps clear of a button's picture beside its words, where it stands, but a plate under the words is the
// face itself.
TEST_F(Tutorials, TellAPictureOnAButtonsFaceFromItsPlate) {
    loadSheets();
    const std::string button = R"(<node template="ini/templates/button.xml" imagesize="220x76" text="deck_scout">)";
    const std::string icon = R"(<node type="sprite" name="icon" image="icons::small/scout.png" pos="-78x0"/>)";
    const struct {
        std::string layout;
        bool hasPicture;
    } cases[] = {
        {button + "</node>", false},
        {button + R"(<node name="content">)" + icon + "</node></node>", true},
        {button + R"(<node name="content" visible="no">)" + icon + "</node></node>", false},
    };
    int file = 0;
    for (const auto& [layout, hasPicture] : cases) {
        const std::string name = "button" + std::to_string(++file) + ".xml";
        write(name, layout);
        const IntrusivePtr<engine::Node> node = xmlLoader::load_node(name);
        ASSERT_TRUE(node) << layout;
        const std::vector<engine::Rect> pictures = tutorial::findFacePictures(*node);
        ASSERT_EQ(pictures.size(), hasPicture ? 1u : 0u) << layout;
        if (hasPicture) {
            EXPECT_NEAR(pictures.front().center().x - tutorial::getFaceBox(*node).center().x, -78, 1);
        }
        EXPECT_FALSE(tutorial::findLabelBoxes(*node).empty()) << layout;
    }
}
