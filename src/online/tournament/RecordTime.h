#pragma once

#include <string>

// A tournament time as every screen shows it: minutes, seconds and thousandths cut to the last whole one, in the
// player's language. The group lists and the end of a tournament run use it alike, so that a run's time can be found
// again in the list.
std::string recordTimeText(float seconds);
// The same time as the server is told it: seconds to the thousandth, so that what it lists is what the player saw.
std::string recordTimeValue(float seconds);
