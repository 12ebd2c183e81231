// The tutorial manager's waiting pages: those kept for their turn behind an open page, those that come back once their
// screen is shown again, those that a closing event or a battle's end holds off before they open, and those that wait
// for what they point at to show.

#include "meta/tutorial/TutorialManager.h"

#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManagerShared.h"
#include "meta/tutorial/TutorialPages.h"

#include <algorithm>
#include <utility>

using tutorial::isAnyShown;
using tutorial::isCardReady;
using tutorial::lookAhead;
using tutorial::PageOutlook;
using tutorial_manager::isNotedOnThisScreen;
using tutorial_manager::kAwaitShownKey;
using tutorial_manager::kDelayedOpenKey;
using tutorial_manager::kWaitStep;
using tutorial_manager::takeOff;

void TutorialManager::keepTurn(const std::string& id) {
    const auto info = _list.find(id);
    if (info == _list.end() || !info->second.waitsTurn || (_current && _current->getName() == id) ||
        std::any_of(_turns.begin(), _turns.end(), [&id](const auto& turn) { return turn.first == id; }) ||
        !checkOpening(id)) {
        return;
    }
    _turns.emplace_back(id, engine::WeakPtr<engine::Scene>(engine::director().getRunningScene()));
}

bool TutorialManager::takeTurn() {
    if (_current || _covered || !_delayedId.empty()) {
        return false;
    }
    while (!_turns.empty()) {
        const auto [id, scene] = _turns.front();
        _turns.erase(_turns.begin());
        // A page of a screen that was left waits for its next event there.
        if (scene.get() == engine::director().getRunningScene() && open(id, false)) {
            return true;
        }
    }
    return false;
}

bool TutorialManager::isTurnDue() const {
    std::erase_if(_turnCards, [this](const auto& card) {
        return std::none_of(_turns.begin(), _turns.end(),
                            [&card](const auto& turn) { return turn.first == card.first; });
    });
    const engine::Scene* scene = engine::director().getRunningScene();
    return std::any_of(_turns.begin(), _turns.end(), [this, scene](const auto& turn) {
        const auto info = _list.find(turn.first);
        return turn.second.get() == scene && info != _list.end() &&
               (!info->second.whenReady || isCardReady(findCardOfTurn(turn.first, info->second)));
    });
}

std::string TutorialManager::findCardOfTurn(const std::string& id, const TutorialInfo& info) const {
    if (const auto known = _turnCards.find(id); known != _turnCards.end()) {
        return known->second;
    }
    const PageOutlook outlook = lookAhead(info.filename, info.group.empty());
    // A page that does not know yet what it points at is asked again.
    if (outlook.knowsWhatItPointsAt) {
        _turnCards.emplace(id, outlook.card);
    }
    return outlook.card;
}

void TutorialManager::comeBackLater(const std::string& id, const std::string& screen) {
    const auto info = _list.find(id);
    if (info == _list.end() || !info->second.comesBack || screen.empty() ||
        std::any_of(_comingBack.begin(), _comingBack.end(), [&id](const auto& page) { return page.first == id; })) {
        return;
    }
    _comingBack.emplace_back(id, screen);
}

bool TutorialManager::comeBack() {
    const engine::Scene* scene = engine::director().getRunningScene();
    if (_current || _covered || !_delayedId.empty() || !scene) {
        return false;
    }
    // It stays noted until it opens, for another page may take its place while it waits out its delay again.
    for (const auto& [id, screen] : std::vector(_comingBack)) {
        if (screen != scene->getName()) {
            continue;
        }
        if (!checkOpening(id)) {
            std::erase_if(_comingBack, [&id](const auto& page) { return page.first == id; });
        } else if (open(id, false)) {
            return true;
        }
    }
    return false;
}

bool TutorialManager::closeBeforeOpening(const std::string& eventName) {
    bool chained = false;
    const auto [first, last] = _close.equal_range(eventName);
    for (auto entry = first; entry != last; ++entry) {
        const std::string& id = entry->second;
        // A page that waits for what it points at to show, or began to wait out its delay before that showed, is not
        // due yet: what comes meanwhile may be what it waits for, as the first tower is for the hint on a second.
        const bool dueMeanwhile =
            waitsToOpen(id) && !(id == _delayedId && (_delayedWaitsItsMoment || !_delayedFoundWhatItNeeds));
        if (!_closeBefore.contains({eventName, id}) && !(_closeMeanwhile.contains({eventName, id}) && dueMeanwhile) &&
            !hasGivenWay(id)) {
            continue;
        }
        const bool waiting = id == _delayedId;
        if (waiting) {
            engine::scheduler().unschedule(this, kDelayedOpenKey);
            _delayedId.clear();
        }
        const auto [firstRun, lastRun] = _run.equal_range(eventName);
        const bool opensAnew = std::any_of(firstRun, lastRun, [&id](const auto& run) { return run.second == id; });
        const auto info = _list.find(id);
        if (!opensAnew && info != _list.end() && _store.getVisTutor(id) < info->second.count &&
            (!_current || _current->getName() != id)) {
            _store.storeVisTutor(id);
            std::erase_if(_comingBack, [&id](const auto& page) { return page.first == id; });
            std::erase_if(_awaitingShown, [&id](const auto& waiting) { return waiting.first == id; });
            std::erase_if(_gaveWay, [&id](const auto& page) { return page.first == id; });
            // A chain goes on past the page that it had no need to show: at once where that was about to open, and
            // in its turn where it waited for that behind another page.
            const std::string next = lookAhead(info->second.filename).next;
            const auto turn =
                std::find_if(_turns.begin(), _turns.end(), [&id](const auto& turn) { return turn.first == id; });
            const std::string following = next.empty() ? "" : pastThoseDone(next);
            if (turn != _turns.end() && !following.empty() &&
                std::none_of(_turns.begin(), _turns.end(),
                             [&following](const auto& turn) { return turn.first == following; })) {
                turn->first = following;
            } else {
                std::erase_if(_turns, [&id](const auto& turn) { return turn.first == id; });
            }
            if (waiting && !next.empty()) {
                chained = open(next, false) || chained;
            }
        }
    }
    return chained;
}

void TutorialManager::giveWay(const std::string& id) {
    if (!hasGivenWay(id)) {
        _gaveWay.emplace_back(id, engine::WeakPtr<engine::Scene>(engine::director().getRunningScene()));
    }
}

bool TutorialManager::hasGivenWay(const std::string& id) {
    return isNotedOnThisScreen(_gaveWay, id);
}

bool TutorialManager::waitsToOpen(const std::string& id) const {
    const engine::Scene* scene = engine::director().getRunningScene();
    return (id == _delayedId && _delayedScene.get() == scene) ||
           std::any_of(_turns.begin(), _turns.end(),
                       [&](const auto& turn) { return turn.first == id && turn.second.get() == scene; });
}

bool TutorialManager::holdOffTooLate(const std::string& eventName, Cause cause) {
    bool takenOff = false;
    const auto [first, last] = _close.equal_range(eventName);
    for (auto entry = first; entry != last; ++entry) {
        const std::string& id = entry->second;
        if (!_closeTooLate.contains({eventName, id})) {
            continue;
        }
        // An open page that was read: its close event closes it as any other does. One that a window covers, that
        // left with its screen, or that has not been in sight long enough to be read, was not: it leaves unseen,
        // unless the event is the clock's, which leaves it up until it has been read.
        if (_current && _current->getName() == id) {
            if (_current->isRunning() && _current->hasBeenRead()) {
                continue;
            }
            if (!holdsUntilRead(eventName, cause)) {
                takeOff(*std::exchange(_current, nullptr));
                takenOff = true;
            }
        }
        if (_covered && _covered->getName() == id) {
            takeOff(*std::exchange(_covered, nullptr));
            takenOff = true;
        }
        if (id == _delayedId) {
            engine::scheduler().unschedule(this, kDelayedOpenKey);
            _delayedId.clear();
        }
        std::erase_if(_turns, [&id](const auto& turn) { return turn.first == id; });
        if (!isTooLate(id)) {
            _tooLate.emplace_back(id, engine::WeakPtr<engine::Scene>(engine::director().getRunningScene()));
        }
    }
    return takenOff;
}

void TutorialManager::startAfresh() {
    const engine::Scene* scene = engine::director().getRunningScene();
    const auto ofThisScreen = [scene](const auto& noted) { return !noted.second.get() || noted.second.get() == scene; };
    std::erase_if(_tooLate, ofThisScreen);
    std::erase_if(_cameAgain, ofThisScreen);
    std::erase_if(_turns, ofThisScreen);
    std::erase_if(_closedWhileWaiting, ofThisScreen);
    std::erase_if(_awaitingShown, ofThisScreen);
    std::erase_if(_gaveWay, ofThisScreen);
    if (!_delayedId.empty() && _delayedScene.get() == scene) {
        engine::scheduler().unschedule(this, kDelayedOpenKey);
        _delayedId.clear();
    }
    // The page that was up, or waited under the window that the restart was pressed on, leaves with the battle
    // before, as a page does whose screen has gone: as seen, unless it counts only once done. The new battle's own
    // events bring those back.
    if (_covered) {
        takeOff(*std::exchange(_covered, nullptr));
    }
    if (_current && !isUntilDone(*_current)) {
        close(_current.get(), true);
    } else if (_current) {
        takeOff(*std::exchange(_current, nullptr));
    }
    stopWaitingClock();
    dropHeldClose();
}

void TutorialManager::noteClosedWhileWaiting(const std::string& eventName) {
    const engine::Scene* scene = engine::director().getRunningScene();
    const auto [first, last] = _close.equal_range(eventName);
    for (auto entry = first; entry != last; ++entry) {
        const std::string& id = entry->second;
        const auto info = _list.find(id);
        const bool waits = id == _delayedId || std::any_of(_turns.begin(), _turns.end(),
                                                           [&id](const auto& turn) { return turn.first == id; });
        const bool noted = std::any_of(_closedWhileWaiting.begin(), _closedWhileWaiting.end(), [&](const auto& closed) {
            return closed.first == id && closed.second.get() == scene;
        });
        if (info != _list.end() && info->second.whenReady && waits && !noted &&
            (!_current || _current->getName() != id)) {
            _closedWhileWaiting.emplace_back(id, engine::WeakPtr<engine::Scene>(engine::director().getRunningScene()));
        }
    }
}

bool TutorialManager::wasClosedWhileWaiting(const std::string& id) {
    return isNotedOnThisScreen(_closedWhileWaiting, id);
}

bool TutorialManager::countAsSeenUnopened(const std::string& id, const std::string& next) {
    _store.storeVisTutor(id);
    std::erase_if(_closedWhileWaiting, [&id](const auto& closed) { return closed.first == id; });
    std::erase_if(_turns, [&id](const auto& turn) { return turn.first == id; });
    std::erase_if(_comingBack, [&id](const auto& page) { return page.first == id; });
    return !next.empty() && open(pastThoseDone(next), false);
}

void TutorialManager::awaitShown(const std::string& id) {
    if (std::none_of(_awaitingShown.begin(), _awaitingShown.end(),
                     [&id](const auto& waiting) { return waiting.first == id; })) {
        _awaitingShown.emplace_back(id, engine::WeakPtr<engine::Scene>(engine::director().getRunningScene()));
    }
    engine::scheduler().schedule(this, kAwaitShownKey, kWaitStep, [this](float) { openOnceShown(); });
}

void TutorialManager::openOnceShown() {
    std::erase_if(_awaitingShown, [](const auto& waiting) { return !waiting.second.get(); });
    if (_awaitingShown.empty()) {
        engine::scheduler().unschedule(this, kAwaitShownKey);
        return;
    }
    // It opens as its event would: not over another page, nor in the place of one about to open. One that has waited
    // out its delay and waits now for its moment, such as the line on a hero card for the gears that pay for him,
    // may wait for waves: it gives way, and waits its turn behind this one.
    if (_current || _covered || (!_delayedId.empty() && !mayTakeThePlaceOfTheDelayed())) {
        return;
    }
    const engine::Scene* scene = engine::director().getRunningScene();
    for (const auto& [id, screen] : std::vector(_awaitingShown)) {
        if (screen.get() != scene) {
            continue;
        }
        const auto info = _list.find(id);
        const bool mayOpen = info != _list.end() && checkOpening(id);
        if (mayOpen && !isAnyShown(info->second.onlyWhile)) {
            continue;
        }
        std::erase_if(_awaitingShown, [&id](const auto& waiting) { return waiting.first == id; });
        if (mayOpen && open(id, false)) {
            return;
        }
    }
}

bool TutorialManager::mayTakeThePlaceOfTheDelayed() const {
    const auto info = _list.find(_delayedId);
    return _delayedWaitsItsMoment && info != _list.end() && info->second.waitsTurn &&
           _delayedScene.get() == engine::director().getRunningScene();
}

bool TutorialManager::isTooLate(const std::string& id) {
    return isNotedOnThisScreen(_tooLate, id);
}
