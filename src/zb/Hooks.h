#pragma once

#include "engine/scene/Layer.h"
#include "zb/IntrusivePtr.h"

#include <functional>
#include <string>

// All that the framework needs from the game above it. The application fills these in at start-up; until then each
// does nothing, so they can always be called.
struct FrameworkHooks {
    // The save store, for the "setuserdata" command and the choice of language. A missing key reads as "".
    std::function<std::string(const std::string& key)> readUserData = [](const std::string&) { return std::string(); };
    std::function<void(const std::string& key, const std::string& value)> writeUserData = [](const std::string&,
                                                                                             const std::string&) {};

    // A shop screen ready to be pushed, or null; for DialogLayer::showForShop.
    std::function<IntrusivePtr<engine::Layer>(int layoutIndex, int tab)> createShop = [](int, int) {
        return IntrusivePtr<engine::Layer>();
    };
};

FrameworkHooks& frameworkHooks();
