#pragma once

#include "engine/input/KeyCode.h"
#include "zb/ObServer.h"
#include "zb/Singlton.h"

#include <functional>

// A process-wide list of key observers. Nothing feeds it: screens listen to the engine's dispatcher.
class KeyboardListener final : public Singlton<KeyboardListener> {
public:
    ObServer<KeyboardListener, std::function<void(engine::KeyCode)>> observers;
};
