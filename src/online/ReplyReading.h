#pragma once

#include "zb/json/RapidJsonNode.h"
#include "zb/text/Conversions.h"

#include <string_view>

// How the game server's replies are read. A member that should hold a whole number may come as a JSON number or as
// a text that holds one: servers have sent both.
namespace reply {

inline int integer(const RapidJsonNode& node, std::string_view key) {
    const std::string text = node.get<std::string>(key);
    return text.empty() ? node.get<int>(key) : strToInt(text);
}

// The same for a number that may have a fraction.
inline float real(const RapidJsonNode& node, std::string_view key) {
    const std::string text = node.get<std::string>(key);
    return text.empty() ? node.get<float>(key) : strToFloat(text);
}

inline bool isOk(const RapidJsonNode& node) {
    return node.get<std::string>("result") == "ok";
}

} // namespace reply
