#include "battle/scene/LoadLevelScene.h"

#include "battle/board/LevelFile.h"
#include "battle/board/UnitLoading.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/scene/cutscene/Cutscene.h"
#include "battle/units/Unit.h"
#include "engine/actions/Actions.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/TextInterface.h"
#include "map/MapLayer.h"
#include "online/OnlineConnector.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/text/Strings.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Language.h"
#include "zb/xml/Elements.h"
#include "zb/xml/XmlLoader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int kLevelsInGroup = 5;
// The group before this one is twice as long as the others.
constexpr int kFirstLateGroup = 5;
constexpr std::string_view kNoBreakSpace = "\u00a0";
constexpr float kCutsceneFadeSeconds = 0.5f;
constexpr engine::Rect kCutsceneBounds{0, 0, 1366, 768};
constexpr float kSecondsToMap = 2;

LoadLevelScene* instance = nullptr;

std::string getLoadingCountKey(int group) {
    return "loading_level_group_" + toStr(group) + "_count";
}

// The values of a list of names; an empty list gives one empty name, so that a name can still be made of the other.
std::vector<std::string> readValues(pugi::xml_node list) {
    std::vector<std::string> values;
    forEachElement(list, [&](pugi::xml_node entry) {
        if (std::string value = entry.attribute("value").as_string(); !value.empty()) {
            values.push_back(std::move(value));
        }
    });
    if (values.empty()) {
        values.emplace_back();
    }
    return values;
}

std::string sayKey(const std::string& key) {
    return key.empty() ? "" : Language::shared().string(key);
}

// A first and a last name drawn at random. The player's own made-up name comes from the same lists: where the draw
// says his name, or his first name, the next pair that does not is taken, so that he never meets himself, nor a
// namesake, across the field. Lists that hold no other first name still keep the whole names apart.
std::string drawBotName(pugi::xml_node names, const std::string& playerName) {
    const std::vector<std::string> first = readValues(names.child("first"));
    const std::vector<std::string> last = readValues(names.child("last"));
    const std::size_t drawnFirst = engine::plainRandom() % first.size();
    const std::size_t drawnLast = engine::plainRandom() % last.size();
    const std::size_t pairs = first.size() * last.size();
    const auto isPlayersFirstName = [&](const std::string& name) {
        return !name.empty() && (playerName == name || playerName.starts_with(name + ' '));
    };
    for (const bool apartByFirstName : {true, false}) {
        for (std::size_t step = 0; step < pairs; ++step) {
            const std::size_t pair = (drawnFirst * last.size() + drawnLast + step) % pairs;
            const std::string firstName = sayKey(first[pair / last.size()]);
            const std::string lastName = sayKey(last[pair % last.size()]);
            const std::string name = firstName + (firstName.empty() || lastName.empty() ? "" : " ") + lastName;
            if (!name.empty() && name != playerName && !(apartByFirstName && isPlayersFirstName(firstName))) {
                return name;
            }
        }
    }
    return Language::shared().string("duel_opponent");
}

std::string toWhole(float value) {
    return toStr(static_cast<int>(value));
}

void showHeroStats(engine::Node& page, const Unit& hero) {
    const auto& attack = hero.getEffect().positive;
    const std::string least = toWhole(attack.damageMin);
    const std::string most = toWhole(attack.damageMax);
    const std::pair<const char*, std::string> stats[] = {
        {"stats/atk/value", least == most ? least : least + "-" + most},
        {"stats/arm/value", toWhole(attack.armor)},
        {"stats/vlc/value", toWhole(hero.getMover().getVelocity())},
        {"stats/hlt/value", toWhole(hero.getHealth())},
    };
    for (const auto& [path, value] : stats) {
        if (auto* label = getNodeByPath<engine::TextInterface>(&page, path)) {
            label->setString(value);
        }
    }
}

} // namespace

LoadLevelScene::LoadLevelScene() {
    setName("LoadLevelScene");
    instance = this;
}

LoadLevelScene::~LoadLevelScene() {
    if (instance == this) {
        instance = nullptr;
    }
    // A newer loading scene has reserved sheets of its own by now, and will unload them all.
    if (!instance) {
        ImageManager::shared().unloadReservedPlists();
    }
}

LoadLevelScene* LoadLevelScene::getInstance() {
    return instance;
}

int LoadLevelScene::getLevelGroup(const LevelDescriptor& level) {
    const int group = static_cast<int>(level.getPrimaryIndex() / kLevelsInGroup);
    return group >= kFirstLateGroup ? group - 1 : group;
}

int LoadLevelScene::getLoadingCount(int group) {
    return UserData::shared().get<int>(getLoadingCountKey(group));
}

void LoadLevelScene::incLoadingCount(int group) {
    UserData::shared().write(getLoadingCountKey(group), getLoadingCount(group) + 1);
}

bool LoadLevelScene::init(const LevelDescriptor& level, bool withBot) {
    const auto mainLayer = engine::Layer::create();
    mainLayer->setName("mainlayer");
    if (!SmartScene::init(mainLayer)) {
        return false;
    }
    _level = level;

    UserData& store = UserData::shared();
    store.write("build_tower", false);
    store.write("hangar_gun_1", false);
    store.save();

    const bool isDuel = level.getMode() == GameMode::Multiplayer;
    if (isDuel) {
        _isSessionWithBot = withBot;
        prepareDuel();
    }

    const int group = getLevelGroup(level);
    const xmlLoader::macros::Temporal macros{{"level_group_index", toStr(group)},
                                             {"level_group_loading_not_first", toStr(getLoadingCount(group) > 0)}};
    createLoading();
    load(isDuel ? "ini/gamescene/online_loading.xml" : "ini/gamescene/loading.xml");
    // A score that the server never told would read as 0; the two names meet without their scores then.
    const OnlineConnector& server = OnlineConnector::shared();
    if (isDuel && !(server.localPlayer.hasScore && server.opponentPlayer.hasScore)) {
        runEvent("arena_unknown");
    }
    checkContent();
    parceLevel();
    _loader->setMinimumDuration(strTo<float>(getParamCollection().get("minloading_duration", "0.1")));
    loadResources();
    incLoadingCount(group);
    return true;
}

void LoadLevelScene::prepareDuel() {
    if (_isSessionWithBot) {
        generateBotInfo();
    }
    const OnlineConnector& server = OnlineConnector::shared();
    xmlLoader::macros::set("opponent_name", server.opponentPlayer.nickname);
    // Within a sentence the rival's name stays on one line: spaces that do not break hold it together.
    std::string wholeName;
    for (const char character : server.opponentPlayer.nickname) {
        wholeName += character == ' ' ? std::string(kNoBreakSpace) : std::string(1, character);
    }
    xmlLoader::macros::set("opponent_name_whole", wholeName);
    xmlLoader::macros::set("opponent_score", Language::shared().number(server.opponentPlayer.score));
    xmlLoader::macros::set("player_name", server.localPlayer.nickname);
    xmlLoader::macros::set("player_score", Language::shared().number(server.localPlayer.score));
    xmlLoader::macros::set("bet", "50");
    xmlLoader::macros::set("reward", "90");
}

void LoadLevelScene::generateBotInfo() {
    const auto document = xmlLoader::loadDoc("ini/multiplayer/bots.xml");
    OnlineConnector& server = OnlineConnector::shared();
    const std::string name = drawBotName(document->document_element().child("names"), server.localPlayer.nickname);
    const Language& language = Language::shared();
    // Marked as the lobby marks its computer rivals, so that the player knows who plays the other side.
    server.opponentPlayer.nickname = formatText(language.string("rival_label"), name);
    server.opponentPlayer.hasScore = server.localPlayer.hasScore;
    server.opponentPlayer.score = server.localPlayer.hasScore ? makeUpBotScore(server.localPlayer.score) : 0;
}

int LoadLevelScene::makeUpBotScore(int ownScore) {
    const auto document = xmlLoader::loadDoc("ini/multiplayer/bots.xml");
    const float scatter = document->document_element().child("rating").attribute("scatter").as_float() / 100;
    return static_cast<int>(static_cast<float>(ownScore) * engine::randomFloat(1 - scatter, 1 + scatter));
}

void LoadLevelScene::createLoading() {
    const bool hasLiveOpponent = _level.getMode() == GameMode::Multiplayer && !_isSessionWithBot;
    _loader = LayerLoader::create(
        std::vector<std::string>(), [this] { onLoadingFinished(); }, hasLiveOpponent);
    _loader->setName("loader");
    pushLayer(_loader, true, false, false);
}

bool LoadLevelScene::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag != "resources") {
        return NodeExt::loadXmlEntity(tag, element);
    }
    forEachElement(element, [this](pugi::xml_node group) {
        const bool isSkeletons = std::string_view(group.name()) == "spine";
        forEachElement(group, [&](pugi::xml_node file) {
            const std::string path = file.attribute("path").as_string();
            if (isSkeletons) {
                _skeletonFiles.push_back(path);
            } else {
                _resourceGroups[group.attribute("name").as_string()].push_back(
                    {path, file.attribute("name").as_string()});
            }
        });
    });
    return true;
}

// The layout may hold a page for each hero, named after it, of which one is shown.
void LoadLevelScene::checkContent() {
    const engine::Node* content = getChildByPath("content");
    if (!content || content->getChildren().empty()) {
        return;
    }
    engine::Node& page = *content->getChildren()[engine::plainRandom() % content->getChildrenCount()];
    page.setVisible(true);
    // A unit cannot be built without its pictures.
    loadInGameResources(page.getName());
    if (const IntrusivePtr<Unit> hero = loadUnit(UnitType::Hero, page.getName())) {
        showHeroStats(page, *hero);
    }
}

void LoadLevelScene::parceLevel() {
    const LevelFile file(_level);
    _fieldPictures = GameLayer::getFieldPictures(_level, file.getRoot());
    const pugi::xml_node cutscene = file.getRoot().child("cutscene");
    _cutsceneFile = cutscene.attribute("scene").as_string();
    _cutsceneData = cutscene.attribute("data").as_string();

    const auto addCreep = [this](pugi::xml_node element) {
        _units.emplace(element.attribute("name").as_string(element.attribute("defaultname").as_string()));
    };
    forEachElement(file.getWaves(), [&](pugi::xml_node wave) {
        addCreep(wave);
        forEachElement(wave, addCreep);
    });
    forEachElement(file.getUnits(), [this](pugi::xml_node unit) {
        const std::string name = resolveUnitName(unit.attribute("name").as_string());
        // It may begin with a folder.
        _units.insert(name.substr(name.find('/') + 1));
    });
    _units.erase("");
}

void LoadLevelScene::loadResources() {
    // Decoded while the bar is shown, not when the battle is built: the field's pictures are the largest it has.
    _loader->addPictures(_fieldPictures);
    for (const std::string& unit : _units) {
        queueGroup(unit);
    }
    _loader->addSkeletons(_skeletonFiles);
    queueGroup("game");
    _loader->loadCurrentTexture();
}

void LoadLevelScene::queueGroup(const std::string& name) {
    if (const auto group = _resourceGroups.find(name); group != _resourceGroups.end()) {
        _loader->addPlists(group->second);
        for (const LayerLoader::Sheet& sheet : group->second) {
            ImageManager::shared().addUnloadPlist(sheet.name);
        }
    }
}

void LoadLevelScene::loadInGameResources(const std::string& name) {
    const auto group = _resourceGroups.find(name);
    if (group == _resourceGroups.end()) {
        return;
    }
    engine::textures().setDefaultPixelFormat(engine::PixelFormat::RGBA4444);
    for (const LayerLoader::Sheet& sheet : group->second) {
        ImageManager::shared().load_plist(sheet.path, sheet.name);
        ImageManager::shared().addUnloadPlist(sheet.name);
    }
    engine::textures().setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
}

void LoadLevelScene::onEnter() {
    SmartScene::onEnter();
    if (const auto step = std::exchange(_onReturn, nullptr)) {
        step();
    }
}

void LoadLevelScene::onLoadingFinished() {
    // All that the level has loaded is held by now. What nothing holds was left by the screens before it, the world
    // map's pictures the largest, and the battle has no use for it.
    _leftBehind = engine::textures().removeUnused();
    if (_cutsceneFile.empty()) {
        startGameScene();
    } else {
        startCutscene();
    }
    _loader->setVisible(false);
}

void LoadLevelScene::startCutscene() {
    const auto cutscene = engine::dynamicCast<Cutscene>(NodeCsb::loadScene(_cutsceneFile));
    if (!cutscene) {
        startGameScene();
        return;
    }
    cutscene->loadData(_cutsceneData);
    cutscene->setContentSize(engine::director().getDesignSize());
    if (engine::Node* camera = cutscene->getChildByName("camera")) {
        cutscene->runAction(engine::make<engine::Follow>(camera, kCutsceneBounds));
    }
    engine::director().pushScene(cutscene, kCutsceneFadeSeconds);
    _onReturn = [this] { startGameScene(); };
}

void LoadLevelScene::startGameScene() {
    if (const auto battle = GameScene::create(_level, _isSessionWithBot)) {
        engine::director().pushScene(battle);
        _onReturn = [this] { exitScene(); };
    } else {
        exitScene();
    }
}

void LoadLevelScene::exitScene() {
    _loader->removeFromParent();
    // The pictures that were let go for the battle are decoded again while the map is waited for, so that it does not
    // stop to decode them as it is built.
    for (const std::string& picture : std::exchange(_leftBehind, {})) {
        if (engine::files().exists(picture)) {
            engine::textures().loadAsync(picture, nullptr);
        }
    }
    runAction(engine::callAfter(kSecondsToMap, [] { engine::director().replaceScene(MapLayer::scene()); }));
}
