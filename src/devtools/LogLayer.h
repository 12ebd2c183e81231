#pragma once

#include "zb/Singlton.h"
#include "zb/nodes/LayerExt.h"

#include <functional>
#include <string>

// The on-screen debug log, to which the game server's client hands its traffic. It is switched off: it shows nothing
// and keeps nothing. A developer's tool may listen to what it is handed.
class LogLayer final : public LayerExt, public Singlton<LogLayer> {
public:
    void log(const std::string& text, engine::Color3B /*color*/) {
        if (_listener) {
            _listener(text);
        }
    }
    void setListener(std::function<void(const std::string& text)> listener) { _listener = std::move(listener); }
    void show() {}
    void hide() {}
    void refreshCursor() {}

private:
    std::function<void(const std::string& text)> _listener;
};
