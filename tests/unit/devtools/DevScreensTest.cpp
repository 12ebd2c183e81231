/*
 * Builds two developer screens from small XML files that each fixture writes, then checks the
 * nodes that come out. The first fixture lists A/B tests and a layout for the cheat node that
 * shows them; the second lists as many tutorials as a test asks for. The files must be written
 * before the screen is loaded or created, since that is when they are read.
 */
#include "devtools/ABTestCheatNode.h"
#include "devtools/CheatNode.h"
#include "devtools/TestScene.h"

#include "engine/scene/Director.h"
#include "engine/widgets/Text.h"
#include "support/GameTest.h"
#include "zb/NodeUtils.h"
#include "zb/xml/XmlLoader.h"

namespace {

class ABTestList : public GameTest {
protected:
    ABTestList() {
        write("ini/ab_tests.xml", "<tests><Fuel><variant value='yes'/></Fuel><Hp><variant value='x'/></Hp></tests>");
        // Three text lines stand against two tests, so one line is left over to show that it is
        // not touched.
        write("dev/list.xml", R"(<node type="abtest_cheat_node"><node type="ui_layout" name="tests" layout="vertical">
                                   <node type="ui_text" name="0" text="a"/><node type="ui_text" name="1" text="b"/>
                                   <node type="ui_text" name="2" text="c"/></node>
                                 <node type="menu" name="menu"><node type="menuitem" name="ab" callback="ab"/></node>
                                 </node>)");
    }

    IntrusivePtr<ABTestCheatNode> enter() {
        const auto node = xmlLoader::load_node<ABTestCheatNode>("dev/list.xml");
        _stage->addChild(node);
        return node;
    }
    static std::string line(engine::Node& node, const std::string& index) {
        return getNodeByPath<engine::ui::Text>(&node, "tests/" + index)->getString();
    }
};

} // namespace

TEST_F(ABTestList, ShowsEachTestsVariantAndOnlyToDevelopers) {
    for (const bool developer : {false, true}) {
        // The phase is static and outlives each node, so it is set anew on each pass, before the
        // node enters the stage.
        CheatNode::_activationPhase = developer ? CheatNode::kShown : CheatNode::kHidden;
        const auto node = enter();
        EXPECT_EQ(line(*node, "0"), "Fuel_yes");
        EXPECT_EQ(line(*node, "1"), "Hp_x");
        EXPECT_EQ(line(*node, "2"), "c") << "a line beyond the tests keeps its text";
        EXPECT_EQ(node->isVisible(), developer);
        EXPECT_TRUE(node->get_callback_by_description("ab"));
        EXPECT_FALSE(node->get_callback_by_description("close"));
        node->removeFromParent();
    }
}

class TutorialViewer : public GameTest {
protected:
    // Each tutorial's page is a plain layer; "bare" names no file.
    void writeList(int count) {
        // The bare entry counts as the first, so a count of 45 gives it and t1 to t44.
        std::string list = "<bare/>";
        for (int i = 1; i < count; ++i) {
            list += "<t" + std::to_string(i) + " filename='ini/tutorial/page.xml'/>";
        }
        write("ini/tutorial/page.xml", "<node/>");
        write("ini/tutorial/tutorials.xml", "<tutorials><list>" + list + "</list><events/></tutorials>");
    }
};

TEST_F(TutorialViewer, ListsEveryTutorialInColumnsThatStartAgainAtTheBottom) {
    writeList(45);
    const auto scene = TestScene::create();
    ASSERT_TRUE(scene);
    const engine::Node* menu = scene->getChildByName("menu_tutorials");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->getChildrenCount(), 45U);
    EXPECT_EQ(scene->getTutorialFiles().front(), "");
    const float height = engine::director().getDesignSize().height;
    // The lowest row is at 20 and rows are 20 apart, with 20 kept free at the top. A height of
    // 640, for example, gives 600 / 20 + 1 = 31 rows: t30 ends the first column at 620 and t31
    // opens the next at x 300. The list must be longer than one column, or the last lookup finds
    // no child.
    const auto rows = static_cast<std::size_t>((height - 20 - 20) / 20) + 1;
    EXPECT_EQ(menu->getChildByName("bare")->getPosition(), engine::Vec2(0, 20));
    EXPECT_EQ(menu->getChildByName("t" + std::to_string(rows - 1))->getPosition(),
              engine::Vec2(0, 20 + 20 * static_cast<float>(rows - 1)));
    EXPECT_EQ(menu->getChildByName("t" + std::to_string(rows))->getPosition(), engine::Vec2(300, 20));
}

TEST_F(TutorialViewer, ANewPageTakesThePlaceOfTheLast) {
    writeList(3);
    const auto scene = TestScene::create();
    scene->tutorialShow(1);
    // This reference keeps the first page alive after it is replaced, so its parent can still be
    // read.
    const IntrusivePtr<Tutorial> first(scene->getShownTutorial());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getParent(), scene.get());
    EXPECT_EQ(first->getName(), "t1");
    scene->tutorialShow(0);
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_TRUE(scene->getShownTutorial());
    EXPECT_EQ(scene->getShownTutorial()->getName(), "bare");
    EXPECT_EQ(scene->getShownTutorial()->getParent(), scene.get());
}
