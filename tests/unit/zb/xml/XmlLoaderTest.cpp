/*
 * Checks how layouts in XML become trees of nodes: the order in which macros, templates,
 * attributes and elements are applied, what is cached, and what is reported when something is
 * wrong. The tests write small files, load them and examine the resulting nodes along with the
 * reports gathered on the way. The last ones cover nine-slice rectangles, scroll menus, layered
 * settings and the factory that makes nodes from type names.
 */
#include "zb/xml/XmlLoader.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "support/XmlTest.h"
#include "zb/Config.h"
#include "zb/Factory.h"
#include "zb/NodeUtils.h"
#include "zb/nodes/NodeExt_.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/zbMenuItem.h"

using namespace engine;
using testing::ElementsAre;
using XmlLoaderTest = XmlTest;
namespace macros = xmlLoader::macros;

namespace {

// Writes down what the loader tells it.
struct Probe final : NodeExt_ {
    // Claims x alone among the properties that have ids. Returning false leaves a property to the
    // usual handling, which is why y still moves the probe while x stays 0.
    bool setProperty(int id, const std::string& value) override { return id == xmlLoader::kX && note("x=" + value); }
    bool setProperty(const std::string& name, const std::string& value) override {
        return name == "own" && note("own=" + value);
    }
    // Noted before being passed on, so the log shows when the element arrived, whatever the base
    // class then does with it.
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override {
        note("<" + tag + ">");
        return NodeExt::loadXmlEntity(tag, element);
    }
    void onLoaded() override { note("loaded"); }
    // Returns true so that it can end a condition: noting a property also counts as taking it.
    bool note(std::string entry) {
        log.push_back(std::move(entry));
        return true;
    }

    std::vector<std::string> log;
};

} // namespace

// The template's x is noted first, as 4, with the macro given by the outer node. The outer type
// wins over the template's sprite, the outer y of 2 over its 1, and each file's elements follow
// its own attributes. The value of "own" reaches the probe unexpanded, and the macro is still set
// after the load.
TEST_F(XmlLoaderTest, AppliesMacrosThenTemplateThenAttributesThenElements) {
    Factory::shared().book<Probe>("probe");
    write("base.xml", R"(<n type="sprite" x="##n##" y="1"><first/></n>)");
    auto* probe = show<Probe>(R"(<n own="##n##" type="probe" template="##file##" macroses="n:4,file:base.xml" y="2">
                                     stray text<second/></n>)");
    ASSERT_TRUE(probe);
    EXPECT_THAT(probe->log, ElementsAre("x=4", "<first>", "own=##n##", "<second>", "loaded"));
    EXPECT_EQ(probe->getPosition(), Vec2(0, 2));
    EXPECT_EQ(macros::get("n"), "4");
}

TEST_F(XmlLoaderTest, ChildElementsChangeTheChildrenThatTheyName) {
    write("inner.xml", R"(<n type="node"><node type="node"/></n>)");
    write("base.xml", R"(<n type="node"><children>
        <node type="node" name="a"><node type="node" name="b"/></node><other type="node"/></children></n>)");
    Node* root = show(R"(<n template="base.xml">
        <node name="a" template="inner.xml" pos="1x2" x="5"/>
        <node path="a/b" tag="9"/>
        <node path="." tag="3"/>
        <children validate=""><node type="node"/></children></n>)");
    // Only "a" counts: neither <other> in the template nor the node under the <children> with an
    // empty validate becomes a child.
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(root->getTag(), 3);
    // The x of 5 replaces the 1 from pos, and the 2 stays.
    EXPECT_EQ(getNodeByPath(root, "a")->getPosition(), Vec2(5, 2));
    // The template is applied to the node already there, so "a" keeps "b" and gains the child from
    // inner.xml.
    EXPECT_EQ(getNodeByPath(root, "a")->getChildrenCount(), 2u);
    EXPECT_EQ(getNodeByPath(root, "a/b")->getTag(), 9);
}

TEST_F(XmlLoaderTest, ReportsEachMistakeByNameAndCarriesOn) {
    // The tag is left unclosed, so parsing fails, yet the node that uses it as a template must
    // still be built.
    write("broken.xml", "<n type='node'");
    Node* root = show(R"(<n type="layerext" colour="red" abtests="t:a" sound="harmless" tag="##nomacro##">
        <node type="sprit"/>
        <node name="absent" x="1"/>
        <node type="runevent"/>
        <node type="node" template="nofile.xml"/>
        <node type="node" name="plain" template="broken.xml"><events/></node>
        <node type="menuitem" callback="clsoe" animation="Sequence[FadeOt[1],Show[]]"/>
        <components><node/></components>
        <events><event name="e"><runactoin/><playsound target="ignored"/></event></events></n>)");
    // The three are the node whose template is absent, the one whose template is malformed, and
    // the menu item. The unknown type, the unmatched name and the event of the wrong kind add
    // nothing.
    EXPECT_EQ(root->getChildrenCount(), 3u);
    EXPECT_THAT(takeReports(),
                ElementsAre("property: colour", "macro: nomacro", "type: sprit", "type: (none) for the node 'absent'",
                            "type: runevent (of the wrong kind here)", "file: nofile.xml",
                            "file: broken.xml (malformed)", "property: <events> on the plain node 'plain'",
                            "callback: clsoe", "action: FadeOt[1]", "type: node (of the wrong kind here)",
                            "type: runactoin"));

    xmlLoader::bookPlainAttribute("note");
    EXPECT_FALSE(xmlLoader::setProperty(root, "note", ""));
    EXPECT_FALSE(xmlLoader::trySetProperty(root, "optional", ""));
}

TEST_F(XmlLoaderTest, TemplateThatIncludesItselfEnds) {
    write("self.xml", R"(<n type="node" template="self.xml"/>)");
    write("tree.xml", R"(<n type="node"><node template="tree.xml"/><node template="tree.xml"/></n>)");
    // A file that is its own template gives no node at all, whereas one that only has itself among
    // its children still gives its root.
    EXPECT_FALSE(xmlLoader::load_node("self.xml"));
    xmlLoader::load(_stage, "self.xml");
    EXPECT_TRUE(xmlLoader::load_node("tree.xml"));
    EXPECT_THAT(takeReports(),
                testing::IsSupersetOf({"file: self.xml (includes itself)", "file: tree.xml (includes itself)"}));
}

// In the game no hook listens, and the log is all that tells of a layout with a hole in it.
TEST_F(XmlLoaderTest, LogsATemplateThatIsNotThereAndBuildsTheRest) {
    // The former hook is kept and put back below, for it is shared by the whole process.
    const DiagnosticsHook hook = setDiagnosticsHook(nullptr);
    std::vector<std::string> logged;
    setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    Node* root = show(R"(<n type="node">
        <node type="node" name="kept"/>
        <node name="built" template="gone/built.xml"/>
        <node name="kept" template="gone/applied.xml" tag="4"/></n>)");
    // The sink writes to a local list by reference, so it has to be taken away before the test
    // returns.
    setLogSink({});
    setDiagnosticsHook(hook);

    ASSERT_TRUE(root);
    // "built" has no type of its own, so without its template there is nothing to make. "kept"
    // exists already, and its tag is applied even though its template is absent.
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(root->getChildByName("kept")->getTag(), 4);
    EXPECT_THAT(logged, ElementsAre("gone/built.xml: no such template", "gone/applied.xml: no such template"));
}

TEST_F(XmlLoaderTest, CachedDocumentsStayWholeAndFollowTheirPreparers) {
    // Static because the loader goes on calling it through its address after it is added.
    static struct : PrepareXmlService {
        // The tag tells how many times a document has been prepared: 10 after the first run, 20
        // after the second.
        void prepare(pugi::xml_node root) override { root.attribute("tag") = ++runs * 10; }
        int runs = 0;
    } service;
    write("a.xml", R"(<?xml version="1.0"?><!-- note --><n type="node" tag="1"/>)");
    const auto loadTag = [] { return xmlLoader::load_node("a.xml")->getTag(); };

    EXPECT_EQ(loadTag(), 1);
    EXPECT_EQ(loadTag(), 1);
    xmlLoader::addPrepareXmlService(&service);
    // Adding a preparer makes the cached document stale, so the 1 is gone. The next load still
    // gives 10, as preparing is done once for a cached document and not at each load.
    EXPECT_EQ(loadTag(), 10);
    EXPECT_EQ(loadTag(), 10);
    xmlLoader::flushDocumentCache();
    EXPECT_EQ(loadTag(), 20);
}

TEST_F(XmlLoaderTest, MacrosNestAndEnd) {
    {
        const macros::Temporal scope{{"a", "##b##x"}, {"b", "y"}, {"loop", "-##loop##"}};
        // Expansion repeats on its own result: ##a## gives ##b##x, and that gives yx. A marker
        // without a partner stays as text.
        EXPECT_EQ(macros::parse("<##a##> ## lone"), "<yx> ## lone");
        // A macro that contains itself would grow for ever; expansion has to stop and report it.
        EXPECT_LT(macros::parse("##loop##").size(), 1000u);
    }
    // The scope has closed, so the macro is unknown again: its bare name is left in the text and
    // reported.
    EXPECT_EQ(macros::parse("##a##"), "a");
    EXPECT_THAT(takeReports(), ElementsAre("macro: loop", "macro: a"));
}

TEST_F(XmlLoaderTest, NineSlicesListedImagesThatHaveASize) {
    write("ini/textures.xml", R"(<t><i path="wide" left="10" right="10" bottom="15" top="5"/>
                                    <i path="images/ui/panel.png" left="8" top="4"/></t>)");
    // The margins are taken off each side: 100 - 10 - 10 = 80 wide and 50 - 15 - 5 = 30 high, with
    // y counted from the top margin. The normalized form divides by the size, so 30 / 50 gives
    // 0.6.
    EXPECT_EQ(xmlLoader::getRect9Scale("wide", false, {0, 0, 100, 50}), Rect(10, 5, 80, 30));
    EXPECT_EQ(xmlLoader::getRect9Scale("wide", true, {0, 0, 100, 50}), Rect(0.1f, 0.1f, 0.8f, 0.6f));

    auto* sprite = show<Sprite>(R"(<n type="sprite" image="images/ui/panel.png"/>)");
    const Rect center = sprite->getCenterRectNormalized();
    EXPECT_FLOAT_EQ(center.origin.x * sprite->getContentSize().width, 8);
    xmlLoader::check9Scale(sprite, "wide");
    EXPECT_EQ(sprite->getCenterRectNormalized(), center);
}

TEST_F(XmlLoaderTest, FillsAndAlignsAScrollMenu) {
    auto* menu = show<ScrollMenu>(R"(<n type="scrollmenu" cols="2" gridsize="100x-50" alignstartpos="0x200">
        <items><i name="a" imageN="images/square.png"/><i/><i/><i name="a" tag="7"/></items>
        <children_nonscissor><node type="node" name="frame"/></children_nonscissor></n>)");
    // Four entries make three items, since the second "a" changes the first and gives it the tag
    // 7.
    ASSERT_EQ(menu->getItemsCount(), 3);
    EXPECT_EQ(menu->getItem(0)->getTag(), 7);
    // Item 2 begins the second row, and items sit at the middle of their cells: x is 100 / 2 = 50,
    // and y is 200 - 50 - 25 = 125.
    EXPECT_EQ(menu->getItem(2)->getPosition(), Vec2(50, 125));
    EXPECT_EQ(menu->getChildByName("frame")->getParent(), menu);

    // A layout changes the items of its template by name.
    write("list.xml", R"(<n type="scrollmenu"><items><i name="b"/><i name="c"/></items></n>)");
    auto* changed = show<ScrollMenu>(R"(<n template="list.xml"><items><i name="c" tag="3"/><i name="d"/></items></n>)");
    // "c" is found in the template and changed, while "d" is not found and is added.
    ASSERT_EQ(changed->getItemsCount(), 3);
    EXPECT_EQ(changed->getItemByName("c")->getTag(), 3);
}

TEST_F(XmlLoaderTest, SettingsFollowTheirOrderOfPrecedence) {
    write("ini/config.xml", R"(<c><platforms><android><b>2</b><c>2</c></android><ios><a>9</a></ios></platforms>
                                  <a>1</a><b>1</b><empty/></c>)");
    write("ini/config_override.xml", "<c><platforms><android><d>4</d></android></platforms><c>3</c><d>3</d></c>");
    Config& config = Config::shared();
    config.load("ini/absent.xml");
    for (const char* name : {"a", "empty", "e"}) {
        config.setDefaultValue(name, "5");
    }
    // From weakest to strongest: default, plain value, platform value, override, platform value of
    // the override. So b takes 2 over 1, c takes 3 over the platform's 2, and d takes 4 over 3.
    // The ios value is passed over, and the default fills in only e, since "empty" counts as set.
    EXPECT_EQ(config.getSettings().string(), "a:1,b:2,c:3,d:4,e:5,empty,platforms");
    EXPECT_EQ(config.get<int>("absent", 6), 6);
    // A setting that is present without a value reads as 0; the fallback is for absent ones.
    EXPECT_EQ(config.get<int>("empty", 6), 0);
    EXPECT_EQ(config.getKeyByValue("3"), "c");
}

TEST_F(XmlLoaderTest, FactoryKeepsFirstBookingsAndDropsFailedObjects) {
    struct Failing : Node {
        bool init() override { return false; }
    };
    Factory& factory = Factory::shared();
    // The name is taken already, so this booking is ignored and the build below still gives a real
    // sprite.
    factory.book<Failing>("sprite");
    factory.book<Failing>("failing");
    EXPECT_TRUE(factory.build<Sprite>("sprite"));
    // An object whose init fails is not handed out; the caller gets null.
    EXPECT_FALSE(factory.build("failing"));

    for (const char* type : {"node",     "bmlabel",   "label",      "menu",         "scrollmenu",    "menuitem",
                             "layer",    "layerext",  "nodeext",    "spriteext",    "menuext",       "progresstimer",
                             "slider",   "draggable", "spine",      "particles",    "clipping_node", "ui_layout",
                             "ui_image", "ui_text",   "ui_editbox", "ui_textfield", "ui_scroll",     "ui_button"}) {
        EXPECT_TRUE(factory.build<Node>(type)) << type;
    }
}
