#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value of an xml property list. Every plain value is kept as text ("true" and "false" for the flags), and a
// value that is not there reads as empty, so look-ups can be chained.
struct PlistValue {
    std::string key; // its name in the dictionary that holds it
    std::string text;
    std::vector<PlistValue> items; // of a dictionary or an array, in the file's order

    // Searches the items one by one: walk `items` to read a large dictionary.
    const PlistValue* find(std::string_view name) const;
    const PlistValue& operator[](std::string_view name) const;

    int asInt() const;
    float asFloat() const;
    bool asBool() const { return text == "true" || text == "1"; }
};

// The file's top dictionary. A missing file is reported and a malformed one logged.
std::optional<PlistValue> readPlist(std::string_view path);

} // namespace engine
