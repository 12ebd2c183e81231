#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/input/Touch.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/HandPlacement.h"
#include "zb/Strech.h"
#include "zb/nodes/LayerExt.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Text;

// One page of a tutorial: a layer built from its xml file, which attaches itself ("parent" or "asblockinglayer"),
// places itself ("pos", and "autopos": on the first node found of paths joined by "|"), says how it closes
// ("closebytap", "counttapforclose", a "close" button) and what follows it ("nexttutorial"). "target" names, with
// paths joined by "|", what the page points at: its bubble ("content/hint") never covers those, nor its hand
// ("content/hand", or "window/hand" of a question), and moves aside when it would. "handon" names, in the same way, the
// node that the hand presses wherever it stands: the hand's own "pos" is then taken from that node's place. A hand that
// presses (tagged so), there or on the target nearest to it, turns to press from another side where it would hide a
// text. "beside" names nodes, joined by "|", that the bubble stands beside, on the side that faces the middle of the
// screen. The manager names it after the tutorial's id. "dragfrom" and "dragto" name, in the same way, what a hand that
// shows a drag takes and where it drops it: the page moves the hand itself, again and again, from the first node of
// "dragfrom" that the player could take (on the screen, and not greyed out) to the node of "dragto" nearest to it that
// stands where a card can be dropped, looked up anew each time, so that it finds a raider that walks or a place on a
// zoomed-out field; it takes the card from a side where on its way it hides no text, and leaves the row of cards first,
// up or down towards the place. Its way keeps clear of the buttons that it does not mean, such as a raider's bubble or
// the skull, which it would seem to point at: where the way to that place or from that card passes one, it takes the
// next card or place whose way does not. A drag of a robot's skill card names the skill in "dropinreach": the hand
// drops it on the raider nearest to the card that the skill reaches from where the robot stands, and on "dragto" only
// while none is within its reach. The opt-in question is a page whose buttons call "confirm_tutorial_yes" and
// "confirm_tutorial_no".
class Tutorial final : public LayerExt {
public:
    // A bubble fitted to its words keeps at least this width, in points: room for the tail to slide between its
    // rounded corners, and for the cross at its corner beside the words.
    static constexpr float kLeastBubbleWidth = 200;
    // Ids of the page's own properties, booked by the manager.
    enum Property : int {
        kAutoPos = 110,
        kParent = 111,
        kAsBlockingLayer = 112,
        kCloseByTap = 113,
        kNextTutorial = 114,
        kShopGift = 115,
        kSetLevelsScore = 116,
        kSelectHero = 117,
        kResetHeroSkills = 118,
        kHeroMinLevel = 119,
        kCountTapForClose = 120,
    };

    // The macros through which "setmingears" tells the page's words what it gave: the count of gears, and "_gift"
    // (or nothing where it gave none) to end the key of a line that says so.
    static constexpr const char* kGearsGivenMacro = "gears_given";
    static constexpr const char* kGearsGiftMacro = "gears_gift";
    // The macro through which "saidby" tells the page's words whether the player has read the page that it names:
    // "_said" then, or nothing, to end the key of a shorter line that leaves out what that one said.
    static constexpr const char* kSaidByMacro = "said_by";

    ENGINE_CREATE(Tutorial)

    using LayerExt::init;
    // A file that cannot be read leaves the page empty, and still succeeds.
    bool init(const std::string& file, bool flag);
    // Run the event lists "onenter" and "onexit".
    void enter();
    void exit();
    const std::string& next() const { return _next; }
    // What the page points at, as it stands now: each node of its "target" paths that is there and visible, or the
    // first of them alone with "firsttarget".
    std::vector<engine::Node*> findTargets() const;
    // Whether the page names nothing to point at, press or drag: a line over its screen alone, such as the word on a
    // fallen hero, whose bubble shows no tail.
    bool namesNoTarget() const { return _targets.empty() && _handOn.empty() && _dragFrom.empty(); }
    // Whether the node lies within what "over" names, which the bubble may lie over.
    bool mayLieOver(const engine::Node& node) const;
    // What a player reads or touches on the screen that the page stands over: each text, by its letters, each card,
    // each button, each tower on the field, the dial of a hero's skill that recharges, which he watches, each
    // reward laid out for him, such as those that a level's window promises, by its picture, and each icon that names
    // a well or a panel, as a heading does (its layout calls it "icon_" and what it names). The page's own are left
    // out. The bubble covers none of them but what "over" names, such as a note that says what the page
    // says; the hand hides no text, those under "over" neither, and a hand that presses lies over no card or button but
    // what it presses, nor, pressing something on the field, a tower.
    struct Shown {
        enum class Kind { Text, Card, Button, Tower, Dial, Reward, Icon };
        const engine::Node* node;
        engine::Rect box;
        Kind kind;
        bool underBubble = false; // the bubble may lie over it
        // A line of the battle field, which steps aside from the page on its own: the page need not.
        bool givesWay = false;
        // But the skull's line, once placed, holds its side: the bubble makes way for it, and so does a hand that
        // presses. It steps aside only from a hand that shows a drag, which sweeps across the field.
        bool skullLine = false;
    };
    std::vector<Shown> findShownThings() const;
    // What the page takes of the screen, for what must stay clear of it: the bubble, and the hand wherever it goes
    // now, along the whole of its drag and as large as it presses.
    std::vector<engine::Rect> findRoomTaken() const;
    // The hand's part of that.
    std::vector<engine::Rect> findHandRoom() const;
    // Where the player plays on the battle field that the page stands over: each free tower place on the screen, where
    // he may build next, the first stretch of each road, where he watches the raiders come, and the rest of the road,
    // in pieces about as long as it is wide, near a target. What lies on a target is left out: the hero stands on the
    // road. None over any other screen. The bubble lies over none of them.
    std::vector<engine::Rect> findPlayGround() const;
    // The ways between the flags of the world map that the page stands over, in pieces, but for what lies on a target,
    // the flag that the page points at. None over any other screen. The bubble lies over none of them.
    std::vector<engine::Rect> findMapWays() const;
    // Every free tower place of the battle that the page stands over, on the screen, but those on a target: the
    // player may want any of them next. None over any other screen.
    std::vector<engine::Rect> findFreeTowerPlaces() const;
    // How many free tower places the bubble, whose tail points at its target, lies over where it stands, and
    // the fewest it could lie over in line with that target and near it, where it could stand so at all. None where
    // it shows no tail.
    struct PlacesCovered {
        int now;
        std::optional<int> fewest;
    };
    std::optional<PlacesCovered> countPlacesCoveredInLine() const;
    bool getFlag() const { return _flag; }
    // The tag of a hand that presses, rather than shows a drag.
    static constexpr int kPressingHand = 1;
    // Whether the page's hand presses: it has that tag, or stands on the node that "handon" names.
    bool handPresses() const;
    // What a hand that presses presses: the node that "handon" names, or else the target nearest to its fingertip.
    const engine::Node* findPressed() const;
    // The way the page's hand goes now, where the page moves it: from where it takes the card to where it drops it.
    struct Drag {
        float rotation;
        DragWay way;
        std::string card; // the name of the card that it takes
        // The slot that it lays the card in, such as one of the workshop's bench, where it drops it in one.
        std::optional<engine::Vec2> slot;
    };
    std::optional<Drag> getDrag() const { return _drag; }
    // The card that the hand takes, of the nodes of "dragfrom" that the player could take now: the one it drags, or
    // else the first.
    const engine::Node* findDragStart() const;
    std::vector<const engine::Node*> findDragStarts() const;
    // The robot's skill whose card the hand drags, as "dropinreach" names it; empty for another drag.
    const std::string& getDropInReach() const { return _dropInReach; }
    // Whether the bubble, which its layout gives a tail, shows none: it stands in line with nothing it points at.
    bool hidesItsTail() const;
    // The size of the bubble while it stands beside something; none otherwise.
    std::optional<engine::Size> getBubbleBesideSize() const;
    // Where a bubble of that size may stand beside the box: against its side that faces the middle of the screen, up
    // or down (or, sideways, to the left or right) of it, with room for the tail between them. Its edges are in line
    // with the box's outer ones. The second box is the room for the tail.
    struct BesidePlace {
        engine::Rect bubble;
        engine::Rect tail;
    };
    static BesidePlace placeBeside(const engine::Rect& beside, engine::Size bubble, engine::Size screen, bool sideways);
    // Whoever places the node beside which the bubble stands may say which way the bubble goes; up or down without.
    void setBesideSideways(bool sideways) { _sideways = sideways; }

    // A touch that begins before the page has been in sight this long was on its way before the page came: it does
    // not count, so that a player tapping on as a page comes up does not pass it unread.
    static constexpr float kFirstLook = 0.4f;
    // Whether the page has been in sight that long without a break.
    bool hasHadAFirstLook() const { return _inSight >= kFirstLook; }
    // A line or two is read in this long of the player's time, without a break, whatever the page's "seenafter",
    // which says when it counts as seen once what it needs has gone. A page that the end of what it is about takes
    // away sooner, the last raider falling as the battle's last line comes, was not read.
    static constexpr float kReadingTime = 3.f;
    bool hasBeenRead() const { return _inSight >= kReadingTime; }
    // Each call adds one more listener, so that every touch end counts once more. Touches go on to what lies below; one
    // that presses a button of the page's screen, works a tower, opens a window over that screen or leaves it, or
    // lays a card in a deck's row, the workshop's bench or the robot's parts, wherever in it the card was let go, was
    // meant for what it did there, not for the page, which waits for a tap of its own. A card that springs back was
    // laid nowhere: that touch is a tap.
    void listenTouches();
    void unlistenTouches();

    // Knows "confirm_tutorial_yes", "confirm_tutorial_no" and "close"; nothing else, not even the layer's own.
    MenuCallback get_callback_by_description(const std::string& description) override;
    bool setProperty(int id, const std::string& value) override;
    bool setProperty(const std::string& name, const std::string& value) override;

private:
    void onTouchEnded(const engine::Touch& touch);
    // The front-most button of the screen under the point, outside the page, unless the page points at it or its hand
    // presses it: a tap on that is the one it asks for.
    static engine::Vec2 findWhereItsHolderStands(const engine::MenuItem* button);
    engine::MenuItem* findOtherButtonUnder(engine::Vec2 point) const;
    // Counts a tap once whatever else it pressed has answered it, and whether it pressed a button of the screen, as the
    // player saw that when it ended.
    void countTap(bool pressedButton);
    // A tap meant for something the page does not point at leaves the page up: one that pressed a button of its
    // screen, a skill, the speed or a card, or one that opened a tower's menu or fell while one was open, where a
    // player works his towers as a line comes, the quicker at double speed. One on what the page points at, its card
    // say, or on its bubble, is its own all the same. Asked once what else the tap pressed has answered it.
    bool isTapMeantElsewhere(bool pressedButton);
    // Whether the button is a card that lies in the row of a deck, the workshop's bench say, where a drag laid it.
    static bool isLaidInARow(const engine::MenuItem& button);
    static constexpr const char* kTowerMenu = "gamelayer/mainlayer/towermenu";
    static bool isTowerMenuShown();
    // Whether the point, in the screen's space, lies on one of the nodes that the page points at.
    bool isOnATarget(engine::Vec2 point) const;
    // Whether it lies on the page's bubble, as the player sees that: the page shown, and past its first moment.
    bool isOnBubble(engine::Vec2 point) const;
    // A touch on the bubble is the page's: it goes on to no button under the bubble, which the player cannot see
    // there, such as one that the page lets the bubble lie over.
    void shieldWhatTheBubbleHides();
    void cb_confirmTutorial(bool yes);
    void closeThroughManager();
    void attachTo(const std::string& path);
    void pushAsBlocking();
    void update(float dt) override;
    // A page whose targets have all left the screen, once it has seen one of them, points at nothing: the icon of a
    // new raider that was tapped, a menu that was shut. It closes then, as the player cannot do what it asks. A
    // target that is only hidden for a while, waiting for a row or under a window, keeps it.
    bool closeOnceTargetsGone();
    void onEnter() override;
    void onExit() override;
    // Hides the page while a window, such as a question or the pause, stands over its screen, and shows it again once
    // that has closed: the window is what the player reads then, and his taps on it are not meant for the page.
    void waitUnderWindow();
    // Hides a page on a field that glides by itself, as a battle's does while it opens, and shows it once the field
    // rests: its bubble finds its place against the field as it comes to stand, not against where it stands for a
    // moment, from which it would stand off until the glide was over. With "waitsinsight", a page over a field that
    // it does not ride on, such as the world map, is hidden too while every target that it names lies off the
    // screen, and shows once one comes into sight: a tail pointing past the screen's edge shows the player nothing.
    // True while it waits.
    bool waitForField();
    bool areTargetsOutOfSight() const;
    // Moves the bubble to the nearest place that covers no target, hand or node to avoid and stays on the screen, when
    // where it stands does not, and turns its tail to what it points at or hides it.
    void keepHintClear();
    // Wraps a bubble's text that would end on a line of one word, or of a few short ones, narrower, at the least width
    // that keeps its number of lines and its size, so that its lines come out even; again whenever the text changes,
    // with the language say.
    void balanceHintText();
    // Narrows the bubble to its text's widest line and the margins that its layout leaves round the text, within the
    // width that the layout gives it and no narrower than kLeastBubbleWidth: a text wrapped evenly on two short lines
    // does not sit in the middle of a bubble laid out for a long one. The tail stays where the layout has it: where it
    // would lie beyond the narrower bubble's reach, the bubble keeps its laid-out side on the tail's side. The cross
    // keeps its corner, and the bubble is wide enough that it stands clear of the words beside it.
    void fitBubbleToText(const Text& text);
    // Lays the bubble's words out at another width, at the size that its layout draws them: the bubble as much wider
    // or narrower, and as much taller or shorter as its lines then take, its cross at its corner. The layout's own
    // width gives the bubble back its own shape. False, with the shape as it was, where the words would have to
    // shrink or break to take that width.
    bool shapeHint(float width);
    // Where no place near the target stands in line with it for the bubble as it is, nor on another of the target's
    // sides, the bubble takes another shape, narrower and taller or wider and shorter, in which it finds one: the
    // nearest to its own shape that does, and that place. None, with the shape as it was, where none does.
    std::optional<engine::Rect> findNearPlaceInLineInAnyShape(engine::Node& hint, const engine::Rect& aim,
                                                              std::span<const engine::Rect> keepClear,
                                                              const engine::Rect& reached);
    // The nearest place to the target of those from which the tail of a bubble of that size points at the aim, clear
    // of the boxes, where it stands no farther than `farthest` from what the tail reaches; none where there is none.
    static std::optional<engine::Rect> findNearPlaceInLine(engine::Size size, const engine::Rect& aim,
                                                           std::span<const engine::Rect> keepClear,
                                                           const engine::Rect& reached, float farthest);
    // Gives a bubble of another shape its layout's own back, where that stands near in line with the target too, and
    // moves it there; at most every so often, as the search is long. True where it did.
    bool takeBackLaidOutShape(engine::Node& hint, const engine::Rect& aim, std::span<const engine::Rect> keepClear,
                              std::size_t stillFrom, const engine::Rect& reached);
    // Whether the tail of a bubble there, in line with the aim, would end nearer a card, a button or a tower that the
    // page does not point at than what the tail reaches: it would seem to point at that.
    bool pointsNearerAnother(engine::Node& hint, const engine::Rect& place, const engine::Rect& aim,
                             const engine::Rect& reached) const;
    // The bubble's box on the screen without its tail, which turns to wherever the target lies.
    static engine::Rect measureWithoutTail(engine::Node& hint);
    // Moves a bubble that has a tail, when it must, to the nearest clear place from which the tail points at the first
    // target; where every such place lies over one of `mayCover`, to the nearest that lies over the fewest. False
    // where there is none. The boxes from `stillFrom` on keep still.
    bool keepHintInLine(engine::Node& hint, const engine::Node& target, std::span<const engine::Rect> keepClear,
                        std::size_t stillFrom, std::span<const engine::Rect> mayCover);
    // What the bubble keeps clear of: the targets, the hand, what the screen shows, what it is told to avoid, and from
    // `stillFrom` on the field round the targets, which keeps still.
    // `atRest` measures what bobs, such as a map's flag, as it stands between bobs.
    std::vector<engine::Rect> findWhatTheBubbleKeepsClearOf(std::size_t& stillFrom, bool atRest = false) const;
    // What is shown of the nodes that the page is told to avoid, such as the map's ribbons and panels: neither its
    // bubble nor its hand lies over them, nor over the rival's field in a duel. One that holds `pressed`, which the
    // hand must reach, is left out.
    std::vector<engine::Rect> findAvoided(const engine::Node* pressed = nullptr) const;
    // Where the small view of the rival's field stands over the player's own in a duel, unless it holds `pressed`.
    std::optional<engine::Rect> findRivalView(const engine::Node* pressed) const;
    // The boxes with room round those before `stillFrom`.
    static std::vector<engine::Rect> withLineSlack(std::span<const engine::Rect> keepClear, std::size_t stillFrom);
    // Sets the bubble against the side of the "beside" nodes that faces the middle of the screen.
    void standBeside(engine::Node& hint);
    std::optional<engine::Rect> findBeside() const;
    // Marks the target that the hand presses as one that the tail finds no fit place to point at, and lets the hand
    // choose again: only while the hand may press any of several and has not settled. True where it did.
    bool letHandGoOn(const engine::Node& aimed);
    // Whether the tail's tip, as it stands, ends nearer another of the targets than the one that it points at.
    bool isTipNearerAnotherTarget(const engine::Node& hint, const engine::Node& aimed) const;
    // What the tail points at: the target that the hand presses, where it presses one, so that the two show the player
    // one thing; else the first target.
    engine::Node* findTailTarget() const;
    // Points the tail at the target, down, up or to a side, or hides it where that lies to none of them.
    void aimTail(engine::Node& hint, const engine::Node& target);
    // What the tail's tip may reach: the target's box, with the hand that presses it where that lies on it and no other
    // target lies within the two; a hand that drags a card, as it holds the card at the end of its way.
    engine::Rect findReached(const engine::Rect& target) const;
    // Where the page's hand shows on the screen; one that drags a card, as it holds the card at the end of its way.
    engine::Rect getHandBoxAtRest(const engine::Node& hand) const;
    // What the tail points at: the target's box, or that with its hand where the bubble stands in line with both.
    engine::Rect findTailAim(const engine::Rect& target) const;
    // The page's hand: "content/hand", or the one that the window of a question holds beside its buttons.
    engine::Node* findHand() const;
    void keepHandOn();
    // A page on the battle field, with "keepsize", undoes the field's zoom, so that its words read at the size of
    // every other page's however far the field is zoomed out; it still moves with the field.
    void keepSize();
    // Turns the hand, and moves its fingertip along its button, to the side where it hides no text.
    void turnHandClear(engine::Node& hand, const engine::Node* button);
    // The pose that it turns the hand to from where the hand stands, which it leaves as it is, and where asked how
    // much that pose still hides.
    HandPose findClearPose(engine::Node& hand, const engine::Node* button, float* hidden = nullptr);
    // The node of "handon" that the hand presses; choosing moves the hand.
    const engine::Node* chooseHandOn(engine::Node& hand);
    // Holds the choice on the node chosen, and notes the nodes named before it that are there but hidden then.
    void holdHandOnChoice(const std::vector<std::string_view>& paths);
    const engine::Node* findHeldHandOn() const;
    const engine::Node* findHandOn() const;
    const engine::Node* findNearestTarget(engine::Vec2 point) const;
    // What the hand must leave readable: each text of the screen, with a little room, and the page's bubble where
    // asked. A dragging hand passes the bubble by, which steps aside from it on its own, and so do the battle field's
    // lines from the hand. A hand that presses the node leaves the other cards and buttons seen too, and one that
    // presses something on the field the towers.
    // The texts, with their room, apart: the whole of the hand's drawn box keeps off those.
    struct KeptClear {
        std::vector<engine::Rect> texts;
        std::vector<engine::Rect> things;
        std::vector<engine::Rect> mayMove; // the page's bubble, which steps aside from the hand
    };
    KeptClear findWhatTheHandKeepsClearOf(bool ofTheBubble, const engine::Node* pressed = nullptr) const;
    // One go of the drag, from the first card that the player could take to the nearest node of "dragto", of those
    // whose way passes no button that it does not mean; the next starts once it is over.
    void startDrag();
    // Where the hand may drop the card: a point, and the box of the tower place there, which the hand presses from its
    // rim rather than on its middle.
    struct DragEnd {
        engine::Vec2 point;
        std::optional<engine::Rect> place;
        bool slot = false; // a slot that a card is laid in: neither a tower place nor a unit
    };
    std::vector<DragEnd> findDragEnds(engine::Vec2 from) const;
    // Whether a card already lies in the slot at the point: another card dropped there would put that one back, which
    // is not what the page shows.
    bool isSlotTaken(engine::Vec2 slot) const;
    // Whether the card that the hand drags is still one of those that it could take.
    bool isDragStartTakeable() const;
    std::vector<engine::Rect> findButtonsBesideTheDrag(const engine::Node& card) const;
    std::optional<std::pair<Drag, float>> planDrag(const engine::Node& card, const engine::Rect& handPicture) const;
    std::optional<engine::Vec2> findRaiderInReach(engine::Vec2 from) const;

    bool _flag = false;
    bool _underWindow = false;
    bool _waitsForField = false;
    int _tapsLeft = 1;
    float _inSight = 0; // seconds the page has been shown without a break
    std::string _next;
    std::string _targets;
    bool _waitsTargetsInSight = false; // "waitsinsight"
    bool _firstTargetOnly = false;     // "firsttarget": of its targets, it shows the first that is there, and no other
    std::string _handOn;
    std::optional<std::size_t> _handOnChoice;       // which of the paths of "handon" the hand presses
    bool _handOnHeld = false;                       // and whether that choice holds
    std::vector<std::size_t> _handOnUnseenWhenHeld; // paths before the choice whose node was there, hidden, as it held
    bool _handWaitsForCard = false;                 // hidden while what it presses is a card that may not be played yet
    // The node that the hand holds on, of those that may answer to the chosen path.
    engine::WeakPtr<const engine::Node> _handOnNode;
    // The paths of "handon" whose node the bubble's tail found no place to point at, while the choice did not hold.
    std::vector<std::size_t> _handOnWithoutLine;
    std::string _dragFrom;
    std::string _dragTo;
    std::string _dropInReach;
    std::optional<Drag> _drag;
    bool _dragOver = false;
    std::string _avoid; // paths of what the page keeps clear of, its bubble and its hand, such as panels in front of it
    std::optional<engine::Vec2> _handOffset; // the hand's "pos" in its layout
    std::optional<float> _handRotation;      // and its turn
    std::string _beside;
    std::string _over; // paths of what the bubble may lie over, such as a note that says what the page says
    // The tail as the layout has it, pointing down; none where the page shows no tail.
    std::optional<engine::Vec2> _tailDown;
    std::optional<engine::Vec2> _hintLaidOut; // the bubble's place in its layout
    // The fewest free tower places that a place in line was found to lie over, while none lay over none.
    std::optional<int> _fewestPlacesInLine;
    bool _tailLooked = false;
    // Whether the bubble, finding nothing near in line with the first target, stands in line with it and the hand
    // that presses it together; once so, it stays so, that the bubble does not hop to and fro.
    bool _aimsWithHand = false;
    // Whether the bubble could stand only far from what its tail points at: the hand that presses that presses it
    // from the bubble's side, between them. Once so, it stays so.
    bool _handFacesBubble = false;
    // While no place in line with the first target was found, seconds until the bubble looks for one again.
    float _lineSearchWait = 0;
    bool _sideways = false;
    // Whether the page follows what it points at as that moves, frame by frame; a bubble that points at nothing still
    // keeps clear of what the screen shows under it as that moves.
    bool _followsTargets = false;
    bool _targetsMet = false; // one of its targets was on the screen since it opened
    // Of the touch that is counted, as it began: the button of the screen, outside the page, that it began on, and
    // where what holds it stood, whether a tower's menu stood open, and whether it lay off the page's targets.
    struct TouchAim {
        engine::WeakPtr<engine::MenuItem> button;
        engine::Vec2 holderAt;
        bool towerMenuOpen = false;
        bool offTargets = true;
    };
    TouchAim _touchAim;
    bool _keepsSize = false;
    // The width at which the bubble's text wraps in its layout, and the text last balanced.
    float _hintTextWidth = 0;
    std::string _balancedText;
    // The bubble, its text, its cross and its tail as the layout places them, in the hint's space.
    struct BubbleLaidOut {
        float width = 0;
        float height = 0;
        engine::Vec2 body;
        engine::Vec2 text;
        std::optional<engine::Vec2> close;
        std::optional<float> tailX;
        // The words as the layout has them: the width at which they wrap, the height of their lines, the size they
        // are drawn at and the box that they are fitted to.
        float textWidth = 0;
        float textHeight = 0;
        float textScale = 1;
        Strech stretch;
    };
    std::optional<BubbleLaidOut> _bubbleLaidOut;
    // How much wider and taller than its layout the bubble's shape is, in the hint's space.
    engine::Vec2 _hintGrowth;
    // What a search for another shape of the bubble went by: the bubble's size and words, what it keeps clear of as
    // that stands at rest (a flag's bob and a hand's press left out), what its tail points at and reaches, and the
    // screen. The search lays the words out up to seven times, a good part of a frame over a full battle field, and
    // would come twice a second while it finds nothing; it comes again once one of those changes.
    struct ShapeSearch {
        engine::Size size;
        std::string words;
        std::vector<engine::Rect> keptClear;
        std::size_t stillFrom = 0;
        std::vector<engine::Rect> places;
        engine::Rect aim;
        engine::Rect reached;
        engine::Size screen;
    };
    ShapeSearch describeShapeSearch(engine::Size size, const engine::Rect& aim, const engine::Rect& reached) const;
    // Whether the two searches went by the same words and screen, with all else where it stood or swaying a little.
    static bool isSameSearch(const ShapeSearch& one, const ShapeSearch& other);
    std::optional<ShapeSearch> _shapeSearchInVain;
};
