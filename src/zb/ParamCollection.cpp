/*
 * Converts between the one-line text form and the map. Reading splits the text into items and
 * stores each through set(), which expands macros, so string() writes values already expanded.
 */
#include "zb/ParamCollection.h"

#include "zb/text/Strings.h"
#include "zb/xml/Macros.h"

#include <algorithm>
#include <vector>

namespace {
constexpr char kEscapedComma = '\x01';
}

void ParamCollection::parse(std::string_view text) {
    std::vector<std::string_view> items;
    split(items, text, ',');
    for (const std::string_view item : items) {
        const std::size_t colon = item.find(':');
        // Only the first colon divides: "a:b:c" is the key "a" with the value "b:c".
        const std::string_view key = item.substr(0, colon);
        if (key.empty()) {
            continue;
        }
        std::string value(colon == std::string_view::npos ? "" : item.substr(colon + 1));
        // Done after the split, so that a comma inside a value does not divide it.
        std::ranges::replace(value, kEscapedComma, ',');
        set(key, value);
    }
}

std::string ParamCollection::string() const {
    std::string text;
    for (const auto& [key, value] : *this) {
        if (!text.empty()) {
            text += ',';
        }
        text += key;
        if (!value.empty()) {
            text += ':';
            std::ranges::replace_copy(value, std::back_inserter(text), ',', kEscapedComma);
        }
    }
    return text;
}

std::string ParamCollection::get(std::string_view key, std::string_view defaultValue) const {
    const auto entry = find(key);
    // A flag is present with an empty value, so it gives the empty text and not the default.
    return entry != end() ? entry->second : std::string(defaultValue);
}

void ParamCollection::set(std::string_view key, std::string_view value, bool overwrite) {
    if (overwrite || !isExist(key)) {
        insert_or_assign(std::string(key), xmlLoader::macros::parse(value));
    }
}
