/*
 * Keeps one table of named values and puts them in place of "##name##" references in texts.
 * expand() works in place, and parse() runs it on a copy. The search starts again from the front
 * after each replacement, so references inside an inserted value are expanded too.
 */
#include "zb/xml/Macros.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/base/StringMap.h"

namespace xmlLoader::macros {
namespace {

constexpr std::string_view kDelimiter = "##";
// Far more than any honest text needs.
constexpr int kMaxSubstitutions = 256;

// A type of its own, because engine::immortal() is asked for its object by type alone.
struct Table : engine::StringMap<std::string> {};

Table& table() {
    return engine::immortal<Table>();
}

} // namespace

void set(std::string_view name, std::string_view value) {
    table().insert_or_assign(std::string(name), std::string(value));
}

std::string get(std::string_view name) {
    const auto entry = table().find(name);
    return entry != table().end() ? entry->second : std::string(name);
}

bool isExist(std::string_view name) {
    return table().contains(name);
}

void erase(std::string_view name) {
    if (const auto entry = table().find(name); entry != table().end()) {
        table().erase(entry);
    }
}

void clear() {
    table().clear();
}

std::string parse(std::string_view text) {
    std::string result(text);
    expand(result);
    return result;
}

void expand(std::string& text) {
    int substitutions = 0;
    // With a = "x##b##" and b = "1", the text "##a##" becomes "x##b##" and then "x1", which is two
    // substitutions.
    for (std::size_t open; (open = text.find(kDelimiter)) != std::string::npos; ++substitutions) {
        const std::size_t nameStart = open + kDelimiter.size();
        const std::size_t close = text.find(kDelimiter, nameStart);
        // An opening delimiter without a partner stays in the text as written.
        if (close == std::string::npos) {
            return;
        }
        const std::string_view name = std::string_view(text).substr(nameStart, close - nameStart);
        if (substitutions == kMaxSubstitutions) {
            engine::log("The expansion of macro '{}' does not end", name);
            engine::reportMissing(engine::Missing::Macro, name);
            return;
        }
        // Covers both delimiters: for "##ab##" at 4, close is 8 and the length is 8 + 2 - 4 = 6.
        const std::size_t length = close + kDelimiter.size() - open;
        if (const auto entry = table().find(name); entry != table().end()) {
            text.replace(open, length, entry->second);
        } else {
            engine::reportMissing(engine::Missing::Macro, name);
            // The name is a view into the very text being replaced, so it is copied first.
            text.replace(open, length, std::string(name));
        }
    }
}

Temporal::~Temporal() {
    for (const std::string& name : _names) {
        erase(name);
    }
}

} // namespace xmlLoader::macros
