#include "map/MapLayer.h"

#include "cards/NewCardsCollection.h"
#include "cards/UICardInfo.h"
#include "cards/screens/DeckController.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Eases.h"
#include "engine/actions/Moves.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/text/TextInterface.h"
#include "map/MapLocations.h"
#include "map/RegionNamePlace.h"
#include "map/notifications/NotificationsLayer.h"
#include "meta/quests/QuestManager.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "platform/AdsPlugin.h"
#include "platform/AnalyticsServices.h"
#include "platform/Leaderboard.h"
#include "playerdata/ScoreLayer.h"
#include "playerdata/UserData.h"
#include "shop/RateUsLayer.h"
#include "shop/ShopLayer2.h"
#include "shop/SpecialOfferNode.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"
#include "zb/ui/MouseHoverScroll.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

#include <array>
#include <optional>

namespace {

// Where the map was left, for the next map scene of the process, and whether it was ever left.
engine::Vec2 lastMapPosition;
bool mapWasLeft = false;

constexpr int kScoreLayerZ = 999;
constexpr float kGlideDecay = 0.95f;
constexpr float kHeldDecay = 0.75f;
constexpr float kGlideStopSquared = 0.001f;
constexpr float kRateUsDelay = 0.3f;

// Heard before the nodes' listeners, and so before the flags' menu.
constexpr int kFlagTouchPriority = -1;
// How far a touch may move and still tap a flag.
constexpr float kTapSlop = 20;
// Where a flag counts as in view: clear of the left edge, and of the notification ribbons along the right one.
constexpr float kFlagViewLeft = 150;
constexpr float kFlagViewRight = 340;
// How far past the right edge a flag still shows enough of itself to count as covered there, and how far left of
// the ribbons' reach its middle goes when it is uncovered, so that its whole cloth clears them.
constexpr float kFlagCoveredBeyond = 50;
constexpr float kFlagUncoveredMargin = 20;
// Where a glide puts the newest flag, as a share of the screen's width, and how long it takes.
constexpr float kFlagGlideShare = 0.4f;
constexpr float kFlagGlideSeconds = 0.8f;
constexpr int kFlagGlideTag = 0x6C1DE;
// A region's name stands this far off a panel beside it: where its ribbon's tail touched the panel, it seemed to run
// on under it.
constexpr float kNameGapToPanel = 12;
// and this far off a hint's hand, gliding aside from it by this share of the way left each frame.
constexpr float kNameGapToHand = 12;
constexpr float kNameGlideShare = 0.2f;
// It keeps this far in from the screen's edges too: a ribbon's tail that ran up to the edge seemed cut by it.
constexpr float kNameGapToEdge = 12;

constexpr std::array kUnlockFlags{"unlock_shop",          "unlock_hangar",       "unlock_allcards",
                                  "unlock_special_offer", "unlock_cardupgrader", "unlock_notifications",
                                  "unlock_restart",       "unlock_rateus"};

struct ButtonLock {
    std::string_view property;
    std::string_view pathParameter;
};
constexpr std::array kButtonLocks{
    ButtonLock{"unlock_shop", "path_to_shop_button"},
    ButtonLock{"unlock_hangar", "path_to_hangar_button"},
    ButtonLock{"unlock_allcards", "path_to_allcards_button"},
    ButtonLock{"unlock_cardupgrader", "path_to_cardupgrader_button"},
};

void setShown(engine::Node* node, bool shown) {
    if (node) {
        node->setVisible(shown);
    }
}

// Once a start at most: the map runs its checks again whenever a window above it closes, that window included.
bool isTimeToAskForRating() {
    return !RateUsLayer::wasShownThisRun() && RateUsLayer::isCorrectGameSituationForCreation();
}

} // namespace

IntrusivePtr<SmartScene> MapLayer::scene() {
    const auto map = MapLayer::create();
    const auto score = ScoreLayer::create();
    if (!map || !score) {
        return nullptr;
    }
    const auto scene = SmartScene::create(map);
    if (!scene) {
        return nullptr;
    }
    scene->setName("MapScene");
    map->addChild(score, kScoreLayerZ);
    return scene;
}

IntrusivePtr<engine::Layer> MapLayer::createShop(int layoutIndex, int tab) {
    const auto shop = engine::make<ShopLayer2>();
    return shop->init(layoutIndex, tab) ? shop : nullptr;
}

MapLayer::~MapLayer() {
    MouseHoverScroll& hover = MouseHoverScroll::shared();
    if (hover.getScroller() == _scrollInfo) {
        hover.setNode(nullptr);
        hover.setScroller(nullptr);
    }
}

bool MapLayer::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    setName("maplayer");
    initBlockLayer("other::loading.png");
    createDevMenu();
    QuestManager::shared();

    UserData& store = UserData::shared();
    for (const char* flag : kUnlockFlags) {
        if (std::string_view(flag) != "unlock_hangar" || Config::shared().get<bool>("useHangar")) {
            xmlLoader::macros::set(flag, toStr(store.get<bool>(flag, true)));
        }
    }
    xmlLoader::macros::set("adsvideo_availabled", toStr(AdsPlugin::shared().isVideoAvailabled()));

    NodeExt::load("ini/map", "maplayer.xml");
    prepairNodeByConfiguration(this);
    _mapNode = getChildByName("map");
    if (!_mapNode) {
        return false;
    }
    if (!_locations) {
        _locations = dynamic_cast<MapLocations*>(_mapNode->getChildByName("locations"));
    }
    if (_locations) {
        if (!_locations->getParent()) {
            _mapNode->addChild(_locations);
        }
        _locations->setMapNode(this, _mapNode);
    }
    _scrollInfo = engine::make<ScrollTouchInfo>();
    _scrollInfo->node = _mapNode;
    // The map's buttons lie within the drifting border, so nothing steps the drift here: the map only lends its node
    // to whoever does.
    MouseHoverScroll::shared().setNode(_mapNode);
    MouseHoverScroll::shared().setScroller(_scrollInfo);

    const engine::Size screen = engine::director().getDesignSize();
    if (const float height = _mapNode->getContentSize().height; height > 0) {
        _mapNode->setScale(screen.height / height);
    }
    _mapNode->setPosition(lastMapPosition);
    removeUnUsedButtons();

    const auto listener = engine::make<engine::MultiTouchListener>();
    listener->onBegan = [this](const engine::Touches& touches) { scrollBegan(touches); };
    listener->onMoved = [this](const engine::Touches& touches) { scrollMoved(touches); };
    listener->onEnded = [this](const engine::Touches& touches) { scrollEnded(touches); };
    // A touch that the system takes away lets go of the map as a lifted finger does.
    listener->onCancelled = [this](const engine::Touches& touches) { scrollEnded(touches); };
    engine::events().add(listener, this);
    listenToTouchesOnFlags();

    activateLocations();
    if (!mapWasLeft) {
        uncoverNewestFlag();
    }
    setDisapparanceOnBackButton(true);
    runAction(engine::callAfter(0, [] { TutorialManager::shared().dispatch("map_oncreate"); }));
    return true;
}

bool MapLayer::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag != "locations" && tag != "locations_survival" && tag != "locations_tournament") {
        return NodeExt::loadXmlEntity(tag, element);
    }
    if (!_locations) {
        _locations = MapLocations::create();
    }
    return _locations->loadXmlEntity(tag, element);
}

void MapLayer::onEnter() {
    BlurredLayer::onEnter();
    scheduleUpdate();
    AudioEngine::shared().playMusic(xmlLoader::macros::parse("##music_map##"));
    activateLocations();
    nameNextPadlock();
    const int result = UserData::shared().get<int>("lastgameresult", 0);
    if (result == 1 || result == 2) {
        runAction(engine::callAfter(0, [this] { onAfterBattle(); }));
    }
    openRateUsWindowIfNeeded();
    openSpecialOfferIfNeeded();
    displayLeaderboardScore();
    markDuelsLocked();
    xmlLoader::macros::set("adsvideo_availabled", toStr(AdsPlugin::shared().isVideoAvailabled()));
    updateNotificationOnButtons();
}

void MapLayer::onExit() {
    BlurredLayer::onExit();
    unscheduleUpdate();
    _touching = false;
    if (_mapNode) {
        lastMapPosition = _mapNode->getPosition();
        mapWasLeft = true;
    }
}

void MapLayer::nameNextPadlock() {
    const std::optional<MapLocations::Padlock> padlock =
        _locations ? _locations->nextPadlockOnStoryline() : std::nullopt;
    if (padlock) {
        xmlLoader::macros::set("padlock_level", toStr(padlock->levelNumber));
        xmlLoader::macros::set("padlock_gold", Language::shared().number(padlock->gold));
    } else {
        // With no padlock left the figures of an earlier map are untrue, and the line on them does not open.
        xmlLoader::macros::erase("padlock_level");
        xmlLoader::macros::erase("padlock_gold");
    }
}

void MapLayer::onAfterBattle() {
    UserData& store = UserData::shared();
    const int lost = store.get<int>("lose_counter", 0);
    const int result = store.get<int>("lastgameresult", 0);
    if (result == 2) {
        bringNewestFlagIntoView();
        TutorialManager::shared().dispatch("map_afterwin");
        TutorialManager::shared().dispatch("map_afterwin" + std::to_string(store.level_getCountPassed()));
    } else if (result == 1) {
        store.write("lose_counter", lost + 1);
    }
}

std::optional<float> MapLayer::newestFlagOnScreen() const {
    ScrollMenu* flags = _locations ? _locations->getFlagsMenu() : nullptr;
    if (!flags || !_mapNode || !_scrollInfo) {
        return std::nullopt;
    }
    const UserData& store = UserData::shared();
    const std::size_t count = _locations->getLocationsStoryline().size();
    std::size_t newest = 0;
    while (newest + 1 < count && store.level_getComplete(LevelDescriptor(newest, GameMode::Normal))) {
        ++newest;
    }
    const engine::Node* flag = flags->getChildByName("flag" + std::to_string(newest));
    if (!flag || !flag->getParent()) {
        return std::nullopt;
    }
    return flag->getParent()->convertToWorldSpace(flag->getPosition()).x;
}

void MapLayer::bringNewestFlagIntoView() {
    const std::optional<float> onScreen = newestFlagOnScreen();
    const engine::Size screen = engine::director().getDesignSize();
    if (!onScreen || (*onScreen >= kFlagViewLeft && *onScreen <= screen.width - kFlagViewRight)) {
        return;
    }
    const engine::Vec2 shift{screen.width * kFlagGlideShare - *onScreen, 0};
    const engine::Vec2 target = _scrollInfo->fitPosition(_mapNode->getPosition() + shift, screen);
    _scrollVelocity = {};
    // The map asks again each time a window above it closes, as a glide may still be under way: moves add up, so
    // two at once would carry the map twice as far, past the flag.
    _mapNode->stopActionByTag(kFlagGlideTag);
    const auto glide = engine::make<engine::EaseSineInOut>(engine::make<engine::MoveTo>(kFlagGlideSeconds, target));
    glide->setTag(kFlagGlideTag);
    _mapNode->runAction(glide);
}

void MapLayer::uncoverNewestFlag() {
    const std::optional<float> onScreen = newestFlagOnScreen();
    const float covered = engine::director().getDesignSize().width - kFlagViewRight;
    if (!onScreen || *onScreen <= covered || *onScreen > covered + kFlagViewRight + kFlagCoveredBeyond) {
        return;
    }
    const float clear = covered - kFlagUncoveredMargin;
    const engine::Vec2 target{_mapNode->getPosition().x + clear - *onScreen, _mapNode->getPosition().y};
    _mapNode->setPosition(_scrollInfo->fitPosition(target, engine::director().getDesignSize()));
}

void MapLayer::activateLocations() {
    if (!_locations || !_mapNode) {
        return;
    }
    _locations->build();
    const int passed = UserData::shared().level_getCountPassed();
    for (int i = 0; i < passed; ++i) {
        if (auto* marker = NodeExt::getChildByPath("map/reward_level_" + std::to_string(i))) {
            marker->setVisible(false);
        }
    }
}

void MapLayer::prepairNodeByConfiguration(NodeExt* node) {
    const std::string path = node->getParamCollection().get("pathto_leaderboards", "unknowpath");
    setShown(node->getChildByPath(path), Config::shared().get<bool>("useLeaderboards"));
}

void MapLayer::removeUnUsedButtons() {
    if (auto* menu = getChildByName("menu")) {
        if (auto* heroes = menu->getChildByName("heroes")) {
            heroes->setVisible(Config::shared().get<bool>("useHero"));
        }
    }
}

void MapLayer::openRateUsWindowIfNeeded() {
    if (UserData::shared().level_getCountPassed() > 3) {
        UserData::shared().write("userHasFinishedLevelFour", true);
    }
    if (UserData::shared().get<bool>("unlock_rateus", true) && isTimeToAskForRating()) {
        askForRatingOnceConsented();
    }
}

// A save from before consent was asked for may have the levels for a rating and no consent yet: the consent window
// then stands first, and the rating waits until it has closed. A click under way was meant for the map: the window
// waits until it ends, so that the click reaches its button rather than being lost beneath a window it never saw.
// Should that button open a window, the map asks again once it is back.
void MapLayer::askForRatingOnceConsented() {
    runAction(engine::callAfter(kRateUsDelay, [this] {
        if (!isRunning()) {
            return;
        }
        if (!analytics::hasConsent() || engine::events().isTouchDown()) {
            askForRatingOnceConsented();
            return;
        }
        // Another window may have opened meanwhile.
        if (isTimeToAskForRating()) {
            push(RateUsLayer::create());
        }
    }));
}

// Only while an offer runs: a window that ran out while the game was closed, or whose offer was bought, has no time
// to show until the next one starts.
void MapLayer::openSpecialOfferIfNeeded() {
    if (auto* ribbons = dynamic_cast<NotificationsLayer*>(getChildByName("notifications"))) {
        ribbons->setNotificationVisibility(SpecialOfferNode::instance()->isActive(), NotificationType::special_offer);
    }
}

// Before the first won level there is no record: a bare "0" on the trophy would count nothing, so its pill waits.
void MapLayer::displayLeaderboardScore() {
    const std::string path = getParamCollection().get("pathto_leaderboardsscore", "unknowpath");
    if (auto* label = NodeExt::getChildByPath<Text>(path)) {
        const auto score = Leaderboard::shared().getScoreGlobal();
        label->setString(Language::shared().string("leaderboard_score") + Language::shared().number(score));
        if (engine::Node* pill = label->getParent()) {
            pill->setVisible(score > 0);
        }
    }
}

void MapLayer::markDuelsLocked() {
    engine::Node* lock = getNodeByPath(this, "menu/duel/lock");
    const int passed = UserData::shared().level_getCountPassed();
    const bool locked = passed < kPassedForOnline;
    setShown(lock, locked);
    if (auto* label = getNodeByPath<engine::TextInterface>(lock, "count/text"); label && locked) {
        // The wins still to come, as the shut flags count them: a count of those won beside the number that opens
        // them read as the stars won.
        label->setString(MapLocations::winsToGoText(kPassedForOnline - passed));
    }
}

void MapLayer::findMarks() {
    _marksFound = true;
    auto* menu = getChildByName("menu");
    const auto find = [menu](std::string_view button) {
        engine::Node* item = menu ? menu->getChildByName(button) : nullptr;
        engine::Node* mark = item ? item->getChildByName("new") : nullptr;
        return Mark{mark, mark ? mark->getChildByName("count") : nullptr};
    };
    _hangarMark = find("hangar");
    _collectionMark = find("cards_collection");
    _upgradeMark = find("cards_upgrade");
    engine::Node* upgrade = menu ? menu->getChildByName("cards_upgrade") : nullptr;
    _mergeReadyMark = upgrade ? upgrade->getChildByName("ready") : nullptr;
    _tournamentMark = find("tournament");
    _questMark = find("quest");
    _heroRoomMark = find("hero_room");
}

void MapLayer::updateNotificationOnButtons() {
    auto* ribbons = dynamic_cast<NotificationsLayer*>(getChildByName("notifications"));
    if (!ribbons || !getChildByName("menu")) {
        return;
    }
    if (!_marksFound) {
        findMarks();
    }
    const Config& config = Config::shared();
    const NewCardsCollection& newCards = NewCardsCollection::shared();
    if (config.get<bool>("useHangar")) {
        showMark(_hangarMark, ribbons->isNewHangarCardsAdded(), newCards.getNewHangarCardsCount());
    }
    showMark(_collectionMark, ribbons->isNewCardAdded(), newCards.getNewCardsCount());
    const bool mergeReady = ribbons->isUpgradeCompleted();
    showMark(_upgradeMark, ribbons->isUpgradeAvailable() && !mergeReady);
    setShown(_mergeReadyMark, mergeReady);
    if (config.get<bool>("use_tournaments")) {
        showMark(_tournamentMark, ribbons->isTournamentEnd());
    }
    if (config.get<bool>("use_quests")) {
        showMark(_questMark, QuestManager::shared().checkTask());
    }
    if (config.get<bool>("use_hero_room")) {
        showMark(_heroRoomMark, ribbons->isFreeTokensInHeroRoom());
    }
}

void MapLayer::showMark(Mark& mark, bool shown, int count) {
    setShown(mark.mark, shown);
    // A label lays its text out anew on every change, so only a new count is written.
    if (auto* label = dynamic_cast<engine::TextInterface*>(mark.count); label && count != mark.shownCount) {
        mark.shownCount = count;
        label->setString(std::to_string(count));
    }
}

void MapLayer::update(float /*dt*/) {
    updateNotificationOnButtons();
    _scrollVelocity *= _touching ? kHeldDecay : kGlideDecay;
    if (!_touching) {
        // The flag under a lifted finger has had its say by now.
        _dragged = false;
        glide();
    }
    keepRibbonsOffFlags();
    keepRegionNamesWhole();
}

// A region's name is painted on its ground, yet is never seen cut by the screen's edge nor under a panel that stands
// in front of the map: it slides along the edge, or the panel, while its region is in view, never past its region's
// ends, and goes away where the region shows too narrow a strip to hold it whole. A hint's hand that presses one of
// the buttons below it stands at its height: the name glides aside from it, to the nearer side with room, and back
// once it has gone.
void MapLayer::keepRegionNamesWhole() {
    engine::Node* names = _mapNode ? _mapNode->getChildByName("regions") : nullptr;
    if (!names) {
        return;
    }
    const engine::Size screen = engine::director().getDesignSize();
    const std::vector<engine::Rect> panels = findPanelsInFront();
    const std::optional<engine::Rect> hand = findHintHand();
    for (const auto& name : names->getChildren()) {
        const engine::Node* ground = _mapNode->getChildByName(name->getName());
        const engine::Node* plate = name->getChildByName("plate");
        if (!ground || !plate) {
            continue;
        }
        // The strip of the screen that the name may use, in world space: a panel at its height takes its side away.
        float left = kNameGapToEdge;
        float right = screen.width - kNameGapToEdge;
        const engine::Rect plateBox =
            plate->getNodeToWorldTransform().apply(engine::Rect({0, 0}, plate->getContentSize()));
        const auto atItsHeight = [&](const engine::Rect& box) {
            return box.minY() < plateBox.maxY() && box.maxY() > plateBox.minY();
        };
        for (const engine::Rect& panel : panels) {
            if (!atItsHeight(panel)) {
                continue;
            }
            if (panel.center().x > (left + right) / 2) {
                right = std::min(right, panel.minX() - kNameGapToPanel);
            } else {
                left = std::max(left, panel.maxX() + kNameGapToPanel);
            }
        }
        left = names->convertToNodeSpace({left, 0}).x;
        right = names->convertToNodeSpace({right, 0}).x;

        const float laidX = _regionNameX.try_emplace(name->getName(), name->getPositionX()).first->second;
        const float half = plate->getContentSize().width * plate->getScaleX() * name->getScaleX() / 2;
        const engine::Rect box = ground->getBoundingBox();
        const float start = names->convertToNodeSpace(_mapNode->convertToWorldSpace({box.minX(), 0})).x;
        const float end = names->convertToNodeSpace(_mapNode->convertToWorldSpace({box.maxX(), 0})).x;
        const NameSpan span{std::max(left, start) + half, std::min(right, end) - half};
        float& aside = _regionNameAside[name->getName()];
        std::optional<float> place;
        if (span.least <= span.most) {
            place = std::clamp(laidX, span.least, span.most);
        }
        if (place && hand && atItsHeight(*hand)) {
            // Where the strip leaves no room beside the hand for the whole plate, its words at least keep clear.
            const auto offHand = [&](float halfWidth) {
                return placeNameOff(*place, span,
                                    names->convertToNodeSpace({hand->minX() - kNameGapToHand, 0}).x - halfWidth,
                                    names->convertToNodeSpace({hand->maxX() + kNameGapToHand, 0}).x + halfWidth);
            };
            std::optional<float> off = offHand(half);
            if (const engine::Node* text = name->getChildByName("text"); !off && text) {
                off = offHand(getShownBox(*text).size.width / 2 / name->getScaleX());
            }
            if (off) {
                // Both places lie in the strip, and so does every place between them on the way.
                aside += (*off - *place - aside) * kNameGlideShare;
            } else {
                place.reset();
            }
        } else {
            aside += -aside * kNameGlideShare;
        }
        name->setVisible(place.has_value());
        if (place) {
            name->setPositionX(*place + aside);
        } else {
            aside = 0;
        }
    }
}

std::optional<engine::Rect> MapLayer::findHintHand() const {
    const Tutorial* page = TutorialManager::shared().getCurrent();
    if (!page || !page->isVisibleInTree() || !page->isRunning()) {
        return std::nullopt;
    }
    std::optional<engine::Rect> room;
    for (const engine::Rect& box : page->findHandRoom()) {
        room = room ? room->unite(box) : box;
    }
    return room;
}

std::vector<engine::Rect> MapLayer::findPanelsInFront() {
    // The daily reward's panel stands over the map's right side while a reward waits, and slides in and out; the duel
    // button's badge stands over the buttons while duels are shut, and on a narrow screen reaches the name's height.
    static constexpr std::array kPanels{"dailyreward/panel_sprite", "menu/duel/lock/count/back"};
    std::vector<engine::Rect> boxes;
    for (const char* path : kPanels) {
        if (const engine::Node* panel = getNodeByPath(this, path); panel && panel->isVisibleInTree()) {
            boxes.push_back(panel->getNodeToWorldTransform().apply(engine::Rect({0, 0}, panel->getContentSize())));
        }
    }
    return boxes;
}

void MapLayer::keepRibbonsOffFlags() {
    auto* ribbons = dynamic_cast<NotificationsLayer*>(getChildByName("notifications"));
    ScrollMenu* flags = _locations ? _locations->getFlagsMenu() : nullptr;
    if (!ribbons || !flags) {
        return;
    }
    // A flag that is still to spring up is taken at its full size, so that no ribbon is tapped where it will be.
    // One whose middle lies past the screen's edge shows at most an empty strip of its box, which is no cause to push
    // the ribbons off the screen.
    std::vector<engine::Rect> boxes;
    const engine::Affine toScreen = flags->getNodeToWorldTransform();
    const engine::Rect screen({0, 0}, engine::director().getDesignSize());
    for (const auto& flag : flags->getChildren()) {
        const engine::Size size = flag->getContentSize();
        const engine::Vec2 anchor = flag->getAnchorPoint();
        const engine::Vec2 corner = flag->getPosition() - engine::Vec2(size.width * anchor.x, size.height * anchor.y);
        const engine::Rect box = toScreen.apply(engine::Rect(corner, size));
        if (screen.contains(box.center())) {
            boxes.push_back(box.intersection(screen));
        }
    }
    ribbons->stepAsideFrom(boxes);
}

void MapLayer::glide() {
    const float speedSquared = _scrollVelocity.x * _scrollVelocity.x + _scrollVelocity.y * _scrollVelocity.y;
    if (_scrollInfo && _scrollInfo->node && speedSquared > kGlideStopSquared) {
        engine::Node* node = _scrollInfo->node;
        node->setPosition(
            _scrollInfo->fitPosition(node->getPosition() + _scrollVelocity, engine::director().getDesignSize()));
    }
}

void MapLayer::listenToTouchesOnFlags() {
    // The flags' menu keeps the touches that begin on a flag from the listener above, and such a touch still drags
    // the map; the flag then takes it for a tap only while it has not moved far.
    const auto listener = engine::make<engine::TouchListener>();
    listener->onBegan = [this](engine::Touch& touch) {
        ScrollMenu* flags = _locations ? _locations->getFlagsMenu() : nullptr;
        const engine::Node* consent = getChildByName("gdpr");
        if (!isRunning() || !flags || !flags->getItemForTouch(touch) || (consent && consent->isVisible())) {
            return false;
        }
        scrollBegan({&touch});
        return true;
    };
    listener->onMoved = [this](engine::Touch& touch) { scrollMoved({&touch}); };
    listener->onEnded = [this](engine::Touch& touch) { scrollEnded({&touch}); };
    listener->onCancelled = [this](engine::Touch& touch) { scrollEnded({&touch}); };
    _flagTouches = engine::ScopedListener(listener, kFlagTouchPriority);
}

void MapLayer::scrollBegan(const engine::Touches& touches) {
    if (touches.empty() || !_scrollInfo) {
        return;
    }
    // A finger on the map takes over from a glide to the newest flag.
    _mapNode->stopActionByTag(kFlagGlideTag);
    _scrollInfo->node = _mapNode;
    _scrollInfo->nodeStart = _mapNode->getPosition();
    _scrollInfo->touchStart = touches.front()->getLocation();
    _touching = true;
    _dragged = false;
}

void MapLayer::scrollMoved(const engine::Touches& touches) {
    if (touches.empty() || !_scrollInfo || !_scrollInfo->node) {
        return;
    }
    const engine::Touch& touch = *touches.front();
    const engine::Vec2 position = touch.getLocation() - _scrollInfo->touchStart + _scrollInfo->nodeStart;
    _scrollInfo->node->setPosition(_scrollInfo->fitPosition(position, engine::director().getDesignSize()));
    _scrollVelocity = touch.getDelta();
    const engine::Vec2 travel = touch.getLocation() - _scrollInfo->touchStart;
    _dragged = _dragged || travel.x * travel.x + travel.y * travel.y > kTapSlop * kTapSlop;
}

void MapLayer::scrollEnded(const engine::Touches& /*touches*/) {
    _touching = false;
}

bool MapLayer::setProperty(const std::string& name, const std::string& value) {
    if (name == "usedialog" || name == "dispatchbackbutton") {
        return true;
    }
    const bool unlocked = strToBool(xmlLoader::macros::parse(value));
    for (const auto& [property, pathParameter] : kButtonLocks) {
        if (name != property) {
            continue;
        }
        const std::string path = getParamCollection().get(pathParameter, "");
        if (auto* item = path.empty() ? nullptr : NodeExt::getChildByPath<engine::MenuItem>(path)) {
            item->setEnabled(unlocked);
            setShown(getNodeByPath(item, "lock"), !unlocked);
            setShown(getNodeByPath(item, "new/image"), unlocked);
            setShown(getNodeByPath(item, "new/count"), unlocked);
        }
        UserData::shared().write(name, unlocked);
        UserData::shared().save();
        xmlLoader::macros::set(name, toStr(unlocked));
        return true;
    }
    if (name == "unlock_restart" || name == "unlock_notifications") {
        xmlLoader::macros::set(name, toStr(unlocked));
        UserData::shared().write(name, unlocked);
        return true;
    }
    return BlurredLayer::setProperty(name, value);
}
