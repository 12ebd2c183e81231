#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/render/ShaderProgram.h"
#include "zb/IntrusivePtr.h"
#include "zb/Singlton.h"

#include <map>
#include <string>

// The shader programs that the game builds from its own files, one for each path. They are rebuilt when the graphics
// context is recreated.
class CustomShadersCache final : public Singlton<CustomShadersCache> {
public:
    void onCreate() override;

    // The program made of path + ".vsh" and path + ".fsh", shared by all who ask. Null when it does not build.
    engine::ShaderProgram* program(const std::string& path);
    // A path that has a program keeps it.
    void add(const std::string& path, IntrusivePtr<engine::ShaderProgram> program);
    void reload();

private:
    std::map<std::string, IntrusivePtr<engine::ShaderProgram>> _programs;
    engine::ScopedListener _recreationListener;
};
