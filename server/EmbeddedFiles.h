#pragma once

#include <span>
#include <string_view>

// Files built into the server, so that it serves them without reading any folder: nothing a request says can
// name a file on disk.
struct EmbeddedFile {
    std::string_view name;
    std::string_view bytes;
};

// The bot scripts, by name.
std::span<const EmbeddedFile> botScripts();
// The avatar pictures (PNG).
std::span<const EmbeddedFile> avatars();
