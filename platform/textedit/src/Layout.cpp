/*
 * Wraps text into lines and draws them in the current port's font, for TextEdit records and
 * TETextBox alike. wrapLines produces the start offsets, lineText cuts one line out of them
 * without its carriage return, and drawLines measures each line, places it with alignedLeft and
 * draws it one row below the last.
 */
#include "Layout.h"

#include <algorithm>

#include "TextEdit.h"

namespace platform::textedit {

std::vector<short> wrapLines(std::string_view text, int width) {
  std::vector<short> starts{0};
  std::size_t lineStart = 0;
  while (lineStart < text.size()) {
    std::size_t next = text.size();
    // Zero can serve as "none" because a real break point is always i + 1, which is at least 1.
    std::size_t afterSpace = 0;  // where the line may break, 0 when nowhere yet
    int used = 0;
    for (std::size_t i = lineStart; i < text.size(); ++i) {
      char c = text[i];
      if (c == '\r') {
        next = i + 1;
        break;
      }
      used += CharWidth(static_cast<unsigned char>(c));
      if (c == ' ') {
        afterSpace = i + 1;  // spaces may hang past the right edge
      } else if (used > width) {
        // Breaks after the last space; without one, before the character that overflowed, keeping
        // at least one character per line. If every character were 10 pixels wide, "ab cd" at
        // width 30 overflows at 'c' and gives starts {0, 3}.
        next = afterSpace ? afterSpace : std::max(i, lineStart + 1);
        break;
      }
    }
    // Text ending in '\r' reaches here with next equal to its size and pushes it, giving the empty
    // last line.
    if (next >= text.size() && text.back() != '\r') break;
    starts.push_back(short(next));
    lineStart = next;
  }
  return starts;
}

std::string_view lineText(std::string_view text, const std::vector<short>& starts, std::size_t line) {
  std::size_t start = std::size_t(starts[line]);
  std::size_t end = line + 1 < starts.size() ? std::size_t(starts[line + 1]) : text.size();
  std::string_view chars = text.substr(start, end - start);
  // The carriage return belongs to the line's range but is never measured or drawn.
  if (!chars.empty() && chars.back() == '\r') chars.remove_suffix(1);
  return chars;
}

int alignedLeft(int lineWidth, int left, int right, short just) {
  switch (just) {
    case teCenter:
      // Integer halving of the spare room: a 40-pixel line between 0 and 100 starts at 30.
      return left + (right - left - lineWidth) / 2;
    case teFlushRight:
      return right - lineWidth;
    default:
      // teFlushDefault and any unknown value align left.
      return left;
  }
}

void drawLines(std::string_view text, const std::vector<short>& starts, const Rect& box, int lineHeight, int ascent,
               short just) {
  for (std::size_t line = 0; line < starts.size(); ++line) {
    int top = box.top + int(line) * lineHeight;
    // Only a row whose top lies inside the box is drawn; its lower part may pass the bottom.
    if (top >= box.bottom) break;
    std::string_view chars = lineText(text, starts, line);
    short width = TextWidth(chars.data(), 0, short(chars.size()));
    MoveTo(short(alignedLeft(width, box.left, box.right, just)), short(top + ascent));
    DrawText(chars.data(), 0, short(chars.size()));
  }
}

}  // namespace platform::textedit
