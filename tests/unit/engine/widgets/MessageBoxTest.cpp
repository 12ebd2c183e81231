/*
 * Checks that message boxes are shown one after another and hold back the game's input until the
 * last has gone. A button and a key listener in the scene count what reaches the game, while the
 * box is looked up by name in the director's overlay.
 */
#include "engine/widgets/MessageBox.h"

#include "engine/base/Scheduler.h"
#include "engine/widgets/Button.h"

#include "WidgetStage.h"

using namespace engine;

using MessageBoxTest = WidgetStage;

TEST_F(MessageBoxTest, ShowsMessagesInTurnAndKeepsInputFromTheGame) {
    int heard = 0;
    const auto button = place(ui::Button::create(picture(100, 40)), {100, 100});
    // Even a button drawn far to the front must not get the touch before the box does.
    button->setGlobalZOrder(1000);
    button->setClickCallback([&](Ref*) { ++heard; });
    auto keys = make<KeyListener>();
    keys->onReleased = [&](KeyEvent&) { ++heard; };
    events().add(keys, _scene);
    // With the game's time stopped, the box still has to open, answer and close.
    scheduler().setTimeScale(0);

    const auto box = [] { return director().getOverlay().getChildByName("messagebox"); };
    const auto shown = [&] {
        step(30);
        return box() ? box()->getChild<Label>("message")->getString() : "nothing";
    };
    // The repeated text is not queued again: after "second" is closed nothing more is shown.
    for (const char* message : {"first", "second", "first"}) {
        showMessageBox(message, "Title");
    }
    // Input that comes before a single frame has passed must neither reach the game nor dismiss
    // the first message.
    tap({100, 100});
    events().dispatchKey(KeyCode::Back, false);
    // A fatal check, because the next line uses the box without asking whether it is there.
    ASSERT_EQ(shown(), "first");
    tap(box()->getChildByName("ok")->getPosition());
    EXPECT_EQ(shown(), "second");
    hit(KeyCode::Back);
    EXPECT_EQ(shown(), "nothing");
    EXPECT_EQ(heard, 0);

    tap({100, 100});
    EXPECT_EQ(heard, 1);
}

// A message that no longer holds is taken back, shown or waiting, and the game has its input again; taking back
// one that is not there changes nothing.
TEST_F(MessageBoxTest, TakesBackAMessageThatNoLongerHolds) {
    int heard = 0;
    const auto button = place(ui::Button::create(picture(100, 40)), {100, 100});
    button->setGlobalZOrder(1000);
    button->setClickCallback([&](Ref*) { ++heard; });
    const auto box = [] { return director().getOverlay().getChildByName("messagebox"); };
    const auto shown = [&] {
        step(30);
        return box() ? box()->getChild<Label>("message")->getString() : "nothing";
    };

    withdrawMessageBox("quiet", "Title");
    EXPECT_EQ(shown(), "nothing");
    for (const char* message : {"quiet", "waiting", "last"}) {
        showMessageBox(message, "Title");
    }
    withdrawMessageBox("waiting", "Title");
    // Text and title have to match together, so this leaves the waiting "last" in its place.
    withdrawMessageBox("last", "Another title");
    ASSERT_EQ(shown(), "quiet");
    withdrawMessageBox("quiet", "Title");
    EXPECT_EQ(shown(), "last") << "the waiting one was dropped, and only a message with its own title is";
    withdrawMessageBox("last", "Title");
    EXPECT_EQ(shown(), "nothing");
    tap({100, 100});
    EXPECT_EQ(heard, 1);
}
