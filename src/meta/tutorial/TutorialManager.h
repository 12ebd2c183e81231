#pragma once

#include "battle/board/LevelDescriptor.h"
#include "engine/base/Rect.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Scene.h"
#include "meta/tutorial/TutorStore.h"
#include "zb/IntrusivePtr.h"
#include "zb/ParamCollection.h"
#include "zb/Singlton.h"

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Tutorial;

// One tutorial of "ini/tutorial/tutorials.xml".
struct TutorialInfo {
    // What one view adds to a counter; limits are held in the same units.
    static constexpr int kViewWeight = 2;

    std::string filename;
    std::string group;
    std::string after;
    int count = kViewWeight;
    bool forced = false;
    // Shows only to a player who declined the tutorials: a first-sight line of what their lessons would have taught
    // him, which a player who took them has no need of.
    bool declinedOnly = false;
    float predelay = 0;
    // Paths, joined by "|", of nodes that must not be shown when it opens: a page about the skull waits while an
    // open tower menu still asks for the player's attention.
    std::string notWhile;
    // Paths, joined by "|", of nodes of which one at least must be shown when it opens: a page whose hand presses a
    // hero's skill waits while that recharges, its button hidden, and a page on a tower's menu while there is none.
    std::string onlyWhile;
    // Waits, too, while the card of the battle's hand that its hand drags cannot be played (it cools down, waits for
    // the first wave or for gears): the hand never presses a grey card, whether the page came by its own event or
    // followed another page. Should the card go grey while the page is up, the gears spent elsewhere say, the page
    // leaves unseen and waits for it again; with "seenafter" but no "onlywhile" it stands on until it has been up
    // that long, and then leaves as seen.
    bool whenReady = false;
    // Counts as seen only once the player has done what it asks: a page that its screen's leaving or covering takes
    // from him comes back, on its screen's return or at its next opening.
    bool untilDone = false;
    // An event that opens it while another page is open is kept: it opens on the same screen once that page has
    // closed, so that a first-sight line is not lost to a lesson's or another first sight's bubble, or once that page,
    // a chain's, steps back with nothing to show, when it waits its turn behind this one.
    bool waitsTurn = false;
    // Should the player leave its screen before he has seen it, while it waits out its delay or under another screen
    // of his, it opens there the next time that screen runs: a page that one event of a screen brings, once, is not
    // lost to a player in a hurry.
    bool comesBack = false;
    // With "onlywhile": should all that that names go while it is up, it leaves, unseen to open again once one is
    // shown, or as seen once it has been up this long with one shown, the player having had his chance to do what it
    // asks. With 0 it stands until its events close it. With "whenready" alone: see there.
    float seenAfter = 0;
    // With "onlywhile" and "seenafter": the first time that all it names goes once it has been up that long, it leaves
    // unseen all the same, and opens again once one is shown; the second time it leaves as seen. A reader may still be
    // reading the keg's line as its raiders fall, and he is given it once more with the next ones.
    bool comesAgain = false;
    // With "onlywhile": in a chain, should none of that be shown as its turn comes, or once it has stepped back, the
    // chain passes over it rather than wait: the hand on the road has nothing to say once the hero is not chosen.
    bool passesWithout = false;
    // Alone, with "onlywhile": should none of that be shown as its event comes, it waits until one is, rather than
    // for its next event, which may not come again in the battle: the Repair card charges once while the robot is
    // whole, and its line comes once he is hurt. Such a wait keeps no other page back.
    bool waitsShown = false;
    // Alone, with "waitsshown" and "onlywhile" but no "seenafter", it stands until its events close it, also once all
    // that it names has gone: the raiders within the hero's reach fall before his skills' five lines are read. It
    // stands only while no page waits its turn behind it that could open: once one does, the next wave's lesson as
    // its skull shows, and all that it names has been gone a while, it gives way, unseen, and opens again once one is
    // shown, unless its events close it meanwhile, as they would have had it stood on. A page that waits for its card
    // to be playable does not take its place until the card is.
    bool givesWayOnceLapsed() const { return group.empty() && waitsShown && !onlyWhile.empty() && seenAfter <= 0; }
    // With "whenready": the wait for its card ends this many seconds after its event, and the page waits for its next
    // event, for what that told of is over by then: raiders at the gate a while ago. With 0 it waits as long as it
    // takes.
    float waitsAtMost = 0;
};

// Decides when a tutorial shows. Screens tell it what happens (dispatch); an event may open a tutorial that is mapped
// to it under "run", or close the open one when mapped to it under "close". At most one is open at a time; when it
// closes, the page may name the next. Tutorials run only on an install that had passed no level when it first met
// them, and only those marked "forced" or "declined" run once the player has declined them.
class TutorialManager final : public Singlton<TutorialManager> {
public:
    using List = TutorialList;
    using EventMap = std::multimap<std::string, std::string>;

    TutorialManager();

    void onCreate() override;
    // Replaces the catalogue with the one under this document element.
    void load(pugi::xml_node root);

    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    const List& getList() const { return _list; }
    TutorStore& getStore() { return _store; }
    // Null when none is open.
    Tutorial* getCurrent() const { return _current.get(); }
    // Whether a page is open, or waits out its delay to open on the screen that runs now.
    bool isPageOpenOrDue() const;
    // Whether a page that the event opens is open, waits out its delay, or waits for its turn behind another.
    bool isLessonOpenOrDue(const std::string& eventName) const;
    // The size of the bubble, as its layout gives it, of a page that the event would open now and that stands beside
    // something: a screen may keep room for it there before the page opens. Empty where no such page is due.
    std::optional<engine::Size> findBubbleBesideDueOn(const std::string& eventName);
    // A page whose screen runs again after it was covered: it is the open one again, unless another opened meanwhile.
    void resume(Tutorial* tutorial);
    // The screen that runs now begins again, as a battle does that is restarted in its own screen: what was held off,
    // kept for its turn, waited for or up there was of the battle before, and the new one starts without it.
    void startAfresh();

    // What brought an event about: the player, or whatever he watched happen, or the battle's clock, as with a wave
    // that sets out once its countdown has run out. The clock takes from him no page that he has had no time to read:
    // a page that such an event closes, or comes too late for, stays up until it has been in sight for its reading
    // time, and then closes as the event would have had it close. A wave that he calls himself closes it at once.
    enum class Cause { Player, Clock };

    // True when the event opened, scheduled, chained or closed a tutorial. Never fails its caller.
    bool dispatch(const std::string& eventName, const ParamCollection* params = nullptr, Cause cause = Cause::Player);
    bool checkOpening(const std::string& id);
    bool open(const std::string& id, bool fromTimer);
    // True when the closed tutorial was the open one and named a follow-up, or when it was not the open one.
    bool close(Tutorial* tutorial, bool noNext);

    // The level's part of the events that name a level ("level_start_3_2"): its indices counted from one. A level
    // with a map of its own (survival, tournament, duel) puts its mode first ("survival_1"), so that it does not
    // bring back the hints of the campaign level with the same number.
    static std::string levelText(const LevelDescriptor& level);

private:
    // Heard again once the open page has closed, an event may open another page; what it says of pages that are not
    // open has been heard already, and a page that it marks as done is not counted twice.
    bool hear(const std::string& eventName, const ParamCollection* params, bool again, Cause cause = Cause::Player);
    // Whether a closing event of that cause waits, before it closes the open page, for the page to be read: for the
    // time that a line or two takes to read, whatever its "seenafter", which says when a page counts as seen once
    // what it needs has gone. It then holds the event, and hears it again for that page once it has been read, or
    // once the page would step back: the event has closed it then.
    bool holdsUntilRead(const std::string& eventName, Cause cause);
    void closeOnceRead();
    // Closes the page whose close is held, as seen, and hears the held event again for what it opens.
    void closeAsHeld();
    void dropHeldClose();
    void load();
    void loadList(pugi::xml_node list);
    static void loadEvents(pugi::xml_node events, EventMap& map);
    // A closing event marked "before" says that the player has done what the page teaches: a page that is not open
    // opens no more (or, when the event also opens it, after a new wait). Counting a page that is not open as seen
    // closes nothing: true only when the chain that it waited in went on to a page that opened. One marked
    // "meanwhile" says so only while the page waits to open, out its delay or for its turn, but not for what it points
    // at to show, nor out a delay that began before that showed: a tower built on the second road's places as that
    // lesson waits behind another page is what it asks, one built there before its raiders came is not, and the first
    // tower, which the hint on a second waits for, is not either.
    // A page that stands until its events close it, and has given way to another, unseen, hears them while it waits
    // to come back as though it were up: a skill used then is what its line asked, and the line does not come again.
    bool closeBeforeOpening(const std::string& eventName);
    // Notes a page that has given way on the screen that runs now, and asks whether one has.
    void giveWay(const std::string& id);
    bool hasGivenWay(const std::string& id);
    bool waitsToOpen(const std::string& id) const;
    // A closing event marked "toolate" says that the page has come too late to be of use in this battle: one that is
    // not open yet opens no more while this screen runs, and stays unseen for the next time; so does one that waits
    // under a screen that covers its own, and one that it meets before it has been in sight for the time a line or two
    // takes to read, unless the event is the clock's. True when that took a page off.
    bool holdOffTooLate(const std::string& eventName, Cause cause);
    bool isTooLate(const std::string& id);
    // A page that waits for its card, out its delay or for its turn, hears its closing events too. Whether one says
    // that the player has done what it asks is known only once the battle has taken from the hand the card that was
    // played: with no copy left, the page has nothing more to wait for.
    void noteClosedWhileWaiting(const std::string& eventName);
    // Whether a closing event came for it on this screen while it waited. What that meant is known only once the card
    // is ready, when the page opens, or has no copy left, when it counts as seen: until then it is kept, for the
    // battle may take the played card from the hand some frames after the event, once its placement is over.
    bool wasClosedWhileWaiting(const std::string& id);
    // Takes the place of opening a page whose closing event has come while it waited: as if it had been open, it
    // counts as seen and its chain goes on. True when its follow-up opened.
    bool countAsSeenUnopened(const std::string& id, const std::string& next);
    std::string pastThoseDone(std::string id) const;
    // Takes the place of opening a page that would point at nothing; true when its follow-up opened.
    bool passOver(const std::string& id, const std::string& next);
    void delayedOpen(float delay, const std::string& id);
    void delayedOpenTimer(float dt, const std::string& id);
    // Its own event starts the while that a page with "waitsatmost" waits for its card; an opening from its turn
    // coming or its screen's return does not. The clock runs with the battle from then on, also while the page waits
    // its turn behind another, until the page has waited as long as it may.
    void startWaitingClock(const std::string& id);
    void countWaitingTime(float dt);
    void stopWaitingClock();
    // Closes, as seen and without follow-up, an open tutorial that has left the screen or been covered; one that counts
    // only once done leaves unseen with its screen, and waits under the screen that covers it. True when a page was
    // taken off.
    bool closeIfGone();
    bool isUntilDone(const Tutorial& tutorial) const;
    // Keeps a page that waits its turn, if it may open at all.
    void keepTurn(const std::string& id);
    // Opens the first page that waits its turn on this screen, once nothing is open, covered or about to open.
    bool takeTurn();
    // Notes a page that comes back, taken from the screen of this name before it was seen.
    void comeBackLater(const std::string& id, const std::string& screen);
    // Opens the first page that comes back to the screen that runs now, once nothing is open, covered or about to
    // open.
    bool comeBack();
    void watchWhatItNeeds(const std::string& id, bool anew);
    void stepBackOnceLapsed(const std::string& id, float dt);
    // Whether a page with "comesagain", whose time is up as all that it needs goes, leaves unseen this once on the
    // screen that runs now.
    bool comesAgainOnce(const std::string& id);
    // Whether a page waits its turn on the screen that runs now and could open in it: its card, if it waits for one,
    // may be played. It is asked every step while a page stands over a cleared road.
    bool isTurnDue() const;
    // The paths of the card of a page that waits its turn, read from its file once while it waits.
    std::string findCardOfTurn(const std::string& id, const TutorialInfo& info) const;
    // Notes an alone page with "waitsshown" on the screen that runs now, and looks for what it needs from then on.
    void awaitShown(const std::string& id);
    void openOnceShown();
    // Whether the page that waits to open has waited out its delay and waits only for its moment (its card, or what
    // it points at), and would wait its turn behind another.
    bool mayTakeThePlaceOfTheDelayed() const;

    IntrusivePtr<Tutorial> _current;
    // The closing event of the clock's that the open page is read under, and that page.
    std::string _heldCloseEvent;
    engine::WeakPtr<Tutorial> _heldClosePage;
    // How long something that the open page's "onlywhile" names has been shown while it was up, and how long all of
    // that has been gone since.
    float _applyingSeconds = 0;
    float _lapsedSeconds = 0;
    // The paths of the card that the open page's hand presses or drags, where it waits for that card to be ready.
    std::string _watchedCard;
    // A page that waits, under the screen that covers its own, for that screen to come back.
    IntrusivePtr<Tutorial> _covered;
    // The screen that a delayed opening was asked on, and its name.
    engine::WeakPtr<engine::Scene> _delayedScene;
    std::string _delayedScreen;
    // The page that the delayed opening will open, and whether it has waited out its delay and looks again each step
    // for its moment.
    std::string _delayedId;
    bool _delayedWaitsItsMoment = false;
    // Whether something that its "onlywhile" names was shown as it began to wait out its delay.
    bool _delayedFoundWhatItNeeds = true;
    // Pages that wait their turn, in the order their events came, with the screen they came on.
    std::vector<std::pair<std::string, engine::WeakPtr<engine::Scene>>> _turns;
    // The card of each page that waits its turn, by its id, once looked for.
    mutable std::map<std::string, std::string> _turnCards;
    // Pages that come back, with the name of the screen that they come back to: a screen built anew has that name too.
    std::vector<std::pair<std::string, std::string>> _comingBack;
    // The name of the screen that each page opened on.
    std::map<std::string, std::string> _screens;
    List _list;
    EventMap _run;
    EventMap _close;
    // The closing events marked "before": the player has done what the page teaches, even if it was not due yet.
    std::set<std::pair<std::string, std::string>> _closeBefore;
    // The closing events marked "meanwhile": the same, heard while the page waits to open.
    std::set<std::pair<std::string, std::string>> _closeMeanwhile;
    // The closing events marked "toolate", and the pages that they held off, with the screen that they did it on.
    std::set<std::pair<std::string, std::string>> _closeTooLate;
    std::vector<std::pair<std::string, engine::WeakPtr<engine::Scene>>> _tooLate;
    // Pages with "comesagain" that have left unseen once already, with the screen that they did it on.
    std::vector<std::pair<std::string, engine::WeakPtr<engine::Scene>>> _cameAgain;
    // Alone pages that wait for what their "onlywhile" names to be shown, with the screen that they wait on.
    std::vector<std::pair<std::string, engine::WeakPtr<engine::Scene>>> _awaitingShown;
    // Pages that have given way to another and wait to come back, with the screen that they gave way on.
    std::vector<std::pair<std::string, engine::WeakPtr<engine::Scene>>> _gaveWay;
    // The page with "waitsatmost" whose event last asked for it, and how long, in the battle's time, it has waited
    // since.
    std::string _askedId;
    float _waitedSinceAsked = 0;
    // The page that the event being heard opens, while dispatch opens it.
    std::string _openingOnItsEvent;
    // The pages that wait for their cards whose closing events came while they waited, with the screen that they
    // came on.
    std::vector<std::pair<std::string, engine::WeakPtr<engine::Scene>>> _closedWhileWaiting;
    bool _enabled = true;
    TutorStore _store{_list};
};
