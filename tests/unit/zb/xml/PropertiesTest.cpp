#include "zb/xml/Properties.h"

#include "engine/render/ProgressTimer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/widgets/ScrollView.h"
#include "support/XmlTest.h"
#include "zb/ui/Text.h"
#include "zb/xml/Macros.h"

using namespace engine;
using PropertiesTest = XmlTest;

TEST_F(PropertiesTest, EveryIdIsTakenOnAPlainNodeButThoseLeftToItsHook) {
    xmlLoader::bookProperty("pos", 500);
    EXPECT_EQ(xmlLoader::strToPropertyType("pos"), 21);

    std::vector<std::string> refused;
    int named = 0;
    for (int id = 0; id < 130; ++id) {
        const std::string name = xmlLoader::propertyTypeToStr(id);
        const bool isTaken =
            xmlLoader::setProperty(show("<n type='node'/>"), id, name == "shaderprogram" ? "default" : "");
        EXPECT_FALSE(name.empty() && isTaken) << id;
        named += !name.empty();
        if (!name.empty() && !isTaken) {
            refused.push_back(name);
        }
    }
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
    EXPECT_EQ(timer->getSprite()->getBlendFunc(), BlendFunc::kAdditive);
    EXPECT_EQ(Vec2(timer->getScaleX(), timer->getScaleY()), Vec2(2, 3));
    EXPECT_EQ(timer->getOpacity(), 44);

    xmlLoader::setProperty(timer, "shaderprogram", "shaders/absent");
    EXPECT_EQ(timer->getShaderProgram(), shaders().getGrayscale());
    EXPECT_FALSE(takeReports().empty());
}

TEST_F(PropertiesTest, TextIsExpandedTranslatedAndExpandedAgain) {
    write("lang/lang.xml", "<l><languages><l en='en.plist'/></languages></l>");
    write("en.plist", "<plist><dict><key>wave_title</key><string>Wave ##wave##</string></dict></plist>");
    const xmlLoader::macros::Temporal scope{{"key", "wave_title"}, {"wave", "3"}};
    auto* label = show<Text>(R"(<n type="label" font="fonts/display.ttf" fontsize="20" text="##key##" textalign="Left"
                                   enableoutline="width:2" enableshadow="color:FF000080"/>)");
    EXPECT_EQ(label->getString(), "Wave 3");
    EXPECT_EQ(label->getFormat().horizontal, TextHAlignment::Right);
    EXPECT_EQ(label->getEffects().outlineColor, Color4B(0, 0, 0, 255));
    EXPECT_EQ(label->getEffects().outlineWidth, 2);
    EXPECT_EQ(label->getEffects().shadowOffset, Vec2(2, -2));
}

TEST_F(PropertiesTest, LayoutsFitTheirChildrenWhenTheyHaveAny) {
    Node* row = show(R"(<n type="ui_layout" layout="horizontal" size="500x20" do_layout="auto_size"/>)");
    EXPECT_EQ(row->getContentSize(), Size(500, 20));
    row = show(R"(<n type="ui_layout" layout="h" size="500x20"><node type="ui_layout" size="30x20"/>
                     <node type="ui_layout" size="40x20"/><node path="." do_layout="auto_size"/></n>)");
    EXPECT_EQ(row->getContentSize(), Size(70, 20));

    auto* view = show<ui::ScrollView>(R"(<n type="ui_scroll" direction="both" layout="v" cascadeopacity="yes"/>)");
    EXPECT_EQ(view->getDirection(), ui::ScrollView::Direction::Both);
    EXPECT_EQ(view->getInnerContainer()->getLayoutType(), ui::Layout::Type::Vertical);
    EXPECT_TRUE(view->getInnerContainer()->isCascadeOpacityEnabled());
}
