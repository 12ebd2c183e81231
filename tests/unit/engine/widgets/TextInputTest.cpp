/*
 * Types into text fields through the event dispatcher and checks which field takes the text, how
 * it is cut and when typing ends. A tap gives an edit box the keyboard, while the label fields are
 * attached directly.
 */
#include "engine/widgets/EditBox.h"

#include "WidgetStage.h"

using namespace engine;

using TextInputTest = WidgetStage;

TEST_F(TextInputTest, OnlyTheClickedFieldIsTypedInto) {
    const auto first = place(ui::EditBox::create(Size(200, 40), picture(9, 9)), {200, 100});
    const auto second = place(ui::EditBox::create(Size(200, 40), picture(9, 9)), {200, 200});
    first->setPlaceHolder("Name");
    first->setMaxLength(3);
    events().dispatchText("lost");
    EXPECT_EQ(first->getString(), "");

    tap({200, 100});
    // The limit of 3 counts characters, not bytes: "aЖ€" is kept, though it takes 1 + 2 + 3 = 6
    // bytes in UTF-8. Backspace then removes the whole euro sign.
    events().dispatchText("aЖ€long");
    hit(KeyCode::Backspace);
    tap({200, 200});
    events().dispatchText("b");
    // Enter ends the typing and adds nothing to the text, so what follows is lost.
    hit(KeyCode::Enter);
    events().dispatchText("lost");
    tap({200, 200});
    tap({600, 600});
    events().dispatchText("lost");
    EXPECT_EQ(first->getString(), "aЖ");
    EXPECT_EQ(second->getString(), "b");
}

TEST_F(TextInputTest, TypingSetsOffNoHotKeysUntilTheFieldLeaves) {
    std::vector<KeyCode> heard;
    auto hotKeys = make<KeyListener>();
    hotKeys->onReleased = [&](KeyEvent& event) { heard.push_back(event.code); };
    events().add(hotKeys, _scene);
    const auto field = place(TextFieldLabel::create(), {});

    field->attachWithIME();
    hit(KeyCode::A);
    hit(KeyCode::Back);
    // The local pointer still holds the field, so it is leaving the scene, not being destroyed,
    // that gives the keys back.
    field->removeFromParent();
    hit(KeyCode::B);
    EXPECT_THAT(heard, testing::ElementsAre(KeyCode::Back, KeyCode::B));
}

TEST_F(TextInputTest, ADelegateMayDealWithTheText) {
    struct Doubler final : TextFieldDelegate {
        bool onTextFieldInsertText(TextFieldLabel& field, std::string_view text) override {
            field.setString(field.getString() + std::string(text) + std::string(text));
            // True says that the text has been dealt with, so the field does not add it a third
            // time. Enter comes the same way, as a newline.
            return true;
        }
    } doubler;
    const auto field = place(TextFieldLabel::create(), {});
    field->setDelegate(&doubler);
    field->attachWithIME();
    events().dispatchText("a");
    hit(KeyCode::Enter);
    EXPECT_EQ(field->getString(), "aa\n\n");
    EXPECT_TRUE(field->isAttachedWithIME());
    // The scene keeps the field until the fixture is torn down, after doubler is gone, so the
    // pointer to it must be cleared here.
    field->setDelegate(nullptr);
}
