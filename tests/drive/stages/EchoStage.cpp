// The stage on which the driver and the window are themselves tested: it tells of everything that reaches it.

#include "drive/Stage.h"
#include "engine/base/Clock.h"
#include "engine/base/Files.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/text/TextInterface.h"

#include <fmt/core.h>

namespace drive {
namespace {

using namespace engine;

// Holds the last thing said, for expect-text, and prints it.
class Echo final : public Node, public TextInterface {
public:
    // Every call prints a line and flushes nothing itself, even when the text is the same as
    // before, while getString gives only the latest.
    void setString(const std::string& text) override {
        _text = text;
        fmt::print("{}\n", text);
    }
    const std::string& getString() const override { return _text; }

private:
    std::string _text;
};

class EchoScene final : public Scene {
public:
    // The listeners capture this and are registered with the scene as their owner. The loop's name
    // is captured as a pointer, which stays good because it points to a string literal.
    EchoScene() {
        addChild(_echo, 0, "echo");
        addBoxes();
        listenToInput();
        for (const char* name : {"appDidEnterBackground", "appWillEnterForeground"}) {
            events().add(make<CustomListener>(name, [this, name] { say("{}", name); }), this);
        }
    }

    void onEnter() override {
        Scene::onEnter();
        say("entered");
    }

    void onExit() override {
        // Said before the base class takes the scene down, just as "entered" is said only after
        // the base has brought it up.
        say("exited");
        Scene::onExit();
    }

private:
    template <typename... Args>
    void say(fmt::format_string<Args...> format, Args&&... args) {
        _echo->setString(fmt::format(format, std::forward<Args>(args)...));
    }

    // The group's name and z order go on a parent node and the coloured square sits inside it, so
    // hiding or ordering the returned node acts on the whole group. The scene holds the parent,
    // which keeps the reference good after the local pointer is gone.
    Node& addBox(const char* group, float x, int z) {
        const auto parent = Node::create();
        const auto box = LayerColor::create(Color4B(230, 160, 40, 255));
        box->setContentSize({100, 100});
        box->setPosition(x, 100);
        parent->addChild(box, 0, "box");
        addChild(parent, z, group);
        return *parent;
    }

    void addBoxes() {
        addChild(LayerColor::create(Color4B(40, 70, 110, 255)), -1);
        addBox("front", 300, 2);
        addBox("back", 100, 1);
        addBox("offscreen", -500, 0);
        addBox("hidden", 500, 3).setVisible(false);

        // Hidden at first, shown after 2 seconds, and told at 4 that it has left although it is
        // still a child of the scene and still marked visible. The lambdas refer to the node
        // itself, not to this local name, so they may run long after addBoxes has returned.
        Node& late = addBox("late", 700, 0);
        late.setVisible(false);
        scheduleOnce("show", 2, [&late](float) { late.setVisible(true); });
        scheduleOnce("cover", 4, [&late](float) { late.onExit(); });
    }

    void listenToInput() {
        const auto touches = make<TouchListener>();
        touches->onBegan = [](Touch&) { return true; };
        touches->onEnded = [this](Touch& touch) {
            const Vec2 from = touch.getStartLocation();
            const Vec2 to = touch.getLocation();
            // Coordinates are rounded to whole numbers: a touch from 10.2,20.7 to 30,40 gives
            // "touch 10,21 to 30,40".
            say("touch {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y);
        };
        events().add(touches, this);

        const auto mouse = make<MouseListener>();
        mouse->onScroll = [this](MouseEvent& event) {
            say("wheel {:.0f} at {:.0f},{:.0f}", event.scroll.y, event.location.x, event.location.y);
        };
        events().add(mouse, this);

        const auto keys = make<KeyListener>();
        keys->onPressed = [this](KeyEvent& event) { obey(event.code); };
        events().add(keys, this);

        const auto text = make<TextListener>();
        text->onText = [this](TextEvent& event) { say("text {}", event.text); };
        events().add(text, this);
    }

    void obey(KeyCode code) {
        switch (code) {
        // Counted from the making of this scene, so F3, which makes a new one, starts the count
        // again: made at 1000 and asked at 1007, it says "clock 7".
        case KeyCode::F1: say("clock {}", wallClockSeconds() - _startTime); break;
        case KeyCode::F2: files().read("no-such-file.xml"); break;
        case KeyCode::F3: director().replaceScene(make<EchoScene>(), 1); break;
        default: say("key {}", static_cast<int>(code));
        }
    }

    // Made before the constructor's body runs, which adds it as a child.
    IntrusivePtr<Echo> _echo = make<Echo>();
    std::int64_t _startTime = wallClockSeconds();
};

const Stage kStage("echo", [](const LaunchOptions&) -> IntrusivePtr<Scene> { return make<EchoScene>(); });

} // namespace
} // namespace drive
