#pragma once

#include "playerdata/ScoreCounter.h"

#include <string>

// A currency and its amount as a reward names them, "Gold +50": the form needs no plural in any language.
std::string nameCurrencyReward(kScore kind, int amount);
