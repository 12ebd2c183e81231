// The tutorial manager's catalogue: the pages that it lists, with what each waits for, and the events that open and
// close them, read from its file.

#include "meta/tutorial/TutorialManager.h"

#include "engine/base/Scheduler.h"
#include "meta/tutorial/TutorialManagerShared.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Macros.h"

#include <utility>

using tutorial_manager::kAwaitShownKey;
using tutorial_manager::kDelayedOpenKey;

namespace {

constexpr char kCatalogue[] = "ini/tutorial/tutorials.xml";

} // namespace

// Reads the catalogue from its file and hands its root to the overload below, which does the
// actual loading.
void TutorialManager::load() {
    // The nodes handed on are only handles into this document, so it has to stay alive until the
    // loading is over.
    const xmlLoader::Document document = xmlLoader::loadDoc(kCatalogue);
    load(document->document_element());
}

// Starts from nothing, so that it can run again: what the last catalogue left waiting, held or
// scheduled goes before the new entries are read. A section that the file lacks gives a null node,
// whose loop runs no times, and its map stays empty.
void TutorialManager::load(pugi::xml_node root) {
    _list.clear();
    _run.clear();
    _close.clear();
    // The scheduled call goes together with the id it was set up for, or it would still come due
    // after the id is cleared.
    engine::scheduler().unschedule(this, kDelayedOpenKey);
    _delayedId.clear();
    _turns.clear();
    _turnCards.clear();
    _comingBack.clear();
    engine::scheduler().unschedule(this, kAwaitShownKey);
    _awaitingShown.clear();
    _gaveWay.clear();
    stopWaitingClock();
    dropHeldClose();
    loadList(root.child("list"));
    const pugi::xml_node events = root.child("events");
    loadEvents(events.child("run"), _run);
    loadEvents(events.child("close"), _close);
    _closeBefore.clear();
    _closeMeanwhile.clear();
    _closeTooLate.clear();
    _tooLate.clear();
    _cameAgain.clear();
    // A second pass over the closing events, which are all in _close by now. The three marks are
    // independent: an element with both "before" and "toolate" is added to both of those maps as
    // well.
    for (const pugi::xml_node element : events.child("close").children()) {
        if (strToBool(element.attribute("before").value())) {
            _closeBefore.emplace(element.name(), element.attribute("value").value());
        }
        if (strToBool(element.attribute("meanwhile").value())) {
            _closeMeanwhile.emplace(element.name(), element.attribute("value").value());
        }
        if (strToBool(element.attribute("toolate").value())) {
            _closeTooLate.emplace(element.name(), element.attribute("value").value());
        }
    }
}

void TutorialManager::loadList(pugi::xml_node list) {
    for (const pugi::xml_node element : list.children()) {
        // A page without "dispatch" is always listed. Otherwise its macros are worked out here,
        // once, so the outcome holds until the next load.
        if (const pugi::xml_attribute dispatch = element.attribute("dispatch");
            dispatch && !strToBool(xmlLoader::macros::parse(dispatch.value()))) {
            continue;
        }
        TutorialInfo info;
        info.filename = element.attribute("filename").value();
        info.group = element.attribute("group").value();
        info.after = element.attribute("after").value();
        // Views are counted in units of kViewWeight: a count of 3 is stored as three times that,
        // and a missing one as a single view.
        info.count = element.attribute("count").as_int(1) * TutorialInfo::kViewWeight;
        info.forced = strToBool(element.attribute("forced").value());
        info.declinedOnly = strToBool(element.attribute("declined").value());
        info.predelay = element.attribute("predelay").as_float(0);
        info.notWhile = element.attribute("notwhile").value();
        info.onlyWhile = element.attribute("onlywhile").value();
        info.untilDone = strToBool(element.attribute("untildone").value());
        info.waitsTurn = strToBool(element.attribute("waitsturn").value());
        info.whenReady = strToBool(element.attribute("whenready").value());
        info.comesBack = strToBool(element.attribute("comesback").value());
        info.seenAfter = element.attribute("seenafter").as_float();
        info.comesAgain = strToBool(element.attribute("comesagain").value());
        info.passesWithout = strToBool(element.attribute("passeswithout").value());
        info.waitsShown = strToBool(element.attribute("waitsshown").value());
        info.waitsAtMost = element.attribute("waitsatmost").as_float();
        // Of two listed elements with one name the later replaces the earlier, while one skipped
        // for its "dispatch" replaces nothing.
        _list[element.name()] = std::move(info);
    }
}

// Adds to the map without clearing it, which the caller has done. The element's name is the key,
// and a missing "value" is stored as an empty string.
void TutorialManager::loadEvents(pugi::xml_node events, EventMap& map) {
    for (const pugi::xml_node element : events.children()) {
        map.emplace(element.name(), element.attribute("value").value());
    }
}
