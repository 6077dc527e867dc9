// Wrapping text into lines and placing the lines, with the current port's
// font: what TextEdit's records and TETextBox share.
#pragma once

#include <string_view>
#include <vector>

#include "QuickDraw.h"

namespace platform::textedit {

// The offset where each line starts (the first is 0). A line ends after a
// carriage return, or before the word that would pass `width` pixels (a word
// wider than the whole width is broken between characters). Text that ends
// with a carriage return has an empty last line.
std::vector<short> wrapLines(std::string_view text, int width);

// The characters of line `line` without its carriage return.
std::string_view lineText(std::string_view text, const std::vector<short>& starts, std::size_t line);

// The left end of a line `lineWidth` pixels wide between `left` and `right`.
int alignedLeft(int lineWidth, int left, int right, short just);

// Draws every line that starts inside `box`, its baseline `ascent` below the
// top of its row.
void drawLines(std::string_view text, const std::vector<short>& starts, const Rect& box, int lineHeight, int ascent,
               short just);

}  // namespace platform::textedit
