#pragma once

#include <string>
#include <string_view>

// What the tutorial manager reads of a page before it opens it: the page's file, and the nodes of the running scene
// that the page names.
namespace tutorial {

// What a page says of itself before it opens: whether all that it points at is there, the page it leads to, the
// paths, joined by "|", that its hand drags from, and those of the card that its hand drags or presses.
struct PageOutlook {
    bool knowsWhatItPointsAt = true;
    std::string next;
    std::string dragFrom;
    std::string card;
};

// A page that points at a thing through a macro, the place of a card in the hand say, would point at nothing while
// the macro is unset: the player may have dealt himself a hand without that card. So would a page whose hand drags a
// card that is not there. A page alone waits, too, while what its hand drags onto is not there (every tower place
// built on, say); a lesson's page may drag onto raiders that are yet to walk in.
PageOutlook lookAhead(const std::string& file, bool alone = false);

// Whether any node of the paths, joined by "|", is there and shown.
bool isAnyShown(std::string_view paths);

// Whether a card of the battle's hand found at one of the paths, joined by "|", may be played now. Paths that find
// no card of the hand ask for nothing.
bool isCardReady(std::string_view paths);

// Whether the cards of the battle's hand found at the paths have no copy left to play: the player has played the
// last. False where the paths find no card.
bool isCardUsedUp(std::string_view paths);

// Whether the cards of the battle's hand found at the paths stand still with the battle, under a window that stops
// it such as the pause window: none of them runs. False where the paths find no card.
bool isCardStopped(std::string_view paths);

} // namespace tutorial
