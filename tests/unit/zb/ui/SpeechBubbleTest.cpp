#include "zb/ui/SpeechBubble.h"
#include "unit/zb/ui/ToolkitTest.h"
#include "zb/ui/Text.h"
#include "zb/xml/XmlLoader.h"

#include <vector>

namespace {

using namespace engine;
constexpr float kLeft = 30, kTop = 20, kRight = 40, kBottom = 50;

class SpeechBubbleTest : public ToolkitTest {
protected:
    // A bubble whose top edge is at its origin, with a mark pinned in from its lower right corner.
    // Each in a file of its own, for the loader keeps what it has read.
    IntrusivePtr<SpeechBubble> makeBubble(const std::string& text) {
        const std::string file = "bubble" + std::to_string(++_made) + ".xml";
        writeFile(file, R"(<node type="speechbubble" anchor="0.5x1" margin="30,20,40,50" minsize="300x100"
        maxsize="600x200">
            <node type="sprite" name="back" image="images/ui/bubble.png"/>
            <node name="text" template="ini/templates/label_text.xml" textwidth="600" text=")" +
                            text + R"("/>
            <node type="sprite" name="mark" image="images/square.png"/>
            <paramcollection><pin_mark value="1x0add:-10x5"/></paramcollection>
        </node>)");
        return xmlLoader::load_node<SpeechBubble>(file);
    }

    int _made = 0;
};

TEST_F(SpeechBubbleTest, FitsItsTextWithinItsLeastAndGreatestSize) {
    const std::string longText(400, 'w');
    const struct {
        std::string text;
        bool isLeast, isGreatest;
    } cases[] = {
        {"Hi", true, false}, {"A line that runs wider than the least size", false, false}, {longText, false, true}};
    for (const auto& [text, isLeast, isGreatest] : cases) {
        const IntrusivePtr<SpeechBubble> bubble = makeBubble(text);
        ASSERT_TRUE(bubble);
        _screen->addChild(bubble);
        auto* label = bubble->getChildByPath<Text>("text");
        const Rect lines = label->getLayout().lines;
        const Rect box = bubble->getBox();

        EXPECT_EQ(bubble->getChildByPath("back")->getBoundingBox(), box) << text;
        EXPECT_FLOAT_EQ(box.maxY(), 0) << text;
        EXPECT_FLOAT_EQ(box.center().x, 0) << text;
        if (isLeast) {
            EXPECT_EQ(box.size, Size(300, 100)) << text;
        } else if (isGreatest) {
            EXPECT_EQ(box.size, Size(600, 200)) << text;
        } else {
            EXPECT_FLOAT_EQ(box.size.width, lines.size.width + kLeft + kRight) << text;
            EXPECT_FLOAT_EQ(box.size.height, 100) << text;
        }
        // The lines' middle is the middle of what the margin leaves, wherever the label's box is.
        const Vec2 linesMiddle = label->getNodeToParentTransform().apply(lines.center());
        EXPECT_NEAR(linesMiddle.x, box.minX() + kLeft + (box.size.width - kLeft - kRight) / 2, 0.01f) << text;
        EXPECT_NEAR(linesMiddle.y, box.minY() + kBottom + (box.size.height - kTop - kBottom) / 2, 0.01f) << text;
        EXPECT_EQ(bubble->getChildByPath("mark")->getPosition(), Vec2(box.maxX() - 10, box.minY() + 5)) << text;
        _screen->removeChild(bubble);
    }
}

TEST_F(SpeechBubbleTest, FitsAgainToANewText) {
    const IntrusivePtr<SpeechBubble> bubble = makeBubble("Hi");
    _screen->addChild(bubble);
    bubble->getChildByPath<Text>("text")->setString(std::string(60, 'w'));
    bubble->fit();
    EXPECT_GT(bubble->getBox().size.width, 300);
    EXPECT_EQ(bubble->getChildByPath("mark")->getPosition().x, bubble->getBox().maxX() - 10);
}

TEST_F(SpeechBubbleTest, LeavesNoWordAloneOnTheLastLine) {
    const IntrusivePtr<SpeechBubble> bubble = makeBubble("word");
    _screen->addChild(bubble);
    auto* text = bubble->getChildByPath<Text>("text");
    // Words are added until the last one has to wrap onto a line of its own.
    std::string words = "word";
    while (text->getLayout().lineCount < 2) {
        words += " word";
        text->setDimensions(600, 0);
        text->setVerbatim(words);
    }
    const float unevenWidth = text->getLayout().lines.size.width;

    bubble->fit();
    EXPECT_EQ(text->getLayout().lineCount, 2);
    EXPECT_LT(text->getLayout().lines.size.width, unevenWidth * 0.6f);
}

TEST_F(SpeechBubbleTest, BreaksTwoLinesAfterASentenceNearTheEvenBreak) {
    // Evened out, the first line would take the second sentence's first word and leave it hanging.
    std::string first = "word";
    for (int i = 0; i < 7; ++i) {
        first += " word";
    }
    const std::string second = first + " more more";
    const IntrusivePtr<SpeechBubble> bubble = makeBubble(first + ". " + second);
    _screen->addChild(bubble);
    auto* text = bubble->getChildByPath<Text>("text");
    ASSERT_EQ(text->getLayout().lineCount, 2);
    EXPECT_EQ(text->getString(), first + ".\n" + second);

    // Fitting again keeps the break, and a new text is broken afresh.
    bubble->fit();
    EXPECT_EQ(text->getString(), first + ".\n" + second);
    const std::string unbroken = "Ah. " + first + " " + second;
    text->setVerbatim(unbroken);
    bubble->fit();
    EXPECT_EQ(text->getString(), unbroken);
    EXPECT_EQ(text->getLayout().lineCount, 2);
}

} // namespace
