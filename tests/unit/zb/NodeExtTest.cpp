/*
 * Loads layouts from XML and checks how extended nodes run their event lists, react to taps and
 * the back key, open and close layers, and find their parts. The lists write words into a trace
 * through a hook of the fixture, and a test compares the trace after each step. Mistakes in a
 * layout are expected as reports rather than as failures of the load.
 */
#include "zb/NodeExt.h"

#include "engine/app/Device.h"
#include "engine/input/EventDispatcher.h"
#include "support/XmlTest.h"
#include "zb/Config.h"
#include "zb/Factory.h"
#include "zb/Hooks.h"
#include "zb/nodes/LayerExt.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/XmlLoader.h"

using namespace engine;

namespace {

// Its layouts leave their trace with <setuserdata say="..."/>.
class NodeExtTest : public XmlTest {
protected:
    NodeExtTest() {
        frameworkHooks().writeUserData = [this](const std::string& key, const std::string& value) {
            _said += key == "say" ? value + " " : "";
        };
        // Buttons made from this template share one position unless the layout moves them, so
        // which of them gets a tap depends on their order.
        write("button.xml", R"(<n type="menuitem" sound="" imageN="images/ui/panel.png" pos="100x100"/>)");
    }

    // Reading empties the trace, so each check sees just what was said since the last one.
    std::string said() { return std::exchange(_said, {}); }
    void tap(Vec2 point) {
        events().dispatchTouch(TouchPhase::Began, point);
        events().dispatchTouch(TouchPhase::Ended, point);
    }
    void pressBack() { events().dispatchKey(KeyCode::Back, false); }

    std::string _said;
};

// The lists of a add up to "1 2", while the override of b discards 3 and leaves 4. A list without
// actions counts as not run.
TEST_F(NodeExtTest, ListsOfOneNameAppendUnlessOverridden) {
    NodeExt* node = showExt(R"(<n type="nodeext"><events>
        <e name="a"><setuserdata say="1"/></e> <e name="a"><setuserdata say="2"/></e>
        <e name="b"><setuserdata say="3"/></e> <e name="b" override="yes"><setuserdata say="4"/></e>
        <e name="empty"/></events></n>)");
    EXPECT_TRUE(node->runEvent("a") && node->runEvent("b"));
    EXPECT_FALSE(node->runEvent("empty"));
    EXPECT_EQ(said(), "1 2 4 ");
}

// Three buttons lie under the first tap. The hidden one is passed over although it comes last, and
// "go" covers "below". Its search climbs past the plain node to the inner list and stops there. No
// list is called "typo", which is reported.
TEST_F(NodeExtTest, TopmostButtonRunsTheNearestListUpTheTree) {
    show(R"(<n type="layerext">
        <events><e name="go"><setuserdata say="outer"/></e></events>
        <node type="nodeext">
            <events><e name="go"><setuserdata say="inner"/></e></events>
            <node type="node"><node type="menu">
                <node template="button.xml" callback="runevent:below"/>
                <node template="button.xml" callback="runevent:go"/>
                <node template="button.xml" callback="runevent:hidden" visible="no"/>
                <node template="button.xml" callback="runevent:typo" x="900"/>
            </node></node></node></n>)");
    tap({100, 100});
    EXPECT_EQ(said(), "inner ");
    tap({900, 100});
    EXPECT_THAT(takeReports(), testing::ElementsAre("callback: runevent:typo"));
}

TEST_F(NodeExtTest, LayerLivesFromAppearanceToClose) {
    write("popup.xml", R"(<n type="layerext" name="popup">
        <events><e name="appearance"><setuserdata say="hello"/></e><e name="on_exit"><setuserdata say="bye"/></e></events>
        <node type="menu"><node template="button.xml" callback="close"/></node></n>)");
    show(R"(<n type="layerext">
        <events><e name="appearance"><setuserdata say="first"/></e></events>
        <node type="menu"><node template="button.xml" callback="pushlayer:popup.xml"/></node></n>)");
    tap({100, 100});
    EXPECT_EQ(said(), "first hello ");
    // The same point now hits the popup's own button, which lies above the one that opened it. The
    // popup stays in the scene until time passes.
    tap({100, 100});
    EXPECT_TRUE(_scene->getChildByName("popup"));
    pass(0.1f);
    EXPECT_FALSE(_scene->getChildByName("popup"));
    EXPECT_EQ(said(), "bye ");
}

// The key passes over the front layer, which does not want it, and ends at the middle one, so the
// back layer says nothing. Once a layer is set as the key's dispatcher, the key runs an onexit
// list instead of a disappearance list.
TEST_F(NodeExtTest, BackKeyStopsAtTheFrontLayerThatWantsIt) {
    const auto layer = [&](const std::string& name, const std::string& wants) {
        return show<LayerExt>("<n type='layerext' dispatchbackbutton='" + wants + "'><events><e name='disappearance'>" +
                              "<setuserdata say='" + name +
                              "'/></e><e name='onexit'><setuserdata say='hook'/></e></events></n>");
    };
    layer("back", "yes");
    layer("middle", "yes");
    LayerExt* front = layer("front", "no");
    pressBack();
    EXPECT_EQ(said(), "middle ");
    setKeyDispatcherBackButton(front);
    pressBack();
    EXPECT_EQ(said(), "hook ");
}

TEST_F(NodeExtTest, BlockLayerHoldsInputUntilItsTimeIsUp) {
    auto* layer = show<LayerExt>("<n type='layerext'/>");
    layer->initBlockLayer("images/square.png");
    layer->pushBlockLayer(true, 1);
    // The two pushes hold for 2 seconds in all, neither for 1 nor for their sum of 3: the layer
    // still stands at 1.5 and runs at 2.1.
    layer->pushBlockLayer(true, 2);
    pass(1.5f);
    EXPECT_FALSE(layer->isRunning());
    pass(0.6f);
    EXPECT_TRUE(layer->isRunning());
    layer->pushBlockLayer(false, 9);
    // The pop ends the block without waiting for its 9 seconds.
    layer->popBlockLayer();
    EXPECT_TRUE(layer->isRunning());
}

TEST_F(NodeExtTest, LaterPartsFindTheBookedScreenAndMayOutliveIt) {
    std::string opened;
    setUrlOpener([&](const std::string& url) { return !(opened = url).empty(); });
    Config::shared().set("home", "https://example.org");
    write("part.xml", R"(<n template="button.xml" callback="close"/>)");
    auto* screen = show<LayerExt>("<n type='layerext'/>");
    screen->get_callback_by_description("openurl:home")(nullptr);
    EXPECT_EQ(opened, "https://example.org");

    IntrusivePtr<zbMenuItem> button;
    {
        // While this object lives, the screen is the one that loaded parts belong to. The button
        // never joins the screen's tree, so its "close" could not find the screen by climbing.
        const xmlLoader::ScopedDirectory directory(screen);
        button = xmlLoader::load_node<zbMenuItem>("part.xml");
    }
    button->activate();
    pass(0.1f);
    EXPECT_EQ(_stage->getChildrenCount(), 0u);
    // The screen has gone but the button is still owned here; pressing it again must do no harm.
    button->activate();
}

TEST_F(NodeExtTest, LoadsParametersComponentsAndParts) {
    struct Namer final : NodeComponent {
        void load(pugi::xml_node element) override { name = element.attribute("name").value(); }
        // Relies on load having run before. The name given to the owner shows up again in the path
        // of the report below.
        void onAdded() override { getOwner()->as_node_pointer()->setName(name); }
        std::string name;
    };
    Factory::shared().book<Namer>("namer");
    write("ui/a.xml",
          R"(<n><paramcollection><p name="pathto_ok" value="ok"/><pathto_bad>gone</pathto_bad></paramcollection>
        <components><namer name="screen"/></components><node name="ok" template="button.xml"/></n>)");
    NodeExt* node = showExt("<n type='nodeext'/>");
    node->load("ui", "a.xml");

    // Parameters may be written as name and value or as an element with text. A parameter that is
    // absent gives null silently, as does a part of another type; one that names a missing node
    // gives null and the single report.
    EXPECT_TRUE(node->getPartByParam<zbMenuItem>("pathto_ok"));
    EXPECT_FALSE(node->getPartByParam("pathto_optional"));
    EXPECT_FALSE(node->getChildByPath<LayerExt>("ok"));
    EXPECT_FALSE(node->getPartByParam("pathto_bad"));
    EXPECT_THAT(takeReports(), testing::ElementsAre("node: //screen/gone"));
}

} // namespace
