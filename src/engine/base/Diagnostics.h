#pragma once

#include <functional>
#include <string_view>

namespace engine {

// For a player a missing thing fails quietly. Tests install a hook here and hear of each one, which is how we know
// that the data is whole.
enum class Missing {
    File,
    SpriteFrame,
    Font,
    Sound,
    StringKey,
    Type,
    Property,
    Macro,
    Action,
    Callback,
    Animation,
    Node
};

std::string_view toString(Missing kind);

// Says that something was asked for and not found. Probes for optional things do not call it. Main thread only.
void reportMissing(Missing kind, std::string_view name);

// Lets a caller skip work that only serves a report.
bool hasDiagnosticsHook();

// Returns the hook it replaces.
using DiagnosticsHook = std::function<void(Missing kind, std::string_view name)>;
DiagnosticsHook setDiagnosticsHook(DiagnosticsHook hook);

} // namespace engine
