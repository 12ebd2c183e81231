#pragma once

#include "zb/ParamCollection.h"
#include "zb/Singlton.h"

#include <string>

// PENDING: the tutorials. Until then no event opens one.
class TutorialManager final : public Singlton<TutorialManager> {
public:
    bool dispatch(const std::string& /*eventName*/, const ParamCollection* /*params*/ = nullptr) { return false; }
};
