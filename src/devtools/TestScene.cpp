/*
 * Builds a scene that lists the tutorials and opens the one whose button is pressed. init() sets
 * up the layer, loads the layout and then fills the layout's menu from the tutorial list. The file
 * and name of a tutorial are kept in two vectors under one index, which its button hands to
 * tutorialShow(). That method takes down the current page before it opens the next, so the scene
 * holds one page at a time.
 */
#include "devtools/TestScene.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Menu.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "zb/nodes/LayerExt.h"
#include "zb/ui/MenuItemTextBG.h"
#include "zb/xml/Documents.h"

namespace {

const std::string kLayout = "dev/testscene.xml";
const std::string kTutorialList = "ini/tutorial/tutorials.xml";
constexpr float kColumnStep = 300;
constexpr float kRowStep = 20;
constexpr float kMargin = 20;
constexpr engine::Color4F kButtonColor{0.5f, 0.5f, 0.5f, 1};

void leaveScene() {
    engine::director().popScene();
}

} // namespace

bool TestScene::init() {
    const auto mainLayer = engine::make<LayerExt>();
    if (!mainLayer || !mainLayer->init()) {
        return false;
    }
    mainLayer->setName("main");
    if (!NodeExt::init() || !SmartScene::init(mainLayer)) {
        return false;
    }
    // Must come before tutorialInit(), which looks for the menu among the scene's children.
    load(kLayout);
    tutorialInit();

    const auto keys = engine::make<engine::KeyListener>();
    keys->onReleased = [](engine::KeyEvent& event) {
        if (event.code == engine::KeyCode::Back) {
            leaveScene();
        }
    };
    engine::events().add(keys, mainLayer.get());
    return true;
}

MenuCallback TestScene::get_callback_by_description(const std::string& description) {
    if (description == "close") {
        return [](engine::Ref*) { leaveScene(); };
    }
    return NodeExt::get_callback_by_description(description);
}

void TestScene::tutorialInit() {
    const float height = engine::director().getDesignSize().height;
    TutorialManager::shared();
    const xmlLoader::Document document = xmlLoader::loadDoc(kTutorialList);
    const pugi::xml_node list = document->first_child().child("list");
    auto* menu = dynamic_cast<engine::Menu*>(getChildByName("menu_tutorials"));
    // Without the menu the vectors stay empty as well, and tutorialShow() then ignores whatever
    // index it is given.
    if (!menu) {
        return;
    }
    engine::Vec2 position{0, kMargin};
    std::size_t index = 0;
    for (const pugi::xml_node element : list.children()) {
        _tutorialFiles.emplace_back(element.attribute("filename").as_string());
        _tutorialNames.emplace_back(element.name());
        const auto button = MenuItemTextBG::create(element.name(), kButtonColor, engine::kBlack,
                                                   [this, index](engine::Ref*) { tutorialShow(index); });
        // Counts the entry even when its button could not be made. The vectors have already grown
        // by one, and later buttons would otherwise open the wrong tutorial.
        ++index;
        if (!button) {
            continue;
        }
        button->setName(element.name());
        button->setAnchorPoint({});
        menu->addChild(button);
        button->setPosition(position);
        position.y += kRowStep;
        // Starts a new column near the top edge. With a height of 640 the rows run from y = 20 to
        // 620; the next would be 640, so it goes to y = 20, 300 further right.
        if (position.y > height - kMargin) {
            position = {position.x + kColumnStep, kMargin};
        }
    }
}

void TestScene::tutorialShow(std::size_t index) {
    if (index >= _tutorialFiles.size()) {
        return;
    }
    if (_shownTutorial) {
        _shownTutorial->removeFromParent();
    }
    const auto tutorial = engine::make<Tutorial>();
    if (!tutorial->init(_tutorialFiles[index], true)) {
        // The old page is already off the scene, so letting go of it here keeps getShownTutorial()
        // from returning a page that is no longer shown.
        _shownTutorial = nullptr;
        return;
    }
    // Named after its id, as the tutorial manager names the pages it opens.
    tutorial->setName(_tutorialNames[index]);
    _shownTutorial = tutorial;
    setKeyDispatcherBackButton(tutorial.get());
    // A page that has attached itself while it loaded ("parent", "asblockinglayer") is shown already: taken off and
    // pushed again, it would miss its appearance and stay transparent.
    if (!tutorial->getParent()) {
        pushLayer(tutorial, true, false, false);
    }
    // Comes last, when the page has its name and has been attached by itself or by pushLayer().
    tutorial->enter();
}
