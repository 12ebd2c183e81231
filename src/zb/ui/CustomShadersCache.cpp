/*
 * Builds shader programs on first request, keeps them by path and reloads them when the renderer
 * is recreated.
 */
#include "zb/ui/CustomShadersCache.h"

#include "engine/base/Log.h"

void CustomShadersCache::onCreate() {
    _recreationListener = engine::ScopedListener("event_renderer_recreated", [this] { reload(); });
}

engine::ShaderProgram* CustomShadersCache::program(const std::string& path) {
    if (!_programs.contains(path)) {
        // A failed build is stored as null too, so later requests return null without trying
        // again.
        add(path, engine::ShaderProgram::fromFiles(path + ".vsh", path + ".fsh"));
    }
    return _programs.at(path);
}

void CustomShadersCache::add(const std::string& path, IntrusivePtr<engine::ShaderProgram> program) {
    _programs.try_emplace(path, std::move(program));
}

void CustomShadersCache::reload() {
    for (const auto& [path, program] : _programs) {
        if (!program) {
            continue;
        }
        // Reloads in place, so pointers already handed out by program() still lead to the same
        // object.
        program->reloadFromFiles(path + ".vsh", path + ".fsh");
        engine::logDebug("CustomShadersCache: reload custom shader: [{}:{}]", path, program->getId());
    }
}
