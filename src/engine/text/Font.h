#pragma once

namespace engine {

// The measurements that text is laid out by. They are in ems (fractions of the font size) and owe nothing to
// pixels, so a text breaks at the same places in any window, and with no window at all.
class Font {
public:
    virtual ~Font() = default;

    virtual float getAdvance(char32_t character) const = 0;
    virtual float getKerning(char32_t left, char32_t right) const = 0;
    virtual float getLineHeight() const = 0;
    // From the top of a line down to its baseline.
    virtual float getAscent() const = 0;
};

} // namespace engine
