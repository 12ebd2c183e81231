#pragma once

#include "battle/board/BattleEnums.h"
#include "battle/hud/HeroButton.h"
#include "engine/base/Rect.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "zb/ObServer.h"
#include "zb/nodes/NodeExt_.h"

#include <list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Menu;
}

class Card;
class CardsStack;
class GameBoard;
class GameLayer;
class GameScene;
class Hero;
class HeroCaster;
class ScrollMenu;
class UICard;
class WaveIcon;
class zbMenuItem;
struct ScrollTouchInfo;
struct WaveInfo;

// The interface laid over one side of a battle: the hand of cards, the hero buttons, the wave icons and the speed,
// pause and auto-play buttons. Every touch of the battle comes here first and is passed on to the map.
//
// The opponent's side of a duel has one too, without controls: it only scrolls that side's map.
class GameInterface final : public NodeExt_ {
public:
    // Where the portraits may stand: between the screen's bottom, where the hand leaves room, and the buttons of the
    // top right corner.
    static constexpr float kPortraitsLowest = 10;
    static constexpr float kPortraitsBelowTop = 100;
    // For createCard(): a card that comes back to the hand.
    static constexpr int kNoSlot = -1;
    // What an ability card's unit gets until the card's level says otherwise.
    static constexpr float kAbilityLifetime = 999;
    static constexpr int kAbilityUnitCount = 1;

    ENGINE_CREATE(GameInterface)
    GameInterface();
    ~GameInterface() override;

    // --- Set-up (GameInterface.cpp) ---

    using NodeExt_::init;
    bool init(GameLayer* layer, GameScene* scene, bool isOpponentSide);
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;
    // Touches and buttons are live from here on.
    void onStartGame();

    GameScene* getGameScene() const { return _scene; }
    GameLayer* getGameLayer() const { return _layer; }

    bool getIsOnlyScroll() const { return _isOnlyScroll; }
    void setIsOnlyScroll(bool isOnlyScroll) { _isOnlyScroll = isOnlyScroll; }
    bool getEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    // A card of the hand was tapped and waits for a tap on the field.
    bool isCardWaitingForField() const { return _pendingCard != nullptr; }
    // Puts such a card back, its glow on the field with it: at the battle's end, which takes no more taps.
    void cancelCardWaitingForField() { cancelCreateUnit(_pendingCard); }
    // Whether touches also pan and zoom the map.
    bool getEnableScaling() const { return _enableScaling; }
    void setEnableScaling(bool enabled) { _enableScaling = enabled; }
    // Whether the back key opens the pause.
    bool getDispatchKeyboard() const { return _dispatchKeyboard; }
    void setDispatchKeyboard(bool dispatches) { _dispatchKeyboard = dispatches; }
    // How long a new wave icon stays hidden, at most.
    float getWaveCooldown() const { return _waveCooldown; }
    void setWaveCooldown(float seconds) { _waveCooldown = seconds; }

    // --- The hand (GameInterfaceHand.cpp) ---

    // Deals the deck; once, when it has been chosen.
    void createDeckMenu();
    // Adds a copy to the card's stack, or makes the stack at that slot among the cards of its type.
    void createCard(const std::string& name, int slot);
    // The battle layer tells of a tower place built on or freed: the towers' cards show whether one has room.
    void onTowerPlacesChanged();
    // Uses a copy and starts the stack's cooldown.
    void decCard(const std::string& name);
    // The stack of any card of the hand, or null.
    CardsStack* getAbilityCard(std::string_view name) const;
    // The stacks of the hand that are played on the field rather than built: abilities and the robot's skills.
    std::vector<CardsStack*> getPlayedStacks() const;
    // Every stack of the hand: towers', heroes' and those played on the field.
    std::vector<CardsStack*> getStacks() const;
    // The first wave frees the cards that were held back.
    void onStartWave(const WaveInfo& wave);
    void setEnabledRobotSkillButtons(bool enabled);

    // --- Playing cards (GameInterfacePlay.cpp) ---

    void startCreateUnit(const Card* card);
    void cancelCreateUnit(const Card* card);
    // Plays the card at a point of the map; with `consume`, a success uses a copy. False when nothing was created
    // there; a robot's skill is the robot's to refuse.
    bool finishCreateUnit(const Card* card, engine::Vec2 mapPoint, bool consume);

    // --- Heroes (GameInterfaceHeroes.cpp) ---

    void onHeroDead(Hero* hero);
    void onHeroResurrected(Hero* hero);
    // The button stays, for the next hero of that card.
    void destroyHeroButton(const std::string& name);
    void onHeroButton(HeroButton* button);
    // The front card of the hero's stack while it waits in the hand, grey or not; null otherwise.
    UICard* findHeroCardInHand(std::string_view name) const;
    // How the hero's portrait shows that card: ready to play, grey, or not in the hand.
    HeroButton::CardLook getHeroCardLook(std::string_view name) const;
    // For gold.
    void heroRessurect(Hero* hero);
    // The hero of the hero room has his portrait at the foot of the heroes' column, right over his ability buttons,
    // for as long as those are there.
    void addCasterButton(HeroCaster& caster);
    void removeCasterButton(const HeroCaster& caster);
    // Moves the portraits, once the hand is dealt, off the boxes of the screen that the player must see, and where that
    // leaves room, off the wave icons' rooms as well. They keep clear of them whenever the column is laid out again.
    void keepPortraitsClear(std::vector<engine::Rect> needs, std::vector<engine::Rect> iconRooms);

    // --- Controls (GameInterfaceControls.cpp) ---

    // Adds "enablescaling", "enabled" and "dispatchbackbutton".
    bool setProperty(int id, const std::string& value) override;
    bool setProperty(const std::string& name, const std::string& value) override;
    // Adds "shop:...", "openshop", "pause", "timerate:FLAG", "autoplay:on" and "autoplay:off".
    MenuCallback get_callback_by_description(const std::string& description) override;

    void bt_timerate(engine::Ref* sender, bool fast);
    void switchTimerate();
    void connectStatus(bool connected);
    // Takes back what connectStatus said about the silence, once the duel's result tells what came of it: the box
    // would otherwise stand over the result and keep its buttons from the player.
    void withdrawConnectStatus();

    // An icon at the route's start that calls the wave, by itself after the delay unless that is 0.
    void createIconForWave(const std::vector<engine::Vec2>& route, const WaveInfo& wave, UnitLayer routeLayer,
                           const std::list<std::string>& creeps, float delay);
    // They go in the next frame: this is called from inside an icon's own tap.
    void removeIconsForWave();
    void showWaveIcons();
    // On the screen, the buttons that show, such as the shop and a hero's abilities, but the wave icons, the hints and
    // the row of cards: what opens on the field beneath them keeps clear of them.
    std::vector<engine::Rect> getShownButtonBoxes() const;
    // On the screen, the room that each skull that shows takes with a gap round it, and its line: the skull stays
    // where it stands while something opens beside it, which keeps off it instead.
    std::vector<engine::Rect> getWaveIconRooms() const;
    // Each portrait's box on the screen, grown by the gap on every side.
    std::vector<engine::Rect> getPortraitRooms(float gap) const;
    // Chooses the first line on heroes: a hand that holds a hero card shows that hero twice, as a card and as a
    // portrait, and the line names him too, and says that he comes for gears, so that neither reads as a second look
    // at the hero of the hero room.
    static void nameHeroLine();

    // What the battle layer reports, and this interface has no use for.
    void onSelectHero(Hero*) {}
    void onClickByTower() {}
    void onClickByHero() {}
    void onClickByTowerPlace() {}
    void resetSkillButtons() {}

private:
    GameBoard& getBoard() const;
    void fitMapIntoView();
    void subscribeToCards();

    // Returns where a card after the hand would stand.
    engine::Vec2 prepareCardSlots();
    // The robot's skill cards follow the hand in its row, as one more kind of card.
    void addRobotSkills(engine::Vec2 firstSlot);
    // The battle's robot skill cards are gone with it: their hints no longer have them to point at.
    void forgetRobotSkills() const;
    // Names the hand's first hero card, for the hint that points at it; the battle's end takes the name away.
    void nameHeroCard(const Card& card);
    void forgetHeroCard() const;
    void onScoreGearChange(int gears);
    void setEnabledHand(bool enabled);
    bool hasFreeTowerPlace() const;
    void onRobotSkillActivated(const std::string& skill);
    void onRobotSkillCanceled(const std::string& skill);

    engine::Rect getHandRow() const;
    bool isOnControls(engine::Vec2 point) const;
    engine::Touches takeFieldTouches(const engine::Touches& touches, bool isBeginning);
    void onTouchesBegan(const engine::Touches& touches);
    void onTouchesMoved(const engine::Touches& touches);
    void onTouchesEnded(const engine::Touches& touches) { endFieldTouches(touches, false); }
    void onTouchesCancelled(const engine::Touches& touches) { endFieldTouches(touches, true); }
    // A touch that the system took back plays a picked card as one let go does, but is no let-go of the player's: a
    // play that fails by it says nothing over the card.
    void endFieldTouches(const engine::Touches& touches, bool isCancelled);
    void onCardTap(UICard* widget);
    void onCardDragBegan(UICard* widget);
    void onCardDragEnded(UICard* widget, engine::Vec2 screenPoint);
    void onCardDragCancelled(UICard* widget);
    void dropPendingCard();
    bool createUnit(const Card& card, engine::Vec2 mapPoint);
    bool isOverHandHome(engine::Vec2 screenPoint) const;
    void tellWhyRefused(const Card& card) const;
    bool createHero(const Card& card, engine::Vec2 dropPoint);
    engine::Vec2 keepHeroOffTowers(engine::Vec2 mapPoint) const;

    std::vector<engine::Node*> getShownPortraits() const;
    void movePortraitsClear();
    // Adds, for each card of the hand that can be played, the room just above it that it rises through as it is
    // taken, where it rests in the row.
    void addCardLifts(std::vector<engine::Rect>& boxes) const;
    void addHeroButton(const Card& card);
    void addRobotButton();
    IntrusivePtr<HeroButton> loadHeroButton(const std::string& path, const std::string& name);
    HeroButton* findHeroButton(std::string_view name) const;
    HeroButton* findHeroOrRobotButton(std::string_view name) const;
    void layOutPortraits();

    void onKeyReleased(engine::KeyCode key);
    static bool isAutoPlayOpen();
    // The padlock on the auto-play button, while the levels won keep it shut.
    void showAutoPlayLock();
    void requestAutoPlay();
    void setAutoPlay(bool isOn);
    void createDevMenu();

    GameLayer* _layer = nullptr;
    GameScene* _scene = nullptr;
    IntrusivePtr<engine::Menu> _menu;
    IntrusivePtr<zbMenuItem> _fastButton;   // shown at double speed
    IntrusivePtr<zbMenuItem> _normalButton; // shown otherwise
    IntrusivePtr<ScrollMenu> _heroesMenu;
    IntrusivePtr<engine::Menu> _robotMenu;
    float _heroesMenuFoot = 0;  // where the layout puts it
    float _robotMenuLowest = 0; // where the layout puts it; it rises to stay over the heroes' portraits
    float _robotMenuX = 0;      // where the layout puts it, before the robot's portrait stands aside
    // On the screen, of the battle's opening view: what the portraits stand aside from.
    std::vector<engine::Rect> _portraitNeeds;
    std::vector<engine::Rect> _portraitIconRooms;
    bool _keepsPortraitsClear = false;
    bool _namesHeroCard = false;
    IntrusivePtr<ScrollTouchInfo> _scrollInfo;
    std::vector<IntrusivePtr<WaveIcon>> _waveIcons;
    std::map<std::string, IntrusivePtr<CardsStack>, std::less<>> _stacks;
    const Card* _pendingCard = nullptr; // tapped, and waiting for a tap on the map
    std::set<int> _controlTouches;      // that began on the interface's controls, by touch id
    // While the robot fires a skill played from the hand: whether it mends nothing, as judged before it acts.
    bool _skillMendsNothing = false;
    float _waveCooldown = 0;
    bool _isFirstEnter = true;
    bool _isOnlyScroll = false;
    bool _enabled = true;
    bool _enableScaling = true;
    bool _dispatchKeyboard = false;
    bool _isConnected = true;
    Subscription _gearChange;
    std::vector<Subscription> _whileOnStage;
};
