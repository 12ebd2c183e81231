/*
 * Checks what attribute values written in XML become on live nodes. Most tests show a small piece
 * of markup, which sets the properties while the node is built, and then read the node's state
 * back; some go on to change the node or set a property directly. Macro scopes and language files
 * have to be in place before the markup is shown, since the text is expanded and translated as it
 * is applied.
 */
#include "zb/xml/Properties.h"

#include "engine/render/ProgressTimer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/widgets/ScrollView.h"
#include "support/XmlTest.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Text.h"
#include "zb/xml/Macros.h"

using namespace engine;
using PropertiesTest = XmlTest;

// Sweeps the ids from 0 to 129, giving each to a fresh plain node, so that no property is tried on
// a node which an earlier one has changed.
TEST_F(PropertiesTest, EveryIdIsTakenOnAPlainNodeButThoseLeftToItsHook) {
    // The name already has an id, and booking it again does not move it: it stays 21 and does not
    // become 500.
    xmlLoader::bookProperty("pos", 500);
    EXPECT_EQ(xmlLoader::strToPropertyType("pos"), 21);

    std::vector<std::string> refused;
    int named = 0;
    for (int id = 0; id < 130; ++id) {
        const std::string name = xmlLoader::propertyTypeToStr(id);
        const bool isTaken =
            xmlLoader::setProperty(show("<n type='node'/>"), id, name == "shaderprogram" ? "default" : "");
        // An id without a name must be refused. With 81 named, that covers 49 of the 130.
        EXPECT_FALSE(name.empty() && isTaken) << id;
        named += !name.empty();
        if (!name.empty() && !isTaken) {
            refused.push_back(name);
        }
    }
    // A new property with an id in this range changes the count, and also the list below if a
    // plain node does not take it. As it stands, 74 are taken and 7 refused, listed in the order
    // of their ids.
    EXPECT_EQ(named, 81);
    EXPECT_THAT(refused, testing::ElementsAre("enabled", "path", "template", "progresstype", "percent", "midpoint",
                                              "barchangerate"));
}

TEST_F(PropertiesTest, NodeAndProgressTimer) {
    auto* timer = show<ProgressTimer>(R"(<n type="progresstimer" image="images/ui/bar_red.png" progresstype="bar"
        percent="40" midpoint="0x0.5" blending="additive" scale="2x3" opacity="300" shaderprogram="grayscale"/>)");
    EXPECT_GT(timer->getContentSize().width, 1);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Bar);
    EXPECT_EQ(timer->getPercentage(), 40);
    // The blending is set on the timer but has to arrive at the sprite that it draws with.
    EXPECT_EQ(timer->getSprite()->getBlendFunc(), BlendFunc::kAdditive);
    EXPECT_EQ(Vec2(timer->getScaleX(), timer->getScaleY()), Vec2(2, 3));
    // The opacity is kept in a byte and wraps rather than stopping at the top: 300 - 256 = 44.
    EXPECT_EQ(timer->getOpacity(), 44);

    // A shader that can't be found is reported, and the node keeps the program it had.
    xmlLoader::setProperty(timer, "shaderprogram", "shaders/absent");
    EXPECT_EQ(timer->getShaderProgram(), shaders().getGrayscale());
    EXPECT_FALSE(takeReports().empty());
}

TEST_F(PropertiesTest, TextIsExpandedTranslatedAndExpandedAgain) {
    write("lang/lang.xml", "<l><languages><l en='en.plist'/></languages></l>");
    write("en.plist", "<plist><dict><key>wave_title</key><string>Wave ##wave##</string></dict></plist>");
    // The text goes through three steps: ##key## becomes wave_title, the language file turns that
    // into "Wave ##wave##", and the second expansion makes it "Wave 3". The scope has to be open
    // while the label is built.
    const xmlLoader::macros::Temporal scope{{"key", "wave_title"}, {"wave", "3"}};
    auto* label = show<Text>(R"(<n type="label" font="fonts/display.ttf" fontsize="20" text="##key##" textalign="Left"
                                   enableoutline="width:2" enableshadow="color:FF000080"/>)");
    EXPECT_EQ(label->getString(), "Wave 3");
    EXPECT_EQ(label->getFormat().horizontal, TextHAlignment::Right);
    // An effect may be given in part. The outline names only its width and comes out opaque black;
    // the shadow names only its colour and comes out with an offset of 2 and -2.
    EXPECT_EQ(label->getEffects().outlineColor, Color4B(0, 0, 0, 255));
    EXPECT_EQ(label->getEffects().outlineWidth, 2);
    EXPECT_EQ(label->getEffects().shadowOffset, Vec2(2, -2));
}

// A stretched text that wraps is sized by its text, font, width and box alone: neither the order of its attributes
// nor what it was shrunk to before changes what it shows, so it grows back once it has the room.
TEST_F(PropertiesTest, AWrappedTextFitsItsBoxInAnyOrderAndGrowsBackWithRoom) {
    write("lang/lang.xml", "<l><languages><l en='en.plist'/></languages></l>");
    write("en.plist", "<plist><dict><key>long</key><string>Hold the road and keep the raiders away from the gate "
                      "until the very last of their waves has gone by</string>"
                      "<key>short</key><string>Hold on</string></dict></plist>");
    // The same four attributes each time, so any difference in scale can come only from their
    // order.
    const std::vector<std::string> orders = {
        R"(fontsize="22" text="long" textwidth="200" strech="200x60:min[max:1]")",
        R"(fontsize="22" strech="200x60:min[max:1]" textwidth="200" text="long")",
        R"(fontsize="22" textwidth="200" strech="200x60:min[max:1]" text="long")",
        R"(text="long" strech="200x60:min[max:1]" textwidth="200" fontsize="22")",
    };
    std::vector<float> scales;
    for (const std::string& attributes : orders) {
        SCOPED_TRACE(attributes);
        auto* label = show<Text>("<n type=\"label\" " + attributes + "/>");
        ASSERT_NE(label, nullptr);
        const Size shown = label->getBoundingBox().size;
        EXPECT_LT(label->getScaleX(), 1);
        // The bounding box includes the scale, so this is the size on screen, with half a unit
        // allowed for rounding.
        EXPECT_LE(shown.width, 200.5f);
        EXPECT_LE(shown.height, 60.5f);
        scales.push_back(label->getScaleX());

        // The string is a key here as well: "long" is shrunk again below only because the whole
        // sentence from the language file stands in for it.
        label->setString("short");
        EXPECT_EQ(label->getScaleX(), 1);
        label->setString("long");
        EXPECT_NEAR(label->getScaleX(), scales.back(), 1e-4f);
        // A box of the same width but 400 high has room for the sentence at full size, so the
        // earlier shrinking must leave no trace, in the scale or in the wrap width.
        strechNode(label, strToStrech("200x400:min[max:1]"));
        EXPECT_EQ(label->getScaleX(), 1);
        EXPECT_EQ(label->getDimensions().width, 200);
    }
    for (const float scale : scales) {
        EXPECT_NEAR(scale, scales.front(), 1e-3f);
    }

    // Two lines have room for a word longer than one: it shrinks onto a line of its own rather than break.
    auto* word = show<Text>(R"(<n type="label" fontsize="22" textwidth="100" strech="100x60:min[max:1]"/>)");
    word->setVerbatim("Konstantinopolskaya");
    EXPECT_EQ(word->getLayout().lineCount, 1);
    EXPECT_LE(word->getBoundingBox().size.width, 100.5f);

    // A name whose mark would stand alone under it shrinks until the word above can join the mark.
    auto* name = show<Text>(
        R"(<n type="label" fontttf="fonts/display.ttf" fontsize="28" textwidth="280" strech="280x62:min[max:1]"/>)");
    name->setVerbatim("Лязг Железнобоков (бот)");
    const auto& letters = name->getLayout().letters;
    // Spaces are not counted: 4 letters, 12 letters and the 5 characters of the mark make 21.
    // Index 3 is therefore the end of the first word and index 4 the start of the second.
    ASSERT_EQ(letters.size(), 21u);
    EXPECT_NE(letters[4].pen.y, letters[3].pen.y) << "the surname begins the second line";
    EXPECT_EQ(letters[4].pen.y, letters.back().pen.y) << "the mark stands with the surname";
    EXPECT_LE(name->getBoundingBox().size.width, 280.5f);

    // Two words too wide for one line wrap onto two, shrunk only to fit the box's height: the second word has no
    // company to be given from the line above.
    name->setVerbatim("Spindelmannsdorf Wheelwrightsohn");
    EXPECT_EQ(name->getLayout().lineCount, 2);
    EXPECT_GT(name->getScaleX(), 0.85f);
}

TEST_F(PropertiesTest, LayoutsFitTheirChildrenWhenTheyHaveAny) {
    Node* row = show(R"(<n type="ui_layout" layout="horizontal" size="500x20" do_layout="auto_size"/>)");
    // With no children to measure, the layout keeps the size it was given instead of shrinking to
    // nothing.
    EXPECT_EQ(row->getContentSize(), Size(500, 20));
    row = show(R"(<n type="ui_layout" layout="h" size="500x20"><node type="ui_layout" size="30x20"/>
                     <node type="ui_layout" size="40x20"/><node path="." do_layout="auto_size"/></n>)");
    // The widths add up, 30 + 40 = 70. The request to fit comes as a last element with the path
    // ".", when both children are already there.
    EXPECT_EQ(row->getContentSize(), Size(70, 20));

    auto* view = show<ui::ScrollView>(R"(<n type="ui_scroll" direction="both" layout="v" cascadeopacity="yes"/>)");
    EXPECT_EQ(view->getDirection(), ui::ScrollView::Direction::Both);
    // The layout and the cascading opacity are written on the scroll view but belong to its inner
    // container, which holds the content.
    EXPECT_EQ(view->getInnerContainer()->getLayoutType(), ui::Layout::Type::Vertical);
    EXPECT_TRUE(view->getInnerContainer()->isCascadeOpacityEnabled());
}
