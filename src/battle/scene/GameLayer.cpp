#include "battle/scene/GameLayer.h"

#include "battle/board/GameBoard.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/MenuTowerUpgrade.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/BattleSounds.h"
#include "battle/scene/Decoration.h"
#include "battle/scene/FieldCaptions.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/Highlighter.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/scene/OpeningView.h"
#include "battle/scene/TowerPlace.h"
#include "battle/scene/TowerPreview.h"
#include "battle/units/Unit.h"
#include "battle/units/effects/ShootsEffects.h"
#include "engine/actions/Actions.h"
#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"
#include "engine/editor/EditorScenes.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/TextInterface.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/Achievements.h"
#include "playerdata/ScoreCounter.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Scroller.h"
#include "zb/xml/Elements.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char* kGameParamsFile = "ini/gameparams.xml";

// On the scroller.
constexpr int kMapZ = -99999;
constexpr int kMapShadeZ = kMapZ - 1;
constexpr int kMapSurroundZ = kMapZ - 2;
constexpr int kObjectsZ = 1;
constexpr int kHighlighterZ = 99998;

// How far the player may zoom in from the covering scale.
constexpr float kZoomInLimit = 1.5f;
// The raiders' way-mark in a level's scenery, and how far its picture reaches round its foot on the map: its stone
// and the rag on its pole, with a little room.
constexpr std::string_view kWayMarkProp = "totem";
constexpr float kWayMarkHalfWidth = 22;
constexpr float kWayMarkBelow = 0;
constexpr float kWayMarkHeight = 60;
// A tent of the raiders' camp by a road's way in, and how far its picture reaches round its foot: its skirt, a little
// below the foot, and its roof with the pennant on top.
constexpr std::string_view kCampTentProp = "tent";
constexpr float kCampTentHalfWidth = 40;
constexpr float kCampTentBelow = 16;
constexpr float kCampTentHeight = 62;
constexpr engine::Color4B kBeyondTheField{22, 38, 36, 255};
constexpr int kBeyondTheFieldZ = -1;
constexpr float kDefaultWaveCooldown = 20;
constexpr float kFastTimeScale = 2;
constexpr engine::Vec2 kAnimationCenter{683, 384};

constexpr float kFlyOverDelay = 1;

constexpr float kFlyOverSeconds = 1.5f;

// They add up to nothing, so that the layer ends where it began.
constexpr engine::Vec2 kShakeSteps[] = {{0, 2}, {0, -4},    {0, 2}, {-1, 0},    {2, 0},  {-1, 0}, {0, 4}, {0, -8},
                                        {0, 4}, {-1.5f, 0}, {3, 0}, {-1.5f, 0}, {0, -4}, {0, 8},  {0, -4}};
constexpr float kShakeStepSeconds = 0.05f;

// Past the map's edges its mirrored picture darkens, a little at once and more over this distance, so that it reads
// as land beyond the field and not as more of it: roofs and cliffs that meet an edge are not seen twice as brightly.
constexpr float kShadeRamp = 110;
constexpr std::uint8_t kShadeAtTheEdge = 70;
constexpr std::uint8_t kShadeFarOut = 190;

class SurroundShade final : public engine::Node {
public:
    ENGINE_CREATE(SurroundShade)

    using Node::init;
    bool init(engine::Size map) {
        // Along each axis, from the far side of the mirrored copy before the map to that of the one after it, and how
        // far out each of those marks lies: 1 at the ramp's outer end and beyond, 0 on the map.
        const float ramp = std::min({kShadeRamp, map.width, map.height});
        const float xs[] = {-map.width, -ramp, 0, map.width, map.width + ramp, 2 * map.width};
        const float ys[] = {-map.height, -ramp, 0, map.height, map.height + ramp, 2 * map.height};
        constexpr float kOut[] = {1, 1, 0, 0, 1, 1};
        const auto corner = [&](int column, int row) {
            const float out = std::max(kOut[column], kOut[row]);
            const auto alpha = static_cast<std::uint8_t>(
                std::lerp(static_cast<float>(kShadeAtTheEdge), static_cast<float>(kShadeFarOut), out));
            return engine::Vertex{
                .position = {xs[column], ys[row]}, .texCoord = {}, .color = {kBeyondTheField.rgb(), alpha}};
        };
        for (int column = 0; column < 5; ++column) {
            for (int row = 0; row < 5; ++row) {
                if (column != 2 || row != 2) {
                    _quads.push_back({corner(column, row), corner(column + 1, row), corner(column + 1, row + 1),
                                      corner(column, row + 1)});
                }
            }
        }
        return true;
    }

    void draw(engine::Renderer& renderer, const engine::Affine& toWorld) override {
        renderer.drawQuads({}, toWorld, _quads);
    }

private:
    std::vector<engine::Quad> _quads;
};

// The scale at which something of that size covers the screen.
float getCoveringScale(engine::Size size) {
    const engine::Size screen = engine::director().getDesignSize();
    return size.width > 0 && size.height > 0 ? std::max(screen.width / size.width, screen.height / size.height) : 1;
}

} // namespace

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() {
    _gearSubscription.reset();
    _achievementSubscription.reset();
    if (_board) {
        _board->clear();
    }
    ShootsEffectsClear();
    engine::scheduler().setTimeScale(1);
    engine::events().removeCustom(eventFocusLostName);
}

bool GameLayer::init(GameScene* scene, GameBoard* board) {
    if (!BlurredLayer::init()) {
        return false;
    }
    _scene = scene;
    _board = board;
    setName("gamelayer");
    MenuTowerUpgrade::forgetDearestUpgrade();

    const auto mapSize = Config::shared().get<engine::Size>("levelMapSize");
    // Dark ground under the map and what surrounds it, for a frame that shows the map alone.
    addChild(engine::LayerColor::create(kBeyondTheField), kBeyondTheFieldZ, "beyond");

    _scroller = Scroller::create();
    _scroller->setVisibled(engine::director().getDesignSize());
    _scroller->enableScroller(Config::shared().get<bool>("scrollerEnabled"));
    _scroller->setScrollScale(getCoveringScale(mapSize));
    _scroller->setContentSize(mapSize);
    // On a desktop the arrow keys look round the field too.
    _scroller->initKeyboardListener();
    addChild(_scroller, 0, "mainlayer");

    _objects = engine::Node::create();
    _scroller->addChild(_objects, kObjectsZ, "objects");

    _achievementSubscription = Achievements::shared().obtainedObserver.subscribe(
        [this](const std::string& name) { achievementsObtained(name); });
    _gearSubscription =
        ScoreCounter::shared().observer(kScore::Gear).subscribe([this](int gears) { onScoreCollect(gears); });

    load("ini/gamescene/gamelayer.xml");
    runEvent("oncreate");

    _highlighter = Highlighter::create();
    _highlighter->setScaleFactor(1);
    return true;
}

void GameLayer::achievementsObtained(const std::string& /*name*/) {}

void GameLayer::onEnter() {
    // Before the HUD enters: this layer is to hear of a card first.
    subscribeToCards();
    BlurredLayer::onEnter();

    AudioEngine::shared().playMusic(_board->isGameStarted() ? kMusicGameBattle : kMusicGamePeace);
    AudioEngine::shared().resumeAllEffects();
    showUnitFires(true);
    if (_isFastMode) {
        engine::scheduler().setTimeScale(kFastTimeScale);
    }
}

void GameLayer::onExit() {
    BlurredLayer::onExit();
    showUnitFires(false);
    engine::scheduler().setTimeScale(1);
    _whileRunning.clear();
    _pointerWhileRunning = {};
}

void GameLayer::showUnitFires(bool show) {
    for (const auto& object : _objects->getChildren()) {
        if (engine::Node* fire = dynamic_cast<Unit*>(object.get()) ? object->getChildByName("fire") : nullptr) {
            fire->setVisible(show);
        }
    }
}

void GameLayer::update(float dt) {
    if (!_isBoardPaused) {
        _board->update(dt);
    }
}

bool GameLayer::setProperty(const std::string& name, const std::string& value) {
    if (name == "shake") {
        shake(strTo<float>(value));
    } else if (name == "pause") {
        _isBoardPaused = strTo<bool>(value);
    } else if (name == "dispatch_taps") {
        _dispatchesTaps = strTo<bool>(value);
    } else {
        return BlurredLayer::setProperty(name, value);
    }
    return true;
}

GameBoard* GameLayer::getGameBoard() const {
    return _board;
}

GameInterface* GameLayer::getInterface() const {
    return _interface;
}

void GameLayer::setInterface(GameInterface* interface) {
    _interface = interface;
}

GameInterface* GameLayer::getPlayerInterface() const {
    return _interface && !_interface->getIsOnlyScroll() ? _interface.get() : nullptr;
}

Scroller* GameLayer::getScroller() const {
    return _scroller;
}

Highlighter* GameLayer::getHighlighter() const {
    return _highlighter;
}

void GameLayer::tellTutorial(const std::string& event) {
    TutorialManager::shared().dispatch(event, nullptr);
}

void GameLayer::loadLevel(const LevelDescriptor& level, pugi::xml_node root) {
    createMap(level, root);
    createScenery(root);
    readWayMarks(root);

    if (GameInterface* interface = getPlayerInterface()) {
        const pugi::xml_node difficulty = root.child(_board->getGameMode() == GameMode::Normal ? "normal" : "hard");
        interface->setWaveCooldown(
            (difficulty ? difficulty : root).attribute("wave_cooldown").as_float(kDefaultWaveCooldown));
    }
    loadGameParams();
    _board->startGame();

    if (auto* label = getChild<engine::TextInterface>("devMenuLevelNumber")) {
        label->setString("Level #" + toStr(level.getPrimaryIndex() + 1));
    }
}

std::string GameLayer::getMapPicture(const LevelDescriptor& level, pugi::xml_node root) {
    if (root.child("background")) {
        return "";
    }
    const std::string picture = root.attribute("bg").as_string();
    return picture.empty() ? "images/maps/map" + level.toString(LevelDescriptor::OneBased, '_') + ".jpg" : picture;
}

std::vector<std::string> GameLayer::getFieldPictures(const LevelDescriptor& level, pugi::xml_node root) {
    std::vector<std::string> pictures;
    if (std::string picture = getMapPicture(level, root); !picture.empty()) {
        if (std::string apron = getApronPicture(picture); engine::files().exists(apron)) {
            pictures.push_back(std::move(apron));
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

void GameLayer::createMap(const LevelDescriptor& level, pugi::xml_node root) {
    if (const pugi::xml_node background = root.child("background")) {
        _map = engine::dynamicCast<engine::Sprite>(xmlLoader::load_node(background));
    }
    std::string picture;
    if (!_map) {
        picture = getMapPicture(level, root);
        _map = ImageManager::sprite(picture);
        if (_map) {
            _map->setAnchorPoint({});
        }
    }
    _scroller->addChild(_map, kMapZ, "map");
    extendMap(picture);
    _scroller->addChild(_highlighter, kHighlighterZ, "highlighter");

    _scroller->setScale(getCoveringScale(getMapSize()));
    _scroller->setContent(getMapSize());
    _scroller->update(0);
    _scroller->setMaxScale(kZoomInLimit);
    _scroller->setScaleLower(kZoomOutLimit);
    if (Config::shared().get<bool>("scrollerEnabled")) {
        _scroller->showMinScroll(false);
    }
}

// Where the field is zoomed out to show all that the player needs, on a screen of another shape than the map's, the
// ground goes on past the map's edges: the picture's apron, the land beyond it painted in the map's own grain and
// darkening outwards, drawn behind it. A picture without one is mirrored about each edge and corner instead, so that
// its land runs on without a seam and a road that leaves the map runs on out of sight. The camera stays over the map
// itself.
void GameLayer::extendMap(const std::string& picture) {
    if (!_map || !_map->getSpriteFrame()) {
        return;
    }
    const engine::Rect box = _map->getBoundingBox();
    if (const std::string apronPicture = picture.empty() ? std::string() : getApronPicture(picture);
        !apronPicture.empty() && engine::files().exists(apronPicture)) {
        if (const IntrusivePtr<engine::Sprite> apron = ImageManager::sprite(apronPicture)) {
            apron->setAnchorPoint({0.5f, 0.5f});
            apron->setScale(kApronScale * _map->getScaleX(), kApronScale * _map->getScaleY());
            apron->setPosition(box.origin + engine::Vec2(box.size.width / 2, box.size.height / 2));
            _scroller->addChild(apron, kMapSurroundZ, "apron");
            return;
        }
    }
    for (int column = -1; column <= 1; ++column) {
        for (int row = -1; row <= 1; ++row) {
            if (column == 0 && row == 0) {
                continue;
            }
            const auto mirror = engine::Sprite::create(IntrusivePtr<engine::SpriteFrame>(_map->getSpriteFrame()));
            mirror->setAnchorPoint(_map->getAnchorPoint());
            mirror->setContentSize(_map->getContentSize());
            mirror->setScale(_map->getScaleX(), _map->getScaleY());
            mirror->setFlippedX(column != 0);
            mirror->setFlippedY(row != 0);
            mirror->setPosition(_map->getPosition() + engine::Vec2(static_cast<float>(column) * box.size.width,
                                                                   static_cast<float>(row) * box.size.height));
            _scroller->addChild(mirror, kMapSurroundZ, "surround");
        }
    }
    const auto shade = SurroundShade::create(box.size);
    shade->setPosition(box.origin);
    _scroller->addChild(shade, kMapShadeZ, "surroundshade");
}

float GameLayer::getScoreBarHeight() const {
    float height = kLeastScoreBarHeight;
    if (_interface) {
        if (const engine::Node* bar = _interface->getChildByName("scorenode")) {
            const engine::Rect box = getShownBox(*bar);
            if (box.size.width > 0 && box.size.height > 0) {
                height = std::max(height, engine::director().getDesignSize().height - box.minY());
            }
        }
    }
    return height;
}

engine::Size GameLayer::getMapSize() const {
    return _map ? _map->getContentSize() : Config::shared().get<engine::Size>("levelMapSize");
}

void GameLayer::createScenery(pugi::xml_node root) {
    forEachElement(root.child("decorations"), [this](pugi::xml_node element) {
        const IntrusivePtr<Decoration> decoration = createDecorFromXmlNode(element);
        const int z = decoration->getLocalZOrder();
        addObject(decoration);
        if (z != 0) {
            decoration->setLocalZOrder(z);
        }
    });
    forEachElement(root.child("animations"),
                   [this](pugi::xml_node element) { _scroller->addChild(createAnimationFromXmlNode(element, {})); });
}

namespace {

// The boxes round the feet ("at", map points) of every prop of that name in the level's scenery.
std::vector<engine::Rect> readPropRooms(pugi::xml_node root, std::string_view name, float halfWidth, float below,
                                        float height) {
    std::vector<engine::Rect> rooms;
    for (const pugi::xml_node prop : root.child("scenery").children("prop")) {
        if (std::string_view(prop.attribute("name").as_string()) != name) {
            continue;
        }
        std::istringstream feet(prop.attribute("at").as_string());
        for (std::string foot; feet >> foot;) {
            const engine::Vec2 at = strToPoint(foot);
            rooms.emplace_back(at.x - halfWidth, at.y - below, halfWidth * 2, below + height);
        }
    }
    return rooms;
}

} // namespace

// The level's scenery names the props that its picture shows, each at one or more feet.
void GameLayer::readWayMarks(pugi::xml_node root) {
    _wayMarks = readPropRooms(root, kWayMarkProp, kWayMarkHalfWidth, kWayMarkBelow, kWayMarkHeight);
    _campTents = readPropRooms(root, kCampTentProp, kCampTentHalfWidth, kCampTentBelow, kCampTentHeight);
}

IntrusivePtr<Decoration> GameLayer::createDecorFromXmlNode(pugi::xml_node element) {
    const std::string name = element.name();
    const engine::Vec2 position(element.attribute("x").as_float(), element.attribute("y").as_float());
    const float z = element.attribute("z").as_float();
    const std::string action = element.attribute("action").as_string();

    const auto decoration = Decoration::create();
    xmlLoader::load(decoration, "ini/maps/animations/" + name + ".xml");
    decoration->setName(name);
    decoration->setPosition(position);
    decoration->setStartPosition(position);
    decoration->setLocalZOrder(static_cast<int>(z != 0 ? z : -position.y));
    decoration->setActionDescription(action);
    if (!action.empty()) {
        decoration->setAction(xmlLoader::load_action(action));
    }
    return decoration;
}

std::vector<Decoration*> GameLayer::getDecorations(std::string_view name) const {
    std::vector<Decoration*> found;
    for (const auto& object : _objects->getChildren()) {
        if (auto* decoration = dynamic_cast<Decoration*>(object.get()); decoration && decoration->getName() == name) {
            found.push_back(decoration);
        }
    }
    return found;
}

IntrusivePtr<engine::Node> GameLayer::createAnimationFromXmlNode(pugi::xml_node element,
                                                                 std::function<void()> onFinished) {
    const std::string file = element.attribute("scene").as_string();
    const IntrusivePtr<engine::Node> node = engine::editorScenes().loadNode(file);
    const auto timeline = node ? engine::editorScenes().loadTimeline(file) : nullptr;
    if (!timeline) {
        return nullptr;
    }

    const auto scale = strTo<engine::Vec2>(element.attribute("scale").as_string("1x1"));
    node->setPosition(kAnimationCenter);
    node->setScale(scale.x, scale.y);
    node->setLocalZOrder(element.attribute("z").as_int());
    node->runAction(timeline);
    timeline->setEndCallback(std::move(onFinished));
    timeline->playFromStart(element.attribute("loop").as_bool());
    return node;
}

void GameLayer::loadGameParams() {
    if (engine::files().exists(kGameParamsFile)) {
        const auto document = xmlLoader::loadDoc(kGameParamsFile);
        const auto row = document->document_element().find_child_by_attribute("name", "max_score_for_start_wave");
        _maxScoreForStartWave = row.attribute("value").as_int();
    }
}

void GameLayer::loadUnitResources(const std::string& name) {
    if (LoadLevelScene* loading = LoadLevelScene::getInstance()) {
        loading->loadInGameResources(name);
    }
}

void GameLayer::startGame() {
    AudioEngine::shared().playEffect(kSoundGameStart);
    if (_interface) {
        _interface->setEnabled(true);
        _interface->onStartGame();
    }
    scheduleUpdate();
    // After every update of the frame, the hint's too, so that the lines stand clear of where all has gone.
    schedule(kFieldCaptionsKey, 0, [this](float dt) { placeFieldCaptions(dt); });

    nameRoomHero();
    nameTowersThatReach();
    std::vector<std::string> events{"level_start_" + TutorialManager::levelText(_board->getLevel())};
    // Only a duel against the computer can wait while the player reads: a live rival's side runs on his own machine.
    if (_scene && _scene->getSessionWithBot()) {
        events.emplace_back(kBotDuelStartEvent);
    }
    runAction(engine::make<engine::CallFunc>([events] {
        for (const std::string& event : events) {
            tellTutorial(event);
        }
    }));
}

engine::Vec2 GameLayer::convertToGameSpace(engine::Vec2 screenPoint) const {
    return _scroller->convertToNodeSpace(screenPoint);
}

void GameLayer::setFastMode(bool isFast) {
    _isFastMode = isFast;
    engine::scheduler().setTimeScale(isFast ? strTo<float>(getParamCollection().get("speedRate", "2")) : 1);
}

void GameLayer::shake(float seconds) {
    const int rounds = static_cast<int>(seconds / (std::size(kShakeSteps) * kShakeStepSeconds));
    if (rounds < 1) {
        return;
    }
    engine::FiniteActions moves;
    for (const engine::Vec2 step : kShakeSteps) {
        moves.push_back(engine::make<engine::MoveBy>(kShakeStepSeconds, step));
    }
    runAction(engine::make<engine::Repeat>(engine::make<engine::Sequence>(moves), rounds));
}

void GameLayer::onFirstWave() {
    const std::vector<TripleRoute>& routes = _board->getCreepsRoutes();
    if (_isFieldFramed || routes.empty() || routes.front().main.empty()) {
        return;
    }
    if (getPlayerInterface()) {
        showWhatMatters();
    }
    const engine::Vec2 entrance = routes.front().main.front();
    const engine::Size view = engine::director().getDesignSize();
    const engine::Size map(getMapSize().width * _scroller->getScaleX() * getScaleX(),
                           getMapSize().height * _scroller->getScaleY() * getScaleY());

    engine::Vec2 from;
    engine::Vec2 to;
    if (map.height / view.height < map.width / view.width) {
        (entrance.x / _scroller->getScaleX() > view.width / 2 ? to : from).x = view.width - map.width;
    } else {
        (entrance.y / _scroller->getScaleY() > view.height / 2 ? to : from).y = view.height - map.height;
    }
    if (map.height < view.height) {
        from.y = to.y = view.height - map.height;
    }
    // The player's own field ends where its places and its gate show, whatever the screen's shape.
    if (_openingPosition) {
        to = *_openingPosition;
    }

    // A glide of less than a point, where the screen shows all that matters from the start, is none: it would only
    // keep what stands on the field waiting for it.
    if (from.distance(to) < 1) {
        _scroller->setPosition(to);
        return;
    }
    _scroller->setPosition(from);
    _scroller->runAction(
        engine::sequence(engine::make<engine::DelayTime>(kFlyOverDelay),
                         engine::make<engine::EaseInOut>(engine::make<engine::MoveTo>(kFlyOverSeconds, to), 2.f)));
}

void GameLayer::frameField() {
    if (!getPlayerInterface()) {
        return;
    }
    showWhatMatters();
    if (_openingPosition) {
        _scroller->stopAllActions();
        _scroller->setPosition(*_openingPosition);
        _isFieldFramed = true;
    }
}

// On a screen narrower than the map, the covering scale would leave the gate or a place beyond its edge. Where the
// roads come in shows too where it fits, and the portraits stand aside from all of it, from the way-marks there and
// from the wave icons.
void GameLayer::showWhatMatters() {
    std::vector<engine::Vec2> places;
    for (const IntrusivePtr<TowerPlace>& place : _towerPlaces) {
        places.push_back(place->getPosition());
    }
    std::vector<engine::Vec2> gates;
    std::vector<engine::Rect> buildings;
    std::vector<Route> lanes;
    std::vector<Route> mains;
    for (const TripleRoute& route : _board->getCreepsRoutes()) {
        if (!route.main.empty()) {
            gates.push_back(route.main.back());
            mains.push_back(route.main);
        }
        if (const std::optional<engine::Rect> gate = getGateBox(route.main)) {
            buildings.push_back(*gate);
        }
        lanes.insert(lanes.end(), {route.main, route.left, route.right});
    }
    if (places.empty() && gates.empty()) {
        return;
    }
    const engine::Size screen = engine::director().getDesignSize();
    const std::vector<engine::Vec2> entries = getRoadEntries(mains, getMapSize());
    const OpeningView view = frameOpeningView(
        getOpeningNeeds(places, gates, buildings),
        getOpeningViewFrame(screen, getMapSize(), _scroller->getScrollScale(), getScoreBarHeight()),
        getRoadTop(lanes, getMapSize()), getOpeningWants(places, gates, entries, buildings), buildings);
    _scroller->setScrollScale(view.scale);
    _scroller->setScale(view.scale);
    _openingPosition = view.position;

    if (GameInterface* interface = getPlayerInterface()) {
        std::vector<engine::Rect> iconRooms;
        for (const Route& main : mains) {
            std::vector<engine::Vec2> shown;
            for (const engine::Vec2 point : main) {
                shown.push_back(view.position + point * view.scale);
            }
            iconRooms.push_back(WaveIcon::getRoomFor(shown, screen));
        }
        std::vector<engine::Rect> needs = getShownNeeds(view, places, gates, entries, buildings);
        // The raiders' camp is where the player watches them gather: the portraits keep off its tents too.
        for (const std::vector<engine::Rect>* props : {&_wayMarks, &_campTents}) {
            for (const engine::Rect& prop : *props) {
                needs.emplace_back(view.position + prop.origin * view.scale,
                                   engine::Size(prop.size.width * view.scale, prop.size.height * view.scale));
            }
        }
        interface->keepPortraitsClear(std::move(needs), std::move(iconRooms));
    }
}
