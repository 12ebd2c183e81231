#pragma once

// What the tutorial manager's two files share: the keys of its scheduled calls, how often a waiting page looks again,
// how a page is taken off the screen, and how its notes of pages on a screen are read.

#include "engine/scene/Director.h"
#include "meta/tutorial/Tutorial.h"
#include "zb/IntrusivePtr.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tutorial_manager {

inline constexpr char kDelayedOpenKey[] = "TutorialManagerDelayedOpen";
inline constexpr char kAwaitShownKey[] = "TutorialManagerAwaitShown";
// How often a tutorial that waits for a node to leave the screen looks again.
inline constexpr float kWaitStep = 0.25f;

inline void takeOff(Tutorial& tutorial) {
    const IntrusivePtr<Tutorial> keepAlive(&tutorial);
    tutorial.exit();
    tutorial.removeFromParent();
}

// Pages, each with the screen that it was noted on: a page that gave way, came too late or waits on one screen does
// not on another.
using ScreenNotes = std::vector<std::pair<std::string, engine::WeakPtr<engine::Scene>>>;

// Whether the page is noted on the running screen; the notes of screens that are gone are let go first.
inline bool isNotedOnThisScreen(ScreenNotes& notes, const std::string& id) {
    std::erase_if(notes, [](const auto& note) { return !note.second.get(); });
    const engine::Scene* scene = engine::director().getRunningScene();
    return std::ranges::any_of(notes, [&](const auto& note) { return note.first == id && note.second.get() == scene; });
}

} // namespace tutorial_manager
