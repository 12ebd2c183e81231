#include "battle/hud/HeroButton.h"

#include "engine/render/Sprite.h"

#include <algorithm>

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

    // Each of the three portrait buttons a battle shows, loaded as a hero's, with its content node.
    template <typename Check>
    void forEachButton(Check check) {
        const xmlLoader::macros::Temporal macros{
            {"hero_portrait", "cards::hero/hero_ironhand.png"}, {"hero_name", "hero_ironhand"}, {"card_rarity", "1"}};
        for (const char* layout :
             {"ini/gamescene/casterbutton.xml", "ini/gamescene/herobutton.xml", "ini/gamescene/robotbutton.xml"}) {
            SCOPED_TRACE(layout);
            const auto button = xmlLoader::load_node<HeroButton>(layout);
            ASSERT_TRUE(button);
            Node* content = button->getChildByName("content");
            ASSERT_NE(content, nullptr);
            check(*button, *content);
        }
    }

    IntrusivePtr<Node> _hud = Node::create();
};

// A tap dips the portrait and springs it back to the size it was laid out at: it grew by a quarter once tapped, so
// that its health bar came down onto the names of the hero's skill buttons below it.
TEST_F(PortraitButtonTest, SpringsBackToItsOwnSizeAfterATap) {
    forEachButton([&](HeroButton& button, Node& content) {
        _hud->addChild(&button);
        const Vec2 laidOut(content.getScaleX(), content.getScaleY());
        button.selected();
        pass(0.1f);
        EXPECT_LT(content.getScaleX(), laidOut.x) << "the press dips it";
        button.unselected();
        pass(0.5f);
        EXPECT_NEAR(content.getScaleX(), laidOut.x, 1e-3);
        EXPECT_NEAR(content.getScaleY(), laidOut.y, 1e-3);
        button.removeFromParent();
    });
}

// Every portrait stands on a ground of its own that fills its frame, as a card's does: the robot's, drawn from its
// battle figure, showed the battle map through its frame round that figure.
TEST_F(PortraitButtonTest, StandsOnAGroundThatFillsItsFrame) {
    forEachButton([&](HeroButton&, Node& content) {
        const Node* frame = content.getChildByName("frame");
        ASSERT_NE(frame, nullptr);
        const Rect opening = frame->getBoundingBox();
        // Inside the frame's border, which covers about a tenth of it on each side.
        const float border = opening.size.width * 0.12f;
        const bool filled = std::ranges::any_of(content.getOwnChildren(), [&](const auto& child) {
            const auto* ground = dynamic_cast<const Sprite*>(child.get());
            if (!ground || child.get() == frame || !child->isVisible() ||
                child->getLocalZOrder() > frame->getLocalZOrder()) {
                return false;
            }
            const Rect box = ground->getBoundingBox();
            return box.minX() <= opening.minX() + border && box.maxX() >= opening.maxX() - border &&
                   box.minY() <= opening.minY() + border && box.maxY() >= opening.maxY() - border;
        });
        EXPECT_TRUE(filled) << "nothing fills the frame " << opening.size.width << " across";
    });
}

} // namespace
