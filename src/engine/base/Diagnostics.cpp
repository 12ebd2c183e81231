/*
 * Keeps the one hook that hears of missing things and names their kinds. With no hook installed, a
 * report does nothing.
 */
#include "engine/base/Diagnostics.h"

#include "engine/base/Immortal.h"

#include <utility>

namespace engine {
namespace {

struct Diagnostics {
    DiagnosticsHook hook;
};

} // namespace

std::string_view toString(Missing kind) {
    switch (kind) {
    case Missing::File: return "file";
    case Missing::SpriteFrame: return "sprite frame";
    case Missing::Font: return "font";
    case Missing::Sound: return "sound";
    case Missing::StringKey: return "string key";
    case Missing::Type: return "type";
    case Missing::Property: return "property";
    case Missing::Macro: return "macro";
    case Missing::Action: return "action";
    case Missing::Callback: return "callback";
    case Missing::Animation: return "animation";
    case Missing::Node: return "node";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new kind is left out.
    return "thing";
}

void reportMissing(Missing kind, std::string_view name) {
    // The hook is called in place, not through a copy, so it must not install another one while it
    // runs.
    if (const auto& hook = immortal<Diagnostics>().hook) {
        hook(kind, name);
    }
}

bool hasDiagnosticsHook() {
    return static_cast<bool>(immortal<Diagnostics>().hook);
}

DiagnosticsHook setDiagnosticsHook(DiagnosticsHook hook) {
    // The caller can keep the old hook and put it back when done.
    return std::exchange(immortal<Diagnostics>().hook, std::move(hook));
}

} // namespace engine
