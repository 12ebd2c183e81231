#pragma once

#include "engine/base/Rect.h"

namespace engine {

struct TextLayout;

// Where a laid-out text's letters are, about, in its own space: from the capitals of its first line to the descenders
// of its last, as wide as its widest line. A line's box reaches from the font's ascent to its descent, with the gap
// between lines, so two texts whose line boxes touch do not overlap yet. Empty for a text with no letters.
Rect getInkBox(const TextLayout& layout);

} // namespace engine
