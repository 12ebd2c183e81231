/*
 * Holds the places of the map's levels, tells which of them are open, sells the padlocked ones and
 * builds the flags. The lists come from XML and are keyed by the suffix of their tag: empty for
 * the storyline, a level number for its sub-levels, or a mode's name. What the player has opened,
 * seen and won lives in UserData under keys made from the level, so a new instance gives the same
 * answers. setMapNode has to run before build, which does nothing without the flag menu or while
 * nothing is marked dirty. A tap on a flag goes to MapLayer::cb_showChoose, and a padlock paid for
 * in unlockLocation marks the map dirty for the next build.
 */
#include "map/MapLocations.h"

#include "battle/board/GameBoard.h"
#include "battle/board/LevelName.h"
#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"
#include "engine/base/WeakPtr.h"
#include "engine/text/TextInterface.h"
#include "map/MapLayer.h"
#include "playerdata/UserData.h"
#include "shop/ShopLayer2.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Elements.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::string_view kListTag = "locations";
constexpr int kFlagsMenuZ = 1;
// A flag seen for the first time springs up once the dots of its way are drawn, within a second of the map's showing.
constexpr float kFirstSightDelay = 0.8f;
// Given to flags that have been seen before; they need not wait for a way to be drawn.
constexpr float kRebuildDelay = 0.5f;
// A threshold that no count of passed levels reaches in practice, for indices outside a list.
constexpr int kNeverAvailable = std::numeric_limits<int>::max();
const std::string kLowFundsDialog = "ini/map/unlock_no_gold.xml";

std::string zeroBased(const LevelDescriptor& level) {
    return level.toString(LevelDescriptor::ZeroBased, '_');
}

// The mode is part of the key, so a survival level and the storyline level of the same index have
// separate locks. The spelling is stored in saves: changing it would forget the locks already
// opened.
std::string lockKey(const LevelDescriptor& level) {
    return "location_locked_" + level.toString(LevelDescriptor::ZeroBased | LevelDescriptor::ModeLast, '_');
}

// Leaves out the mode flag that lockKey adds; build uses it just for storyline levels and
// sub-levels, which are all of normal mode.
std::string pathShowedKey(const LevelDescriptor& level) {
    return "map_level_" + zeroBased(level) + "_pathshowed";
}

// A padlock outranks the mode, and the mode outranks completion, which matters for normal levels
// alone.
std::string flagLayout(bool locked, GameMode mode, bool complete) {
    if (locked) {
        return "ini/map/flag_locked.xml";
    }
    if (mode == GameMode::Tournament) {
        return "ini/map/flag_tournament.xml";
    }
    if (mode == GameMode::Survival) {
        return "ini/map/flag_survival.xml";
    }
    return complete ? "ini/map/flag.xml" : "ini/map/flag2.xml";
}

// A survival or tournament flag that the won levels do not open yet bears a padlock and counts the wins it still
// waits for: a count of those won beside the number that opens it read as the stars won.
void markShut(engine::Node& flag, int afterlevel) {
    engine::Node* lock = flag.getChildByName("lock");
    const int passed = UserData::shared().level_getCountPassed();
    // With 7 passed and 10 needed the padlock shows and counts 3. At 10 passed it is hidden. A
    // threshold of -1, for a place that names none, never shuts the flag.
    const bool shut = passed < afterlevel;
    if (lock) {
        lock->setVisible(shut);
    }
    // Written only while shut, so the number is at least 1. Flags without a lock, or a lock
    // without a count, are left as they are.
    if (auto* count = lock ? getNodeByPath<engine::TextInterface>(lock, "count/text") : nullptr; count && shut) {
        count->setString(MapLocations::winsToGoText(afterlevel - passed));
    }
}

bool isAvailable(const MapLocations::Locations& list, int index, int& unlockAfter) {
    // The threshold is filled in on each call, also when the answer is yes. An index outside the
    // list gets kNeverAvailable and so counts as closed.
    unlockAfter =
        index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index].afterlevel : kNeverAvailable;
    return UserData::shared().level_getCountPassed() >= unlockAfter;
}

} // namespace

std::string MapLocations::winsToGoText(int wins) {
    return formatText(Language::shared().plural("map_wins_to_go", wins), wins);
}

template <>
MapLocations::Location::Type strTo(std::string_view key) {
    using Type = MapLocations::Location::Type;
    // Has to come before the digit test, because all_of is true for an empty string and would make
    // the storyline a list of sub-levels.
    if (key.empty()) {
        return Type::Storyline;
    }
    // A key made of digits alone is the index of the parent level: "12" holds the sub-levels of
    // level 12.
    if (std::ranges::all_of(key, [](char c) { return c >= '0' && c <= '9'; })) {
        return Type::Sublevels;
    }
    if (key == "survival") {
        return Type::Survival;
    }
    return key == "tournament" ? Type::Tournament : Type::Storyline;
}

void MapLocations::Location::load(pugi::xml_node element) {
    pos = strTo<engine::Vec2>(element.attribute("pos").value());
    poslock = strTo<engine::Vec2>(element.attribute("poslock").value());
    controlA = strTo<engine::Vec2>(element.attribute("controlA").value());
    controlB = strTo<engine::Vec2>(element.attribute("controlB").value());
    survival = strTo<bool>(element.attribute("survival").value());
    stars = strTo<int>(element.attribute("stars").value());
    // Without the attribute the threshold is -1, which any count of passed levels meets, so the
    // place is open from the start.
    afterlevel = element.attribute("afterlevel") ? strTo<int>(element.attribute("afterlevel").value()) : -1;
    std::vector<std::string> price;
    split(price, element.attribute("unlock").value(), ':');
    // The price is written as currency and amount around a colon. With fewer than two parts both
    // fields keep the values they had, and a place whose amount is not above zero starts without a
    // padlock.
    if (price.size() >= 2) {
        unlockKind = strTo<kScore>(price.front());
        unlockAmount = strTo<int>(price.back());
    }
    use_arrow = strTo<bool>(element.attribute("use_arrow").value());
    flip_arrow = strTo<bool>(element.attribute("flip_arrow").value());
}

bool MapLocations::init() {
    return NodeExt_::init();
}

bool MapLocations::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (!tag.starts_with(kListTag)) {
        return NodeExt::loadXmlEntity(tag, element);
    }
    // The + 1 steps over the separator: "locations_3" has 11 characters, substr(10) leaves "3",
    // and the bare tag gives the empty key of the storyline.
    const std::string key = tag.size() > kListTag.size() ? tag.substr(kListTag.size() + 1) : std::string();
    // A second element with the same tag replaces the first list; the two are not joined.
    _locations[key] = loadLocations(element);
    return true;
}

void MapLocations::onLoaded() {
    NodeExt::onLoaded();
    const ParamCollection& params = getParamCollection();
    _mainArrowColor = strTo<engine::Color3B>(params.get("arrow_color_storyline_main", "ffffff"));
    _subArrowColor = strTo<engine::Color3B>(params.get("arrow_color_storyline_sub", "ffffff"));
}

// Must be called with a real node, as the menu is attached to it at once. Until then _flagsMenu is
// empty and build returns without drawing.
void MapLocations::setMapNode(MapLayer* map, engine::Node* node) {
    _map = map;
    _mapNode = node;
    _flagsMenu = ScrollMenu::create();
    _flagsMenu->setName("menu_locations");
    _flagsMenu->setPosition({0, 0});
    _flagsMenu->setTouchEnabled(true);
    _mapNode->addChild(_flagsMenu, kFlagsMenuZ);
}

MapLocations::Locations MapLocations::loadLocations(pugi::xml_node element) const {
    Locations list;
    // The order of the elements is the order of the levels: the position in the list is the
    // zero-based index used everywhere else.
    forEachElement(element, [&](pugi::xml_node child) { list.emplace_back().load(child); });
    return list;
}

// Counts the storyline alone; sub-levels have lists of their own and are not included.
std::size_t MapLocations::getLevelsCount() const {
    const Locations* list = findList("");
    return list ? list->size() : 0;
}

std::size_t MapLocations::getSurvivalLevelsCount() const {
    const Locations* list = findList("survival");
    return list ? list->size() : 0;
}

const MapLocations::Locations* MapLocations::findList(const std::string& key) const {
    const auto list = _locations.find(key);
    return list != _locations.end() ? &list->second : nullptr;
}

// The number of indices is looked at before the mode: level 4 with sub-level 1 is entry 1 of list
// "4". Gives null for a missing list or an index past its end. The pointer leads into the stored
// list and holds until that list is loaded anew.
const MapLocations::Location* MapLocations::findLocation(const LevelDescriptor& level) const {
    std::string key;
    if (level.getIndecesCount() >= 2) {
        key = std::to_string(level.getPrimaryIndex());
    } else if (level.getMode() == GameMode::Survival) {
        key = "survival";
    } else if (level.getMode() == GameMode::Tournament) {
        key = "tournament";
    }
    const Locations* list = findList(key);
    return list && level.getLastIndex() < list->size() ? &(*list)[level.getLastIndex()] : nullptr;
}

MapLocations::Location& MapLocations::getLocation(const LevelDescriptor& level) {
    // The map asks only for the levels of its flags; a stray level gets a lock-free place of its own.
    static Location nowhere;
    const Location* location = findLocation(level);
    // A hit is the stored entry itself, so a change through the reference changes the list. Each
    // miss resets the shared place, so a reference from an earlier miss then reads as default too.
    return location ? const_cast<Location&>(*location) : (nowhere = Location());
}

bool MapLocations::isAvailabledSurvivalLevel(int index, int& unlockAfter) const {
    const Locations* list = findList("survival");
    // A map without such a list is treated like one with an empty list: no index is available.
    return isAvailable(list ? *list : Locations(), index, unlockAfter);
}

bool MapLocations::isAvailabledTournamentLevel(int index, int& unlockAfter) const {
    const Locations* list = findList("tournament");
    return isAvailable(list ? *list : Locations(), index, unlockAfter);
}

bool MapLocations::getLocationLocked(const LevelDescriptor& level) const {
    const Location* location = findLocation(level);
    // The saved state wins over the XML. Before anything is saved, a place is locked exactly when
    // it has a price above zero: one at 500 starts locked, and stays open once false has been
    // written.
    return UserData::shared().get<bool>(lockKey(level), location && location->unlockAmount > 0);
}

void MapLocations::setLocationLocked(const LevelDescriptor& level, bool locked) {
    UserData::shared().write(lockKey(level), locked);
    // Saved at once, as the price has just been paid when this is called from unlockLocation.
    UserData::shared().save();
}

kScore MapLocations::getUnlockAlternativeCurrency() const {
    return strTo<kScore>(getParamCollection().get("unlock_alternative_currency", "1"));
}

int MapLocations::getUnlockAlternativeCurrencyAmount(const LevelDescriptor& level) const {
    const Location* location = findLocation(level);
    const float rate = strTo<float>(getParamCollection().get("unlock_alternative_currency_rate", "1"));
    // Rounds to the nearest whole, halves away from zero: a price of 75 at a rate of 0.5 is 37.5
    // and costs 38. A level that no list holds costs 0.
    return static_cast<int>(std::lround((location ? location->unlockAmount : 0) * rate));
}

// Pays for a padlock in its own currency or in the alternative one and opens it. True means that
// money was taken and the lock is gone; on false neither has changed.
bool MapLocations::unlockLocation(const LevelDescriptor& level, bool alternatively) {
    // A second tap on the button while its window closes must not pay again.
    if (!getLocationLocked(level)) {
        return false;
    }
    const Location& location = getLocation(level);
    const kScore kind = alternatively ? getUnlockAlternativeCurrency() : location.unlockKind;
    const int amount = alternatively ? getUnlockAlternativeCurrencyAmount(level) : location.unlockAmount;
    if (ScoreCounter::shared().getMoney(kind) < amount) {
        // The exact price is enough; below it the player is asked to the shop. An amount is passed
        // only for gold, and 0 for any other currency.
        ShopLayer2::askToShopForMore(kLowFundsDialog, kind == kScore::Gold ? amount : 0, "shop_gold_missing_road");
        return false;
    }
    ScoreCounter::shared().subMoney(kind, amount, true, "unlock_location");
    setLocationLocked(level, false);
    // The flag still shows its old layout; the mark lets the next build replace it.
    _dirty = true;
    return true;
}

std::optional<MapLocations::Padlock> MapLocations::nextPadlock(const std::string& file) {
    // Loads the places without a map, just to ask them. The locks are read from UserData, so the
    // answer agrees with the one a map on screen would give. The result is a value and outlives
    // the node.
    const auto locations = xmlLoader::load_node<MapLocations>(file);
    return locations ? locations->nextPadlockOnStoryline() : std::nullopt;
}

std::optional<MapLocations::Padlock> MapLocations::nextPadlockOnStoryline() const {
    const Locations* storyline = findList("");
    if (!storyline) {
        return std::nullopt;
    }
    // Only the first padlock on the storyline counts. If neither of its prices is in gold the
    // answer is empty, and later padlocks are not considered. The number returned counts from one:
    // index 4 gives 5.
    for (std::size_t i = 0; i < storyline->size(); ++i) {
        const LevelDescriptor level(i, GameMode::Normal);
        if (!getLocationLocked(level)) {
            continue;
        }
        if ((*storyline)[i].unlockKind == kScore::Gold) {
            return Padlock{static_cast<int>(i) + 1, (*storyline)[i].unlockAmount};
        }
        if (getUnlockAlternativeCurrency() == kScore::Gold) {
            return Padlock{static_cast<int>(i) + 1, getUnlockAlternativeCurrencyAmount(level)};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Shows the cut-scene of a level once per save. True means that it has been scheduled, not that it
// is already on screen.
bool MapLocations::runCutscene(int index) {
    UserData& store = UserData::shared();
    const std::string key = "showed_cutscene_" + std::to_string(index);
    if (store.get<bool>(key, false)) {
        return false;
    }
    const std::string path = getParamCollection().get("cutscene_" + std::to_string(index), "");
    if (path.empty() || !engine::files().exists(path)) {
        return false;
    }
    // Run later, so the places may be gone by then. The weak pointer covers that case, and without
    // a scene or a layer nothing is pushed.
    engine::scheduler().runOnMainThread([self = engine::WeakPtr(static_cast<engine::Node*>(this)), path] {
        const auto node = self.lock();
        SmartScene* scene = node ? dynamic_cast<SmartScene*>(node->getScene()) : nullptr;
        const auto layer = IntrusivePtr<engine::Layer>(dynamic_cast<engine::Layer*>(xmlLoader::load_node(path).get()));
        if (scene && layer) {
            scene->pushLayer(layer, true, false, false);
        }
    });
    // Written right away and not in the task, so a rebuild before the task has run does not
    // schedule the scene twice.
    store.write(key, true);
    return true;
}

void MapLocations::build() {
    if (!_dirty || !_flagsMenu) {
        return;
    }
    // The member is emptied first and the loop walks the old list, so addBuiltNode starts from an
    // empty one.
    for (engine::Node* node : std::exchange(_builtNodes, {})) {
        node->removeFromParent();
    }
    _waysOn.clear();
    _flagsMenu->removeAllItems();

    UserData& store = UserData::shared();
    IntrusivePtr<zbMenuItem> newestFlag;
    for (const auto& [key, list] : _locations) {
        const Location::Type kind = strTo<Location::Type>(key);
        if (kind == Location::Type::Survival || kind == Location::Type::Tournament) {
            const GameMode mode = kind == Location::Type::Survival ? GameMode::Survival : GameMode::Tournament;
            // These modes get all their flags at once, with padlocks on those not yet open, while
            // the storyline below stops at the first level not won.
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto flag = createFlag(LevelDescriptor(i, mode), key);
                // Replaces the name that createFlag gave: the first survival flag becomes
                // "survival0".
                flag->setName(key + std::to_string(i));
                _flagsMenu->addItem(flag);
            }
            continue;
        }
        const unsigned long parent = kind == Location::Type::Sublevels ? strTo<int>(key) : 0;
        // A side road appears only when the level it leaves from is complete.
        if (kind == Location::Type::Sublevels && !store.level_getComplete(LevelDescriptor(parent, GameMode::Normal))) {
            continue;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const LevelDescriptor level = kind == Location::Type::Sublevels
                                              ? LevelDescriptor(parent, i, GameMode::Normal)
                                              : LevelDescriptor(i, GameMode::Normal);
            const bool complete = store.level_getComplete(level);
            {
                // Has to be read before the write below, which would make each flag look seen. The
                // first flag of a list has no way leading to it and never counts as a first sight.
                const bool isFirstSight = store.get<int>(pathShowedKey(level), 0) == 0 && i != 0;
                // Lives in this block so that createFlag, which loads the layout, finds the delay
                // in place.
                const xmlLoader::macros::Temporal delay{
                    {"flag_delay_appearance", toStr(isFirstSight ? kFirstSightDelay : kRebuildDelay)}};
                store.write(pathShowedKey(level), 1);
                const IntrusivePtr<zbMenuItem> flag = createFlag(level, key);
                _flagsMenu->addItem(flag);
                if (isFirstSight) {
                    newestFlag = flag;
                }
            }
            buildLink(static_cast<int>(i), key, !complete);
            // This is the storyline level the player has to win next; side roads start no
            // cut-scenes.
            if (!complete && key.empty()) {
                runCutscene(static_cast<int>(i));
            }
            // The first level not won still gets its flag, and nothing after it does: with levels
            // 0 to 3 complete, flags 0 to 4 stand on the map.
            if (!complete) {
                break;
            }
        }
    }
    // A level that a win has just opened is heard as its flag springs up; one sound, should a save open several.
    if (newestFlag) {
        newestFlag->runEvent("first_sight");
    }
    _dirty = false;
}

IntrusivePtr<zbMenuItem> MapLocations::createFlag(const LevelDescriptor& level, const std::string& key) {
    UserData& store = UserData::shared();
    const Locations& list = getList(key);
    // A copy, or a default place if the list is too short, so the code below needs no further
    // check.
    const Location location = level.getLastIndex() < list.size() ? list[level.getLastIndex()] : Location();
    const int stars = store.level_getStars(level);
    const int image = store.get<int>("levelstars_" + zeroBased(level), 0);

    IntrusivePtr<zbMenuItem> flag;
    {
        const xmlLoader::macros::Temporal macros{
            {"flag_position", toStr(location.pos)},
            {"flag_image", image < 4 ? "flag_" + std::to_string(image) : std::string("flag_hard")},
            {"flag_number", numberLevelFlag(level)},
            {"flag_side_road", toStr(isSideRoad(level))},
        };
        flag = xmlLoader::load_node<zbMenuItem>(
            flagLayout(getLocationLocked(level), level.getMode(), store.level_getComplete(level)));
    }
    // If the layout cannot be loaded a bare item takes its place, since everything below and in
    // build uses the flag unchecked.
    if (!flag) {
        flag = zbMenuItem::create();
    }
    if (level.getMode() == GameMode::Survival || level.getMode() == GameMode::Tournament) {
        markShut(*flag, location.afterlevel);
    }
    // The number of the level that a side road leaves would make two flags of one number; its sign says what it is.
    if (engine::Node* number = flag->getChildByName("number"); number && isSideRoad(level)) {
        number->setVisible(false);
    }
    flag->setName("flag" + zeroBased(level));
    // The level is copied into the callback; the map is a plain pointer, and with none set a tap
    // does nothing.
    flag->setCallback([map = _map, level](engine::Ref* sender) {
        if (map) {
            map->cb_showChoose(sender, level);
        }
    });

    // The number of stars is part of the key, so winning again with 3 stars instead of 2 makes a
    // new key and the stars are shown off anew.
    const std::string seenKey = fmt::format("map_level_appearance{}_{}", zeroBased(level), stars);
    // The newest win's stars are shown off on every map until the next level is won; after that they just stand.
    if (store.get<int>(seenKey, 0) != 0) {
        flag->runEvent("star" + std::to_string(stars));
    } else {
        if (store.level_getComplete(level.getNextLevel())) {
            store.write(seenKey, 1);
        }
        flag->runEvent("star" + std::to_string(stars) + "_show");
    }
    // Set here as well as through the macro, so that the bare item, or a layout that ignores the
    // macro, still stands in its place.
    flag->setPosition(location.pos);
    return flag;
}

// These nodes hang on the map node and not in the flag menu, so removeAllItems does not reach
// them. Anything build should take away next time has to be added through here.
void MapLocations::addBuiltNode(IntrusivePtr<engine::Node> node) {
    _mapNode->addChild(node);
    _builtNodes.push_back(node);
}
