#include "battle/hud/HeroButton.h"

#include "support/GameTest.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

using namespace engine;

namespace {

class PortraitButtonTest : public GameTest {
protected:
    PortraitButtonTest() {
        loadSheets();
        _hud->onEnter();
    }
    ~PortraitButtonTest() override { _hud->onExit(); }

    IntrusivePtr<Node> _hud = Node::create();
};

// A tap dips the portrait and springs it back to the size it was laid out at: it grew by a quarter once tapped, so
// that its health bar came down onto the names of the hero's skill buttons below it.
TEST_F(PortraitButtonTest, SpringsBackToItsOwnSizeAfterATap) {
    const xmlLoader::macros::Temporal macros{
        {"hero_portrait", "cards::hero/hero_ironhand.png"}, {"hero_name", "hero_ironhand"}, {"card_rarity", "1"}};
    for (const char* layout :
         {"ini/gamescene/casterbutton.xml", "ini/gamescene/herobutton.xml", "ini/gamescene/robotbutton.xml"}) {
        const auto button = xmlLoader::load_node<HeroButton>(layout);
        ASSERT_TRUE(button) << layout;
        _hud->addChild(button);
        Node* content = button->getChildByName("content");
        ASSERT_NE(content, nullptr) << layout;
        const Vec2 laidOut(content->getScaleX(), content->getScaleY());
        button->selected();
        pass(0.1f);
        EXPECT_LT(content->getScaleX(), laidOut.x) << layout << ": the press dips it";
        button->unselected();
        pass(0.5f);
        EXPECT_NEAR(content->getScaleX(), laidOut.x, 1e-3) << layout;
        EXPECT_NEAR(content->getScaleY(), laidOut.y, 1e-3) << layout;
        button->removeFromParent();
    }
}

} // namespace
