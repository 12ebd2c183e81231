/*
 * Checks how a scene stacks layers over its main one: which of them run, where the shadows lie and
 * what happens when a layer leaves. An exclusive push stops what is beneath it and puts a shadow
 * under the new layer, while a plain push joins the layers already on top; the NeverExclusive mode
 * changes both rules. Shadows fade over time, so the tests call step() before they count them. The
 * last tests open dialogs on the same scene and check their answers and how their text wraps.
 */
#include "unit/zb/ui/ToolkitTest.h"
#include "zb/Hooks.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/EvenLines.h"
#include "zb/ui/Text.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class SmartSceneTest : public ToolkitTest {
protected:
    IntrusivePtr<Layer> push(bool exclusive = true, bool deferred = false) {
        const auto layer = Layer::create();
        _scene->pushLayer(layer, exclusive, deferred);
        return layer;
    }

    // Gives the z of the shadows in the order of the scene's children. A shadow that is still
    // fading out is a child too, so a count taken without a step may hold one more.
    std::vector<int> getShadowOrders() const {
        std::vector<int> orders;
        for (const auto& child : _scene->getChildren()) {
            if (child->getName() == "shadow") {
                orders.push_back(child->getLocalZOrder());
            }
        }
        return orders;
    }
};

TEST_F(SmartSceneTest, AStackRunsAgainWhenTheLastLayerAboveItLeaves) {
    const auto first = push();
    const auto second = push();
    const auto companion = push(false);
    step(0.3f);
    // Layers stand two apart in z, which leaves the odd place below a layer for its shadow: the
    // screen is at 0, first at 2, second at 4 and the companion at 6, with shadows at 1 and 3.
    EXPECT_EQ(companion->getLocalZOrder(), 6);
    EXPECT_THAT(getShadowOrders(), ElementsAre(1, 3));
    // 204 is 80 percent of 255, the opacity of a shadow that has finished fading in.
    EXPECT_EQ(_scene->getChildByName("shadow")->getOpacity(), 204);

    second->removeFromParent();
    // The companion was pushed beside the second layer and still covers the first one, so the
    // first has to wait until both are gone. The screen stays stopped even then, because the first
    // layer is exclusive.
    EXPECT_FALSE(first->isRunning());
    companion->removeFromParent();
    EXPECT_TRUE(first->isRunning());
    EXPECT_FALSE(_screen->isRunning());
    step(0.3f);
    EXPECT_THAT(getShadowOrders(), ElementsAre(1));
}

// A duel goes on under every window, but a question over one still dims what it asks about, until it is answered.
TEST_F(SmartSceneTest, ALayerThatAsksToBeExclusiveWhereNothingStopsStillHasAShadowWhileItIsThere) {
    // In this mode a push does not stop the main layer, even one that asks to be exclusive; such a
    // push still stops the window directly beneath it and gets a shadow of its own.
    _scene->setPushMode(PushLayerMode::NeverExclusive);
    const auto window = push(false);
    const auto question = push();
    step(0.3f);
    EXPECT_FALSE(window->isRunning()) << "the window asked about stands still under the question";
    EXPECT_TRUE(_screen->isRunning());
    EXPECT_THAT(getShadowOrders(), ElementsAre(question->getLocalZOrder() - 1));
    EXPECT_EQ(_scene->getChildByName("shadow")->getOpacity(), 204);

    question->removeFromParent();
    step(0.3f);
    EXPECT_THAT(getShadowOrders(), IsEmpty());
    EXPECT_TRUE(window->isRunning());
}

// There, a window opened over the play stands still under a question, as it would under an exclusive one, and so
// shows covered; the play beneath it goes on, and the window runs again once the question is answered.
TEST_F(SmartSceneTest, AWindowOverAPlayThatGoesOnStandsStillUnderAQuestion) {
    const auto play = push(false);
    // The play is pushed before the mode changes and so belongs with the main layer; the window
    // comes after the change and counts as standing over the play. That is why the question stops
    // one and not the other.
    _scene->setPushMode(PushLayerMode::NeverExclusive);
    const auto window = push(false);
    const auto question = push();
    EXPECT_FALSE(window->isRunning());
    EXPECT_TRUE(play->isRunning());
    EXPECT_TRUE(_screen->isRunning());
    EXPECT_TRUE(question->isRunning());

    const auto second = push();
    EXPECT_FALSE(question->isRunning()) << "a question over a question holds the first one";
    // Taking away the upper question wakes just the one beneath it. The window must stay stopped,
    // since the first question is still unanswered.
    second->removeFromParent();
    EXPECT_TRUE(question->isRunning());
    EXPECT_FALSE(window->isRunning());

    question->removeFromParent();
    EXPECT_TRUE(window->isRunning());
    EXPECT_TRUE(play->isRunning());
}

// What a tutorial's hint asks of its screen: whether a window stands over that screen, in a scene that stops what is
// covered and in one where the play goes on under every window.
TEST_F(SmartSceneTest, SaysWhetherAWindowStandsOverALayer) {
    const auto field = push(false);
    EXPECT_FALSE(_scene->isUnderWindow(*_screen)) << "a second field beside the first is no window";
    const auto shop = push();
    EXPECT_TRUE(_scene->isUnderWindow(*_screen));
    EXPECT_TRUE(_scene->isUnderWindow(*field));
    EXPECT_FALSE(_scene->isUnderWindow(*shop));
    shop->removeFromParent();
    EXPECT_FALSE(_scene->isUnderWindow(*_screen));

    _scene->setPushMode(PushLayerMode::NeverExclusive);
    // The same plain push that made a second field above makes a window in this mode, although the
    // screen beneath it goes on running. Whether a layer is covered therefore cannot be read from
    // isRunning().
    const auto pause = push(false);
    EXPECT_TRUE(_scene->isUnderWindow(*_screen)) << "a window over a play that goes on";
    EXPECT_FALSE(_scene->isUnderWindow(*pause));
    const auto question = push();
    EXPECT_TRUE(_scene->isUnderWindow(*pause)) << "a question that asked to be exclusive";
    question->removeFromParent();
    EXPECT_FALSE(_scene->isUnderWindow(*pause));
    pause->removeFromParent();
    EXPECT_FALSE(_scene->isUnderWindow(*_screen));
}

TEST_F(SmartSceneTest, KeepsItsStacksUnderAnotherSceneButNotTheLayersThatLeft) {
    const auto first = push();
    const auto second = push();
    director().pushScene(Scene::create());
    step();
    // The layer leaves while another scene is on top. On its return the scene must wake the layer
    // that is now uppermost, not the one that was there when it stopped, and must have dropped the
    // shadow of the one that left.
    second->removeFromParent();
    director().popScene();
    step(0.3f);

    EXPECT_FALSE(second->isRunning());
    EXPECT_TRUE(first->isRunning());
    EXPECT_FALSE(_screen->isRunning());
    EXPECT_THAT(getShadowOrders(), ElementsAre(1));
}

TEST_F(SmartSceneTest, ALayerPushedByOneThatIsEnteringEndsUpOnTop) {
    struct Hasty final : Layer {
        void onEnter() override {
            Layer::onEnter();
            // A layer enters again when what covers it leaves, so without this check the hint
            // would be pushed a second time.
            if (!hint->getParent()) {
                SmartScene::getRunning()->pushLayer(hint);
            }
        }
        IntrusivePtr<Layer> hint = Layer::create();
    };
    const auto hasty = make<Hasty>();
    // The hint is pushed from inside this call, before it returns. The outer push must not then
    // put its own layer back on top or set it running again.
    _scene->pushLayer(hasty);

    EXPECT_TRUE(hasty->hint->isRunning());
    EXPECT_GT(hasty->hint->getLocalZOrder(), hasty->getLocalZOrder());
    EXPECT_FALSE(hasty->isRunning());
    EXPECT_FALSE(_screen->isRunning());
}

TEST_F(SmartSceneTest, ADeferredLayerTakesOverTheShadowThatWaitedForIt) {
    // A deferred push stops the screen at once but brings its layer in only after the shadow has
    // had time to fade in. The second push comes within that wait, so it takes the place of the
    // first, which ends up without a parent, and both share the one shadow at 1.
    const auto replaced = push(true, true);
    const auto layer = push(true, true);
    EXPECT_FALSE(_screen->isRunning());
    EXPECT_FALSE(layer->isRunning());

    step(0.3f);
    EXPECT_TRUE(layer->isRunning());
    EXPECT_EQ(replaced->getParent(), nullptr);
    EXPECT_THAT(getShadowOrders(), ElementsAre(1));
    layer->removeFromParent();
    step(0.3f);
    EXPECT_TRUE(_screen->isRunning());
    EXPECT_THAT(getShadowOrders(), IsEmpty());
}

TEST_F(SmartSceneTest, ANewMainLayerRemovesAllOthersRunningOrNot) {
    // The second scene has not been started, so its layers do not run. They have to be removed
    // just the same, and the new main layer runs exactly when its scene does.
    for (const auto& scene : {_scene, SmartScene::create(Layer::create())}) {
        const auto beside = Layer::create();
        const auto above = Layer::create();
        scene->pushLayer(beside, false);
        scene->pushLayer(above);
        const auto main = Layer::create();
        scene->resetMainLayer(main);

        EXPECT_EQ(beside->getParent(), nullptr);
        EXPECT_EQ(above->getParent(), nullptr);
        EXPECT_EQ(main->isRunning(), scene->isRunning());
    }
}

TEST_F(SmartSceneTest, RefusesAPushWithoutAMainLayer) {
    push();
    // This takes the main layer away as well, so the next push has nothing to stand on and must
    // add neither the layer nor a shadow.
    _scene->clearStack();
    push();
    EXPECT_THAT(_scene->getChildren(), IsEmpty());
}

TEST_F(SmartSceneTest, AShopDialogOpensTheShopOnYesOnly) {
    writeFile("question.xml", "<node/>");
    const auto shop = Layer::create();
    // The hook hands out the shop for layout 2 and tab 5 and for nothing else, so the shop can
    // open only if the dialog passes both numbers on unchanged and in this order.
    frameworkHooks().createShop = [&](int layout, int tab) { return layout == 2 && tab == 5 ? shop : nullptr; };

    // "no" has to come first: the one shop layer is used for both answers and would still be
    // running after a "yes".
    for (const std::string answer : {"no", "yes"}) {
        const auto dialog = DialogLayer::showForShop("question.xml", 2, 5);
        dialog->get_callback_by_description(answer)(nullptr);
        step();
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(shop->isRunning(), answer == "yes");
    }
}

// A question that would end on a lone word wraps narrower as the dialog opens, at as many lines, so that they come
// out even; one whose lines are even already keeps the layout's width.
TEST_F(SmartSceneTest, ADialogWrapsItsTextsEvenly) {
    writeFile("notice.xml", R"(<node><node name="window" type="node"><node name="title" type="node"><node name="text"
        template="ini/templates/label_text.xml"/></node><node name="message" template="ini/templates/label_text.xml"
        fontsize="28" textwidth="520"/></node></node>)");
    const struct {
        const char* words;
        bool narrower;
    } cases[] = {
        {"You give up the duel, and Ironhand (bot) wins. You will see the result of the duel, then the map.", true},
        {"You give up the duel, and your rival Ironhand (bot) wins. You will see the result of the duel, then the map.",
         true},
        {"The game server cannot be reached, so there is no rematch for now.", false},
        {"Gold buys cards and towers in the shop.", false},
    };
    for (const auto& [words, narrower] : cases) {
        const auto dialog = DialogLayer::showNotice("Title", words, "notice.xml");
        ASSERT_TRUE(dialog);
        auto* message = dialog->getPart<Text>("window/message");
        ASSERT_TRUE(message);
        // Counted at the width the dialog chose, to be compared below with the count at the full
        // 520.
        const int lines = message->getLayout().lineCount;
        EXPECT_FALSE(endsOnALoneWord(*message)) << words;
        EXPECT_EQ(message->getWidth() < 520, narrower) << words;
        // Back at the layout's width the text must take as many lines as before, so narrowing has
        // not cost a line. A short last line must appear there exactly for the texts that were
        // narrowed, which shows that the others were left alone for a reason.
        message->setWidth(520);
        EXPECT_EQ(message->getLayout().lineCount, lines) << words;
        EXPECT_EQ(endsOnAShortLine(*message), narrower) << words << ", at the layout's width";
        dialog->removeFromParent();
    }
}

// A name kept whole, which the narrowest even wrap would leave alone on a short line, is joined by the words after it
// at a width that evens all the lines.
TEST_F(SmartSceneTest, ADialogBreaksNoLineShortOfTheOthers) {
    writeFile("notice.xml", R"(<node><node name="window" type="node"><node name="title" type="node"><node name="text"
        template="ini/templates/label_text.xml"/></node><node name="message" template="ini/templates/label_text.xml"
        fontsize="28" textwidth="520"/></node></node>)");
    // The no-break spaces tie the name and "(bot)" into one long piece that cannot be wrapped
    // inside, so a width that suits ordinary words may strand it on a line. The last text has no
    // such piece and must pass the same checks.
    for (const char* words : {
             "Лязг\u00a0Железнобоков\u00a0(бот) побеждает, если вы сдадите дуэль. Вы увидите итог дуэли, затем карту.",
             "Clank\u00a0Ironside\u00a0(bot) wins if you give up the duel. You will see the duel's result, then the "
             "map.",
             "Gold buys cards and towers in the shop.",
         }) {
        const auto dialog = DialogLayer::showNotice("Title", words, "notice.xml");
        ASSERT_TRUE(dialog);
        auto* message = dialog->getPart<Text>("window/message");
        ASSERT_TRUE(message);
        EXPECT_FALSE(breaksAShortLine(*message)) << words;
        EXPECT_FALSE(endsOnAShortLine(*message)) << words;
        // Evening out the lines may make the text narrower but must not push it past the width
        // that the layout gives it.
        EXPECT_LE(message->getWidth(), 520) << words;
        dialog->removeFromParent();
    }
}

} // namespace
