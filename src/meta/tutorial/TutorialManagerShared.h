#pragma once

// What the tutorial manager's two files share: the keys of its scheduled calls, how often a waiting page looks again,
// and how a page is taken off the screen.

#include "meta/tutorial/Tutorial.h"
#include "zb/IntrusivePtr.h"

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

} // namespace tutorial_manager
