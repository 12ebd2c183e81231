#pragma once

#include "cards/Card.h"

#include <functional>
#include <string>

class DeckController;
class Text;
namespace engine {
class Node;
}

// A merged card joins the collection only once the workshop hands it over, so until then a screen that shows each
// card at its best level shows the copy that the player had. This says, in the player's language, where the better
// one is, still merging or waiting to be collected, and that the copy he has goes into battle meanwhile. Empty when
// no merge under way makes a better copy of a card of these types. Brief, it leaves room beside it for another line
// in the same note.
std::string describeWaitingMerge(Card::Type types, bool brief = false);

// The level of the better copy of the card that a merge under way makes, or waits to hand over; 0 when there is none.
int findBetterCopyMerging(const Card& card);

// Every card of the controller whose better copy a merge makes says so on itself, as UICard::showBetterCopyWaits does;
// those of its deck row are the copies in use, whose counters say so through the text key given, or keep what they
// say without one.
void showWaitingMergeOnCards(const DeckController& controller, const std::string& inUseKey);

// Writes that into the note, shown in the heading's place while there is something to say; either may be null.
void showWaitingMerge(Text* note, engine::Node* heading, Card::Type types);
// Writes the text into the note, shown in the heading's place while the text is not empty; either may be null.
void showInHeadingsPlace(Text* note, engine::Node* heading, const std::string& text);

// While a merge runs, has the owner call refresh each second, so that its note turns from "merging" to "waits" as the
// merge ends with the screen open; once there is nothing left to change, the watch stops. The owner stops it on exit
// with stopWatchingMerge.
void watchWaitingMerge(engine::Node& owner, std::function<void()> refresh);
void stopWatchingMerge(engine::Node& owner);
