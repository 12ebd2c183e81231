#pragma once

class Text;
namespace engine {
class Label;
} // namespace engine

// How a text that wraps is kept from ending on a line left over. Hint bubbles, screens' notes and dialogs wrap so.

// Whether the text, laid out on more than one line, ends on a line of one word: a lone "it." under a full line.
bool endsOnALoneWord(const engine::Label& label);

// Whether its last line is left over: one word alone, or a few short words under a third of the widest line.
bool endsOnAShortLine(const engine::Label& label);

// Whether a line before its last is under three quarters of its widest: one that ends before a name too long to join
// it, say, which the text's wrapping keeps whole.
bool breaksAShortLine(const engine::Label& label);

// Lays the text out within `width`, as narrow as it goes without taking another line or shrinking, so that its last
// line is not a word or two left over; where even that leaves one, the text keeps the whole width.
void wrapEvenly(Text& text, float width);

// As wrapEvenly, and where a line before the last still breaks short, at the width within `width` that keeps the same
// lines and evens them the most. Questions wrap so, whose names are kept whole.
void wrapBalanced(Text& text, float width);
