#pragma once

#include "battle/board/BoardStage.h"
#include "battle/scene/RouteSketch.h"
#include "engine/base/WeakPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "zb/ObServer.h"
#include "zb/Strech.h"
#include "zb/ui/BlurredLayer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class Card;
class Decoration;
class GameInterface;
class GameScene;
class Highlighter;
class MenuTowerUpgrade;
class Scroller;
class TowerPreview;
class UICard;
class WaveIcon;
struct FieldLine;

// The gears for calling a wave early: all of the full bonus at once, nothing once its countdown has run out.
int getEarlyCallBonus(int fullBonus, float elapsed, float duration);

// The battlefield of one side: the camera, the map and all that stands on it. It steps the board every frame, shows
// what the board reports, and turns the taps and card drags that the HUD passes on into actions. While another layer
// covers it, the battle stands still.
//
// A "screen point" is in world space, a "map point" in the scroller's.
class GameLayer final : public BlurredLayer, public BoardStage {
public:
    // What a duel against the computer tells the tutorials as it starts, besides the level's start.
    static constexpr const char* kBotDuelStartEvent = "duel_start_bot";

    using TowerPlaces = std::vector<IntrusivePtr<TowerPlace>>;

    // A custom event for whatever should hear that the battle lost the focus; its listeners go with the layer.
    static inline const std::string eventFocusLostName = "GameSceneFocusLost";

    ENGINE_CREATE(GameLayer)
    GameLayer();
    ~GameLayer() override;

    // --- The map and the camera (GameLayer.cpp) ---

    // The caller then gives the board this layer.
    bool init(GameScene* scene, GameBoard* board);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Adds "shake", "pause" and "dispatch_taps".
    bool setProperty(const std::string& name, const std::string& value) override;
    using BlurredLayer::setProperty;

    GameScene* getGameScene() const { return _scene; }
    void setGameScene(GameScene* scene) { _scene = scene; }
    GameBoard* getGameBoard() const override;
    GameInterface* getInterface() const;
    void setInterface(GameInterface* interface);
    Scroller* getScroller() const;
    Highlighter* getHighlighter() const;
    engine::Node* getObjectsNode() const override { return _objects; }
    void addObject(IntrusivePtr<engine::Node> node, int z = 0) override;
    NodeExt* getEventOwner() override { return this; }

    void loadLevel(const LevelDescriptor& level, pugi::xml_node root) override;
    void loadUnitResources(const std::string& name) override;
    engine::Size getMapSize() const override;
    // How far down from the screen's top the score bar reaches, the names under it in a duel included; never less
    // than the bar's own height.
    static constexpr float kLeastScoreBarHeight = 56;
    float getScoreBarHeight() const;
    void startGame() override;

    // Null when the element's scene does not load. The callback comes at the end of each lap.
    static IntrusivePtr<engine::Node> createAnimationFromXmlNode(pugi::xml_node element,
                                                                 std::function<void()> onFinished);
    static IntrusivePtr<Decoration> createDecorFromXmlNode(pugi::xml_node element);
    // The picture of a level's field, from its file's root; empty when the file builds the field from a node.
    static std::string getMapPicture(const LevelDescriptor& level, pugi::xml_node root);
    // The pictures that the field is drawn from: its own and its apron, where it has one.
    static std::vector<std::string> getFieldPictures(const LevelDescriptor& level, pugi::xml_node root);
    std::vector<Decoration*> getDecorations(std::string_view name) const;
    // Writes how the battle ended for the map to read: "lastgameresult", and one more on "gamewincounter" for a win.
    static void recordResult(bool hasWon);
    // A duel's verdict that came once the result was recorded turned it: the record follows, the win that it counted
    // taken back, or the one that it missed counted.
    static void recordOverturnedResult(bool hasWon);

    engine::Vec2 convertToGameSpace(engine::Vec2 screenPoint) const;
    // Speeds up the whole engine, for as long as this layer runs.
    void setFastMode(bool isFast);
    bool isFastMode() const { return _isFastMode; }
    void shake(float seconds);
    // Flies the camera from the far end of the map to where the first route begins; on the player's own field, to
    // where all of its tower places and its gate show, zoomed out if the screen is too narrow for them.
    void onFirstWave() override;
    // Shows the player's own field at once as its opening ends, before the first wave: a duel's field is seen from
    // its first frame as it will be played, for the rival does not wait for a flight over it.
    void frameField();
    // An achievement was reached. A battle shows nothing for it.
    void achievementsObtained(const std::string& name);

    // --- Taps, the selection and drawn routes (GameLayerSelection.cpp) ---

    void onTap(engine::Vec2 screenPoint);
    void onTouchesMoved(const engine::Touches& touches);
    // The nearest of the player's units there, or null.
    Unit* getObjectInLocation(engine::Vec2 screenPoint, engine::Vec2 mapPoint) const;
    // Null deselects, and so does the selected hero.
    void selectUnit(Unit* unit);
    // The card has been played from that hand as it is meant to be: when it is the player's, the line over it, saying
    // how, has done its work, and the tutorial hears "level_card_used_" and the card's name.
    void onCardUsed(const GameInterface& hand, const std::string& card);
    // The line over a hero's portrait while his card, tapped or called from the portrait, waits for a click on the
    // road, and its end: for good once he is called so, for now when the card is put back.
    void showHeroCallCaption(engine::Node& portrait);
    void endHeroCallCaption(bool called);
    Unit* getSelectedUnit() const;
    // The player's next tap goes on the field: a hero or the robot chosen waits to be sent along the road, or a card
    // of the hand to be played.
    bool isAwaitingFieldTap() const;
    void closeMenuUpgradeTower(bool dropSelection);
    // Under a window that leaves the battle going and the field undimmed, a duel's pause, the open tower menu hides,
    // as it stands dimmed and still under a level's pause; it shows again as the window closes.
    void setTowerMenuHidden(bool hidden);
    // The lines of the field with their owners: the skulls' first, then those over units and cards.
    std::vector<FieldLine> getFieldLines() const;
    // How often the lines have been laid out anew: only in frames in which something that they stand by or keep clear
    // of has changed.
    int getFieldLayoutCount() const { return _fieldLayouts; }
    // The summary of the field that the skulls and the field's lines are placed by, for the player's own HUD: worked
    // out once a frame, by the first that asks, for it walks much of the field. What changes later in the frame shows
    // in the next one.
    std::size_t getFieldFingerprintThisFrame(const engine::Node* interface) const;
    // On the screen: the open tower menu's buttons and the room of every tower place, which a wave icon must not
    // cover.
    std::vector<engine::Rect> getBoxesForIconsToClear() const;
    // On the screen: the raiders' way-marks, where the player looks for what comes by that road. A wave icon keeps
    // clear of them where it can.
    std::vector<engine::Rect> getWayMarkBoxes() const;
    // On the screen, the open tower menu's buttons, each with its price and words; none while no menu is open.
    std::vector<engine::Rect> getTowerMenuBoxes() const;
    // On the screen, the room of every open place the field has had, built on or not: its pad and a tower's height over
    // it.
    std::vector<engine::Rect> getTowerPlaceRooms() const;
    // A battle has no dig menu to close.
    void closeMenuDig() {}
    void onClickBoxMenu();
    void highlightTowerRadius(Unit* unit) override;
    // Whether a road mover waits for the player to draw its route.
    bool isRouteSelectMode() const { return _isRouteSelectMode; }
    // Sends it along what has been drawn. With nothing drawn it dies, and its card is kept.
    void cancelSelectRouteState();

    // --- Tower places and cards (GameLayerBuilding.cpp) ---

    // The free ones.
    const TowerPlaces& getTowerPlaces() const { return _towerPlaces; }
    // Where, on the map, the field's picture shows the raiders' way-marks, the totems that stand where roads come in:
    // the player looks there for what comes, so the HUD's buttons keep clear of them.
    const std::vector<engine::Rect>& getWayMarks() const { return _wayMarks; }
    // Where, on the map, the tents of the raiders' camp stand, where they gather by a road's way in.
    const std::vector<engine::Rect>& getCampTents() const { return _campTents; }
    // These give null, or -1, when there is none. Names may repeat once towers have been sold: the first one answers.
    int getTowerPlaceIndex(engine::Vec2 mapPoint) const;
    IntrusivePtr<TowerPlace> getTowerPlaceInLocation(engine::Vec2 mapPoint) const override;
    std::vector<IntrusivePtr<TowerPlace>> getFreeTowerPlaces() const override;
    IntrusivePtr<TowerPlace> getTowerPlace(std::size_t index) const;
    IntrusivePtr<TowerPlace> getTowerPlace(std::string_view name) const;
    IntrusivePtr<TowerPlace> addTowerPlace(const TowerPlaseDef& definition) override;
    void eraseTowerPlace(IntrusivePtr<TowerPlace> place) override;
    void onClickByTowerPlace(IntrusivePtr<TowerPlace> place);

    // The place under a dragged tower card.
    IntrusivePtr<TowerPlace> getSelectedTowerPlaces() const override;
    void setSelectedTowerPlaces(IntrusivePtr<TowerPlace> place);
    void resetSelectedPlace();
    void markTowerPlaceOnLocation(engine::Vec2 mapPoint, const std::string& cardName);

    // Lights up where the card can be played. Null is ignored.
    void hightlightCardArea(const Card* card);
    void hightlightClear(const Card* card);
    // Pays and builds; null when there is no free place at that point, or the board refuses.
    IntrusivePtr<Unit> createTower(const Card* card, engine::Vec2 mapPoint);
    void returnCard(const std::string& name) override;
    void destroyHeroButton(const std::string& name) override;
    engine::Node* getInterfaceNode() const override;

    // --- Waves, arrivals, deaths and the end (GameLayerReports.cpp) ---

    void showWaveIcon(const TripleRoute& route, const WaveInfo& wave, float delay) override;
    // Who sets a wave out: the player, who calls it, or its clock, once its countdown has run out.
    enum class WaveCaller { Player, Clock };
    // Calls the announced wave. With an icon, what is left of its countdown is paid out.
    void startWave(WaveIcon* icon, float elapsed, float duration, WaveCaller caller = WaveCaller::Player);
    // What a call of the wave pays once that much of its countdown has run.
    int getEarlyCallBonus(float elapsed, float duration) const {
        return ::getEarlyCallBonus(_maxScoreForStartWave, elapsed, duration);
    }
    void startWaveAfter(const WaveInfo& wave, float delay);
    void onStartWave(const WaveInfo& wave) override;
    void onCreepHint(const std::string& hint) override;
    void onWaveFinished() override;
    void createAddMoneyNodeForWave(unsigned amount, engine::Vec2 position);

    void onCreateUnit(Unit* unit) override;
    void onDeathUnit(Unit* unit) override;
    void onDeathCanceled(Unit* unit) override;
    void onReachedGate(Unit& creep) override;
    // The blow at the gate and the lives it cost, at that point of the map and at that z among the objects.
    void showLivesLost(engine::Vec2 mapPoint, int lives, int z);
    // How far that box of the screen must come down to stand clear of the score bar and the buttons and words of the
    // player's HUD above it, those whose middle is higher than `below` (the box's middle by default): 0 when it is
    // clear.
    float getDropClearOfHud(const engine::Rect& box, std::optional<float> below = std::nullopt) const;
    // Measured at the size that they grow to ("grown"), at the height that they rise to ("rise", in their parent's
    // points), they start lower where there they would stand under the score bar or a button of the HUD, and within
    // "screen_margin" points of the screen's sides.
    void keepRisingWordsInSight(engine::Node& words) override;
    // Whether a raider is in sight that what the card makes can hit, and, for a skill of the robot, that a drop of it
    // onto him would not be refused: the card's line asks for a throw only then.
    bool hasRaidersToThrowAt(const std::string& card) const;
    // Whether the card, played now, would mend nothing: the Repair card over a robot that soon mends by himself. Its
    // line says meanwhile to keep it, and a play spends it but teaches nothing.
    bool wouldMendNothing(const std::string& card) const;

    // Sets the macros "sky_towers" and "river_towers" to the towers of the player's hand that reach flyers and boats,
    // the lines of the battle naming no card that he left behind, "sky_call" to whether the winged button's line asks
    // for the flyers' early call, which only a hand that hits them should make, and for the armoured raiders' pages
    // "armour_towers" to his towers that go through armour, with "armour_note" the line that names them. Again once
    // the hand is dealt.
    void nameTowersThatReach();

    void onFinishGame(FinishLevelParams* result) override;
    void onLevelFinished(FinishLevelParams result) override;
    void openStatisticWindow(const FinishLevelParams& result);

private:
    using BlurredLayer::init;

    // Null on the opponent's side of a duel, whose interface only scrolls.
    GameInterface* getPlayerInterface() const;
    static void tellTutorial(const std::string& event);
    // Whether a tap there, which would select the tower, lies just off a skull that shows.
    bool isNearMissOfWaveIcon(engine::Vec2 screenPoint, const Unit& tower) const;
    // The nearest tower whose figure the tap lies on, or null.
    Unit* getTowerShownAt(engine::Vec2 screenPoint, engine::Vec2 mapPoint) const;
    // A second tap where the tap that picked the selected hero lay on a tower too: it is meant for that tower.
    Unit* getTowerUnderPickedHero(engine::Vec2 screenPoint, engine::Vec2 mapPoint) const;

    void createMap(const LevelDescriptor& level, pugi::xml_node root);
    // The picture's name is empty for a map built from a node of the level file.
    void extendMap(const std::string& picture);
    void createScenery(pugi::xml_node root);
    void readWayMarks(pugi::xml_node root);
    void loadGameParams();
    void showUnitFires(bool show);

    void orderSelectedUnit(engine::Vec2 mapPoint);
    void openTowerMenu(Unit& tower);
    void showRangeRing(const Unit& unit, engine::Node& parent);
    void removeTowerPreview();
    void beginRouteSelection(Unit& roadMover);

    void subscribeToCards();
    void subscribeToCardGestures();
    void onCardDragBegan(UICard* widget);
    void onCardDragMoved(UICard* widget, engine::Vec2 screenPoint);
    void onCardDragEnded(UICard* widget);
    // The creeps' routes of those kinds.
    void highlightRoads(engine::Color4F color, UnitLayer kinds = UnitLayer::Any);
    void onRobotSkillPrepare(const std::string& skill, float radius);
    void onScoreCollect(int gears);

    void showWhatMatters();
    void showFireworks(const Unit& unit);
    // A line over the hero, the robot, a built tower or an ability card of the hand that says how it is used, for
    // everyone, until the player has used one so once: then it leaves, for good. Seen for a while, it leaves the
    // battle.
    void showUseCaption(Unit& unit);
    void addUseCaption(engine::Node& owner, const std::string& text, const std::string& doneKey, engine::Node& parent);
    void dropUseCaption(const Unit& unit);
    void dropUseCaption(const std::string& doneKey);
    // The line over the card of a road mover whose way is being drawn, and its end: for good once a way is drawn, for
    // now when the road mover is called back.
    void showRouteCaption(const Unit& roadMover);
    void endRouteCaption(bool drawn);
    // Ends a line that stays while what it asks for waits: for good once it is done.
    void endWaitingCaption(const std::string& doneKey, bool done);
    void offerCardCaptions();
    // The player presses or points at a card of the hand: a line over it that says to keep the card shows again.
    void remindToKeepCard(const std::string& card);
    void onPointerMoved(engine::Vec2 location);
    // The lines over units stand among the objects, not in their units, so that they take no clicks meant for what
    // lies beside.
    void placeFieldCaptions(float dt);
    void gatherFieldLines();
    // A summary of all that the lines are placed from but the lines themselves.
    std::size_t getFieldLayoutInputs(GameInterface* interface) const;
    std::size_t getFieldLayoutKey(std::size_t inputs) const;
    void layOutFieldLines(GameInterface* interface);
    void introduceCreep(const Unit& creep);
    // Sets the macro "room_hero_name" to the name of the hero of the hero room, for the lines that teach him.
    void nameRoomHero();
    void showTutorialAnimation(const std::string& name);
    void showScoreFly(Unit& creep);
    void awaitDuelVerdict(const FinishLevelParams& result);
    void endBattle(const FinishLevelParams& result);

    GameScene* _scene = nullptr;
    IntrusivePtr<GameBoard> _board;
    IntrusivePtr<Scroller> _scroller;
    IntrusivePtr<engine::Sprite> _map;
    IntrusivePtr<engine::Node> _objects;
    IntrusivePtr<Highlighter> _highlighter;
    IntrusivePtr<GameInterface> _interface;

    TowerPlaces _towerPlaces;
    // Every place the field has had, built on since or not.
    TowerPlaces _everyTowerPlace;
    IntrusivePtr<TowerPlace> _selectedPlace;
    IntrusivePtr<Unit> _selectedUnit;
    // Where the tap lay that picked the selected hero over a tower.
    std::optional<engine::Vec2> _heroPickedOverTower;
    IntrusivePtr<MenuTowerUpgrade> _towerMenu;
    IntrusivePtr<TowerPreview> _towerPreview;
    RouteSketch _routeSketch;
    bool _isRouteSelectMode = false;

    std::optional<engine::Vec2> _openingPosition;
    bool _isFieldFramed = false;
    std::vector<engine::Rect> _wayMarks;
    std::vector<engine::Rect> _campTents;
    bool _isFastMode = false;
    bool _isBoardPaused = false;
    bool _dispatchesTaps = true;
    int _maxScoreForStartWave = 0;
    // Who set out the wave that starts next, until it does.
    WaveCaller _nextWaveCaller = WaveCaller::Player;
    std::set<std::string> _shownTutorialAnimations;
    struct UseCaptionShown {
        engine::WeakPtr<engine::Node> owner;
        IntrusivePtr<engine::Node> caption;
        std::string doneKey;
        float seenSeconds = 0;
        int side = -1;
        bool crowded = false; // how it was last placed: see FieldLine
        bool unplaced = false;
        bool waiting = false;   // a card's line says to keep it, as there is nothing to play it on
        bool pointedAt = false; // and the player has pointed at the card or pressed it since it last went
        // How much longer a line that says to keep its card may stand: a while from when it begins to say so, and from
        // when the player presses or points at the card, not as long as the card waits.
        float waitingLeft = 0;
        // A card's line on one line, as its layout has it, and the words and room that it was last fitted to.
        Strech oneLine{};
        std::string fittedText{};
        float fittedRoom = -1;
    };
    std::vector<UseCaptionShown> _useCaptions;
    // A line of the field as it is placed this frame: its owner's box and its own, on the screen.
    struct FieldLinePlaced {
        engine::Node* caption;
        const engine::Node* owner;
        int* side;
        bool wanted;
        int group = 0;
        const WaveIcon* icon = nullptr;
        engine::Rect shownBox{};
        engine::Rect ownerBox{};
        engine::Rect reachFrom{};
        // The hand's other cards, beside a card's line.
        std::vector<engine::Rect> likeOwner{};
        // Where a line over a unit or a card keeps how its place was found; none for a skull's.
        bool* crowded = nullptr;
        bool* unplaced = nullptr;
    };
    // Gathered anew each frame, into the room of the last.
    std::vector<FieldLinePlaced> _fieldLines;
    // What the lines were last laid out from, and stand where that put them.
    std::optional<std::size_t> _fieldLayoutKey;
    // The field's summary, with the frame and the HUD that it was worked out for.
    struct FieldFingerprint final {
        std::uint64_t frame = 0;
        const engine::Node* interface = nullptr;
        std::size_t value = 0;
    };
    mutable std::optional<FieldFingerprint> _fieldFingerprint;
    int _fieldLayouts = 0;
    // Lines seen long enough in this battle.
    std::set<std::string> _useCaptionsRead;

    Subscription _gearSubscription;
    Subscription _achievementSubscription;
    Subscription _verdictSubscription;
    Subscription _uncountedSubscription;
    std::vector<Subscription> _whileRunning;
    engine::ScopedListener _pointerWhileRunning;
};
