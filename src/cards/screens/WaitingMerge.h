#pragma once

#include "cards/Card.h"

#include <string>

// A merged card joins the collection only once the workshop hands it over, so until then a screen that shows each
// card at its best level shows the copy that the player had. This says, in the player's language, where the better
// one is: still merging, or waiting to be collected. Empty when no merge under way makes a better copy of a card of
// these types.
std::string describeWaitingMerge(Card::Type types);
