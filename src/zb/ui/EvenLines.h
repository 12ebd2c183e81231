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

// Lays the text out within `width`, as narrow as it goes without taking another line or shrinking, so that its last
// line is not a word or two left over; where even that leaves one, the text keeps the whole width.
void wrapEvenly(Text& text, float width);
