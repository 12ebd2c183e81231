#pragma once

#include "battle/board/LevelDescriptor.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "playerdata/ScoreCounter.h"
#include "zb/nodes/NodeExt_.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/zbMenuItem.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class MapLayer;

// Where every level sits on the world map, and the flags built there: the storyline up to its first level not yet
// won, the sub-levels of won storyline levels, and every survival and tournament level, with a dotted way or an arrow
// from each flag to the next. It also keeps the locks that the player buys off, and shows a storyline level's one-time
// cut-scene when that level is reached. The type "map_locations"; its lists are the elements "locations",
// "locations_KEY".
class MapLocations final : public NodeExt_ {
public:
    struct Location {
        enum class Type { Storyline = 0, Sublevels = 1, Survival = 2, Tournament = 3 };

        void load(pugi::xml_node element);

        engine::Vec2 pos;
        engine::Vec2 poslock;
        // The curve to the next location of the list.
        engine::Vec2 controlA;
        engine::Vec2 controlB;
        bool survival = false;
        int stars = 0;
        // Survival and tournament: how many passed levels open it.
        int afterlevel = -1;
        kScore unlockKind = kScore::Gear;
        int unlockAmount = 0;
        // The way that leads here is an arrow, not dots.
        bool use_arrow = false;
        bool flip_arrow = false;
    };
    using Locations = std::vector<Location>;

    // A padlock still shut on the storyline, and what it takes in gold.
    struct Padlock {
        // As its flag shows it, from 1.
        int levelNumber = 0;
        int gold = 0;
    };
    static constexpr char kDefaultFile[] = "ini/map/locations.xml";

    ENGINE_CREATE(MapLocations)

    bool init() override;
    using NodeExt::load;
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;
    void onLoaded() override;

    // The flags' menu goes on the node, under the map's own children. The node is this one's parent, or another node
    // that outlives it.
    void setMapNode(MapLayer* map, engine::Node* node);
    ScrollMenu* getFlagsMenu() const { return _flagsMenu; }

    Locations loadLocations(pugi::xml_node element) const;
    Locations& getLocationsStoryline() { return _locations[""]; }
    Locations& getLocationsSurvival() { return _locations["survival"]; }
    Locations& getLocationsTournament() { return _locations["tournament"]; }
    std::size_t getLevelsCount() const;
    std::size_t getSurvivalLevelsCount() const;

    // Null for a level that no list holds.
    const Location* findLocation(const LevelDescriptor& level) const;
    // The level must be in its list.
    Location& getLocation(const LevelDescriptor& level);

    bool isAvailabledSurvivalLevel(int index, int& unlockAfter) const;
    bool isAvailabledTournamentLevel(int index, int& unlockAfter) const;

    bool getLocationLocked(const LevelDescriptor& level) const;
    // Saves the store.
    void setLocationLocked(const LevelDescriptor& level, bool locked);
    kScore getUnlockAlternativeCurrency() const;
    int getUnlockAlternativeCurrencyAmount(const LevelDescriptor& level) const;
    // Pays the lock with its own price or, alternatively, with the other currency. Without the money it offers the
    // shop and answers false.
    bool unlockLocation(const LevelDescriptor& level, bool alternatively);

    // The first padlock that the storyline still holds shut, when gold opens it: by its own price, or else by the
    // other currency's when that is gold. Reads the file anew, so it needs no map on the screen.
    static std::optional<Padlock> nextPadlock(const std::string& file = kDefaultFile);
    // The badge of a shut flag or button: the wins it still waits for, said as wins ("2 more wins"), for a bare
    // count beside the flag read as levels or stars.
    static std::string winsToGoText(int wins);
    std::optional<Padlock> nextPadlockOnStoryline() const;

    // Pushes the storyline level's cut-scene on a later frame, once for each save.
    bool runCutscene(int index);

    // Does its work only after a change: at first, and after an unlock.
    void build();
    void setDirty() { _dirty = true; }
    IntrusivePtr<zbMenuItem> createFlag(const LevelDescriptor& level, const std::string& key);

    // The dotted way or the arrow that leads to the location of that index. One that leads on, to a level not won
    // yet, springs up as the map opens.
    void buildLink(int index, const std::string& key, bool leadsOn);
    // The dots and arrows of the ways that lead on, where the player goes next: owned by the map node, as the rest.
    const std::vector<engine::Node*>& getWaysOn() const { return _waysOn; }
    void buildCurve(int index, const std::string& key, bool animate);
    void buildArrow(int index, const std::string& key, bool animate);

private:
    Locations& getList(const std::string& key) { return _locations[key]; }
    const Locations* findList(const std::string& key) const;
    void addBuiltNode(IntrusivePtr<engine::Node> node);

    bool _dirty = true;
    MapLayer* _map = nullptr;
    engine::Node* _mapNode = nullptr; // holding it would keep both alive for good

    IntrusivePtr<ScrollMenu> _flagsMenu;
    // Owned by the map node, which the next build takes them from.
    std::vector<engine::Node*> _builtNodes;
    std::vector<engine::Node*> _waysOn;
    std::map<std::string, Locations> _locations;
    engine::Color3B _mainArrowColor = engine::kWhite;
    engine::Color3B _subArrowColor = engine::kWhite;
};

template <>
MapLocations::Location::Type strTo(std::string_view key);

// The dots of a way from one point to another, 18 apart, along the curve that the two control points bend.
std::vector<engine::Vec2> buildPoints(engine::Vec2 from, engine::Vec2 controlA, engine::Vec2 controlB, engine::Vec2 to);
engine::Vec2 compute_bezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t);
