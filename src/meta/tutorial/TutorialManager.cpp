#include "meta/tutorial/TutorialManager.h"

#include "devtools/AutoPlayer.h"
#include "engine/actions/Composites.h"
#include "engine/base/Files.h"
#include "engine/base/Scheduler.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManagerShared.h"
#include "meta/tutorial/TutorialPages.h"
#include "playerdata/UserData.h"
#include "zb/ParamCollection.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Macros.h"
#include "zb/xml/Properties.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

using tutorial::isAnyShown;
using tutorial::isCardReady;
using tutorial::isCardStopped;
using tutorial::isCardUsedUp;
using tutorial::lookAhead;
using tutorial::PageOutlook;
using tutorial_manager::isNotedOnThisScreen;
using tutorial_manager::kAwaitShownKey;
using tutorial_manager::kDelayedOpenKey;
using tutorial_manager::kWaitStep;
using tutorial_manager::takeOff;

namespace {

constexpr char kStillAppliesKey[] = "TutorialManagerStillApplies";
constexpr char kWaitingClockKey[] = "TutorialManagerWaitingClock";
constexpr char kHeldCloseKey[] = "TutorialManagerHeldClose";
constexpr float kNoDelay = 0.001f;
// How long all that an open page's "onlywhile" names may be gone before the page steps back: a raider killed as the
// next comes into sight does not take the page away and bring it back with its sound.
constexpr float kLapseBeforeSteppingBack = 1.5f;

constexpr std::pair<const char*, int> kPageProperties[] = {
    {"autopos", Tutorial::kAutoPos},
    {"parent", Tutorial::kParent},
    {"asblockinglayer", Tutorial::kAsBlockingLayer},
    {"closebytap", Tutorial::kCloseByTap},
    {"nexttutorial", Tutorial::kNextTutorial},
    {"shopgift", Tutorial::kShopGift},
    {"setlevelsscore", Tutorial::kSetLevelsScore},
    {"selecthero", Tutorial::kSelectHero},
    {"resetheroskills", Tutorial::kResetHeroSkills},
    {"herominlevel", Tutorial::kHeroMinLevel},
    {"counttapforclose", Tutorial::kCountTapForClose},
};

// Unlocked at once for a player who had progress before tutorials came.
constexpr const char* kUnlockedForVeterans[] = {
    "DailyRewardNotificationLayerActive",
    "unlock_shop",
    "unlock_hangar",
    "unlock_allcards",
    "unlock_cardupgrader",
    "unlock_notifications",
    "unlock_special_offer",
    "unlock_restart",
    "unlock_rateus",
};

bool readsTrue(const char* key, bool absent) {
    return UserData::shared().get<bool>(key, absent);
}

} // namespace

TutorialManager::TutorialManager() {
    for (const auto& [name, id] : kPageProperties) {
        xmlLoader::bookProperty(name, id);
    }
}

void TutorialManager::onCreate() {
    load();
    UserData& store = UserData::shared();
    if (!readsTrue("TutorialManager_checkenabled_v20", false)) {
        store.write("TutorialManager_checkenabled_v20", true);
        const bool isNewPlayer = store.level_getCountPassed() == 0;
        store.write("TutorialManager_forceenabled", isNewPlayer);
        if (!isNewPlayer) {
            for (const char* key : kUnlockedForVeterans) {
                store.write(key, true);
            }
            store.save();
        }
    }
    setEnabled(true);
}

void TutorialManager::setEnabled(bool enabled) {
    _enabled = enabled && !readsTrue("dev_disable_tutor", false) && readsTrue("TutorialManager_forceenabled", true);
}

namespace {

// Whether the node is still part of the running scene, though perhaps under a screen that covers it.
bool isInRunningScene(const engine::Node& node) {
    const engine::Node* scene = engine::director().getRunningScene();
    const engine::Node* above = &node;
    while (above && above != scene) {
        above = above->getParent();
    }
    return scene && above == scene;
}

} // namespace

bool TutorialManager::isUntilDone(const Tutorial& tutorial) const {
    const auto entry = _list.find(tutorial.getName());
    return entry != _list.end() && entry->second.untilDone;
}

bool TutorialManager::closeIfGone() {
    bool takenOff = false;
    if (_covered && !isInRunningScene(*_covered)) {
        comeBackLater(_covered->getName(), _screens[_covered->getName()]);
        takeOff(*std::exchange(_covered, nullptr));
        takenOff = true;
    }
    if (!_current || _current->isRunning()) {
        return takenOff;
    }
    if (!isUntilDone(*_current)) {
        close(_current.get(), true);
    } else if (isInRunningScene(*_current)) {
        // It stays on its screen, and takes its place again once that screen is uncovered: nothing is closed.
        if (_covered) {
            takeOff(*_covered);
            takenOff = true;
        }
        _covered = std::exchange(_current, nullptr);
        return takenOff;
    } else {
        // Its screen is gone: it is not seen, and opens at its next event.
        comeBackLater(_current->getName(), _screens[_current->getName()]);
        takeOff(*std::exchange(_current, nullptr));
    }
    return true;
}

void TutorialManager::resume(Tutorial* tutorial) {
    if (!tutorial || tutorial != _covered.get()) {
        return;
    }
    const IntrusivePtr<Tutorial> page = std::exchange(_covered, nullptr);
    if (!_current) {
        _current = page;
        watchWhatItNeeds(page->getName(), false);
        return;
    }
    // Another opened meanwhile. The page is entering with its screen, so it leaves once that is over.
    page->exit();
    page->setVisible(false);
    page->runAction(engine::callAfter(0, [weak = engine::WeakPtr<Tutorial>(page.get())] {
        if (const auto left = weak.lock()) {
            left->removeFromParent();
        }
    }));
}

bool TutorialManager::dispatch(const std::string& eventName, const ParamCollection* params, Cause cause) {
    // The play-tester drives the screens itself, and a page would stand in its way.
    if (!_enabled || eventName.empty() || AutoPlayer::shared().isActive()) {
        return false;
    }
    return hear(eventName, params, false, cause);
}

bool TutorialManager::hear(const std::string& eventName, const ParamCollection* params, bool again, Cause cause) {
    // Holding off a page that is not open, counting one as seen, or keeping one under the window that covers it,
    // closes nothing; taking one off the screen does.
    bool result = !again && closeBeforeOpening(eventName);
    result = (!again && holdOffTooLate(eventName, cause)) || result;
    result = closeIfGone() || result;
    if (!again) {
        noteClosedWhileWaiting(eventName);
    }
    // What a covered page asked is done even while it waits: the flag's tap opens the window that covers it. Its
    // follow-up opens as after any close, and waits under that window in its turn.
    if (_covered && !again) {
        const auto [first, last] = _close.equal_range(eventName);
        if (std::any_of(first, last, [this](const auto& entry) { return entry.second == _covered->getName(); })) {
            _store.storeVisTutor(_covered->getName());
            const std::string followUp = _covered->next();
            takeOff(*std::exchange(_covered, nullptr));
            if (!_current && !followUp.empty()) {
                open(pastThoseDone(followUp), false);
            }
            result = true;
        }
    }
    if (_current) {
        const auto [first, last] = _close.equal_range(eventName);
        const bool closesIt =
            std::any_of(first, last, [this](const auto& entry) { return entry.second == _current->getName(); });
        if (closesIt && !holdsUntilRead(eventName, cause)) {
            if (!close(_current.get(), false)) {
                hear(eventName, params, true);
            }
            return true;
        }
        const auto [firstRun, lastRun] = _run.equal_range(eventName);
        for (auto entry = firstRun; entry != lastRun; ++entry) {
            keepTurn(entry->second);
            if (std::any_of(_turns.begin(), _turns.end(),
                            [&entry](const auto& turn) { return turn.first == entry->second; })) {
                startWaitingClock(entry->second);
            }
        }
        return result;
    }
    if (takeTurn()) {
        return true;
    }
    const auto [first, last] = _run.equal_range(eventName);
    for (auto entry = first; entry != last; ++entry) {
        _openingOnItsEvent = entry->second;
        const bool opened = open(entry->second, false);
        _openingOnItsEvent.clear();
        if (opened) {
            return true;
        }
    }
    return comeBack() || result;
}

// The page a chain goes on to: past those of its pages that the player has done already, having shown what they teach
// before the chain came to them (he called the wave while the chain was still on building, say).
std::string TutorialManager::pastThoseDone(std::string id) const {
    std::set<std::string> walked;
    while (!id.empty() && walked.insert(id).second) {
        const auto info = _list.find(id);
        if (info == _list.end() || (_store.getVisTutor(id) < info->second.count && !_store.isPassedGroup(id))) {
            return id;
        }
        id = lookAhead(info->second.filename).next;
    }
    return id;
}

bool TutorialManager::checkOpening(const std::string& id) {
    const auto entry = _list.find(id);
    if (entry == _list.end()) {
        return false;
    }
    if (isTooLate(id)) {
        return false;
    }
    const TutorialInfo& info = entry->second;
    _store.tryResetGroup(id);
    const int views = _store.getVisTutor(id);
    const bool use = readsTrue("usetutorial", true);
    // A prerequisite that is not listed is never met.
    const bool prerequisite =
        info.after.empty() ||
        (_list.contains(info.after) && (_store.getVisTutor(info.after) > 0 || _store.isPassedGroup(info.after)));
    const bool forThisPlayer = info.declinedOnly ? !use : use || info.forced;
    return prerequisite && !_store.isPassedGroup(id) && views < info.count && forThisPlayer;
}

bool TutorialManager::open(const std::string& id, bool fromTimer) {
    // One at a time: an opening that comes while another is open, from a timer say, is refused.
    closeIfGone();
    if (_current) {
        keepTurn(id);
        return false;
    }
    if (!checkOpening(id)) {
        return false;
    }
    std::erase_if(_turns, [&id](const auto& turn) { return turn.first == id; });
    const TutorialInfo& info = _list.at(id);
    const PageOutlook outlook = lookAhead(info.filename, info.group.empty());
    if (!outlook.knowsWhatItPointsAt) {
        return passOver(id, outlook.next);
    }
    // Alone, a page whose hand would press nothing waits for its next event, and another page of this one, such as
    // the hint to build where no tower stands, may open in its place. A chain's page waits, for the chain goes on
    // from it.
    const bool showsNothing = !info.onlyWhile.empty() && !isAnyShown(info.onlyWhile);
    if (showsNothing && info.group.empty()) {
        if (info.waitsShown) {
            awaitShown(id);
        }
        return false;
    }
    if (!fromTimer && id == _openingOnItsEvent) {
        startWaitingClock(id);
    }
    if (!fromTimer && info.predelay > kNoDelay) {
        delayedOpen(info.predelay, id);
        return true;
    }
    if (showsNothing && info.passesWithout) {
        return passOver(id, outlook.next);
    }
    const bool cardReady = !info.whenReady || isCardReady(outlook.card);
    if (!cardReady && info.waitsAtMost > 0 && (_askedId != id || _waitedSinceAsked >= info.waitsAtMost)) {
        // What its event told of is over: it waits for its next event, and what it heard while it waited is over too.
        std::erase_if(_closedWhileWaiting, [&id](const auto& closed) { return closed.first == id; });
        return false;
    }
    if (!cardReady && isCardUsedUp(outlook.card) && wasClosedWhileWaiting(id)) {
        return countAsSeenUnopened(id, outlook.next);
    }
    if ((!info.notWhile.empty() && isAnyShown(info.notWhile)) || showsNothing || !cardReady) {
        delayedOpen(kWaitStep, id);
        _delayedWaitsItsMoment = true;
        return true;
    }
    const auto tutorial = engine::make<Tutorial>();
    if (!tutorial->init(info.filename, false)) {
        return false;
    }
    tutorial->setName(id);
    _current = tutorial;
    std::erase_if(_awaitingShown, [&id](const auto& waiting) { return waiting.first == id; });
    std::erase_if(_closedWhileWaiting, [&id](const auto& closed) { return closed.first == id; });
    std::erase_if(_gaveWay, [&id](const auto& page) { return page.first == id; });
    const engine::Scene* scene = engine::director().getRunningScene();
    _screens[id] = scene ? scene->getName() : "";
    std::erase_if(_comingBack, [&id](const auto& page) { return page.first == id; });
    tutorial->enter();
    watchWhatItNeeds(id, true);
    return true;
}

// An open page with "seenafter" whose "onlywhile" names nothing shown any longer, the bomb's once the raiders it was to
// be thrown at have fallen, asks what cannot be done, and does not stand on: it leaves unseen, as a page does whose
// screen was covered, and opens again once one is shown; or as seen once the player has had his chance. So does a
// page with "whenready" whose card has gone grey while it was up, and comes again once the card is ready; with
// "seenafter" it stands on until it has been read, and then leaves as seen.
// Other pages stand until their events close them: one on a tower's menu that ran "setmingears" as it came would give
// its gears again each time it came back. A page that comes back from under a screen keeps the time it was up.
void TutorialManager::watchWhatItNeeds(const std::string& id, bool anew) {
    if (anew) {
        _applyingSeconds = 0;
    }
    _lapsedSeconds = 0;
    const auto entry = _list.find(id);
    const bool watchesShown = entry != _list.end() && !entry->second.onlyWhile.empty() &&
                              (entry->second.seenAfter > 0 || entry->second.givesWayOnceLapsed());
    const bool watchesCard = entry != _list.end() && entry->second.whenReady;
    if (!watchesShown && !watchesCard) {
        engine::scheduler().unschedule(this, kStillAppliesKey);
        return;
    }
    _watchedCard = watchesCard ? lookAhead(entry->second.filename, entry->second.group.empty()).card : "";
    engine::scheduler().schedule(this, kStillAppliesKey, kWaitStep,
                                 [this, id](float dt) { stepBackOnceLapsed(id, dt); });
}

void TutorialManager::stepBackOnceLapsed(const std::string& id, float dt) {
    if (!_current || _current->getName() != id) {
        engine::scheduler().unschedule(this, kStillAppliesKey);
        return;
    }
    const TutorialInfo& info = _list.at(id);
    const bool givesWay = info.givesWayOnceLapsed();
    const bool shown = info.onlyWhile.empty() || (info.seenAfter <= 0 && !givesWay) || isAnyShown(info.onlyWhile);
    const bool cardReady = !info.whenReady || isCardReady(_watchedCard);
    // With "seenafter" and no "onlywhile", a card gone grey does not take the page from a player still reading it:
    // it stands until it has been up that long, and leaves as seen, as though its events had closed it.
    const bool readsOn = info.whenReady && info.onlyWhile.empty() && info.seenAfter > 0;
    if (shown && (cardReady || readsOn)) {
        _applyingSeconds += _lapsedSeconds + dt;
        _lapsedSeconds = 0;
        if (!cardReady && _applyingSeconds >= info.seenAfter) {
            engine::scheduler().unschedule(this, kStillAppliesKey);
            close(_current.get(), false);
        }
        return;
    }
    _lapsedSeconds += dt;
    // It stands over the cleared road for as long as nothing else needs its place, however long that has been. A page
    // behind it that waits for its card, the hero card's for the gears that pay for him, does not need it yet.
    if (givesWay && cardReady && !isTurnDue()) {
        return;
    }
    // A gap between raiders is waited out, but where the page could not open now, the road clear while the next
    // wave's skull waits, nothing more is coming for what it asks: it does not stand over an empty road.
    const bool couldNotOpen = !shown && !info.notWhile.empty() && isAnyShown(info.notWhile);
    if (_lapsedSeconds < kLapseBeforeSteppingBack && !couldNotOpen) {
        return;
    }
    engine::scheduler().unschedule(this, kStillAppliesKey);
    // The wave that it was read under has closed it already: stepping back, it would open again over that wave.
    if (_heldClosePage.get() == _current.get()) {
        closeAsHeld();
        return;
    }
    if (info.seenAfter > 0 && _applyingSeconds >= info.seenAfter && !comesAgainOnce(id)) {
        close(_current.get(), false);
        return;
    }
    takeOff(*std::exchange(_current, nullptr));
    if (givesWay) {
        giveWay(id);
    }
    if (_list.at(id).group.empty() && cardReady) {
        // Alone, it waits for its next event, as it would have to open, or with "waitsshown" for one to show again.
        if (info.waitsShown) {
            awaitShown(id);
        }
        takeTurn();
        return;
    }
    // A page that it kept waiting for its turn while it was up opens first, for it has nothing to show now: the line
    // on gears for more towers, which the kills under the keg's line paid for, opens over the cleared road, and the
    // keg's line waits its turn behind it, and then for the next raiders.
    if (info.waitsTurn && isTurnDue()) {
        _turns.emplace_back(id, engine::WeakPtr<engine::Scene>(engine::director().getRunningScene()));
        takeTurn();
        return;
    }
    // Its event has come already: it waits for its card, as it did before it first opened.
    delayedOpen(kWaitStep, id);
    _delayedWaitsItsMoment = true;
}

bool TutorialManager::comesAgainOnce(const std::string& id) {
    if (!_list.at(id).comesAgain) {
        return false;
    }
    if (isNotedOnThisScreen(_cameAgain, id)) {
        return false;
    }
    _cameAgain.emplace_back(id, engine::WeakPtr<engine::Scene>(engine::director().getRunningScene()));
    return true;
}

bool TutorialManager::holdsUntilRead(const std::string& eventName, Cause cause) {
    if (cause != Cause::Clock || !_current->isRunning() || _current->hasBeenRead()) {
        return false;
    }
    // The first such event closes it, as it would have at once: those that come with it, the count of the waves
    // still to come say, would find it closed.
    if (_heldClosePage.get() != _current.get()) {
        _heldClosePage = _current.get();
        _heldCloseEvent = eventName;
        engine::scheduler().schedule(this, kHeldCloseKey, kWaitStep, [this](float) { closeOnceRead(); });
    }
    return true;
}

void TutorialManager::closeOnceRead() {
    const IntrusivePtr<Tutorial> page = _heldClosePage.lock();
    // Under a window it waits with its screen, and is read once that is back.
    if (page && page == _covered) {
        return;
    }
    if (!page || page != _current) {
        dropHeldClose();
        return;
    }
    if (!page->isRunning() || !page->hasBeenRead()) {
        return;
    }
    closeAsHeld();
}

void TutorialManager::closeAsHeld() {
    const IntrusivePtr<Tutorial> page = _heldClosePage.lock();
    const std::string eventName = std::exchange(_heldCloseEvent, "");
    dropHeldClose();
    // What the event would open once the page had closed, it opens now, but it closes no page that came since, in its
    // turn or as the page's follow-up: that came after it.
    if (!close(page.get(), false) && !_current) {
        hear(eventName, nullptr, true);
    }
}

void TutorialManager::dropHeldClose() {
    engine::scheduler().unschedule(this, kHeldCloseKey);
    _heldClosePage.reset();
    _heldCloseEvent.clear();
}

bool TutorialManager::passOver(const std::string& id, const std::string& next) {
    // Alone, a page waits for a battle in which what it shows is at hand. In a chain it would keep the chain from
    // ever being whole, and the pages after it from opening, so the chain goes on without it.
    if (_list.at(id).group.empty()) {
        return false;
    }
    _store.storeVisTutor(id);
    return !next.empty() && open(next, false);
}

bool TutorialManager::isPageOpenOrDue() const {
    return _current || (!_delayedId.empty() && _delayedScene.get() == engine::director().getRunningScene());
}

std::optional<engine::Size> TutorialManager::findBubbleBesideDueOn(const std::string& eventName) {
    if (!_enabled || AutoPlayer::shared().isActive()) {
        return std::nullopt;
    }
    const auto [first, last] = _run.equal_range(eventName);
    for (auto entry = first; entry != last; ++entry) {
        if (!checkOpening(entry->second)) {
            continue;
        }
        const std::optional<std::string> text = engine::files().tryRead(_list.at(entry->second).filename);
        pugi::xml_document page;
        if (!text || !page.load_string(text->c_str()) ||
            std::string_view(page.document_element().attribute("beside").value()).empty()) {
            continue;
        }
        const pugi::xml_node bubble = page.document_element().find_child_by_attribute("path", "content/hint/bubble");
        if (const pugi::xml_attribute size = bubble.attribute("size")) {
            return strToSize(xmlLoader::macros::parse(size.value()));
        }
    }
    return std::nullopt;
}

bool TutorialManager::isLessonOpenOrDue(const std::string& eventName) const {
    const auto [first, last] = _run.equal_range(eventName);
    return std::any_of(first, last, [this](const auto& entry) {
        const std::string& id = entry.second;
        return (_current && _current->getName() == id) || (_delayedId == id && isPageOpenOrDue()) ||
               std::any_of(_turns.begin(), _turns.end(), [&id](const auto& turn) { return turn.first == id; });
    });
}

void TutorialManager::delayedOpen(float delay, const std::string& id) {
    // One page waits to open at a time. One that waits its turn, and waited for its moment, such as a skill's page
    // while the skill recharges, is not lost to this one: it waits behind it, first of all, or comes back to its
    // screen. Another gives way to it.
    if (!_delayedId.empty() && _delayedId != id) {
        const std::string waiting = std::exchange(_delayedId, "");
        const auto info = _list.find(waiting);
        if (_delayedScene.get() != engine::director().getRunningScene()) {
            comeBackLater(waiting, _delayedScreen);
        } else if (info != _list.end() && info->second.waitsTurn &&
                   std::none_of(_turns.begin(), _turns.end(),
                                [&](const auto& turn) { return turn.first == waiting; })) {
            _turns.emplace(_turns.begin(), waiting, _delayedScene);
        }
    }
    _delayedWaitsItsMoment = false;
    const auto info = _list.find(id);
    _delayedFoundWhatItNeeds =
        info == _list.end() || info->second.onlyWhile.empty() || isAnyShown(info->second.onlyWhile);
    _delayedScene = engine::director().getRunningScene();
    _delayedScreen = _delayedScene.get() ? _delayedScene.get()->getName() : "";
    _delayedId = id;
    engine::scheduler().schedule(this, kDelayedOpenKey, delay, [this, id](float dt) { delayedOpenTimer(dt, id); });
}

void TutorialManager::startWaitingClock(const std::string& id) {
    if (const auto info = _list.find(id); info != _list.end() && info->second.waitsAtMost > 0) {
        _askedId = id;
        _waitedSinceAsked = 0;
        engine::scheduler().schedule(this, kWaitingClockKey, kWaitStep, [this](float dt) { countWaitingTime(dt); });
    }
}

void TutorialManager::countWaitingTime(float dt) {
    const auto info = _list.find(_askedId);
    if (info == _list.end() || _waitedSinceAsked >= info->second.waitsAtMost) {
        engine::scheduler().unschedule(this, kWaitingClockKey);
        return;
    }
    // The battle's time: none passes while a window such as the pause window's stops it, and its hand with it.
    if (!isCardStopped(lookAhead(info->second.filename, info->second.group.empty()).card)) {
        _waitedSinceAsked += dt;
    }
}

void TutorialManager::stopWaitingClock() {
    engine::scheduler().unschedule(this, kWaitingClockKey);
    _askedId.clear();
    _waitedSinceAsked = 0;
}

void TutorialManager::delayedOpenTimer(float /*dt*/, const std::string& id) {
    engine::scheduler().unschedule(this, kDelayedOpenKey);
    _delayedId.clear();
    // A page about a battle that was left in the meantime would open over the next screen, pointing at nothing there.
    if (_delayedScene.get() == engine::director().getRunningScene()) {
        open(id, true);
    } else {
        comeBackLater(id, _delayedScreen);
    }
    // While it waited, pages that wait their turn or come back were held back; should it have given up, with nothing
    // to show at its moment or its screen left, they need no other event to open.
    if (!takeTurn()) {
        comeBack();
    }
}

bool TutorialManager::close(Tutorial* tutorial, bool noNext) {
    if (!tutorial) {
        return false;
    }
    const IntrusivePtr<Tutorial> keepAlive(tutorial);
    if (tutorial != _current.get()) {
        tutorial->exit();
        tutorial->removeFromParent();
        return true;
    }
    _store.storeVisTutor(tutorial->getName());
    tutorial->exit();
    tutorial->removeFromParent();
    const std::string followUp = tutorial->next();
    _current = nullptr;
    if (!noNext && !followUp.empty()) {
        open(pastThoseDone(followUp), false);
    }
    if (!noNext && !takeTurn()) {
        comeBack();
    }
    return !followUp.empty();
}

std::string TutorialManager::levelText(const LevelDescriptor& level) {
    const GameMode mode = level.getMode();
    const bool campaignMap = mode == GameMode::Normal || mode == GameMode::Hard;
    return level.toString(
        campaignMap ? LevelDescriptor::OneBased : LevelDescriptor::OneBased | LevelDescriptor::ModeFirst, '_');
}
