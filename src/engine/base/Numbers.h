#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Decimal numbers from the start of a text, whatever the locale: white space and a sign may come first, and anything
// may follow. No number gives 0; an integer too large for its type gives the nearest one that fits.
int parseInt(std::string_view text);
std::int64_t parseInt64(std::string_view text);
float parseFloat(std::string_view text);

// Reads a float and takes it off the front of the text. With no finite number there, the text stays as it was.
std::optional<float> consumeFloat(std::string_view& text);

// RRGGBB or RRGGBBAA in hex digits and nothing else; six digits give an opaque colour.
std::optional<Color4B> parseHexColor(std::string_view digits);

} // namespace engine
