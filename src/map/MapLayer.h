#pragma once

#include "battle/board/LevelDescriptor.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "map/TournamentDelegate.h"
#include "zb/IntrusivePtr.h"
#include "zb/ui/BlurredLayer.h"
#include "zb/ui/ScrollTouchInfo.h"
#include "zb/ui/SmartScene.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class MapLocations;

// The world map: the screen between battles and the hub of the meta screens. Its picture, which carries the level
// flags, glides under the finger; its buttons open the other screens; and each time it becomes active it looks at the
// outcome of the last battle. Its look is "ini/map/maplayer.xml". Starting a level from a flag is in
// MapLayerLaunch.cpp, the developer menu in MapLayerDevMenu.cpp.
class MapLayer final : public BlurredLayer, public TournamentDelegate {
public:
    ENGINE_CREATE(MapLayer)
    ~MapLayer() override;

    // Duels open once this many levels are won.
    static constexpr int kPassedForOnline = 3;

    // Null when the map or its currency bar cannot be built.
    static IntrusivePtr<SmartScene> scene();
    // Null when the shop cannot be built.
    static IntrusivePtr<engine::Layer> createShop(int layoutIndex, int tab);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    MenuCallback get_callback_by_description(const std::string& description) override;
    using NodeExt::setProperty;
    bool setProperty(const std::string& name, const std::string& value) override;
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;
    // The back key stays on the map.
    void disappearance() override {}

    void activateLocations();
    void updateNotificationOnButtons();
    MapLocations* getLocations() const { return _locations; }
    engine::Node* getMapNode() const { return _mapNode; }
    const LevelDescriptor& getCurrentLevel() const { return _currentLevel; }

    // A flag was tapped.
    void cb_showChoose(engine::Ref* sender, const LevelDescriptor& level);
    // A mode was chosen in the launch popup, or online play in the menu.
    void cb_game(engine::Ref* sender, GameMode mode);
    void startlevel() override;
    // False when the player lacks fuel.
    bool runLevel(const LevelDescriptor& level);
    IntrusivePtr<engine::Layer> buildChooseWindow(const LevelDescriptor& level);
    IntrusivePtr<engine::Layer> buildWindowLevelLocked(const std::string& path, int levelIndex, int unlockAfter);
    IntrusivePtr<engine::Layer> buildWindowLevelLocked(const std::string& path, const LevelDescriptor& level);

    void scrollBegan(const engine::Touches& touches);
    void scrollMoved(const engine::Touches& touches);
    void scrollEnded(const engine::Touches& touches);

private:
    void createDevMenu();
    void listenToTouchesOnFlags();
    void prepairNodeByConfiguration(NodeExt* node);
    void removeUnUsedButtons();
    void openRateUsWindowIfNeeded();
    void askForRatingOnceConsented();
    void openSpecialOfferIfNeeded();
    void displayLeaderboardScore();
    // The duel button wears a padlock, with the count of won levels out of those that open duels, until they are won.
    void markDuelsLocked();
    // The macros "padlock_level" and "padlock_gold" name the next level of the story that gold opens, and its price,
    // for the map's lines that warn of it before the player spends his gold.
    void nameNextPadlock();
    void onAfterBattle();
    // After a win the map glides until the storyline's newest flag stands clear of the screen's edges and of the
    // ribbons down the right side.
    void bringNewestFlagIntoView();
    // The first map of a run starts at the left end, where on a narrow screen the ribbons cover the newest flag when
    // it stands near the right edge: the map then moves just far enough to show it.
    void uncoverNewestFlag();
    // Where the storyline's newest flag stands across the screen; none without flags.
    std::optional<float> newestFlagOnScreen() const;
    void glide();
    // The ribbons step aside from the flags that stand under them.
    void keepRibbonsOffFlags();
    void keepRegionNamesWhole();
    // On the screen, the room that the hand of the hint now up takes, all along its way; none without one.
    std::optional<engine::Rect> findHintHand() const;
    // In world space, those that are shown.
    std::vector<engine::Rect> findPanelsInFront();

    // Whether the window was pushed: it is there, and so is the scene.
    bool push(IntrusivePtr<engine::Layer> layer);
    void cb_open_quest(engine::Ref* sender);
    void cb_open_tournament(engine::Ref* sender);
    void cb_hero_room(engine::Ref* sender);
    void cb_back(engine::Ref* sender);
    void cb_shop(engine::Ref* sender, int layoutIndex, int tab);
    void cb_open_shop(engine::Ref* sender);
    void cb_leaderboard(engine::Ref* sender);
    void cb_leaderboard_level(engine::Ref* sender);
    void cb_hangar(engine::Ref* sender);
    void cb_card_upgrader(engine::Ref* sender);
    void cb_settings(engine::Ref* sender);
    MenuCallback unlockCallback(const std::string& description);
    // A level whose file the game does not ship yet.
    bool isComingSoon(const LevelDescriptor& level) const;

    // Caches for the per-frame marks: the buttons and their labels are looked up once.
    struct Mark {
        engine::Node* mark = nullptr;
        engine::Node* count = nullptr;
        int shownCount = -1;
    };
    void findMarks();
    // A negative count leaves the label alone.
    void showMark(Mark& mark, bool shown, int count = -1);

    IntrusivePtr<engine::Node> _mapNode;
    std::map<std::string, float> _regionNameX;     // where each region's name is laid out on the map
    std::map<std::string, float> _regionNameAside; // how far it has glided aside from a hint's hand
    IntrusivePtr<MapLocations> _locations;
    engine::Vec2 _scrollVelocity;
    bool _touching = false;
    // The touch that is or was last on the map has moved too far to be a tap.
    bool _dragged = false;
    engine::ScopedListener _flagTouches;
    IntrusivePtr<ScrollTouchInfo> _scrollInfo;
    LevelDescriptor _currentLevel{static_cast<unsigned long>(-1), GameMode::Normal};

    bool _marksFound = false;
    Mark _hangarMark, _collectionMark, _upgradeMark, _tournamentMark, _questMark, _heroRoomMark;
    // Says on the workshop's button that a merged card waits there to be collected.
    engine::Node* _mergeReadyMark = nullptr;
};
