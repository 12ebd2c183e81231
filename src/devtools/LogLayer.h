#pragma once

#include "zb/Singlton.h"
#include "zb/nodes/LayerExt.h"

// The on-screen debug log, to which the game server's client hands its traffic. It is switched off: it shows nothing
// and keeps nothing.
class LogLayer final : public LayerExt, public Singlton<LogLayer> {
public:
    void log(const std::string& /*text*/, engine::Color3B /*color*/) {}
    void show() {}
    void hide() {}
    void refreshCursor() {}
};
